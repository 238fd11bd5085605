// The online protocol on a real SQLite file through the real driver: the statements as the
// driver received them and the two tables afterwards, for every row of the protocol table.
#include "online/online_status.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "company/error_log.h"
#include "company/row_ops.h"
#include "company_database.h"
#include "config/settings.h"
#include "db/cipher/hex_rc4.h"
#include "demo/demo_script.h"
#include "online/heartbeat.h"
#include "platform/program_dir.h"
#include "platform/table_file.h"
#include "support/temp_dir.h"

using namespace atrium;
using Rows = std::vector<std::vector<std::string>>;
using Statements = std::vector<std::string>;

namespace {

const std::string kKey = defaultSettings().storageKey;
const Workstation kHere{"127.0.1.1", kKey};
const std::string kElsewhere = "127.0.2.1";

// Expected statements hold ciphered text, so comparing them relies on the same text and key always
// giving the same cipher text.
std::string cipher(const std::string& text) {
    return hexRc4Encrypt(text, kKey);
}

// The heartbeat's ciphered time differs from run to run; statements show it as <heartbeat>.
Statements withoutHeartbeat(Statements statements) {
    // [^']* stops at the closing quote, so only the quoted value of [上次获取时间] is replaced.
    static const std::regex heartbeat(R"(\[上次获取时间\]='[^']*')");
    for (std::string& s : statements)
        s = std::regex_replace(s, heartbeat, "[上次获取时间]='<heartbeat>'");
    return statements;
}

// Sets up one test account with a system_password row and optional system_user_zt rows.
struct OnlineFixture {
    test::CompanyDatabase company;

    // Account zhang with `state` and a heartbeat written `minutesAgo` before the server's now.
    void account(const std::string& state, const std::string& heartbeat = "") {
        // The state and heartbeat are inserted as written, so an empty or non-cipher heartbeat is
        // stored verbatim.
        company.run(
            "insert into system_password ([登陆名],[角色策略],[帐号状态],[上次获取时间]) values "
            "('zhang','销售员','" +
            state + "','" + heartbeat + "')");
    }
    std::string heartbeatMinutesAgo(long long minutes) {
        // Uses serverNow on the same connection rather than the local clock, the same clock the
        // check reads with select now().
        return cipher(formatDateTime(demo::addMinutes(serverNow(company.connection()), -minutes)));
    }
    void onlineRow(const std::string& flag, const std::string& address) {
        company.run("insert into system_user_zt ([帐号],[是否在线],[备注]) values ('zhang','" +
                    flag + "','" + cipher(address) + "')");
    }
    Rows onlineRows() {
        Rows rows = company.rows("select [帐号],[是否在线],[备注] from system_user_zt order by ID");
        // The third column, 备注, is deciphered so rows compare against plain addresses.
        for (auto& row : rows) row[2] = hexRc4Decrypt(row[2], kKey);
        return rows;
    }
    std::string storedHeartbeat() {
        return company.value("select [上次获取时间] from system_password where [登陆名]='zhang'");
    }
    OnlineOutcome check() {
        // Marks the trace first, so statements() holds only this check's statements.
        company.markTrace();
        return checkOnlineStatus(company.db.dir.path(), company.connection(), "zhang", kHere);
    }
    // The stored heartbeat is this check's: a time of the server's clock, fresh now.
    void expectFreshHeartbeat() {
        const DateTime written = parseDateTime(hexRc4Decrypt(storedHeartbeat(), kKey));
        EXPECT_NE(written, kUnreadableDateTime) << storedHeartbeat();
        EXPECT_FALSE(heartbeatIsStale(written, serverNow(company.connection())));
    }
};

// These are the exact statements the check prepares, in the order the tests expect.
// kWriteHeartbeat carries the placeholder that withoutHeartbeat puts in.
const std::string kReadState = "select * from system_password where [登陆名]='zhang';";
const std::string kOnlineCount =
    "select count([ID]) from system_user_zt where [帐号]='zhang' and [是否在线]='Y';";
const std::string kReadWhere =
    "select * from system_user_zt where [帐号]='zhang' and [是否在线]='Y';";
const std::string kNow = "select now()";
const std::string kWriteHeartbeat =
    "update system_password set [上次获取时间]='<heartbeat>' where [登陆名]='zhang';";
const std::string kAnyRowCount = "select count([ID]) from system_user_zt where [帐号]='zhang';";
// Updates every row of the account at once, with no condition on address.
const std::string kMarkHere = "update system_user_zt set [是否在线]='Y',[备注]='" +
                              cipher("127.0.1.1") + "' where [帐号]='zhang';";

}  // namespace

// With no system_user_zt rows, the check reads the state, finds no online row, reads the server
// time, writes the heartbeat, counts all rows and, finding none, inserts one.
TEST(OnlineStatus, FirstStartInsertsOneRowWithThisAddressAndWritesTheHeartbeat) {
    OnlineFixture f;
    f.account("正常");
    EXPECT_EQ(f.check(), OnlineOutcome::Continue);
    EXPECT_EQ(withoutHeartbeat(f.company.statements()),
              (Statements{kReadState, kOnlineCount, kNow, kWriteHeartbeat, kAnyRowCount,
                          "insert into system_user_zt ([帐号],[是否在线],[备注]) values "
                          "('zhang','Y','" +
                              cipher("127.0.1.1") + "');"}));
    EXPECT_EQ(f.onlineRows(), (Rows{{"zhang", "Y", "127.0.1.1"}}));
    f.expectFreshHeartbeat();
}

// Rows exist but none is online, so the same path runs. The all-rows count is non-zero, so both
// rows are updated to this address instead of a new row being inserted.
TEST(OnlineStatus, AnAccountThatWentOfflineIsSetOnlineHereInAllItsRows) {
    OnlineFixture f;
    f.account("正常");
    f.onlineRow("N", kElsewhere);
    f.onlineRow("N", "10.0.0.9");
    EXPECT_EQ(f.check(), OnlineOutcome::Continue);
    EXPECT_EQ(
        withoutHeartbeat(f.company.statements()),
        (Statements{kReadState, kOnlineCount, kNow, kWriteHeartbeat, kAnyRowCount, kMarkHere}));
    EXPECT_EQ(f.onlineRows(), (Rows{{"zhang", "Y", "127.0.1.1"}, {"zhang", "Y", "127.0.1.1"}}));
    f.expectFreshHeartbeat();
}

// A shell killed and started again on the same workstation: accepted at once.
TEST(OnlineStatus, OnlineHereOnlyRefreshesTheHeartbeat) {
    OnlineFixture f;
    f.account("正常", f.heartbeatMinutesAgo(2));
    f.onlineRow("Y", "127.0.1.1");
    EXPECT_EQ(f.check(), OnlineOutcome::Continue);
    EXPECT_EQ(withoutHeartbeat(f.company.statements()),
              (Statements{kReadState, kOnlineCount, kReadWhere, kNow, kWriteHeartbeat}));
    EXPECT_EQ(f.onlineRows(), (Rows{{"zhang", "Y", "127.0.1.1"}}));
    f.expectFreshHeartbeat();
}

// Online at another workstation: refused while its heartbeat is at most six minutes old on the
// server's clock, taken over once it is older, empty or unreadable.
TEST(OnlineStatus, OnlineElsewhereIsRefusedWhileTheHeartbeatIsFreshAndTakenOverWhenStale) {
    // A refusal reads the state again and the time, then writes nothing. A takeover reads the time
    // once more, writes the heartbeat and marks the rows here. Heartbeats 5 and 0 minutes old
    // refuse; 7 minutes and a day old are taken over, as are the empty, non-hex and ciphered
    // non-date texts.
    struct Case {
        const char* name;
        long long minutesAgo;  // < 0: the heartbeat text below
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {"5 minutes ago", 5, "", true},
        {"just now", 0, "", true},
        {"7 minutes ago", 7, "", false},
        {"yesterday", 24 * 60, "", false},
        {"empty", -1, "", false},
        {"not a cipher text", -1, "zz,", false},
        {"a ciphered non-date", -1, cipher("gestern"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineFixture f;
        const std::string heartbeat =
            c.minutesAgo >= 0 ? f.heartbeatMinutesAgo(c.minutesAgo) : c.text;
        f.account("正常", heartbeat);
        f.onlineRow("Y", kElsewhere);
        const OnlineOutcome outcome = f.check();
        if (c.refused) {
            EXPECT_EQ(outcome, OnlineOutcome::Duplicate);
            EXPECT_EQ(f.company.statements(),
                      (Statements{kReadState, kOnlineCount, kReadWhere, kReadState, kNow}));
            EXPECT_EQ(f.onlineRows(), (Rows{{"zhang", "Y", kElsewhere}}));
            // A refusal leaves the stored heartbeat exactly as it was.
            EXPECT_EQ(f.storedHeartbeat(), heartbeat);
        } else {
            EXPECT_EQ(outcome, OnlineOutcome::Continue);
            EXPECT_EQ(withoutHeartbeat(f.company.statements()),
                      (Statements{kReadState, kOnlineCount, kReadWhere, kReadState, kNow, kNow,
                                  kWriteHeartbeat, kMarkHere}));
            EXPECT_EQ(f.onlineRows(), (Rows{{"zhang", "Y", "127.0.1.1"}}));
            f.expectFreshHeartbeat();
        }
    }
}

// A workstation whose own address changed counts as another one; its own fresh heartbeat then
// refuses it.
TEST(OnlineStatus, AChangedOwnAddressCountsAsAnotherWorkstation) {
    OnlineFixture f;
    // The one-minute-old heartbeat is fresh, so the other address is refused.
    f.account("正常", f.heartbeatMinutesAgo(1));
    f.onlineRow("Y", "127.0.1.10");  // compared as text: not 127.0.1.1
    EXPECT_EQ(f.check(), OnlineOutcome::Duplicate);
}

TEST(OnlineStatus, ALockedOrMissingAccountIsRefusedAndNothingIsWritten) {
    // The empty state and 正常 followed by a space are refused like 锁定, so the state must equal 正常
    // exactly. Only the state is read and nothing is written.
    for (const char* state : {"锁定", "", "正常 "}) {
        SCOPED_TRACE(state);
        OnlineFixture f;
        const std::string heartbeat = f.heartbeatMinutesAgo(1);
        f.account(state, heartbeat);
        f.onlineRow("Y", "127.0.1.1");
        EXPECT_EQ(f.check(), OnlineOutcome::Locked);
        EXPECT_EQ(f.company.statements(), (Statements{kReadState}));
        EXPECT_EQ(f.onlineRows(), (Rows{{"zhang", "Y", "127.0.1.1"}}));
        EXPECT_EQ(f.storedHeartbeat(), heartbeat);
    }
    // An account with no system_password row is also Locked, and no online row is created.
    OnlineFixture noRow;
    EXPECT_EQ(noRow.check(), OnlineOutcome::Locked);
    EXPECT_TRUE(noRow.onlineRows().empty());
}

// A read that fails (here: the connection is gone) is not a lock: it goes to the error log, the
// check is skipped, and the next call checks again.
TEST(OnlineStatus, AFailedReadOfTheAccountStateIsLoggedAndSkippedNotALock) {
    OnlineFixture f;
    // Gives the installation a user file and an error log, which the failure path writes to.
    f.company.logIn("zhang");
    f.account("正常");
    // Renaming system_password makes the state read fail while the connection stays open.
    f.company.run("alter table system_password rename to system_password_gone");
    EXPECT_EQ(f.check(), OnlineOutcome::Skipped);
    EXPECT_EQ(f.company.statements(), (Statements{kReadState}));
    EXPECT_TRUE(f.onlineRows().empty());
    TableFile log;
    ASSERT_TRUE(log.open(errorLogPath(f.company.db.dir.path())));
    ASSERT_TRUE(log.first());
    // The entry holds the account in field 1 and the failure text in field 3.
    EXPECT_EQ(log.read(1), "zhang");
    EXPECT_EQ(log.read(3), accountStateReadFailureText("zhang"));
    EXPECT_FALSE(log.next());

    // The next tick, with the table back, goes through the whole protocol.
    f.company.run("alter table system_password_gone rename to system_password");
    EXPECT_EQ(f.check(), OnlineOutcome::Continue);
    EXPECT_EQ(f.onlineRows(), (Rows{{"zhang", "Y", "127.0.1.1"}}));

    // The entry goes to the log of the installation handed in, whichever one that is.
    test::TempDir elsewhere;
    std::filesystem::create_directories(elsewhere / "lib");
    ASSERT_TRUE(createErrorLog(elsewhere.path()));
    DbConnection closed;
    // A DbConnection that was never opened also fails the read. The entry lands only in the log of
    // the folder passed in, so the fixture's log still holds one entry.
    EXPECT_EQ(checkOnlineStatus(elsewhere.path(), closed, "zhang", kHere), OnlineOutcome::Skipped);
    TableFile otherLog;
    ASSERT_TRUE(otherLog.open(errorLogPath(elsewhere.path())));
    ASSERT_TRUE(otherLog.first());
    EXPECT_EQ(otherLog.read(3), accountStateReadFailureText("zhang"));
    TableFile ownLog;
    ASSERT_TRUE(ownLog.open(errorLogPath(f.company.db.dir.path())));
    ASSERT_TRUE(ownLog.first());
    EXPECT_FALSE(ownLog.next());
}

TEST(OnlineStatus, AnAccountWithAQuoteStaysOneValue) {
    OnlineFixture f;
    // The quote is doubled in the account name, which is stored and later read back as o'neil.
    f.company.run("insert into system_password ([登陆名],[帐号状态]) values ('o''neil','正常')");
    EXPECT_EQ(checkOnlineStatus(f.company.db.dir.path(), f.company.connection(), "o'neil", kHere),
              OnlineOutcome::Continue);
    EXPECT_EQ(f.company.value("select [帐号] from system_user_zt"), "o'neil");
}

// Only Locked and Duplicate have a message and end the program. Skipped and Continue give empty
// text and carry on. The Duplicate text embeds the account in brackets.
TEST(OnlineStatus, RefusalMessages) {
    EXPECT_EQ(onlineRefusalText(OnlineOutcome::Locked, "zhang"),
              "对不起，您的帐号已被锁定，谢谢！");
    EXPECT_EQ(onlineRefusalText(OnlineOutcome::Duplicate, "zhang"),
              "对不起，您的帐号[zhang]已在线，不能重复登录，谢谢！");
    EXPECT_EQ(onlineRefusalText(OnlineOutcome::Continue, "zhang"), "");
    EXPECT_EQ(onlineRefusalText(OnlineOutcome::Skipped, "zhang"), "");
    EXPECT_TRUE(endsProgram(OnlineOutcome::Locked));
    EXPECT_TRUE(endsProgram(OnlineOutcome::Duplicate));
    EXPECT_FALSE(endsProgram(OnlineOutcome::Skipped));
    EXPECT_FALSE(endsProgram(OnlineOutcome::Continue));
}
