#pragma once
// The immediate reminder notice: a small window at the bottom right of the screen, "您有 N 条未读
// 提醒", with a button that opens the reminder viewer and a close button. It is not modal;
// there is at most one, and showing it again updates the one that is open. While open it
// counts again every half minute and closes once nothing is left unread.
#include <sql.h>

#include <QFrame>
#include <string>

class QLabel;

namespace atrium::component {

inline constexpr char kNoticeObjectName[] = "提醒实时弹窗";
inline constexpr int kNoticeRecountMs = 30000;

class ReminderNotice : public QFrame {
    Q_OBJECT

  public:
    ReminderNotice(SQLHDBC connection, std::string account);
    void setCount(int count);
    int count() const { return count_; }
    // Opens the viewer modally; afterwards the notice shows the new count, or closes at 0.
    void openViewer();
    // Counts the due unread reminders again: shows the new count, or closes at 0.
    void recount();

  private:
    SQLHDBC connection_;
    std::string account_;
    int count_ = 0;
    QLabel* text_ = nullptr;
};

// The notice's text for a count.
QString noticeText(int count);

// Shows the notice with `count` (creating it, or updating the one already open), at the bottom
// right of the primary screen; returns it.
ReminderNotice* showReminderNotice(SQLHDBC connection, const std::string& account, int count);

// The notice that is open, nullptr when there is none.
ReminderNotice* openReminderNotice();

}  // namespace atrium::component
