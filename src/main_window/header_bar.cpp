/*
 * Makes the header's controls in the client widget through the member initialisers, each at its
 * design rectangle, then sets the logo pixmap and the texts, alignment and cursor of the two
 * links.
 */
#include "main_window/header_bar.h"

#include <QFrame>
#include <QLabel>

#include "main_window/art.h"
#include "main_window/control_kinds.h"
#include "main_window/widgets.h"

namespace atrium {

HeaderBar::HeaderBar(QWidget* client)
    : banner_(makeControl<QLabel>(client, Control::宽顶横条, "header")),
      line_(makeControl<QFrame>(client, Control::主细分界_外形框, "headerLine")),
      strip_(makeControl<QLabel>(client, Control::细顶横条, "headerStrip")),
      logo_(makeControl<QLabel>(client, Control::logoPicture, "picture")),
      brand_(
          makeLabel(client, Control::brandCaption, QStringLiteral("Atrium 企业管理平台"), "brand")),
      motto_(makeLabel(client, Control::mottoCaption, QStringLiteral(" --- 协作管理 创新发展"),
                       "motto")),
      homePageLink_(
          makeControl<ReleaseLabel>(client, Control::主_公司主页_标签, "link", Text::Own)),
      guideLink_(makeControl<ReleaseLabel>(client, Control::主_帮助_标签, "link", Text::Own)) {
    // Drawn for the 50-pixel logo box at the client's pixel ratio, so a dense screen can use the
    // @2x picture.
    logo_->setPixmap(brandEmblem(50, client->devicePixelRatioF()));
    homePageLink_->setText(QStringLiteral("公司主页"));
    guideLink_->setText(QStringLiteral("新手向导"));
    // Both links are cast to QLabel* so that the braced list has a single element type.
    for (QLabel* link : {static_cast<QLabel*>(homePageLink_), static_cast<QLabel*>(guideLink_)}) {
        link->setAlignment(Qt::AlignCenter);
        link->setCursor(Qt::PointingHandCursor);
    }
}

}  // namespace atrium
