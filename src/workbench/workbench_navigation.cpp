/*
 * Turns clicks on workbench and flow buttons into page changes of a tab control or module
 * launches, finding each button's row by the title and id split from its control tag. A workbench
 * button reads the 流程子夹 column of its kWorkbenchTable row and makes that the current page. A flow
 * button reads a module name and id from kFlowModuleTable and passes them to launchModule. The two
 * stepping functions walk the rows ordered by 流程子夹 to find the current page's neighbour. Every
 * page-changing path calls syncPage last; a null tab control or an empty syncPage turns those
 * steps into no-ops.
 */
#include "workbench/workbench_navigation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTabWidget>

#include "company/row_ops.h"
#include "db/db_connection.h"
#include "db/result_set.h"
#include "launch/launcher.h"
#include "text/number.h"
#include "workbench/control_tags.h"
#include "workbench/workbench_sql.h"

namespace atrium {
namespace {

ButtonTag tagOf(const QAbstractButton* button) {
    return splitButtonTag(controlTag(button).toStdString());
}

int currentPage(const WorkbenchPages& view) {
    // Without a tab control the current page counts as 0, so stepping then starts from page 0.
    return view.pages ? view.pages->currentIndex() : 0;
}

void setCurrentPage(const WorkbenchPages& view, int page) {
    if (view.pages) view.pages->setCurrentIndex(page);
}

// An empty std::function would throw std::bad_function_call if called, so an unset syncPage is
// skipped.
void sync(const WorkbenchPages& view) {
    if (view.syncPage) view.syncPage();
}

}  // namespace

int workbenchPageOf(DbConnection& db, const QAbstractButton* button) {
    const ButtonTag tag = tagOf(button);
    return static_cast<int>(readWholeNumber(
        readValue(db, kWorkbenchTable, "流程子夹", workbenchButtonCondition(tag.title, tag.id))));
}

void onWorkbenchButtonClick(DbConnection& db, const QAbstractButton* source,
                            const WorkbenchPages& view) {
    const int page = workbenchPageOf(db, source);
    setCurrentPage(view, page);
    // The back button shows only above page 0: page 0 hides it, page 3 shows it.
    if (view.back) view.back->setVisible(page > 0);
    // Pending events, including those raised by the page switch, are handled before syncPage runs.
    QCoreApplication::processEvents();
    sync(view);
}

void onFlowButtonClick(const std::filesystem::path& programDir, DbConnection& db,
                       const QAbstractButton* source, intptr_t owner,
                       const std::string& connectionHandleText) {
    const ButtonTag tag = tagOf(source);
    // Both reads use one condition, so the module name and the module id come from rows with the
    // same title and id.
    const std::string condition = flowButtonCondition(tag.title, tag.id);
    ModuleRef ref;
    ref.name = readValue(db, kFlowModuleTable, "模块名称", condition);
    ref.id = readValue(db, kFlowModuleTable, "模块身份证", condition);
    launchModule(programDir, db, ref, owner, connectionHandleText);
}

int stepWorkbenchPage(DbConnection& db, int current, bool forward) {
    ResultSet rows = db.query(workbenchPagesQuery());
    int result = current;
    // The first row whose page equals `current` decides the result, and the loop stops there
    // whether or not the neighbour exists. With pages 0, 2 and 5 and current 2, forward gives 5
    // and backward gives 0. From 5 forward the move fails, so the result stays 5. With rows 2, 2,
    // 5, stepping forward from 2 lands on the second 2.
    for (; !rows.isPastLast(); rows.next()) {
        if (readWholeNumber(rows.readField("流程子夹")) != current) continue;
        if (forward ? rows.next() : rows.previous())
            result = static_cast<int>(readWholeNumber(rows.readField("流程子夹")));
        break;
    }
    rows.close();
    return result;
}

void stepToPreviousWorkbench(DbConnection& db, const WorkbenchPages& view) {
    const int page = stepWorkbenchPage(db, currentPage(view), false);
    // A previous workbench on page 0 is ignored: with pages 0 and 2, stepping back from 2 yields 0
    // and nothing moves.
    if (page >= 1) setCurrentPage(view, page);
    sync(view);
}

void stepToNextWorkbench(DbConnection& db, const WorkbenchPages& view) {
    const int page = stepWorkbenchPage(db, currentPage(view), true);
    // The page must be a valid index: with 4 pages, page 3 is accepted and page 4 is not.
    if (view.pages && page + 1 <= view.pages->count()) setCurrentPage(view, page);
    sync(view);
}

}  // namespace atrium
