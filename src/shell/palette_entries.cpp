/*
 * Collects palette entries from the three navigation trees, the home page's module and report
 * lists and the placed flow buttons, in that order. Tree and list entries open by emitting their
 * source's double-click signal, so they reach the same handlers that connectNavigationEvents
 * connects. Those entries hold raw item pointers and stay valid only while the trees and lists
 * keep their items; flow-button entries hold a guarded pointer and do nothing once the button is
 * gone.
 */
#include "shell/palette_entries.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>

#include "main_window/main_window.h"
#include "navigation/list_columns.h"
#include "navigation/module_list.h"
#include "navigation/tree_events.h"
#include "navigation/tree_items.h"
#include "workbench/control_tags.h"
#include "workbench/image_button.h"

namespace atrium {
namespace {

constexpr char kPlaceSeparator[] = " › ";

// Unlike the helper in the navigation events, this one has no null check; every caller passes an
// existing item.
std::string textOf(const QTreeWidgetItem* item) {
    return item->text(0).toStdString();
}

// The headings above an item, outermost first.
std::string placeOf(const QTreeWidgetItem* item) {
    // Walks up from the parent and puts each heading in front, so an item under "A" under
    // top-level "B" gives "B › A", and a top-level item gives an empty place.
    std::string place;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        place = place.empty() ? textOf(p) : textOf(p) + kPlaceSeparator + place;
    return place;
}

PaletteEntry treeEntry(QTreeWidget* tree, QTreeWidgetItem* item, std::string name) {
    PaletteEntry e;
    e.name = std::move(name);
    e.place = placeOf(item);
    e.moduleId = std::to_string(itemValue(item));
    e.icon = item->icon(0);
    // Column 0 is passed, which the double-click handlers receive as the activated column.
    e.open = [tree, item] { emit tree->itemDoubleClicked(item, 0); };
    return e;
}

// The depth counts from the top-level item at 0; only items without children are visited, so a
// top-level item with no children is visited at depth 0.
template <class Visit>
void forEachLeaf(QTreeWidgetItem* item, int depth, const Visit& visit) {
    if (item->childCount() == 0) {
        visit(item, depth);
        return;
    }
    for (int i = 0; i < item->childCount(); ++i) forEachLeaf(item->child(i), depth + 1, visit);
}

template <class Visit>
void forEachLeaf(QTreeWidget* tree, const Visit& visit) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        forEachLeaf(tree->topLevelItem(i), 0, visit);
}

// Business tree: the modules under the groups of each main module.
void addBusinessModules(QTreeWidget* tree, std::vector<PaletteEntry>& out) {
    forEachLeaf(tree, [&](QTreeWidgetItem* item, int depth) {
        // Depth 2 is main module, then group, then module; leaves at any other depth are skipped.
        if (depth == 2) out.push_back(treeEntry(tree, item, textOf(item)));
    });
}

// Management tree: every leaf under a heading except the report types whose reports are not
// loaded; objects and forms without the count in their text.
void addManagementItems(QTreeWidget* tree, std::vector<PaletteEntry>& out) {
    forEachLeaf(tree, [&](QTreeWidgetItem* item, int depth) {
        // Leaves at depth 0 are headings with nothing under them, and they are skipped.
        if (depth == 0 || isLeafUnder(item, "报表管理")) return;
        std::string name = textOf(item);
        if (isLeafUnder(item, "对象管理") || isLeafUnder(item, "单据管理"))
            name = textBeforeParenthesis(name);
        out.push_back(treeEntry(tree, item, std::move(name)));
    });
}

void addCooperationItems(QTreeWidget* tree, std::vector<PaletteEntry>& out) {
    forEachLeaf(tree, [&](QTreeWidgetItem* item, int depth) {
        // Every leaf below the top level is kept under its own text.
        if (depth > 0) out.push_back(treeEntry(tree, item, textOf(item)));
    });
}

void addModuleRows(QListWidget* list, std::vector<PaletteEntry>& out) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        PaletteEntry e;
        e.name = item->text().toStdString();
        // Module rows all share the fixed place 我的模块, and opening one re-emits the list's
        // double-click.
        e.place = "我的模块";
        e.moduleId = std::to_string(moduleItemValue(item));
        e.icon = item->icon();
        e.open = [list, item] { emit list->itemDoubleClicked(item); };
        out.push_back(std::move(e));
    }
}

void addReportRows(QTreeWidget* list, std::vector<PaletteEntry>& out) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        PaletteEntry e = treeEntry(list, item, textOf(item));
        // Replaces the tree-derived place, which is empty for these top-level rows, and the id
        // comes from rowValue instead of itemValue.
        e.place = "我的报表";
        e.moduleId = std::to_string(rowValue(item));
        out.push_back(std::move(e));
    }
}

// A flow button carries its id and title in its tag; templates that were never placed and
// arrows carry no title.
bool isPlacedFlowButton(const ImageButton* button) {
    const std::string tag = controlTag(button).toStdString();
    // The button needs a numbered tag, a title in the tag and visible text; a template that was
    // never placed, or an arrow, fails one of the three.
    return tagHasNumber(tag) && !splitButtonTag(tag).title.empty() && !button->text().isEmpty();
}

// "采购_工作台图片框" on page 2: "工作台 采购 › 第 2 页".
std::string flowPlace(const char* boxName, int page) {
    std::string workbench = boxName;
    // find returning npos makes substr keep the whole name, so a box name without '_' is used as
    // it stands.
    workbench = workbench.substr(0, workbench.find('_'));
    return "工作台 " + workbench + kPlaceSeparator + "第 " + std::to_string(page) + " 页";
}

void addFlowButtons(const MainWindow& c, std::vector<PaletteEntry>& out) {
    for (int i = 0; i < kFlowPageCount; ++i) {
        // Pages are numbered from 2, so the box at i = 0 is shown as 第 2 页.
        const std::string place = flowPlace(kFlowPageBoxNames[i], i + 2);
        // Only direct children of each page box are searched; buttons nested deeper are not
        // gathered.
        for (ImageButton* button : c.workbench().templates()[i].box->findChildren<ImageButton*>(
                 Qt::FindDirectChildrenOnly)) {
            if (button->isHidden() || !button->isEnabled() || !isPlacedFlowButton(button)) continue;
            PaletteEntry e;
            e.name = button->text().toStdString();
            e.place = place;
            e.icon = button->shownIcon();
            // The guarded pointer becomes null when the button is destroyed, so opening a stale
            // entry does nothing.
            e.open = [b = QPointer<ImageButton>(button)] {
                if (b) b->click();
            };
            out.push_back(std::move(e));
        }
    }
}

}  // namespace

std::vector<PaletteEntry> gatherPaletteEntries(const MainWindow& c) {
    std::vector<PaletteEntry> out;
    addBusinessModules(c.navigation().businessTree(), out);
    addManagementItems(c.navigation().managementTree(), out);
    addCooperationItems(c.navigation().collaborationTree(), out);
    addModuleRows(c.home().moduleList(), out);
    addReportRows(c.home().reportList(), out);
    addFlowButtons(c, out);
    return out;
}

}  // namespace atrium
