/*
 * Builds the message for a refused symbolic link and shows it once per link while the process
 * state lives.
 */
#include "config/refused_link.h"

#include "config/failure.h"
#include "config/process_state.h"
#include "platform/trusted_links.h"

namespace atrium {

std::string refusedLinkText(const std::filesystem::path& link) {
    return link.string() + "是一个符号链接，位于他人可写的文件夹中，已拒绝！";
}

bool reportRefusedLink() {
    return reportRefusedLink(takeRefusedLink());
}

bool reportRefusedLink(const std::optional<std::filesystem::path>& link) {
    if (!link) return false;
    // For a link already shown, insert reports no insertion, so nothing is shown, yet true is
    // still returned. Kind 2 with a kind title gives an error box.
    if (processState().refusedLinksShown.insert(*link).second)
        reportMessage(refusedLinkText(*link), 2, true);
    return true;
}

}  // namespace atrium
