/*
 * Creates the home page's controls inside `page`, each in the parent its design rectangle is
 * relative to: the picture and company caption in the platform frame, the two strips and lists in
 * the lists box, and each button in its strip. The welcome line and the company caption start
 * empty; the two setters fill them in later from std::string.
 */
#include "main_window/home_page.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "main_window/art.h"
#include "main_window/control_kinds.h"
#include "navigation/module_list.h"

namespace atrium {

HomePage::HomePage(QWidget* page) {
    welcome_ = makeLabel(page, Control::欢迎用户_标签, QString(), "welcome");
    welcome_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    workbenchButton_ =
        makeTextButton(page, Control::工作台_超级按钮, QStringLiteral("我的工作台"), "primary");
    workbenchButton_->setIcon(workbenchButtonIcon());
    workbenchButton_->setIconSize(QSize(12, 12));
    // The 12-pixel icon stands beside the text, not above it.
    workbenchButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    platformFrame_ = makeControl<QFrame>(page, Control::平台信息_外形框, "info");
    platformPicture_ = makeControl<QLabel>(platformFrame_, Control::platformPicture, "picture");
    // Made after the label exists, so the pixmap is drawn for the label's design size of 522 by
    // 178.
    platformPicture_->setPixmap(
        atrium::platformPicture(platformPicture_->size(), page->devicePixelRatioF()));
    companyCaption_ = makeLabel(platformFrame_, Control::companyCaption, QString(), "company");
    // In line with the platform's name in the default picture.
    companyCaption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The caption is indented 100 pixels from the left edge of its label.
    companyCaption_->setIndent(100);

    listsBox_ = makeControl<QLabel>(page, Control::模块报表_图片框, "lists");
    moduleStrip_ = makeLabel(listsBox_, Control::模块_图片框, QStringLiteral("我的模块"), "strip");
    moduleSettingsButton_ = makeTextButton(moduleStrip_, Control::模块设置_超级按钮,
                                           QStringLiteral("模块设置"), "flat");
    moduleList_ = makeControl<QListWidget>(listsBox_, Control::模块_超级框, "open");
    makeModuleList(moduleList_);
    reportStrip_ = makeLabel(listsBox_, Control::报表_图片框, QStringLiteral("我的报表"), "strip");
    reportRefreshButton_ = makeTextButton(reportStrip_, Control::报表刷新_超级按钮,
                                          QStringLiteral("报表刷新"), "flat");
    // One untitled column, so makeListView hides the header; with no widths given, the column
    // keeps its default width.
    reportList_ = makeListView(listsBox_, Control::报表_超级框, "open", {QString()}, {}, 16);
}

void HomePage::setWelcomeText(const std::string& text) const {
    // fromStdString reads the bytes as UTF-8.
    welcome_->setText(QString::fromStdString(text));
}

void HomePage::setCompanyName(const std::string& name) const {
    companyCaption_->setText(QString::fromStdString(name));
}

}  // namespace atrium
