#pragma once
// The reminder viewer: the user's reminders (unread first) with their state (已读, 未读 when due
// and not received, 未到期 when not yet due), the text of the one selected, and "全部标为已读",
// which marks the due ones. Selecting a reminder marks it received for this user.
#include <sql.h>

#include <QDialog>
#include <string>
#include <vector>

#include "reminder_store.h"

class QLabel;
class QTextBrowser;
class QTreeWidget;

namespace atrium::component {

class ReminderViewerDialog : public QDialog {
    Q_OBJECT

  public:
    ReminderViewerDialog(SQLHDBC connection, std::string account, QWidget* parent = nullptr);

    // Reads the reminders again and refills the list.
    void reload();
    // Shows the reminder of a row and marks it received.
    void open(int row);
    void markAllRead();

  private:
    void showSummary();

    SQLHDBC connection_;
    std::string account_;
    std::vector<Reminder> reminders_;
    QTreeWidget* list_ = nullptr;
    QTextBrowser* text_ = nullptr;
    QLabel* summary_ = nullptr;
};

// "共 N 条提醒，U 条未读，L 条未到期": U counts what the main window's panel counts.
QString summaryText(const std::vector<Reminder>& reminders);

// The columns of the list.
inline constexpr const char* kViewerColumns[] = {"提醒标题", "发起人", "提醒时间", "状态"};

}  // namespace atrium::component
