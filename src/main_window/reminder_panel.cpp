/*
 * Builds the reminder panel and its controls inside the canvas, then lets callers read and write
 * the count box, the unread count and the check box through small accessors. The constructor makes
 * the panel first and every other control as its child, so each of them sits inside the panel. The
 * two captions get their font before gapOf takes positions from them. The count label and the
 * count box are then placed over the gaps that the caption texts leave after "我的提醒" and "显示最近".
 */
#include "main_window/reminder_panel.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "main_window/control_kinds.h"
#include "main_window/widgets.h"

namespace atrium {

ReminderPanel::ReminderPanel(QWidget* canvas)
    : panel_(makeControl<QLabel>(canvas, Control::reminderPanel, "reminders")) {
    caption_ = makeControl<ReleaseLabel>(panel_, Control::reminderCaption, "panelTitle", Text::Own);
    countCaption_ =
        makeControl<QLabel>(panel_, Control::reminderCountCaption, "panelTitle", Text::Own);
    // The captions keep a gap of spaces for the control inside them; a font with half-width
    // spaces gives the gaps the width they were designed with.
    const QString halfWidthSpaces = QStringLiteral("Noto Sans Mono CJK SC");
    // The half-width font is used only when it is installed; otherwise both captions keep their
    // default font.
    if (QFontDatabase::families().contains(halfWidthSpaces)) {
        // caption_ is a ReleaseLabel*, so it is cast to QLabel* to give the initializer list one
        // element type.
        for (QLabel* caption : {static_cast<QLabel*>(caption_), countCaption_}) {
            QFont font = caption->font();
            font.setFamilies({halfWidthSpaces});
            caption->setFont(font);
        }
    }
    caption_->setText(QStringLiteral("我的提醒               未读"));
    caption_->setCursor(Qt::PointingHandCursor);
    caption_->setProperty("clickable", true);
    countCaption_->setText(QStringLiteral("显示最近        条"));

    // Shows "0" until setUnreadCount gives it a real count.
    unreadCount_ = makeControl<ReleaseLabel>(panel_, Control::提醒数, "count", Text::Own);
    unreadCount_->setText(QStringLiteral("0"));
    unreadCount_->setAlignment(Qt::AlignCenter);
    unreadCount_->setCursor(Qt::PointingHandCursor);
    unreadCount_->setGeometry(gapOf(caption_, QStringLiteral("我的提醒"), 15, 20));

    countBox_ = makeControl<QLineEdit>(panel_, Control::reminderCountBox, "count");
    countBox_->setAlignment(Qt::AlignCenter);
    countBox_->setGeometry(gapOf(countCaption_, QStringLiteral("显示最近"), 8, 20));

    unreadOnlyBox_ = makeControl<QCheckBox>(panel_, Control::unreadOnlyBox, nullptr, Text::Own);
    unreadOnlyBox_->setText(QStringLiteral("未读"));

    // The list has two columns, 提醒标题 and 发起人.
    list_ = makeListView(panel_, Control::提醒_超级框, "boxed",
                         {QStringLiteral("提醒标题"), QStringLiteral("发起人")}, {130, 70}, 16);
}

// Returns the box text exactly as typed, so it may be empty or not a number; no check is made
// here.
std::string ReminderPanel::shownCount() const {
    return countBox_->text().toStdString();
}

// The setters are const because they change the controls the pointers refer to, not the pointers
// themselves.
void ReminderPanel::setShownCount(const std::string& count) const {
    countBox_->setText(QString::fromStdString(count));
}

void ReminderPanel::setUnreadCount(const std::string& count) const {
    unreadCount_->setText(QString::fromStdString(count));
}

bool ReminderPanel::unreadOnly() const {
    return unreadOnlyBox_->isChecked();
}

}  // namespace atrium
