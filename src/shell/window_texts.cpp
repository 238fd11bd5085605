#include "shell/window_texts.h"

#include "db/sql_text.h"

namespace atrium {

HeaderTexts headerTexts(const HeaderSources& s) {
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

std::string reminderListQuery(const std::string& account, const std::string& limitText) {
    return "select list_tx.* from list_tx,list_tx_js where "
           "list_tx.[提醒编号]=list_tx_js.[提醒编号] and "
           "list_tx_js.[提醒用户]='" +
           sqlQuote(account) + "' and list_tx_js.[接收状态] <> 'Y' order by list_tx.[ID] limit " +
           limitText + " offset 0";
}

}  // namespace atrium
