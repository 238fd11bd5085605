#pragma once
// How message boxes are shown: the system title, and for unattended runs the file that records
// the boxes instead and the scripted answers to questions. Held by the process state; the boxes
// themselves are in dialogs/message_box.h.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace atrium {

struct MessageStyle {
    std::string title;
    unsigned flags = 0;  // MB_OK (0) | icon | MB_TOPMOST
};

// Message kinds: 0 information, 1 warning, 2 error; any other value is shown as information.
enum MessageKind : int { kInformation = 0, kWarning = 1, kError = 2 };

// Windows MB_* flags of a box, for the record kept by tests.
constexpr unsigned kMbIconInformation = 0x40, kMbIconWarning = 0x30, kMbIconError = 0x10,
                   kMbTopmost = 0x40000;

// Title and icon of a box: by the kind when `kindTitle` is set, else the system title and the
// information icon whatever the kind.
MessageStyle messageStyle(int kind, bool kindTitle, std::string_view systemTitle);

// Where messages go instead of a box, when set: command-line tools print them.
using MessageSink = std::function<void(const MessageStyle& style, std::string_view text)>;

struct MessageSettings {
    std::string systemTitle;     // value 1 of the system file; empty until it is read
    std::string log;             // file that records boxes instead of showing them; "" shows them
    std::string confirmAnswers;  // "ok"/"cancel", comma-separated, the last one repeating
    std::size_t answersGiven = 0;
    MessageSink sink;
};

}  // namespace atrium
