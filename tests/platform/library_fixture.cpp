// A tiny library for the loader tests: one ASCII and one UTF-8 export.
#include "atrium_sdk.h"

ATRIUM_EXPORT int fixture_answer(void) {
    return 42;
}

ATRIUM_EXPORT int 入口(void) {
    return 7;
}
