// Main of the tests without windows.
#include "support/fresh_process_state.h"

int main(int argc, char** argv) {
    return atrium::test::runAllTests(argc, argv);
}
