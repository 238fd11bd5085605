#pragma once
// The search palette: a small frameless window over the main window with an edit box ("模块搜索")
// and the list of what matches ("搜索结果"), updated at each keystroke. Up and Down move in the
// list, Enter opens the selected entry (then the palette closes), Escape, a click outside or the
// focus going to another window closes it, Ctrl+F or Ctrl+K while it is open selects the typed
// text. The entries are gathered when it is first used and again after dropIndex(); the uses are
// counted in the user's usage file.
//
// It is a tool window, not a pop-up: the toolkit leaves pop-ups out of the application's
// accessible tree, so screen readers would never reach the palette.
#include <QFrame>
#include <filesystem>
#include <functional>
#include <vector>

#include "search/palette_entry.h"
#include "search/search_name.h"
#include "search/usage.h"

class QLineEdit;
class QTreeView;
class QWindow;

namespace atrium {

class PaletteResults;
class PinyinLoader;

class SearchPalette : public QFrame {
    Q_OBJECT

  public:
    using EntrySource = std::function<std::vector<PaletteEntry>()>;

    // `owner` is the window it opens over; `pinyin` must outlive the palette.
    SearchPalette(QWidget* owner, EntrySource source, std::filesystem::path usageFile,
                  PinyinLoader& pinyin);
    ~SearchPalette() override;

    // Opens over the top of `area` (global coordinates) with the text selected; when open
    // already, selects the text.
    void popUp(const QRect& area);
    // The gathered entries no longer stand for what the window shows; gathered again when
    // needed (when the palette is open, as soon as the change is over).
    void dropIndex();

    QLineEdit* editBox() const { return edit_; }
    QTreeView* resultList() const { return list_; }
    // Gathers the entries unless they are gathered; their number.
    std::size_t indexEntries();
    // Searches `text` as if typed and shows the results.
    void showResultsFor(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void refresh();
    void moveSelection(int rows);
    void openRow(int row);
    void focusWindowChanged(QWindow* focus);

    EntrySource source_;
    std::filesystem::path usageFile_;
    PinyinLoader& pinyin_;
    bool indexed_ = false;
    std::vector<PaletteEntry> entries_;
    std::vector<SearchName> names_;
    std::vector<Usage> usage_;  // parallel to entries_
    UsageRecord record_;
    bool recordRead_ = false;
    bool hadFocus_ = false;  // the keyboard came to the palette since it opened
    QLineEdit* edit_ = nullptr;
    QTreeView* list_ = nullptr;
    PaletteResults* results_ = nullptr;
};

}  // namespace atrium
