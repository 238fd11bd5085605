// A login component that accepts at once and leaves lib/userinfo.dat as it is: lets the tests
// reach the shell's own start-up with settings that the real login component would refuse.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t 登录(int32_t*) {
    return 1;
}
