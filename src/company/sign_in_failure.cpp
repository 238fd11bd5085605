/*
 * Classifies a driver's diagnostics by searching them for fixed English and Chinese fragments of
 * server messages. The groups are tried in the order Locked, AccountOrPassword, NoAccess,
 * Unreachable, so text holding fragments of two groups takes the earlier one. Text matching no
 * fragment gives Other.
 */
#include "company/sign_in_failure.h"

#include <initializer_list>

namespace atrium {
namespace {

// A plain, case-sensitive substring search.
bool holdsAny(const std::string& text, std::initializer_list<const char*> pieces) {
    for (const char* piece : pieces)
        if (text.find(piece) != std::string::npos) return true;
    return false;
}

}  // namespace

SignInFailure signInFailureOf(const std::string& d) {
    if (holdsAny(d, {"is not permitted to log in", "进行登录", "this account is locked"}))
        return SignInFailure::Locked;
    if (holdsAny(d, {"password authentication failed", "Password 认证失败", "(using password:"}))
        return SignInFailure::AccountOrPassword;
    if (holdsAny(d, {"permission denied for database", "访问数据库", "to database '"}))
        return SignInFailure::NoAccess;
    if (holdsAny(d, {"Connection refused", "could not translate host name", "timeout expired",
                     "did not answer", "Can't connect", "Unknown server host",
                     "Unknown MySQL server host", "No route to host", "Network is unreachable",
                     "HYT00"}))
        return SignInFailure::Unreachable;
    return SignInFailure::Other;
}

}  // namespace atrium
