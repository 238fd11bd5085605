#pragma once
// Calls into the suite's product libraries: the login, the newcomer wizard, backup and restore,
// personal settings, the about box and the chat component. Each is loaded from the program
// directory for one call and unloaded when the call returns. A library or export that is not
// there is reported in a message box; the shell goes on.
#include <cstdint>
#include <filesystem>
#include <string>

namespace atrium {

inline constexpr char kLoginLibrary[] = "login.dll";
inline constexpr char kLoginExport[] = "登录";
inline constexpr char kWizardLibrary[] = "kvsysma.dll";
inline constexpr char kWizardExport[] = "系统新手向导";
inline constexpr char kBackupLibrary[] = "kavelba.dll";
inline constexpr char kBackupExport[] = "数据备份恢复";
inline constexpr char kPersonalSettingsLibrary[] = "info.dll";
inline constexpr char kPersonalSettingsExport[] = "个人设置";
inline constexpr char kAboutLibrary[] = "kavelrsa.dll";
inline constexpr char kAboutExport[] = "AboutUs";
inline constexpr char kChatLibrary[] = "kavelchat.dll";
inline constexpr char kChatEndExport[] = "EndKavelChat";
inline constexpr char kReminderViewerLibrary[] = "kaveldoas.dll";
inline constexpr char kReminderViewerExport[] = "提醒查看";
inline constexpr char kReminderPopupLibrary[] = "reminwin.dll";
inline constexpr char kReminderPopupExport[] = "提醒实时弹窗";

enum class ProductCallResult { Called, LibraryMissing, LoadFailed, ExportMissing };

// The standard call: loads `library` from the installation in `programDir` and calls `exportName`
// with the window handle, the connection handle text and two empty texts (each a GBK copy owned
// here). The entry's result is ignored. Anything but Called has been shown as an error box.
ProductCallResult callProductLibrary(const std::filesystem::path& programDir,
                                     const std::string& library, const std::string& exportName,
                                     intptr_t windowHandle,
                                     const std::string& connectionHandleText);

// 登录 of login.dll with the address of the connection handle: non-zero when a user has logged
// in. A missing library or export is shown and counts as a refused login (0).
int32_t callLogin(const std::filesystem::path& programDir, int32_t* connectionHandle);

// 提醒实时弹窗 of reminwin.dll with the connection handle as a number. The pop-up stays open
// after the call returns (the component keeps itself loaded for it).
ProductCallResult callReminderPopup(const std::filesystem::path& programDir,
                                    int32_t connectionHandle);

// EndKavelChat of kavelchat.dll, only when that library is installed; nothing otherwise.
void callEndChat(const std::filesystem::path& programDir);

// The message for a library that could not be used, "" for Called.
std::string productCallMessage(ProductCallResult result, const std::string& library,
                               const std::string& exportName, const std::string& detail = {});

}  // namespace atrium
