/*
 * A frameless tool window holding a search box over a results list. The first refresh after the
 * index is dropped gathers the entries from `source_`, keeps the first of each duplicate, and
 * prepares their names with pinyin and their recorded usage in three parallel vectors. Every text
 * change reranks them into the results model. Opening a row hides the palette, records and saves
 * the use, and then runs the entry's handler. While the palette is shown, an application-wide
 * event filter and focus tracking close it on a click outside or on loss of the keyboard.
 */
#include "search/search_palette.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <chrono>

#include "search/matching.h"
#include "search/palette_results.h"
#include "search/pinyin.h"
#include "search/ranking.h"

namespace atrium {
namespace {

// Sets both the visible height of the list and the step of Page Up and Page Down.
constexpr int kRowsShown = 12;

int64_t secondsNow() {
    using namespace std::chrono;
    // Usage times are stored as whole seconds of the system clock since its epoch.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool isSelectTextKey(const QKeyEvent* key) {
    return key->modifiers() == Qt::ControlModifier &&
           (key->key() == Qt::Key_F || key->key() == Qt::Key_K);
}

void name(QWidget* w, const char* text) {
    w->setObjectName(QString::fromUtf8(text));
    w->setAccessibleName(QString::fromUtf8(text));
}

}  // namespace

SearchPalette::SearchPalette(QWidget* owner, EntrySource source, std::filesystem::path usageFile,
                             PinyinLoader& pinyin)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint),
      source_(std::move(source)),
      usageFile_(std::move(usageFile)),
      pinyin_(pinyin) {
    setObjectName(QStringLiteral("模块搜索框"));
    setFrameShape(QFrame::Box);
    edit_ = new QLineEdit(this);
    name(edit_, "模块搜索");
    edit_->setPlaceholderText(QStringLiteral("输入名称或拼音"));
    edit_->setClearButtonEnabled(true);
    list_ = new QTreeView(this);
    name(list_, "搜索结果");
    results_ = new PaletteResults(this);
    list_->setModel(results_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderHidden(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list never takes focus; the edit's event filter moves its selection, so typing continues
    // uninterrupted.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setIconSize(QSize(16, 16));
    list_->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(edit_);
    layout->addWidget(list_);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(list_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { openRow(index.row()); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* focus) { focusWindowChanged(focus); });
}

SearchPalette::~SearchPalette() = default;

void SearchPalette::popUp(const QRect& area) {
    // A second pop-up while open only reselects the typed text, so the next keystroke replaces it.
    if (isVisible()) {
        edit_->selectAll();
        return;
    }
    // 60% of the area, within 360 and 680 but never wider than the area. Widths of 1000, 2000 and
    // 300 give 600, 680 and 300.
    const int width = std::clamp(area.width() * 3 / 5, std::min(360, area.width()), 680);
    const int rowHeight = std::max(list_->fontMetrics().height() + 6, 20);
    // Room for the edit plus twelve rows, with a 16 px allowance for the margins and spacing.
    const int height = edit_->sizeHint().height() + rowHeight * kRowsShown + 16;
    setGeometry(area.left() + (area.width() - width) / 2, area.top() + 6, width, height);
    list_->setColumnWidth(0, width * 11 / 20);
    show();
    raise();
    activateWindow();
    edit_->setFocus(Qt::ActiveWindowFocusReason);
    edit_->selectAll();
    refresh();
}

void SearchPalette::dropIndex() {
    indexed_ = false;
    // The model is emptied before the vectors it points into are cleared.
    results_->show(nullptr, {});
    entries_.clear();
    names_.clear();
    usage_.clear();
    // Gathered again once the change is done (the controls may be going away right now).
    if (isVisible())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible()) refresh();
            },
            Qt::QueuedConnection);
}

std::size_t SearchPalette::indexEntries() {
    if (indexed_) return entries_.size();
    // The usage file is read only once per palette; later index rebuilds reuse the record in
    // memory, which openRow keeps current.
    if (!recordRead_) {
        record_ = readUsageFile(usageFile_);
        recordRead_ = true;
    }
    std::vector<PaletteEntry> gathered = source_ ? source_() : std::vector<PaletteEntry>{};
    std::vector<EntryIdentity> identities;
    identities.reserve(gathered.size());
    for (const PaletteEntry& e : gathered) identities.push_back({e.name, e.moduleId});
    entries_.clear();
    names_.clear();
    usage_.clear();
    // This may block until the background pinyin load finishes.
    PinyinReader& reader = pinyin_.reader();
    // `entries_`, `names_` and `usage_` grow together here and stay index-aligned, which
    // rankEntries and openRow rely on.
    for (std::size_t i : firstOfEach(identities)) {
        names_.push_back(makeSearchName(gathered[i].name, reader));
        auto used = record_.find(usageKeyOf(gathered[i]));
        usage_.push_back(used == record_.end() ? Usage{} : used->second);
        entries_.push_back(std::move(gathered[i]));
    }
    indexed_ = true;
    return entries_.size();
}

void SearchPalette::showResultsFor(const QString& text) {
    if (edit_->text() == text)
        refresh();
    else
        edit_->setText(text);  // refreshes
}

void SearchPalette::refresh() {
    indexEntries();
    const SearchQuery query = makeSearchQuery(edit_->text().toStdString());
    results_->show(&entries_, rankEntries(names_, usage_, query));
    // The best match is selected after each refresh, so Enter opens it without moving the
    // selection.
    if (results_->rowCount() > 0) list_->setCurrentIndex(results_->index(0, 0));
}

void SearchPalette::moveSelection(int rows) {
    const int count = results_->rowCount();
    if (count == 0) return;
    // With no current row the row is -1, so Down lands on row 0 and Up is clamped to 0 as well.
    const int row = std::clamp(list_->currentIndex().row() + rows, 0, count - 1);
    list_->setCurrentIndex(results_->index(row, 0));
}

void SearchPalette::openRow(int row) {
    if (row < 0 || row >= results_->rowCount()) return;
    const std::size_t at = results_->entryAt(row);
    // The handler may run a module for a long while, and the window may change meanwhile: it
    // works on copies, with the palette closed and the use already counted.
    const std::function<void()> open = entries_[at].open;
    const std::string key = usageKeyOf(entries_[at]);
    hide();
    noteUse(record_, key, secondsNow());
    // Updating the in-memory copy too means the new count affects the next ranking without another
    // index build.
    usage_[at] = record_[key];
    // Saved before the handler runs, so the use is recorded even if the handler does not return
    // soon.
    writeUsageFile(usageFile_, record_);
    if (open) open();
}

void SearchPalette::showEvent(QShowEvent* event) {
    // Sees the mouse presses of every window while open, to close on one outside.
    qApp->installEventFilter(this);
    QFrame::showEvent(event);
}

void SearchPalette::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    // Closed while it had the keyboard: the keys go back to the window it opened over.
    if (hadFocus_ && QGuiApplication::focusWindow() == windowHandle() && parentWidget())
        parentWidget()->activateWindow();
    hadFocus_ = false;
    QFrame::hideEvent(event);
}

void SearchPalette::focusWindowChanged(QWindow* focus) {
    if (!isVisible()) return;
    if (focus && focus == windowHandle()) {
        // Loss of focus closes the palette only after it has once held focus; changes that come
        // before that are ignored.
        hadFocus_ = true;
        return;
    }
    // Another window took the keyboard from the palette (a click on it, a dialog that opened,
    // another program); a pop-up, such as the edit box's context menu, gives it back.
    if (hadFocus_ && !(focus && focus->type() == Qt::Popup)) hide();
}

bool SearchPalette::eventFilter(QObject* watched, QEvent* event) {
    // A press outside closes the palette and still goes where it was aimed; one in a pop-up
    // (the edit box's context menu) is not outside.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        // The filter always returns false, so the press still reaches its target whether or not
        // the palette closes.
        if (window != this && window->windowType() != Qt::Popup) hide();
        return false;
    }
    if (watched != edit_) return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+K would otherwise delete to the end of the line.
        if (isSelectTextKey(static_cast<QKeyEvent*>(event))) {
            // Accepting the override makes the key arrive at the edit as a normal key press
            // instead of firing a window shortcut; the key-press branch below then handles it.
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isSelectTextKey(key)) {
        edit_->selectAll();
        return true;
    }
    switch (key->key()) {
        case Qt::Key_Up:
            moveSelection(-1);
            return true;
        case Qt::Key_Down:
            moveSelection(1);
            return true;
        case Qt::Key_PageUp:
            moveSelection(-kRowsShown);
            return true;
        case Qt::Key_PageDown:
            moveSelection(kRowsShown);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // An empty list gives row -1, which openRow ignores.
            openRow(list_->currentIndex().row());
            return true;
        case Qt::Key_Escape:
            hide();
            return true;
        default:
            return false;
    }
}

}  // namespace atrium
