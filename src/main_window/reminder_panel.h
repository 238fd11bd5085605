#pragma once
// The reminder panel under the collaboration tree: "我的提醒 ... 未读" with the unread count in
// its gap (both open the reminder viewer), "显示最近 ... 条" with the box for the number of
// reminders shown, the check box "未读" and the list of reminders.
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QWidget;

namespace atrium {

class ReleaseLabel;

class ReminderPanel {
  public:
    // Makes the panel `图片框4` and its controls inside `canvas`, the collaboration page.
    explicit ReminderPanel(QWidget* canvas);

    // The number of reminders the list shows, as the box holds it.
    std::string shownCount() const;
    void setShownCount(const std::string& count) const;
    // The count of due unread reminders, in the caption's gap.
    void setUnreadCount(const std::string& count) const;
    // Whether the list shows unread reminders only ("未读" ticked).
    bool unreadOnly() const;

    QLabel* panel() const { return panel_; }
    ReleaseLabel* caption() const { return caption_; }  // "我的提醒 ... 未读"
    // 提醒数, in the caption's gap (clicked: the reminder viewer).
    ReleaseLabel* unreadCount() const { return unreadCount_; }
    QLabel* countCaption() const { return countCaption_; }       // "显示最近 ... 条"
    QLineEdit* countBox() const { return countBox_; }            // the number of reminders shown
    QCheckBox* unreadOnlyBox() const { return unreadOnlyBox_; }  // "未读"
    QTreeWidget* list() const { return list_; }                  // 提醒_超级框

  private:
    QLabel* panel_;
    ReleaseLabel* caption_;
    QLabel* countCaption_;
    ReleaseLabel* unreadCount_;
    QLineEdit* countBox_;
    QCheckBox* unreadOnlyBox_;
    QTreeWidget* list_;
};

}  // namespace atrium
