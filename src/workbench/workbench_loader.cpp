#include "workbench/workbench_loader.h"

#include <QCoreApplication>
#include <QRect>
#include <QVariant>
#include <set>
#include <vector>

#include "company/role.h"
#include "company/row_ops.h"
#include "db/db_connection.h"
#include "db/result_set.h"
#include "launch/permission.h"
#include "text/number.h"
#include "workbench/arrow_images.h"
#include "workbench/control_tags.h"
#include "workbench/hex_bytes.h"
#include "workbench/image_button.h"
#include "workbench/image_cache.h"
#include "workbench/workbench_sql.h"

namespace atrium {
namespace {

void processPendingMessages() {
    QCoreApplication::processEvents();
}

std::string field(ResultSet& row, const char* column) {
    return row.readField(column);
}

int whole(const std::string& text) {
    return static_cast<int>(readWholeNumber(text));
}

QRect rectOf(ResultSet& row) {
    return QRect(whole(field(row, "左边")), whole(field(row, "顶边")), whole(field(row, "宽度")),
                 whole(field(row, "高度")));
}

// A query on a table named by the database; a name that would change the statement reads as a
// rejected query.
ResultSet queryTable(DbConnection& db, const std::string& table, const std::string& sql,
                     bool forwardOnly = false) {
    if (!isPlainTableName(table)) return ResultSet();
    return forwardOnly ? db.queryForwardOnly(sql) : db.query(sql);
}

// The cached images of the key, or those of the row's hexadecimal text, which are cached then.
void setButtonImages(ImageButton* button, ResultSet& row, ButtonImageCache& cache,
                     const char* keyField, const std::string& key) {
    if (auto cached = lookupButtonImages(cache, keyField, key)) {
        button->setImages(*cached);
        return;
    }
    button->setImages({hexToBytes(field(row, "通常图片")), hexToBytes(field(row, "点燃图片")),
                       hexToBytes(field(row, "禁止图片"))});
    storeButtonImages(cache, keyField, key, button->images());
}

// A button's click reaches its handler once, however often the button is placed: a template
// that two pages share (their flow ids coincide) is placed by both.
constexpr char kRoutedProperty[] = "atrium.clickRouted";

void route(QAbstractButton* button, const ButtonClickRoute& handler) {
    if (!handler || button->property(kRoutedProperty).toBool()) return;
    button->setProperty(kRoutedProperty, true);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button, handler] { handler(button); });
}

// The positions of a page's buttons that get placed: the first (the template) always, the
// others only where the table holds a row for their id, in order. A count far beyond the rows
// the table holds therefore costs no more than those rows.
std::vector<long long> placedPositions(DbConnection& db, const std::string& table,
                                       const std::string& idsQuery, const char* idColumn,
                                       const std::string& count, const std::string& firstId,
                                       const std::string& lastId) {
    std::set<long long> positions;
    if (readWholeNumber(count) >= 1) positions.insert(1);
    ResultSet ids = queryTable(db, table, idsQuery, true);
    for (; !ids.isPastLast(); ids.next()) {
        if (auto k = positionOfId(field(ids, idColumn), firstId, count, lastId))
            positions.insert(*k);
    }
    ids.close();
    return {positions.begin(), positions.end()};
}

// The first of `count` buttons is the template itself, the others copies of it, made visible.
ImageButton* nthButton(ImageButton* model, long long k) {
    if (k == 1) return model;
    ImageButton* copy = ImageButton::copyOf(*model);
    copy->show();
    return copy;
}

// The template of the page whose template tag number `tagText` holds, when it is one of the
// kind `isTemplateTag` accepts.
ImageButton* pageTemplate(const std::array<ImageButton*, kFlowTemplateCount>& templates,
                          const std::string& tagText, bool (*isTemplateTag)(long long)) {
    const long long tag = readWholeNumber(tagText);
    if (!isTemplateTag(tag)) return nullptr;
    return templates[static_cast<std::size_t>(flowTemplatePage(tag) - 1)];
}

struct WorkbenchRow {
    std::string title, id, visible, flowTable, flowCount, flowFirst, flowLast, page;
    QRect rect;
    std::string arrowTable, arrowCount, arrowFirst, arrowLast;
};

WorkbenchRow readWorkbenchRow(ResultSet& row) {
    WorkbenchRow r;
    r.title = field(row, "工作台标题");
    r.id = field(row, "工作台身份证");
    r.visible = field(row, "可视");
    r.flowTable = field(row, "流程数据表");
    r.flowCount = field(row, "流程按钮总数");
    r.flowFirst = field(row, "开始标记数");
    r.flowLast = field(row, "结束标记数");
    r.page = field(row, "流程子夹");
    r.rect = rectOf(row);
    r.arrowTable = field(row, "箭头表");
    r.arrowCount = field(row, "箭头总数");
    r.arrowFirst = field(row, "箭头开始");
    r.arrowLast = field(row, "箭头结束");
    return r;
}

void placeWorkbench(DbConnection& db, const std::string& account,
                    const WorkbenchTemplates& templates, long long i, ResultSet& row,
                    ButtonImageCache& workbenchCache, ButtonImageCache& flowCache,
                    const WorkbenchClickRoutes& routes) {
    const WorkbenchRow r = readWorkbenchRow(row);
    // The button carries its id as tag number; an id that is not a positive whole number
    // names no button, so the row places none (the template stays as the form has it), while
    // its flow page is built all the same.
    ImageButton* button = nullptr;
    if (tagHasNumber(r.id) && readWholeNumber(r.id) > 0) {
        button = nthButton(templates.workbench, i);
        setControlTag(button, QString::fromStdString(r.id + r.title));
        processPendingMessages();
        button->setCaption(QString::fromStdString(r.title));
        button->setGeometry(r.rect);
        if (r.visible != "Y") button->hide();
        setButtonImages(button, row, workbenchCache, kWorkbenchImageKey, r.id);
        button->setToolTip(QString::fromStdString(field(row, "提示文本")));
    }
    processPendingMessages();

    if (consistentNumbering(r.flowCount, r.flowFirst, r.flowLast)) {
        if (ImageButton* model =
                pageTemplate(templates.flowButtons, r.flowFirst, isFlowButtonTemplateTag))
            buildFlowPage(db, account, r.flowTable, model, r.flowCount, r.page, r.flowFirst,
                          r.flowLast, flowCache, routes.flow);
    }
    processPendingMessages();
    if (consistentNumbering(r.arrowCount, r.arrowFirst, r.arrowLast)) {
        if (ImageButton* model =
                pageTemplate(templates.arrows, r.arrowFirst, isFlowArrowTemplateTag))
            placeFlowArrows(db, r.arrowTable, model, r.arrowCount, r.page, r.arrowFirst,
                            r.arrowLast);
    }
    if (button) route(button, routes.workbench);
}

}  // namespace

void loadWorkbench(DbConnection& db, const std::filesystem::path& programDir,
                   const std::string& account, const WorkbenchTemplates& templates,
                   const QPointer<LoadingWindow>& loading, const WorkbenchClickRoutes& routes) {
    if (!templates.workbench) return;
    const int count = whole(countRows(db, kWorkbenchTable));
    if (loading) loading->setProgressMaximum(count);

    ButtonImageCache workbenchCache = imageCacheOf(programDir, kWorkbenchImageCacheName);
    ButtonImageCache flowCache = imageCacheOf(programDir, kFlowImageCacheName);
    openImageCache(workbenchCache);
    openImageCache(flowCache);

    ResultSet rows = db.query(workbenchRowsQuery());
    for (long long i = 1; !rows.isPastLast(); ++i, rows.next()) {
        if (loading) loading->setProgressPosition(loading->progressPosition() + 1);
        processPendingMessages();
        placeWorkbench(db, account, templates, i, rows, workbenchCache, flowCache, routes);
    }
    rows.close();
    closeImageCache(workbenchCache);
    closeImageCache(flowCache);
}

void buildFlowPage(DbConnection& db, const std::string& account, const std::string& flowTable,
                   ImageButton* flowTemplate, const std::string& count, const std::string& page,
                   const std::string& firstId, const std::string& lastId,
                   ButtonImageCache& flowCache, const ButtonClickRoute& route) {
    const std::string role = rolePolicyFor(db, account);
    for (long long k : placedPositions(db, flowTable, flowButtonIdsQuery(flowTable, page),
                                       "流程身份证", count, firstId, lastId)) {
        const std::string id = nthId(firstId, k);
        if (beyondLast(id, lastId)) continue;
        ImageButton* button = nthButton(flowTemplate, k);
        ResultSet row = queryTable(db, flowTable, flowButtonQuery(flowTable, id, page));
        button->setGeometry(rectOf(row));
        const std::string title = field(row, "流程台标题");
        button->setCaption(QString::fromStdString(title));
        setControlTag(button, QString::fromStdString(id + title));
        if (field(row, "可视") != "Y") button->hide();
        setButtonImages(button, row, flowCache, kFlowImageKey, id);
        button->setToolTip(QString::fromStdString(field(row, "提示文本")));
        const std::string module = field(row, "模块名称");
        row.close();
        if (role != kUnrestrictedRole && !checkModulePermission(db, account, module, role))
            button->setEnabled(false);
        atrium::route(button, route);
    }
}

void placeFlowArrows(DbConnection& db, const std::string& arrowTable, ImageButton* arrowTemplate,
                     const std::string& count, const std::string& page, const std::string& firstId,
                     const std::string& lastId) {
    for (long long k : placedPositions(db, arrowTable, flowArrowIdsQuery(arrowTable, page),
                                       "箭头身份证", count, firstId, lastId)) {
        const std::string id = nthId(firstId, k);
        if (beyondLast(id, lastId)) continue;
        ImageButton* arrow = nthButton(arrowTemplate, k);
        arrow->show();
        ResultSet row = queryTable(db, arrowTable, flowArrowQuery(arrowTable, id, page));
        const int left = whole(field(row, "箭头左"));
        const int top = whole(field(row, "箭头顶"));
        const std::string direction = field(row, "方向");
        row.close();
        arrow->move(left, top);
        setControlTag(arrow, QString::fromStdString(id));
        const std::string picture = arrowImage(direction);
        arrow->setImages({picture, {}, picture});
    }
}

}  // namespace atrium
