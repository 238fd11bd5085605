/*
 * Registers a gtest event listener that builds a new process state on the program directory when
 * each test starts and destroys it when the test ends. runAllTests appends the listener after
 * InitGoogleTest and before RUN_ALL_TESTS, so every case gets one. The optional prepare callback
 * adjusts each state after it is built.
 */
#include "support/fresh_process_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "config/process_state.h"
#include "platform/program_dir.h"

namespace atrium::test {
namespace {

// The state lives from the start of a case to its end, past the fixture's destructor.
class FreshProcessState : public ::testing::EmptyTestEventListener {
  public:
    explicit FreshProcessState(std::function<void(ProcessState&)> prepare)
        : prepare_(std::move(prepare)) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        state_.reset();
        state_.emplace(programDirectory());
        if (prepare_) prepare_(*state_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { state_.reset(); }

  private:
    std::function<void(ProcessState&)> prepare_;
    std::optional<ProcessState> state_;
};

}  // namespace

int runAllTests(int& argc, char** argv, std::function<void(ProcessState&)> prepare) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshProcessState(std::move(prepare)));
    return RUN_ALL_TESTS();
}

}  // namespace atrium::test
