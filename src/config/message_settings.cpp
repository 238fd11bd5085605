/*
 * Chooses a box's title and flags; the topmost flag is added to every result.
 */
#include "config/message_settings.h"

namespace atrium {
namespace {

unsigned iconOfKind(int kind) {
    switch (kind) {
        case kWarning:
            return kMbIconWarning;
        case kError:
            return kMbIconError;
        default:
            return kMbIconInformation;
    }
}

const char* titleOfKind(int kind) {
    switch (kind) {
        case kWarning:
            return "警告";
        case kError:
            return "错误";
        default:
            return "提示";
    }
}

}  // namespace

MessageStyle messageStyle(int kind, bool kindTitle, std::string_view systemTitle) {
    // Without kindTitle the kind is ignored: kind 2 gives the system title with 0x40 | 0x40000,
    // not the error icon.
    if (!kindTitle) return {std::string(systemTitle), kMbIconInformation | kMbTopmost};
    return {titleOfKind(kind), iconOfKind(kind) | kMbTopmost};
}

}  // namespace atrium
