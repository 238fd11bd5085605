#pragma once
// The window-definition names of the main window's controls that the code calls by their role.
// Each control keeps this name as its objectName (and, when it shows no text of its own, as its
// accessible name): tests and users' tools find the control by it. The members of
// MainWindowControls with these roles carry the role names.

namespace atrium::window_name {

inline constexpr char kLogoPicture[] = "图片框1";  // logoPicture: the logo in the header
inline constexpr char kBrandCaption[] = "标签1";   // brandCaption: the brand caption in the header
inline constexpr char kMottoCaption[] =
    "标签2";  // mottoCaption: the motto beside the brand caption
inline constexpr char kNavigationTabs[] =
    "选择夹1";  // navigationTabs: the left tab control: business, management, collaboration
inline constexpr char kBusinessCanvas[] =
    "图片框3";  // businessCanvas: the background of the business page
inline constexpr char kManagementCanvas[] =
    "图片框5";  // managementCanvas: the background of the management page
inline constexpr char kCollaborationCanvas[] =
    "图片框6";  // collaborationCanvas: the background of the collaboration page
inline constexpr char kReminderPanel[] =
    "图片框4";  // reminderPanel: the reminder panel under the collaboration tree
inline constexpr char kReminderCaption[] =
    "标签4";  // reminderCaption: "我的提醒 ... 未读", opens the reminder viewer
inline constexpr char kReminderCountCaption[] =
    "标签5";  // reminderCountCaption: "显示最近 ... 条" around the count box
inline constexpr char kReminderCountBox[] =
    "编辑框1";  // reminderCountBox: the number of reminders shown
inline constexpr char kUnreadOnlyBox[] =
    "选择框1";  // unreadOnlyBox: "未读": the reminder list shows unread reminders only
inline constexpr char kCentreTabs[] =
    "选择夹2";  // centreTabs: the centre tab control: home, console, flow pages
inline constexpr char kPlatformPicture[] =
    "图片框2";  // platformPicture: the picture of the platform information panel
inline constexpr char kCompanyCaption[] =
    "标签3";  // companyCaption: the company name on the platform information panel
inline constexpr char kStatusBar[] =
    "状态条1";  // statusBar: the hidden status bar whose parts the status labels mirror
inline constexpr char kStatusFrame[] =
    "状态外形框1";                                 // statusFrame: the frame of the status labels
inline constexpr char kReminderTimer[] = "时钟2";  // reminderTimer: the reminders' timer
inline constexpr char kOnlineCheckTimer[] =
    "时钟3";  // onlineCheckTimer: the online record's timer (five minutes)

}  // namespace atrium::window_name
