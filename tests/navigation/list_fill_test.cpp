/*
 * Drives fillListFromQuery against a traced test database. Each Fixture builds a 30-row table t
 * and the company tables, gives the list two columns, and marks the trace end so tests compare the
 * exact statements the driver got. A fill reads the weight-decimals setting, runs the data query
 * with a default order by [ID] or with its lowercase limit cut off, and sends one hidden-field
 * count per data column. The tests also cover the row-number column, cell formats, icons, options,
 * failure, and a nested fill started from pending events.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <utility>

#include "navigation/list_columns.h"
#include "navigation/list_fill.h"
#include "navigation/list_icons.h"
#include "navigation/reminder_limit.h"
#include "support/driver_trace.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::TestDatabase;

namespace {

// A company database traced at the driver, the logged-in `account`, and a list inside a window
// that is never shown.
struct Fixture {
    TestDatabase db;
    std::string account;
    QWidget window;
    // Parented to window, so it is deleted with the fixture; the window is never shown.
    QTreeWidget* list = new QTreeWidget(&window);
    std::filesystem::path trace = db.dir / "driver-trace.log";
    // Trace position from which statements() reads, moved forward by clearStatements().
    std::uintmax_t traceStart = 0;

    explicit Fixture(std::string loggedIn = "zhang") : account(std::move(loggedIn)) {
        EXPECT_TRUE(db.connection.open(test::tracedConnectionString(db.file(), trace)))
            << db.connection.lastError();
        db.run("create table t ([ID] integer primary key, [名称] text, [金额] real, [状态] text)");
        // Row N gets the name nN and the amount N.5. 状态 is Y on every third row (3, 6, ... 30) and
        // N elsewhere.
        for (int id = 1; id <= 30; ++id)
            db.run("insert into t ([ID],[名称],[金额],[状态]) values (" + std::to_string(id) +
                   ",'n" + std::to_string(id) + "'," + std::to_string(id) + ".5,'" +
                   (id % 3 == 0 ? "Y" : "N") + "')");
        test::createCompanySchema(db.connection);
        setListColumns(list, {{"名称", 80, 0}, {"金额", 60, 1}});
        // Runs last, so the set-up statements do not count in any test.
        clearStatements();
    }

    // The statements the driver received since the set-up or the last clearStatements().
    std::vector<std::string> statements() const {
        return test::tracedStatements(trace, traceStart);
    }
    void clearStatements() { traceStart = test::traceEnd(trace); }

    // The query goes by reference because the fill hands back the statement it ran. The const
    // overload copies it for tests that need only the row count.
    int fill(std::string& query, int rowIcon = 0, const ListFillOptions& options = {}) {
        return fillListFromQuery(db.connection, list, account, query, rowIcon, options);
    }
    int fill(const std::string& query, int rowIcon = 0, const ListFillOptions& options = {}) {
        std::string q = query;
        return fill(q, rowIcon, options);
    }

    // The data query as the driver received it: the statement after the settings read.
    std::string sentQuery() const {
        const auto sent = statements();
        // Index 1, because the settings read is always sent first.
        return sent.size() > 1 ? sent[1] : "";
    }
    std::vector<std::string> column(int j) const {
        std::vector<std::string> texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.push_back(list->topLevelItem(i)->text(j).toStdString());
        return texts;
    }
    // rowValue of each item is the row's ID, not its position: the first test reads 2, 3 and 11.
    std::vector<long long> ids() const {
        std::vector<long long> values;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            values.push_back(rowValue(list->topLevelItem(i)));
        return values;
    }
};

// Inclusive on both ends: range(21, 30) has ten values.
std::vector<long long> range(long long from, long long to) {
    std::vector<long long> values;
    for (long long v = from; v <= to; ++v) values.push_back(v);
    return values;
}

std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> texts;
    for (int v = from; v <= to; ++v) texts.push_back(std::to_string(v));
    return texts;
}

}  // namespace

TEST(ListFill, APlainQueryIsOrderedByIdAndEveryRowKeepsItsId) {
    Fixture f;
    f.db.run("delete from t where [ID] > 3");
    // The leftover IDs are 2, 3 and 11, so the order by [ID] is what puts n1 last.
    f.db.run("update t set [ID]=[ID]+10 where [ID]=1");  // IDs 2, 3, 11
    f.clearStatements();

    std::string query = "select * from t";
    EXPECT_EQ(f.fill(query), 3);
    EXPECT_EQ(query, "select * from t order by [ID]");
    EXPECT_EQ(f.statements(),
              (std::vector<std::string>{
                  "select * from system_setup where [项目]='重量小数位';",
                  "select * from t order by [ID]",
                  "select count([ID]) from system_col_limit where [用户名]='zhang' and "
                  "[屏蔽字段名称]='名称';",
                  "select count([ID]) from system_col_limit where [用户名]='zhang' and "
                  "[屏蔽字段名称]='金额';",
              }));
    EXPECT_EQ(f.ids(), (std::vector<long long>{2, 3, 11}));
    // Column 0 is the added row-number column, counting 1, 2, 3 regardless of the IDs.
    EXPECT_EQ(f.column(0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(f.column(1), (std::vector<std::string>{"n2", "n3", "n1"}));
    // 金额 is a money title, so 2.5 shows as 2.50.
    EXPECT_EQ(f.column(2), (std::vector<std::string>{"2.50", "3.50", "1.50"}));
    EXPECT_FALSE(f.list->isHidden());
    EXPECT_EQ(f.list->topLevelItem(0)->textAlignment(2), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(f.list->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(f.list->font().pointSize(), 9);
    EXPECT_FALSE(f.list->font().bold());
    EXPECT_EQ(f.list->iconSize(), QSize(16, 16));
}

TEST(ListFill, TheRowNumberColumnIsAddedOnce) {
    Fixture f;
    f.fill("select * from t limit 1");
    EXPECT_EQ(listColumns(f.list),
              (std::vector<ListColumn>{{"*", 20, 0}, {"名称", 80, 0}, {"金额", 60, 1}}));
    f.list->setColumnWidth(0, 50);
    // The second fill finds "*" already first and adds no second row-number column.
    f.fill("select * from t limit 1");
    EXPECT_EQ(listColumns(f.list),
              (std::vector<ListColumn>{{"*", 20, 0}, {"名称", 80, 0}, {"金额", 60, 1}}));
}

TEST(ListFill, TheLimitClauseIsAppliedByTheListAndNeverSent) {
    struct Case {
        std::string query, sent;
        std::vector<long long> ids;
    };
    // A cut-off limit gets no order by [ID], so rows come in the table's own order. "limit 20,10"
    // skips 20 and keeps 10 (21 to 30), "limit 0" keeps all, and an offset past the end keeps
    // none. An uppercase LIMIT is sent as written. Only the trailing limit is cut, so the inner
    // subquery still picks 27 to 30, of which the list keeps 2.
    const Case cases[] = {
        {"select * from t limit 5", "select * from t", range(1, 5)},
        {"select * from t limit 20,10", "select * from t", range(21, 30)},
        {"select * from t limit 10 offset 20", "select * from t", range(21, 30)},
        {"select * from t limit 10 offset 0", "select * from t", range(1, 10)},
        {"select * from t limit 10 offset 25", "select * from t", range(26, 30)},
        {"select * from t limit 0", "select * from t", range(1, 30)},
        {"select * from t limit 5 offset 40", "select * from t", {}},
        {"select * from t order by [ID] desc limit 3",
         "select * from t order by [ID] desc",
         {30, 29, 28}},
        {"select * from t LIMIT 5", "select * from t LIMIT 5", range(1, 5)},
        {"select * from t where [ID] in (select [ID] from t order by [ID] desc limit 4) limit 2",
         "select * from t where [ID] in (select [ID] from t order by [ID] desc limit 4)",
         {27, 28}},
    };
    Fixture f;
    for (const Case& c : cases) {
        // One fixture serves every case, so the trace is cleared before each.
        f.clearStatements();
        std::string query = c.query;
        EXPECT_EQ(f.fill(query), static_cast<int>(c.ids.size())) << c.query;
        EXPECT_EQ(query, c.sent) << c.query;
        EXPECT_EQ(f.sentQuery(), c.sent) << c.query;
        EXPECT_EQ(f.ids(), c.ids) << c.query;
        EXPECT_EQ(f.column(0), numbers(1, static_cast<int>(c.ids.size()))) << c.query;
    }
}

TEST(ListFill, MoneyWeightAndDateColumns) {
    Fixture f;
    f.db.run(
        "create table p ([ID] integer primary key, [金额] real, [含税报价] text, [报价单号] text, "
        "[配方量] real, [投料量] text, [日期] datetime, [数量] text)");
    // The first row's date is 1900-01-01, shown empty; the second row's nulls and empty texts test
    // the zero forms.
    f.db.run("insert into p values (1, 12.5, '3', '12.5', 1.234567, '2', '1900-01-01', '')");
    f.db.run("insert into p values (2, null, '', 'Q-7', null, '0.5', '2009-01-05', '4')");
    // A setting of 7 is above 5, so weight columns show 4 decimals: 1.234567 becomes 1.2346.
    f.db.run("insert into system_setup ([项目],[设置]) values ('重量小数位','7')");
    setListColumns(f.list, {{"金额", 60, 1},
                            {"含税报价", 60, 1},
                            {"报价单号", 60, 0},
                            {"配方量", 60, 1},
                            {"投料量", 60, 1},
                            {"日期", 60, 0},
                            {"数量", 60, 2}});
    EXPECT_EQ(f.fill("select * from p"), 2);
    // Column indexes are one above the set columns because the row-number column comes first.
    EXPECT_EQ(f.column(1), (std::vector<std::string>{"12.50", "0.00"}));
    EXPECT_EQ(f.column(2), (std::vector<std::string>{"3.00", "0.00"}));
    EXPECT_EQ(f.column(3), (std::vector<std::string>{"12.5", "Q-7"}));
    EXPECT_EQ(f.column(4), (std::vector<std::string>{"1.2346", "0.0000"}));
    EXPECT_EQ(f.column(5), (std::vector<std::string>{"2.0000", "0.5000"}));
    EXPECT_EQ(f.column(6), (std::vector<std::string>{"", "2009-1-5"}));
    // 数量 has alignment 2, so its empty text shows as 0.
    EXPECT_EQ(f.column(7), (std::vector<std::string>{"0", "4"}));

    // The setting is read afresh at every fill.
    f.db.run("update system_setup set [设置]='2'");
    f.fill("select * from p");
    // After the setting changes to 2 the same rows show 2 decimals, so the setting is not cached
    // between fills.
    EXPECT_EQ(f.column(4), (std::vector<std::string>{"1.23", "0.00"}));
    EXPECT_EQ(f.column(5), (std::vector<std::string>{"2.00", "0.50"}));
}

TEST(ListFill, FieldsHiddenFromTheLoggedInUserAreEmpty) {
    // An account with an apostrophe checks the quoting in the hidden-field count.
    Fixture f("O'Brien");
    f.db.run(
        "insert into system_col_limit ([用户名],[屏蔽字段名称]) values "
        "('O''Brien','金额'),('li','名称')");
    f.clearStatements();
    EXPECT_EQ(f.fill("select * from t limit 3"), 3);
    // The hidden 金额 cells are blank while the title stays. li's rule on 名称 does not apply to this
    // user.
    EXPECT_EQ(f.column(2), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(f.column(1), (std::vector<std::string>{"n1", "n2", "n3"}));
    EXPECT_EQ(columnTitle(f.list, 2), "金额");
    const auto sent = f.statements();
    // Four statements: the setting, the data query and one count for each of the two columns.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3],
              "select count([ID]) from system_col_limit where [用户名]='O''Brien' and "
              "[屏蔽字段名称]='金额';");

    // For another user the column shows.
    Fixture other("zhang");
    other.db.run("insert into system_col_limit ([用户名],[屏蔽字段名称]) values ('li','金额')");
    other.fill("select * from t limit 1");
    EXPECT_EQ(other.column(2), (std::vector<std::string>{"1.50"}));
}

TEST(ListFill, RowIcons) {
    Fixture f;
    f.fill("select * from t limit 3", kReminderIcon);
    for (int i = 0; i < 3; ++i) {
        // kReminderIcon is stored on each row as index 24.
        EXPECT_EQ(rowIconIndex(f.list->topLevelItem(i)), 24);
        EXPECT_FALSE(f.list->topLevelItem(i)->icon(0).isNull());
    }
    f.fill("select * from t limit 3", -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rowIconIndex(f.list->topLevelItem(i)), -1);
        EXPECT_TRUE(f.list->topLevelItem(i)->icon(0).isNull());
    }
    ListFillOptions byState;
    byState.iconField = "状态";
    byState.iconValue = "Y";
    byState.alternativeIcon = 7;
    // Rows whose 状态 equals Y get icon 7 and the rest get 2; only row 3 of the first four is Y,
    // hence {2, 2, 7, 2}.
    f.fill("select * from t limit 4", 2, byState);
    std::vector<int> icons;
    for (int i = 0; i < 4; ++i) icons.push_back(rowIconIndex(f.list->topLevelItem(i)));
    EXPECT_EQ(icons, (std::vector<int>{2, 2, 7, 2}));
    f.fill("select * from t limit 4", -1, byState);
    // With a base icon of -1 the Y row also gets none, so the alternative icon applies only when
    // rows have an icon.
    EXPECT_EQ(rowIconIndex(f.list->topLevelItem(2)), -1);
}

TEST(ListFill, SortColumnCaptionModeColumnOneTextAndAutoWidth) {
    Fixture f;
    f.db.run("update t set [名称]='一二三四五六七八九十一二三四五六七八九十' where [ID]=2");
    // The name column starts at width 0, which autoWidth must leave alone.
    setListColumns(f.list, {{"*", 20, 0}, {"金额", 40, 0}, {"名称", 0, 0}, {"状态", 30, 2}});
    ListFillOptions options;
    options.sortColumn = 1;
    options.captionMode = 1;
    options.column1Text = "名称";
    options.autoWidth = 1;
    std::string query = "select * from t where [ID] < 4";
    EXPECT_EQ(f.fill(query, 0, options), 3);
    // sortColumn 1 sorts by the title of set column 1, 金额.
    EXPECT_EQ(query, "select * from t where [ID] < 4 order by [金额]");
    // With captionMode 1 the row-number cells stay empty.
    EXPECT_EQ(f.column(0), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(columnTitle(f.list, 1), "名称");
    // column1Text retitles column 1 and fills it from the 名称 field, so the long name shows there.
    EXPECT_EQ(f.column(1)[1], "一二三四五六七八九十一二三四五六七八九十");
    EXPECT_GT(f.list->columnWidth(1), 40);
    EXPECT_EQ(f.list->columnWidth(2), 0);
    EXPECT_EQ(f.list->columnWidth(3), 30);  // "N" fits: never narrower than before
}

TEST(ListFill, AFailingQueryLeavesTheListEmptyAndShown) {
    Fixture f;
    f.fill("select * from t limit 2");
    ASSERT_EQ(f.list->topLevelItemCount(), 2);
    f.clearStatements();
    EXPECT_EQ(f.fill("select * from no_such_table"), 0);
    EXPECT_EQ(f.list->topLevelItemCount(), 0);
    EXPECT_FALSE(f.list->isHidden());
    // Nothing is sent after the rejected query (no hidden-field counts per column).
    const auto sent = f.statements();
    ASSERT_FALSE(sent.empty());
    // The rejected query is the last statement sent, with the default order already added.
    EXPECT_EQ(sent.back(), "select * from no_such_table order by [ID]") << sent.size();
}

// Pending events run once per row while the list is hidden; a fill of the same list started
// from them (the reminder timer) takes the list over and the first fill stops.
TEST(ListFill, EventsRunWhileHiddenAndALaterFillTakesOver) {
    // The timer fires during the outer fill, while the list is hidden.
    Fixture f;
    bool hiddenDuringFill = false;
    int innerRows = -1;
    QTimer::singleShot(0, [&] {
        hiddenDuringFill = f.list->isHidden();
        innerRows = f.fill("select * from t where [ID] > 27");
    });
    // The outer call reports 3, the rows the inner fill left, and the list holds IDs 28 to 30.
    EXPECT_EQ(f.fill("select * from t"), 3);
    EXPECT_TRUE(hiddenDuringFill);
    EXPECT_EQ(innerRows, 3);
    EXPECT_EQ(f.ids(), (std::vector<long long>{28, 29, 30}));
    EXPECT_FALSE(f.list->isHidden());
}

// The reminder list as the main window fills it at start-up: the user's unread reminders in
// ID order, at most as many as the count box says.
TEST(ListFill, TheReminderList) {
    // Six reminders with IDs 10 to 60. Reminder 2 is read and reminder 4 is li's, leaving 10, 30,
    // 50 and 60 unread for zhang.
    Fixture f("zhang");
    for (int i = 1; i <= 6; ++i) {
        const std::string no = "'TX" + std::to_string(i) + "'";
        f.db.run(
            "insert into list_tx ([ID],[提醒编号],[提醒日期],[提醒时间],[提醒标题],[发起人]) "
            "values (" +
            std::to_string(i * 10) + "," + no + ",'2024-3-5','2024-03-05 08:00:00','标题" +
            std::to_string(i) + "','王五')");
        // Reminder 2 is read already; reminder 4 goes to li only.
        f.db.run("insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) values (" + no + ",'" +
                 (i == 4 ? "li" : "zhang") + "','" + (i == 2 ? "Y" : "N") + "')");
    }
    QTreeWidget* list = f.list;
    setListColumns(list, {{"提醒标题", 120, 0}, {"发起人", 60, 0}});

    const std::string front =
        "select list_tx.* from list_tx,list_tx_js where list_tx.[提醒编号]=list_tx_js.[提醒编号] "
        "and list_tx_js.[提醒用户]='zhang' and list_tx_js.[接收状态] <> 'Y' order by "
        "list_tx.[ID]";
    struct Case {
        std::string box;
        std::vector<long long> ids;
    };
    // A box of 2 keeps 10 and 30. A box of 10 keeps all four unread.
    const Case cases[] = {
        {"2", {10, 30}},
        {"10", {10, 30, 50, 60}},
        {"1 limit 2", {10, 30, 50, 60}},  // not digits: the default 10
    };
    for (const Case& c : cases) {
        f.clearStatements();
        // The limit and offset text is added here and cut off by the fill, so front comes back
        // unchanged.
        std::string query = front + " limit " + reminderLimitText(c.box) + " offset 0";
        EXPECT_EQ(f.fill(query, kReminderIcon), static_cast<int>(c.ids.size())) << c.box;
        // The text handed back is the statement that ran, and the driver received it so.
        EXPECT_EQ(query, front) << c.box;
        EXPECT_EQ(f.sentQuery(), front) << c.box;
        EXPECT_EQ(f.ids(), c.ids) << c.box;
        EXPECT_EQ(rowIconIndex(list->topLevelItem(0)), kReminderIcon);
    }
    // The row-number column titled "*" comes first, so the reminder titles are in column 1.
    EXPECT_EQ(columnTitle(list, 0), "*");
    EXPECT_EQ(f.column(1), (std::vector<std::string>{"标题1", "标题3", "标题5", "标题6"}));
    EXPECT_EQ(f.column(2), (std::vector<std::string>(4, "王五")));
}
