/*
 * Tests how failures reach the process-wide handler and how the program end is requested.
 * setFailureHandler swaps the handler and returns the previous one. reportMessage, failFatally and
 * reportFailure each pass a Failure to it, and a true return from the handler makes the report
 * throw ProgramEnd. With no handler installed, the texts go to standard error instead. The end
 * request keeps its first exit code, while the wake-up callback fires on every request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "config/failure.h"
#include "config/program_end.h"

using namespace atrium;

namespace {

// Records what reaches the handler and answers with `endAsked`.
struct RecordingHandler {
    std::vector<Failure> seen;
    bool endAsked = false;
    // Kept so the destructor can restore whatever handler was installed before this test.
    FailureHandler previous;

    RecordingHandler() {
        // The lambda captures this, so the handler must be removed before the object dies; the
        // destructor does that.
        previous = setFailureHandler([this](const Failure& failure) {
            seen.push_back(failure);
            return endAsked;
        });
    }
    ~RecordingHandler() { setFailureHandler(std::move(previous)); }
};

}  // namespace

TEST(Failure, AMessageReachesTheHandlerAndTheOperationGoesOn) {
    RecordingHandler handler;
    // The second and third arguments arrive unchanged as messageKind and kindTitle.
    reportMessage("创建模块列表出错！", 0, true);
    ASSERT_EQ(handler.seen.size(), 1u);
    EXPECT_EQ(handler.seen[0].kind, Failure::Kind::Message);
    EXPECT_EQ(handler.seen[0].text, "创建模块列表出错！");
    EXPECT_EQ(handler.seen[0].messageKind, 0);
    EXPECT_TRUE(handler.seen[0].kindTitle);
}

TEST(Failure, AFatalFailureIsShownThenUnwindsWithTheFatalExitCode) {
    RecordingHandler handler;
    // Whatever the handler answers, failFatally never returns; it throws ProgramEnd carrying the
    // code set just before it.
    for (int code : {0, 1}) {
        setFatalExitCode(code);
        try {
            failFatally("系统关键文件错误，请与技术人员联系！错误代码：USERO");
            ADD_FAILURE() << "went on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, code);
        }
    }
    // The fatal exit code is global state, so it is reset for later tests.
    setFatalExitCode(0);
    ASSERT_EQ(handler.seen.size(), 2u);
    EXPECT_EQ(handler.seen[1].kind, Failure::Kind::Fatal);
    EXPECT_EQ(handler.seen[1].text, "系统关键文件错误，请与技术人员联系！错误代码：USERO");
}

TEST(Failure, AskingForTheEndInTheHandlerEndsWithZero) {
    RecordingHandler handler;
    handler.endAsked = true;
    setFatalExitCode(1);  // the failure dialog's exit is always 0
    try {
        // Fields in order: kind, text, messageKind, kindTitle, detail. Because the handler answers
        // true, the report throws with code 0, even though the fatal code is 1.
        reportFailure({Failure::Kind::Storage, "log text", 2, true, "update t set a=1 where ;"});
        ADD_FAILURE() << "went on";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
    setFatalExitCode(0);
    ASSERT_EQ(handler.seen.size(), 1u);
    EXPECT_EQ(handler.seen[0].detail, "update t set a=1 where ;");
}

TEST(Failure, WithoutAHandlerFailuresGoToStandardErrorAndNothingEnds) {
    // An empty handler switches to the fallback path.
    FailureHandler previous = setFailureHandler({});
    testing::internal::CaptureStderr();
    reportMessage("未找到帮助文件！", 2, true);
    reportFailure({Failure::Kind::Storage, "log text", 2, true, "insert into t values (1);"});
    // Each text ends with a newline, and a failure's detail follows on its own line after its
    // text.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "未找到帮助文件！\nlog text\ninsert into t values (1);\n");
    setFailureHandler(std::move(previous));
}

// Requests 1 then 0 leave 1 as the requested end. Both requests still wake the loop with 1.
TEST(ProgramEnd, TheFirstRequestStandsAndWakesTheLoopEveryTime) {
    std::vector<int> wakeUps;
    setProgramEndWakeUp([&](int code) { wakeUps.push_back(code); });
    EXPECT_EQ(requestedProgramEnd(), std::nullopt);
    requestProgramEnd(1);
    requestProgramEnd(0);
    EXPECT_EQ(requestedProgramEnd(), 1);
    EXPECT_EQ(wakeUps, (std::vector<int>{1, 1}));
    setProgramEndWakeUp({});
}
