#include "config/sign_in.h"

#include <sodium.h>

#include "config/process_state.h"

namespace atrium {

SignIn::~SignIn() {
    sodium_memzero(password.data(), password.size());
}

}  // namespace atrium

// The login and personal settings components hand the person signed in (and a changed
// password) to the program through this export, looked up at run time. Texts are UTF-8. Once a
// person is signed in, only that person's password may change: 0 for another account.
extern "C" __attribute__((visibility("default"))) int atrium_sign_in_changed(const char* account,
                                                                             const char* password) {
    using atrium::processState;
    if (account == nullptr || *account == '\0' || password == nullptr) return 0;
    if (processState().signIn && processState().signIn->account != account) return 0;
    processState().signIn.emplace(account, password);
    return 1;
}
