/*
 * Builds the text of the about box and shows it in a dialog with a single confirm button.
 * aboutText falls back to a built-in product name when the installation has no title, and the
 * dialog only lays out whatever text it is given.
 */
#include "about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "named_widgets.h"

namespace atrium {

std::string aboutText(const std::string& systemTitle, const std::string& subtitle) {
    // Only the title has a fallback; an empty subtitle just leaves out the " - " part.
    std::string name = systemTitle.empty() ? "Atrium 企业管理平台" : systemTitle;
    if (!subtitle.empty()) name += " - " + subtitle;
    // ATRIUM_VERSION is joined to the neighbouring literals at compile time, so it must be defined
    // as a string literal.
    return name + "\n\n版本 " ATRIUM_VERSION
                  "\n\n企业管理系统的桌面外壳：登录、导航树、我的模块与报表、工作台流程图和提醒，"
                  "各项业务功能由模块组件提供。";
}

AboutDialog::AboutDialog(const std::string& text, QWidget* parent) : QDialog(parent) {
    setObjectName("关于");
    setWindowTitle(QString::fromUtf8("关于"));
    auto* label = new QLabel(QString::fromStdString(text), this);
    label->setObjectName("关于内容");
    label->setWordWrap(true);
    auto* ok = component::namedButton("确定", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the label all extra height, keeping the button row at the bottom.
    layout->addWidget(label, 1);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

}  // namespace atrium
