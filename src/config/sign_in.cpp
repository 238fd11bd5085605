#include "config/sign_in.h"

#include <sodium.h>

namespace atrium {

SignIn::~SignIn() {
    sodium_memzero(password.data(), password.size());
}

}  // namespace atrium
