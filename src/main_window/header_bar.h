#pragma once
// The header of the main window: the blue bar with the logo, the brand caption and its motto,
// the two links "公司主页" and "新手向导", the line and the light strip below it.
class QFrame;
class QLabel;
class QWidget;

namespace atrium {

class ReleaseLabel;

class HeaderBar {
  public:
    // Makes the header's controls in `client` at their design rectangles, with the designed
    // emblem as logo.
    explicit HeaderBar(QWidget* client);

    QLabel* banner() const { return banner_; }  // 宽顶横条
    QFrame* line() const { return line_; }      // 主细分界_外形框
    QLabel* strip() const { return strip_; }    // 细顶横条
    QLabel* logo() const { return logo_; }      // the installation's logo replaces the emblem
    QLabel* brand() const { return brand_; }
    QLabel* motto() const { return motto_; }
    ReleaseLabel* homePageLink() const { return homePageLink_; }  // "公司主页"
    ReleaseLabel* guideLink() const { return guideLink_; }        // "新手向导"

  private:
    QLabel* banner_;
    QFrame* line_;
    QLabel* strip_;
    QLabel* logo_;
    QLabel* brand_;
    QLabel* motto_;
    ReleaseLabel* homePageLink_;
    ReleaseLabel* guideLink_;
};

}  // namespace atrium
