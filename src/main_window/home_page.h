#pragma once
// The home page, page 0 of the centre tabs: the welcome line with "我的工作台", the platform
// information panel (picture and company name) and the two lists "我的模块" and "我的报表", each
// under its title strip with its button.
#include <string>

class QFrame;
class QLabel;
class QListWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace atrium {

class HomePage {
  public:
    // Makes the page's controls inside `page`, with the designed platform picture.
    explicit HomePage(QWidget* page);

    // The greeting of the logged-in user, right-aligned above the platform panel.
    void setWelcomeText(const std::string& text) const;
    // The company's name on the platform panel.
    void setCompanyName(const std::string& name) const;

    QLabel* welcome() const { return welcome_; }                       // 欢迎用户_标签
    QToolButton* workbenchButton() const { return workbenchButton_; }  // "我的工作台"
    QFrame* platformFrame() const { return platformFrame_; }           // 平台信息_外形框
    QLabel* platformPicture() const { return platformPicture_; }       // the installation's picture
    QLabel* companyCaption() const { return companyCaption_; }         // the company's name
    QLabel* listsBox() const { return listsBox_; }                     // 模块报表_图片框
    QLabel* moduleStrip() const { return moduleStrip_; }               // "我的模块"
    QToolButton* moduleSettingsButton() const { return moduleSettingsButton_; }  // "模块设置"
    QListWidget* moduleList() const { return moduleList_; }
    QLabel* reportStrip() const { return reportStrip_; }                       // "我的报表"
    QToolButton* reportRefreshButton() const { return reportRefreshButton_; }  // "报表刷新"
    QTreeWidget* reportList() const { return reportList_; }

  private:
    QLabel* welcome_;
    QToolButton* workbenchButton_;
    QFrame* platformFrame_;
    QLabel* platformPicture_;
    QLabel* companyCaption_;
    QLabel* listsBox_;
    QLabel* moduleStrip_;
    QToolButton* moduleSettingsButton_;
    QListWidget* moduleList_;
    QLabel* reportStrip_;
    QToolButton* reportRefreshButton_;
    QTreeWidget* reportList_;
};

}  // namespace atrium
