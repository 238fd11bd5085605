/*
 * Builds the caption, company label, status-bar parts and greeting from values it is handed,
 * reading nothing itself.
 */
#include "shell/window_texts.h"

namespace atrium {

HeaderTexts headerTexts(const HeaderSources& s) {
    // A company named in the user file selects the installation title; otherwise the database
    // values are joined, e.g. 软件名称 "A" and 版本号 "3" give the caption "A-3".
    if (!s.userCompany.empty()) return {s.systemTitle + " - " + s.captionSecondHalf, s.userCompany};
    return {s.dbSoftwareName + "-" + s.dbVersion, s.dbCompany};
}

std::vector<StatusPart> statusBarParts(const std::string& company, const std::string& server,
                                       const std::string& role, const std::string& account) {
    return {{" 企业名称:" + company, 298},
            {"服务器:" + server, 168},
            {"角色策略:" + role, 130},
            {"登陆帐号:" + account, -1}};
}

std::string welcomeText(const std::string& account) {
    return account + " 您好！";
}

}  // namespace atrium
