#include "shell/search_events.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "main_window/main_window.h"
#include "search/pinyin.h"
#include "search/search_palette.h"
#include "search/usage.h"
#include "shell/palette_entries.h"
#include "shell/shell_session.h"

namespace atrium {
namespace {

// Lives as long as the window: the pinyin rules and the palette, made when first asked for.
// The rules start compiling once the window has been painted, so they never compete with the
// first picture the user sees; a palette opened before gets them made on the spot.
class PaletteHost : public QObject {
  public:
    PaletteHost(MainWindow* window, std::filesystem::path usageFile)
        : QObject(window), window_(window), usageFile_(std::move(usageFile)) {
        setObjectName(QStringLiteral("模块搜索宿主"));
        window_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            // After this paint has reached the screen.
            QTimer::singleShot(0, this, [this] { pinyin_.start(); });
        }
        return false;
    }

    void open() {
        if (!palette_) {
            palette_ = new SearchPalette(
                window_, [window = window_] { return gatherPaletteEntries(*window); }, usageFile_,
                pinyin_);
        }
        QWidget* centre = window_->workbench().pages();
        palette_->popUp(QRect(centre->mapToGlobal(QPoint(0, 0)), centre->size()));
    }

    void dropIndex() {
        if (palette_) palette_->dropIndex();
    }

  private:
    MainWindow* window_;
    std::filesystem::path usageFile_;
    PinyinLoader pinyin_;
    SearchPalette* palette_ = nullptr;  // a child of the window
};

void watch(QAbstractItemModel* model, PaletteHost* host) {
    const auto drop = [host] { host->dropIndex(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, host, drop);
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, host, drop);
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, host, drop);
    QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, host, drop);
    QObject::connect(model, &QAbstractItemModel::dataChanged, host, drop);
}

}  // namespace

void connectSearchPalette(ShellSession& s) {
    MainWindow* w = s.window;
    const std::string account = s.user.account;
    auto* host = new PaletteHost(w, usageFilePath(s.programDir, account));
    const MainWindow& c = *w;
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{
             c.navigation().businessTree(), c.navigation().managementTree(),
             c.navigation().collaborationTree(), c.home().moduleList(), c.home().reportList()})
        watch(view->model(), host);
    QObject::connect(w->menus().查找模块, &QAction::triggered, host, [host] { host->open(); });
}

SearchPalette* searchPaletteOf(const MainWindow* window) {
    return window->findChild<SearchPalette*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace atrium
