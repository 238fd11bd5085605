#pragma once
// Loading the workbench at start-up: one image button per row of system_button_work on the
// console (the form's template 真_工作台 for the first row, copies of it for the others), and for
// each workbench whose numbering is consistent its flow page: flow buttons (copies of the
// page's flow-button template) and arrows (copies of its arrow template). Images come from the
// two image caches, or are decoded from the database's hexadecimal text and then cached.
// Nothing is rebuilt later; changes to the tables show at the next start.
#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/loading_window.h"
#include "workbench/workbench_sql.h"

class QAbstractButton;

namespace atrium {

class DbConnection;
class ImageButton;
struct ButtonImageCache;

// Where the clicks of the placed buttons go: the clicked button is handed over.
using ButtonClickRoute = std::function<void(QAbstractButton*)>;

struct WorkbenchClickRoutes {
    ButtonClickRoute workbench;  // onWorkbenchButtonClick
    ButtonClickRoute flow;       // onFlowButtonClick
};

// The templates of the window the workbench is placed in: the console's workbench-button
// template and, for flow page n (1 to 15), its flow-button template (tag 100001 + 1000 n) and
// arrow template (tag 200001 + 1000 n) at index n - 1. A workbench row names the templates of its
// page by those tag numbers.
struct WorkbenchTemplates {
    ImageButton* workbench = nullptr;
    std::array<ImageButton*, kFlowTemplateCount> flowButtons{};
    std::array<ImageButton*, kFlowTemplateCount> arrows{};
};

// Places the workbench from the database, copying the templates, with the image caches under
// `programDir` and the flow buttons `account` (the logged-in user) may not use disabled.
// `loading`, while it is open, gets the number of workbenches as its maximum and advances by one
// per workbench. Pending window events run between rows and steps.
void loadWorkbench(DbConnection& db, const std::filesystem::path& programDir,
                   const std::string& account, const WorkbenchTemplates& templates,
                   const QPointer<LoadingWindow>& loading, const WorkbenchClickRoutes& routes);

// The flow buttons of one page: count, page, first id and last id are the workbench row's texts
// 流程按钮总数, 流程子夹, 开始标记数, 结束标记数. For a role of `account` other than "管理员" each
// button whose module the role may not run is disabled, silently.
void buildFlowPage(DbConnection& db, const std::string& account, const std::string& flowTable,
                   ImageButton* flowTemplate, const std::string& count, const std::string& page,
                   const std::string& firstId, const std::string& lastId,
                   ButtonImageCache& flowCache, const ButtonClickRoute& route);

// The arrows of one page, from the texts 箭头总数, 流程子夹, 箭头开始, 箭头结束 of the workbench
// row: each at its stored place with the built-in picture of its direction; no click.
void placeFlowArrows(DbConnection& db, const std::string& arrowTable, ImageButton* arrowTemplate,
                     const std::string& count, const std::string& page, const std::string& firstId,
                     const std::string& lastId);

}  // namespace atrium
