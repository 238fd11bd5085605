/*
 * Locates, creates and appends to the local error log table. Each entry stores the account, the
 * workstation's current local time as formatted text, and the message, in the three fields
 * createErrorLog defines.
 */
#include "company/error_log.h"

#include "db/datetime.h"
#include "platform/program_dir.h"
#include "platform/table_file.h"

namespace atrium {

std::filesystem::path errorLogPath(const std::filesystem::path& programDir) {
    return programPath(programDir, "\\lib\\errorlog.dat");
}

bool createErrorLog(const std::filesystem::path& programDir) {
    return TableFile::create(errorLogPath(programDir), {{"帐号", TableFieldKind::Text, 200},
                                                        {"时间", TableFieldKind::DateTime, 0},
                                                        {"信息", TableFieldKind::Text, 0}});
}

void appendErrorLog(const std::filesystem::path& programDir, const std::string& account,
                    const std::string& message) {
    TableFile log;
    if (!log.open(errorLogPath(programDir))) return;
    log.append({account, formatDateTime(localNow()), message});
}

}  // namespace atrium
