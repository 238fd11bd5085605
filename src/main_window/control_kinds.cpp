/*
 * Factories for the main window's kinds of control, each built on makeControl, which names, tags,
 * styles and places the widget before the factory sets what is particular to its kind. Controls
 * with a caption pass Text::Own, so the caption rather than the window name reaches screen
 * readers. gapOf and placeControl work on widgets that already exist: one measures where a control
 * fits into the spaces of a label's caption, the other moves a widget to a rectangle computed by
 * the layout.
 */
#include "main_window/control_kinds.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "workbench/image_button.h"

namespace atrium {

QLabel* makeLabel(QWidget* parent, Control control, const QString& caption, const char* look) {
    auto* label = makeControl<QLabel>(parent, control, look, Text::Own);
    label->setText(caption);
    return label;
}

QToolButton* makeTextButton(QWidget* parent, Control control, const QString& caption,
                            const char* look) {
    auto* button = makeControl<QToolButton>(parent, control, look, Text::Own);
    button->setText(caption);
    button->setCursor(Qt::PointingHandCursor);
    // No keyboard focus, so a click leaves the focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton* makeImageButton(QWidget* parent, const QString& name, const Rect& rect,
                             const QIcon& icon, int iconSide, const QString& caption) {
    // Takes a name and rectangle instead of a Control, so it can make buttons that have no row in
    // the design table; the look is always "image".
    auto* button = makeControl<ImageButton>(parent, name, rect, "image", Text::Own);
    button->setIcon(icon);
    button->setIconSize(QSize(iconSide, iconSide));
    button->setText(caption);
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                 : Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    // A captioned button shows its text, so only one without a caption needs its name as
    // accessible name.
    if (caption.isEmpty()) button->setAccessibleName(name);
    return button;
}

QTreeWidget* makeTree(QWidget* parent, Control control) {
    // No look is set; one column without a header, 16-pixel icons and a 16-pixel indent.
    auto* tree = makeControl<QTreeWidget>(parent, control, nullptr);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setIconSize(QSize(16, 16));
    tree->setIndentation(16);
    tree->setAnimated(true);
    return tree;
}

QTreeWidget* makeListView(QWidget* parent, Control control, const char* look,
                          const QStringList& columns, const QList<int>& widths, int iconSide) {
    auto* list = makeControl<QTreeWidget>(parent, control, look);
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(columns);
    // The header is hidden only for a single empty title, as passed by the home page's report
    // list.
    list->setHeaderHidden(columns.size() == 1 && columns.front().isEmpty());
    // Widths may be fewer than columns; the columns without one keep their default width.
    for (int i = 0; i < widths.size(); ++i) list->setColumnWidth(i, widths[i]);
    // No root decoration and no expanding, so rows stay flat as in a report list.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setIconSize(QSize(iconSide, iconSide));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

QTabWidget* makeButtonDrivenTabs(QWidget* parent, Control control,
                                 const std::vector<QString>& pages, const char* pageLook) {
    auto* tabs = makeControl<QTabWidget>(parent, control, "pages");
    tabs->setDocumentMode(true);
    for (const QString& caption : pages) {
        // Made without a parent; addTab hands the page to the tab widget, which then owns it.
        auto* page = new QWidget;
        page->setProperty("look", QString::fromLatin1(pageLook));
        // Lets a style sheet paint the page's background according to its look.
        page->setAttribute(Qt::WA_StyledBackground);
        tabs->addTab(page, caption);
    }
    // With the tab row hidden, pages change only through setCurrentIndex.
    tabs->tabBar()->hide();
    return tabs;
}

QRect gapOf(const QLabel* caption, const QString& before, int spaces, int height) {
    const QFontMetrics metrics(caption->font());
    const int start = metrics.horizontalAdvance(before);
    const int end = metrics.horizontalAdvance(before + QString(spaces, QLatin1Char(' ')));
    const QRect r = caption->geometry();
    // start is the width of `before`, end adds the spaces, and the rectangle is inset 2 pixels on
    // each side, centred on the label and one pixel lower. Example: before 40 px, end 70 px, label
    // left 10 gives left 52 and width 26.
    return QRect(r.left() + start + 2, r.center().y() - height / 2 + 1, end - start - 4, height);
}

void placeControl(QWidget* widget, const Rect& rect) {
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

}  // namespace atrium
