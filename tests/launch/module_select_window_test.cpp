// The module selection window on a real SQLite file through its own ODBC connection, offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "launch/module_select_window.h"
#include "support/fatal_run.h"
#include "support/lists_fixture.h"

using namespace atrium;
using atrium::test::ListsFixture;
using atrium::test::MessageLog;

namespace {

// The window's controls are looked up by the object names it gives them, so these strings must
// change together with the names the window sets; a name that matches nothing yields nullptr.
QListWidget* checkList(ModuleSelectWindow& w) {
    return w.findChild<QListWidget*>(QStringLiteral("选择列表框1"));
}
QCheckBox* selectAllBox(ModuleSelectWindow& w) {
    return w.findChild<QCheckBox*>(QStringLiteral("模块选择_选择框"));
}
QPushButton* okButton(ModuleSelectWindow& w) {
    return w.findChild<QPushButton*>(QStringLiteral("模块选择_确定_按钮"));
}
QAbstractButton* closeButton(ModuleSelectWindow& w) {
    return w.findChild<QAbstractButton*>(QStringLiteral("界面外形关闭"));
}

// The lines as "name id" with "x" ahead of a ticked one.
std::string dump(QListWidget* list) {
    std::string out;
    // readModuleChoices gives the lines in list order, so the dump shows both order and tick
    // state; a ticked line named 销售单 with id 301 becomes "x 销售单 301\n", an unticked one starts
    // with two spaces.
    for (const ModuleChoice& line : readModuleChoices(list))
        out += std::string(line.ticked ? "x " : "  ") + line.name + " " + std::to_string(line.id) +
               "\n";
    return out;
}

void setTick(QListWidget* list, int row, bool ticked) {
    // Sets the check state directly rather than by clicking, so the select-all box itself is not
    // touched; the row must exist in the list.
    list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QRect rectOf(const QWidget* w) {
    return w->geometry();
}
QRect toQRect(const Rect& r) {
    // Design rects are left, top, width, height and are compared with geometry(), so they are
    // positions inside the parent widget, not on screen.
    return QRect(r.left, r.top, r.width, r.height);
}

}  // namespace

TEST(ModuleSelectWindow, ControlsWithTheirNamesTextsAndPlaces) {
    ListsFixture f;
    ModuleSelectWindow w(f.install.path(), f.account);
    EXPECT_EQ(w.size(), QSize(352, 416));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("选择模块"));

    const ModuleSelectRects design = moduleSelectDesignRects();
    struct Control {
        const char* name;
        const char* text;  // nullptr: shows no text, named for accessibility instead
        QRect rect;
    };
    // Each control either shows a label text or, when text is nullptr, must carry its own object
    // name as its accessible name.
    const Control controls[] = {
        {"界面外形父窗", nullptr, toQRect(design.frame)},
        {"界面外形标题", "选择模块", toQRect(design.titleStrip)},
        {"界面外形关闭", nullptr, toQRect(design.closePicture)},
        {"界面外形背景", nullptr, toQRect(design.panel)},
        {"选择列表框1", nullptr, toQRect(design.checkList)},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        auto* widget = w.findChild<QWidget*>(QString::fromUtf8(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(rectOf(widget), c.rect);
        if (c.text)
            EXPECT_EQ(static_cast<QLabel*>(widget)->text(), QString::fromUtf8(c.text));
        else
            EXPECT_EQ(widget->accessibleName(), QString::fromUtf8(c.name));
    }
    ASSERT_NE(selectAllBox(w), nullptr);
    EXPECT_EQ(selectAllBox(w)->text(), QStringLiteral("全选/反选"));
    ASSERT_NE(okButton(w), nullptr);
    EXPECT_EQ(okButton(w)->text(), QStringLiteral("确定"));
}

TEST(ModuleSelectWindow, OffersTheEnabledModulesOfTheRoleTickedFromTheFile) {
    struct Case {
        const char* account;
        std::vector<std::string> statements;
        const char* lines;
    };
    // ROLE is a placeholder that forRole swaps for the role as it appears in the statement,
    // already with doubled quotes.
    const std::string restricted =
        "select system_soft.[模块身份证],system_soft.[模块名称] from "
        "system_soft,system_soft_limit where system_soft_limit.[角色策略]='ROLE' and "
        "system_soft.[状态]='Y' and system_soft.[模块编号]=system_soft_limit.[模块编号] order by "
        "system_soft.[模块名称];";
    auto forRole = [&](const std::string& account, const std::string& role) {
        std::string query = restricted;
        // Only the first "ROLE" is replaced, and 4 is its length; for role 销售员 the condition
        // becomes [角色策略]='销售员'.
        query.replace(query.find("ROLE"), 4, role);
        return std::vector<std::string>{
            "select * from system_password where [登陆名]='" + account + "';", query};
    };
    const Case cases[] = {
        // Every enabled module; the first of the two named 销售单 is ticked.
        {"manager",
         {"select * from system_soft where [状态]='Y' order by [模块名称]"},
         "x 采购订单 101\n  数据备份 401\n  销售报价 302\nx 销售单 301\n  销售单 306\n"},
        {"zhang", forRole("zhang", "销售员"), "  销售报价 302\nx 销售单 301\n  销售单 306\n"},
        {"obrien", forRole("obrien", "O''Brien"), "x 采购订单 101\n"},
        {"nobody", forRole("nobody", ""), ""},
    };
    // One fixture serves all cases, so each pass logs in, rewrites the file and clears the
    // statement log before building its window.
    ListsFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        f.logIn(c.account);
        // A module no longer offered, one offered twice, and the id of the file not mattering.
        f.writeModules(
            {{"销售单", "999"}, {"旧模块", "5"}, {"采购订单", "101"}, {"销售单", "306"}});
        f.clearStatements();
        // The statements are compared right after construction, so the constructor alone runs both
        // the account lookup and the module query.
        ModuleSelectWindow w(f.install.path(), f.account);
        EXPECT_EQ(dump(checkList(w)), c.lines);
        EXPECT_EQ(f.statements(), c.statements);
    }
}

TEST(ModuleSelectWindow, WithoutAFileNothingIsTicked) {
    ListsFixture f;
    f.logIn("zhang");
    ModuleSelectWindow w(f.install.path(), f.account);
    // Opening the window without a file ticks nothing and does not create the file.
    EXPECT_EQ(dump(checkList(w)), "  销售报价 302\n  销售单 301\n  销售单 306\n");
    EXPECT_FALSE(std::filesystem::exists(f.moduleFile()));
}

TEST(ModuleSelectWindow, SelectAllTicksEveryLineAndUnselectInvertsEachLine) {
    ListsFixture f;
    f.writeModules({{"数据备份", "401"}});
    ModuleSelectWindow w(f.install.path(), f.account);
    QListWidget* list = checkList(w);
    const std::string none =
        "  采购订单 101\n  数据备份 401\n  销售报价 302\n  销售单 301\n  销售单 306\n";
    const std::string all =
        "x 采购订单 101\nx 数据备份 401\nx 销售报价 302\nx 销售单 301\nx 销售单 306\n";

    // Some lines ticked: ticking the box ticks them all; unticking it then unticks them all.
    selectAllBox(w)->click();
    EXPECT_TRUE(selectAllBox(w)->isChecked());
    EXPECT_EQ(dump(list), all);
    selectAllBox(w)->click();
    EXPECT_EQ(dump(list), none);

    // Lines that differ while the box is ticked: unticking inverts each line on its own.
    selectAllBox(w)->click();
    setTick(list, 1, false);
    setTick(list, 3, false);
    selectAllBox(w)->click();
    EXPECT_FALSE(selectAllBox(w)->isChecked());
    EXPECT_EQ(dump(list),
              "  采购订单 101\nx 数据备份 401\n  销售报价 302\nx 销售单 301\n  销售单 306\n");
}

TEST(ModuleSelectWindow, OkWritesTheTickedModulesInListOrder) {
    ListsFixture f;
    f.logIn("zhang");
    // 采购订单 is not granted to 销售员: its record is dropped; 销售单 301 comes from the name.
    f.writeModules({{"采购订单", "101"}, {"销售单", "999"}});
    ModuleSelectWindow w(f.install.path(), f.account);
    // Shown first so that isVisible() after the OK click proves that OK hid the window.
    w.show();
    QListWidget* list = checkList(w);
    // The role's list is 销售报价 302, 销售单 301, 销售单 306, and row 1 is already ticked by name from the
    // file's 销售单 999, so rows 0, 1 and 2 are written with the list's own ids.
    setTick(list, 0, true);
    setTick(list, 2, true);
    okButton(w)->click();
    EXPECT_EQ(f.readModules(), (std::vector<ModuleFileRecord>{
                                   {"销售报价", "302"}, {"销售单", "301"}, {"销售单", "306"}}));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(ModuleSelectWindow, OkWithNothingTickedLeavesAnEmptyFile) {
    ListsFixture f;
    f.writeModules({{"数据备份", "401"}, {"销售单", "301"}});
    ModuleSelectWindow w(f.install.path(), f.account);
    // Two clicks tick every line and then untick every line; OK then writes a file with no records
    // instead of removing it.
    selectAllBox(w)->click();
    selectAllBox(w)->click();
    okButton(w)->click();
    EXPECT_EQ(f.readModules(), std::vector<ModuleFileRecord>{});
}

TEST(ModuleSelectWindow, OkCreatesTheFileWhenThereIsNone) {
    ListsFixture f;
    f.logIn("obrien");
    // obrien is offered only 采购订单 101, so row 0 is that line.
    ModuleSelectWindow w(f.install.path(), f.account);
    setTick(checkList(w), 0, true);
    okButton(w)->click();
    EXPECT_EQ(f.readModules(), (std::vector<ModuleFileRecord>{{"采购订单", "101"}}));
}

TEST(ModuleSelectWindow, OkWithoutTheRecentFolderReportsAndClosesWithoutSaving) {
    ListsFixture f;
    MessageLog messages;
    // Without the Recent folder the module file cannot be written; the window still closes after
    // the message and no file appears.
    std::filesystem::remove_all(f.install / "Recent");
    ModuleSelectWindow w(f.install.path(), f.account);
    w.show();
    setTick(checkList(w), 0, true);
    okButton(w)->click();
    EXPECT_EQ(messages.text(), "0x40040\t提示\t创建模块列表出错！\n");
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(std::filesystem::exists(f.moduleFile()));
}

TEST(ModuleSelectWindow, CloseButtonLeavesTheFileAsItWas) {
    ListsFixture f;
    const std::vector<ModuleFileRecord> before{{"销售单", "301"}, {"旧模块", "5"}};
    f.writeModules(before);
    ModuleSelectWindow w(f.install.path(), f.account);
    w.show();
    // The box click changes every tick, but closing discards the changes and the dialog result is
    // Rejected.
    selectAllBox(w)->click();
    closeButton(w)->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(f.readModules(), before);

    // Without a file, closing creates none.
    f.logIn("zhang");
    ModuleSelectWindow other(f.install.path(), f.account);
    setTick(checkList(other), 0, true);
    closeButton(other)->click();
    EXPECT_FALSE(std::filesystem::exists(f.moduleFile()));
}

TEST(ModuleSelectWindow, DraggingTheTitleMovesTheWindow) {
    ListsFixture f;
    ModuleSelectWindow w(f.install.path(), f.account);
    w.move(100, 100);
    w.show();
    auto* title = w.findChild<QLabel*>(QStringLiteral("界面外形标题"));
    // A point inside the title strip, in global coordinates, so later positions can be offset from
    // it.
    const QPoint from = title->mapToGlobal(QPoint(40, 7));
    // Each event is built from a global point and mapped to the title's local coordinates, as a
    // real mouse event would carry both.
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
        QMouseEvent event(type, title->mapFromGlobal(global), global, button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(title, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Moving by (30, 20) with the left button held takes the window from (100, 100) to (130, 120).
    send(QEvent::MouseMove, from + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w.pos(), QPoint(130, 120));
    // The right button drags too.
    send(QEvent::MouseButtonPress, from + QPoint(30, 20), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, from + QPoint(20, 20), Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, from + QPoint(20, 20), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(w.pos(), QPoint(120, 120));
}

TEST(ModuleSelectWindow, ConnectionFailureEndsTheProgram) {
    // An unknown ODBC driver makes the connection fail; messagesOfFatalRun runs the construction,
    // expects it to end the program and returns the messages it logged.
    ListsFixture f("DRIVER={NoSuchDriver};Database=nowhere;");
    const std::string messages = atrium::test::messagesOfFatalRun(
        f.install / "fatal.log", [&f] { ModuleSelectWindow w(f.install.path(), f.account); });
    EXPECT_EQ(messages, "0x40010\t错误\t连接数据库服务器失败，请与管理员联系！main\n");
}
