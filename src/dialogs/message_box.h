#pragma once
// The modal message box of the shell (Windows: MessageBox with MB_OK | icon | MB_TOPMOST).
#include <string>
#include <string_view>

#include "config/message_settings.h"

namespace atrium {

// The kinds of message, their Windows flags and messageStyle are in config/message_settings.h.

// The text a box puts in its title bar. The platform shows the program's name in a title bar
// left empty, so an empty title is given as one space: the bar then reads as empty.
std::string titleBarText(std::string_view title);

// The system title of the process (value 1 of the system file); empty until it is read.
const std::string& systemTitle();
void setSystemTitle(std::string title);

// Where messages go instead of a box (config/message_settings.h).
void setMessageSink(MessageSink sink);

// Shows a modal box with one OK button and returns when it is closed. An empty text shows
// nothing. When a message log is set (setMessageLog), the box is not shown:
// one line "flags<TAB>title<TAB>text" (flags in hex, e.g. 0x40010) is appended to that file
// instead, so tests can read what the user would have seen.
void showMessage(std::string_view text, int kind, bool kindTitle);

// The OK/Cancel question (MB_OKCANCEL | MB_ICONQUESTION | MB_TOPMOST, 0x40021) titled with the
// system title: 1 when OK was pressed, 0 otherwise (Cancel, Escape, closing the box). With
// a message log set the question is recorded like a message box and answered from the
// confirmation answers (setConfirmAnswers): a comma-separated list of "ok"/"cancel" answers taken
// in order, the last one repeating (default "cancel"); setting them starts again at the first.
int askConfirmation(std::string_view text);

// Unattended runs: the file that records boxes, questions and failure dialogs instead of
// showing them ("" shows them), and the answers to the questions. The programs pass the
// environment variables ATRIUM_MESSAGE_LOG and ATRIUM_CONFIRM.
void setMessageLog(std::string file);
const std::string& messageLog();
void setConfirmAnswers(std::string answers);
inline constexpr unsigned kMbOkCancel = 0x1, kMbIconQuestion = 0x20;

}  // namespace atrium
