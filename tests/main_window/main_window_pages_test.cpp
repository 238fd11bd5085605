/*
 * Drives page switching on a MainWindow and checks which page shows, which of the return, previous
 * and next buttons are visible, and what is stored in the preferences file under kStartPageKey and
 * kNavigationTabKey. The fixture reads and writes preferences in its own temporary directory.
 * selected() condenses the three checked picture buttons into letters. Start-up cases build a
 * fresh window over another directory and call restoreWorkbenchPage or restoreNavigationTab
 * explicitly, then check the restored state and whether the file was changed.
 */
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QToolButton>

#include "config/preferences.h"
#include "main_window/main_window.h"
#include "support/temp_dir.h"

using namespace atrium;

namespace {

class MainWindowPagesTest : public testing::Test {
  protected:
    test::TempDir dir;
    MainWindow window{dir.path()};
    const MainWindow& c = window;

    // Both helpers use the same directory the window was built over, so they see exactly what the
    // window stored.
    std::string stored(const IniKey& key) { return readPreference(dir.path(), key); }
    void store(const IniKey& key, const std::string& value) {
        // ASSERT inside a void helper ends only this call on failure. The calling test carries on.
        ASSERT_TRUE(writePreference(dir.path(), key, value));
    }
    // The whole file text is compared before and after, to prove that nothing was written.
    std::string iniText() { return test::readFile(dir / "systeminfo.ini"); }

    // Which of the three picture buttons are selected, as "BMC" letters.
    std::string selected() {
        std::string s;
        if (c.navigation().businessButton()->isChecked()) s += 'B';
        if (c.navigation().managementButton()->isChecked()) s += 'M';
        if (c.navigation().collaborationButton()->isChecked()) s += 'C';
        return s;
    }
    // isHidden reflects explicit hiding, so visibility can be checked without showing the window.
    bool shown(const QWidget* w) { return !w->isHidden(); }
};

}  // namespace

TEST_F(MainWindowPagesTest, MyWorkbenchOpensTheConsoleWithTheReturnButton) {
    c.home().workbenchButton()->click();
    // The console is page 1. It shows only the return button, without the stepping buttons.
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 1);
    EXPECT_TRUE(shown(c.pageButtons().back()));
    EXPECT_FALSE(shown(c.pageButtons().previous()));
    EXPECT_FALSE(shown(c.pageButtons().next()));
    EXPECT_EQ(stored(kStartPageKey), "1");
}

TEST_F(MainWindowPagesTest, FlowPagesShowTheSteppingButtons) {
    // Flow pages show all three page buttons, and the page number is stored as its decimal text.
    window.showWorkbenchPage(5);
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 5);
    EXPECT_TRUE(shown(c.pageButtons().previous()));
    EXPECT_TRUE(shown(c.pageButtons().next()));
    EXPECT_TRUE(shown(c.pageButtons().back()));
    EXPECT_EQ(stored(kStartPageKey), "5");

    // A page changed elsewhere is remembered once synchronised.
    c.workbench().pages()->setCurrentIndex(1);
    // The index is changed directly on the tab control, and the stored page and buttons are
    // checked only after syncWorkbenchPage.
    window.syncWorkbenchPage();
    EXPECT_FALSE(shown(c.pageButtons().previous()));
    EXPECT_FALSE(shown(c.pageButtons().next()));
    EXPECT_EQ(stored(kStartPageKey), "1");
}

TEST_F(MainWindowPagesTest, ReturnGoesHomeAndHidesThePageButtons) {
    window.showWorkbenchPage(3);
    c.pageButtons().back()->click();
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 0);
    EXPECT_FALSE(shown(c.pageButtons().back()));
    EXPECT_FALSE(shown(c.pageButtons().previous()));
    EXPECT_FALSE(shown(c.pageButtons().next()));
    EXPECT_EQ(stored(kStartPageKey), "0");
}

TEST_F(MainWindowPagesTest, APageTheControlDoesNotHaveLeavesThePageShown) {
    window.showWorkbenchPage(4);
    // Valid pages are 0 to 53, so 54 leaves page 4 shown and stored. Likewise -1 leaves the home
    // page after returning.
    window.showWorkbenchPage(54);
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 4);
    EXPECT_EQ(stored(kStartPageKey), "4");
    window.returnToHomePage();
    window.showWorkbenchPage(-1);
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 0);
    EXPECT_FALSE(shown(c.pageButtons().back()));
}

TEST_F(MainWindowPagesTest, StartUpRestoresTheStoredCentrePage) {
    struct Case {
        const char* stored;  // nullptr: no key
        int page;
        bool back;
        bool stepping;
    };
    // "2.9" restores page 2. Values outside 0..53 and non-numeric text fall back to page 0.
    const Case cases[] = {{nullptr, 0, false, false}, {"0", 0, false, false},
                          {"1", 1, true, false},      {"3", 3, true, true},
                          {"2.9", 2, true, true},     {"99", 0, false, false},
                          {"-2", 0, false, false},    {"abc", 0, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored ? k.stored : "(none)");
        test::TempDir other;
        if (k.stored) {
            ASSERT_TRUE(writePreference(other.path(), kStartPageKey, k.stored));
        }
        MainWindow fresh(other.path());
        fresh.restoreWorkbenchPage();
        const MainWindow& f = fresh;
        EXPECT_EQ(f.workbench().pages()->currentIndex(), k.page);
        EXPECT_EQ(!f.pageButtons().back()->isHidden(), k.back);
        EXPECT_EQ(!f.pageButtons().previous()->isHidden(), k.stepping);
        EXPECT_EQ(!f.pageButtons().next()->isHidden(), k.stepping);
        // The restored page is always written back as an integer: "2.9" becomes "2", and a missing
        // key becomes "0".
        EXPECT_EQ(readPreference(other.path(), kStartPageKey), std::to_string(k.page));
    }
}

TEST_F(MainWindowPagesTest, PictureButtonsSwitchTheLeftPanelAndRememberIt) {
    c.navigation().managementButton()->click();
    EXPECT_EQ(c.navigation().tabs()->currentIndex(), 1);
    // Stored letters follow the tab index (A, B, C for 0, 1, 2), while selected() uses B, M, C. So
    // management, at index 1, stores "B".
    EXPECT_EQ(selected(), "M");
    EXPECT_EQ(stored(kNavigationTabKey), "B");

    c.navigation().collaborationButton()->click();
    EXPECT_EQ(c.navigation().tabs()->currentIndex(), 2);
    EXPECT_EQ(selected(), "C");
    EXPECT_EQ(stored(kNavigationTabKey), "C");

    // Clicking the selected button again keeps it selected.
    c.navigation().collaborationButton()->click();
    EXPECT_EQ(selected(), "C");

    window.selectNavigationTab(0);
    EXPECT_EQ(c.navigation().tabs()->currentIndex(), 0);
    EXPECT_EQ(selected(), "B");
    EXPECT_EQ(stored(kNavigationTabKey), "A");

    // Index 3 has no page, so both the panel and the stored letter stay as they were.
    window.selectNavigationTab(3);  // no such page: nothing changes
    EXPECT_EQ(c.navigation().tabs()->currentIndex(), 0);
    EXPECT_EQ(stored(kNavigationTabKey), "A");
}

TEST_F(MainWindowPagesTest, StartUpRestoresTheLeftPanelWithoutWritingBack) {
    struct Case {
        const char* stored;
        int page;
        const char* selected;
    };
    // The panel starts on the cooperation page, so an ignored value shows as no change.
    const Case cases[] = {{"A", 0, "B"}, {"B", 1, "M"}, {"C", 2, "C"},
                          {"b", 2, "C"}, {"D", 2, "C"}, {"", 2, "C"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        window.selectNavigationTab(2);
        store(kNavigationTabKey, k.stored);
        const std::string before = iniText();
        window.restoreNavigationTab();
        EXPECT_EQ(c.navigation().tabs()->currentIndex(), k.page);
        EXPECT_EQ(selected(), k.selected);
        EXPECT_EQ(iniText(), before);
    }
}

TEST_F(MainWindowPagesTest, WithoutAStoredValueTheBusinessTreeIsShown) {
    // This writes to the fixture's directory, not to `other`, so the fresh window finds no stored
    // value.
    window.selectNavigationTab(1);
    test::TempDir other;
    MainWindow fresh(other.path());
    fresh.navigation().tabs()->setCurrentIndex(2);
    fresh.restoreNavigationTab();
    EXPECT_EQ(fresh.navigation().tabs()->currentIndex(), 0);
    EXPECT_TRUE(fresh.navigation().businessButton()->isChecked());
    // Restoring with no stored value does not create the preferences file.
    EXPECT_FALSE(std::filesystem::exists(other / "systeminfo.ini"));
}
