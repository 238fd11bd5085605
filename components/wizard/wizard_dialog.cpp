/*
 * Holds the wizard's fixed page texts and the dialog that steps through them. Back and next call
 * showPage with current_ minus or plus one. showPage clamps the index, fills the title, text and
 * page counter, and decides which buttons are enabled and which is the default. 完成 accepts the
 * dialog from any page.
 */
#include "wizard_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "named_widgets.h"

namespace atrium {

using component::namedButton;
const std::vector<WizardPage>& wizardPages() {
    // A function-local static, built on the first call and shared by every dialog. The texts are
    // UTF-8 literals, which showPage reads with fromUtf8.
    static const std::vector<WizardPage> pages = {
        {"欢迎使用",
         "欢迎使用本系统！\n\n这个向导用几页篇幅介绍主窗口的用法。您可以随时点击“完成”结束向导，"
         "以后也可以从“帮助”菜单的“新手向导”再次打开它。"},
        {"导航树",
         "主窗口左边是三棵导航树：“业务”列出您可以使用的业务模块，“管理”列出业务对象、单据、"
         "报表和数据功能，“协同”列出协同办公的功能和您的提醒。\n\n双击一个模块即可打开它；"
         "在树上点右键可以刷新、展开或收起。"},
        {"我的模块与我的报表",
         "“我的模块”收藏您常用的模块，点击“选择模块”可以增减；“我的报表”列出您的角色可以查看的"
         "报表。\n\n双击列表中的一行即可打开对应的模块或报表。"},
        {"我的工作台",
         "“我的工作台”用流程图展示公司的业务流程。点击流程图中的按钮可以打开对应的模块，"
         "或者进入下一层流程；点击“返回”回到上一页。"},
        {"提醒与退出",
         "右下角的提醒列表显示发给您的提醒，有新提醒时未读数会随时更新，双击一条提醒即可查看。"
         "\n\n“系统”菜单中可以备份与恢复数据、修改个人设置、注销或退出系统。祝您使用愉快！"},
    };
    return pages;
}

WizardDialog::WizardDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("系统新手向导");
    setWindowTitle(QString::fromUtf8("系统新手向导"));
    title_ = new QLabel(this);
    title_->setObjectName("向导标题");
    QFont font = title_->font();
    // font() returns a copy, so the larger bold size takes effect only through setFont below.
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    title_->setFont(font);
    text_ = new QLabel(this);
    text_->setObjectName("向导内容");
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text_->setMinimumHeight(140);
    progress_ = new QLabel(this);
    progress_->setObjectName("向导页码");

    back_ = namedButton("上一步", this);
    next_ = namedButton("下一步", this);
    finish_ = namedButton("完成", this);
    connect(back_, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(finish_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_);
    buttons->addStretch();
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addWidget(finish_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    setMinimumSize(460, 280);
    // Fills the first page and sets the button states before the dialog is first shown.
    showPage(0);
}

void WizardDialog::showPage(int index) {
    const auto& pages = wizardPages();
    // Clamping keeps out-of-range requests on an end page. With five pages, showPage(7) shows
    // index 4 and showPage(-1) shows index 0.
    current_ = std::clamp(index, 0, int(pages.size()) - 1);
    title_->setText(QString::fromUtf8(pages[current_].title));
    text_->setText(QString::fromUtf8(pages[current_].text));
    // The counter is one-based: index 2 of five pages shows "3 / 5".
    progress_->setText(QString("%1 / %2").arg(current_ + 1).arg(pages.size()));
    // On the last page next is disabled and 完成 becomes the default, so Enter finishes; on every
    // other page next is the default. The second setDefault clears the flag the other button may
    // still hold from an earlier page.
    const bool last = current_ == int(pages.size()) - 1;
    back_->setEnabled(current_ > 0);
    next_->setEnabled(!last);
    (last ? finish_ : next_)->setDefault(true);
    (last ? next_ : finish_)->setDefault(false);
}

}  // namespace atrium
