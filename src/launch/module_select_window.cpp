/*
 * Builds and runs the module selection dialog. The constructor opens the dialog's own connection,
 * builds the frame, the select-all box, the OK button and the check list, then fills the list from
 * the role query and the module file. Check marks pass through plain values: readModuleChoices
 * turns the list into ModuleChoice lines, the rules of module_choices change them and
 * setModuleTicks writes them back by position. Layout reads the live rectangles, recomputes them
 * and applies them.
 */
#include "launch/module_select_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "company/module_file.h"
#include "company/open_connection.h"
#include "company/role.h"
#include "config/failure.h"
#include "dialogs/named_control.h"
#include "dialogs/qt_rect.h"
#include "text/number.h"

namespace atrium {
namespace {

// Each item carries its module id under this role, so the id travels with the line without a
// separate table.
constexpr int kModuleIdRole = Qt::UserRole;

QListWidgetItem* addChoiceLine(QListWidget* list, const ModuleChoice& line) {
    auto* item = new QListWidgetItem(QString::fromStdString(line.name), list);
    // The check box appears only with ItemIsUserCheckable set, and the user can then toggle it.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(kModuleIdRole, static_cast<qlonglong>(line.id));
    item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

}  // namespace

std::vector<ModuleChoice> readModuleChoices(const QListWidget* list) {
    std::vector<ModuleChoice> lines;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        // An item without id data reads back as 0.
        lines.push_back({item->text().toStdString(), item->data(kModuleIdRole).toLongLong(),
                         item->checkState() == Qt::Checked});
    }
    return lines;
}

void setModuleTicks(QListWidget* list, const std::vector<ModuleChoice>& lines) {
    // Marks are copied by index up to the shorter of list and vector, so `lines` must be in list
    // order, as readModuleChoices returns them.
    for (int i = 0; i < list->count() && i < static_cast<int>(lines.size()); ++i)
        list->item(i)->setCheckState(lines[static_cast<size_t>(i)].ticked ? Qt::Checked
                                                                          : Qt::Unchecked);
}

void fillModuleChoices(DbConnection& db, QListWidget* list, const std::string& account,
                       const std::filesystem::path& moduleFile) {
    std::vector<ModuleChoice> lines;
    ResultSet rows = db.query(moduleChoicesQuery(rolePolicyFor(db, account)));
    // first and next report whether a row is current, so an empty result adds no line.
    for (bool more = rows.first(); more; more = rows.next())
        lines.push_back(
            {rows.readField("模块名称"), readWholeNumber(rows.readField("模块身份证")), false});
    rows.close();
    // When readModuleFile gives no records, every line stays unticked.
    if (const auto records = readModuleFile(moduleFile)) tickFromModuleFile(lines, *records);
    // Clearing first keeps a second fill from doubling the lines.
    list->clear();
    for (const ModuleChoice& line : lines) addChoiceLine(list, line);
}

ModuleSelectWindow::ModuleSelectWindow(const std::filesystem::path& programDir,
                                       const std::string& account, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      moduleFile_(moduleFilePath(programDir, account)) {
    // A connection that will not open goes to failFatally before any widget is built.
    if (!openConnection(db_, programDir)) failFatally(kConnectionFailedMessage);

    const ModuleSelectRects design = moduleSelectDesignRects();
    frame_ = buildDialogFrame(*this, QStringLiteral("选择模块"), design);
    // Closing leaves the module file as it was.
    connect(frame_.closePicture, &QAbstractButton::clicked, this, &QDialog::reject);
    QWidget* panel = frame_.panel;

    auto* selectAllBox =
        namedControl(new QCheckBox(QStringLiteral("全选/反选"), panel), "模块选择_选择框", false);
    selectAllBox->setGeometry(8, 8, 120, 20);
    connect(selectAllBox, &QCheckBox::clicked, this, &ModuleSelectWindow::selectAll);

    auto* ok =
        namedControl(new QPushButton(QStringLiteral("确定"), panel), "模块选择_确定_按钮", false);
    ok->setGeometry(258, 6, 80, 24);
    // As the default button, OK is pressed by Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ModuleSelectWindow::saveModuleChoices);

    checkList_ = namedControl(new QListWidget(panel), "选择列表框1", true);
    checkList_->setGeometry(toQRect(design.checkList));
    // Selection is separate from the check marks; only the marks are read and saved.
    checkList_->setSelectionMode(QAbstractItemView::SingleSelection);

    fillModuleChoices(db_, checkList_, account, moduleFile_);

    // Layout uses width() and height(), so the fixed size must be set before it runs.
    setFixedSize(kModuleSelectWidth, kModuleSelectHeight);
    layoutModuleSelectWindow();
}

ModuleSelectRects ModuleSelectWindow::currentRects() const {
    // Read back from the widgets, so each layout starts from the live geometry.
    return {dialogFrameRects(frame_), fromQRect(checkList_->geometry())};
}

void ModuleSelectWindow::applyRects(const ModuleSelectRects& rects) {
    placeDialogFrame(frame_, rects);
    checkList_->setGeometry(toQRect(rects.checkList));
}

void ModuleSelectWindow::layoutModuleSelectWindow() {
    applyRects(atrium::layoutModuleSelectWindow(width(), height(), currentRects()));
}

void ModuleSelectWindow::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, then the parts are refitted to the new size.
    QDialog::resizeEvent(event);
    layoutModuleSelectWindow();
}

void ModuleSelectWindow::selectAll(bool ticked) {
    // Read, change, write back: the marks currently shown are the input of applySelectAll.
    std::vector<ModuleChoice> lines = readModuleChoices(checkList_);
    applySelectAll(lines, ticked);
    setModuleTicks(checkList_, lines);
}

void ModuleSelectWindow::saveModuleChoices() {
    // A second OK while a save is still running returns at once.
    if (saving_) return;
    saving_ = true;
    const std::vector<ModuleFileRecord> records =
        chosenModuleRecords(readModuleChoices(checkList_));
    // Timers and painting go on while the file is written; the user's input waits, so the
    // window cannot be closed or saved again half-way.
    const bool saved = writeModuleFile(moduleFile_, records, [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    saving_ = false;
    // The dialog's result tells whether the file was written: accepted when saved, rejected
    // otherwise.
    if (saved)
        accept();
    else
        reject();
}

void openModuleSelectWindow(QWidget* owner, const std::filesystem::path& programDir,
                            const std::string& account) {
    // The window and its connection live on this stack frame and end when exec returns.
    ModuleSelectWindow window(programDir, account, owner);
    window.exec();
}

}  // namespace atrium
