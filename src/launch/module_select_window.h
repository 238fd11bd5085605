#pragma once
// The module selection window "选择模块": every enabled module the user's role may use, with a
// check mark each; the modules of the user's module file come ticked, and "确定" writes the
// ticked ones back to the file. A borderless 352 x 416 window with its own frame, dragged by its
// title bar. It works on a database connection of its own, opened when it is created and ended
// with it.
#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "db/db_connection.h"
#include "dialogs/dialog_frame.h"
#include "launch/module_choices.h"
#include "launch/module_select_layout.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace atrium {

// Fills the check list `选择列表框1` with the modules of the role of `account` (text the name,
// item data the id) and ticks those of the module file (moduleFilePath).
void fillModuleChoices(DbConnection& db, QListWidget* list, const std::string& account,
                       const std::filesystem::path& moduleFile);

// The lines of a check list as plain values, and back (names and ids are kept, marks set).
std::vector<ModuleChoice> readModuleChoices(const QListWidget* list);
void setModuleTicks(QListWidget* list, const std::vector<ModuleChoice>& lines);

class ModuleSelectWindow : public QDialog {
    Q_OBJECT

  public:
    // Opens the window's own connection from lib/Connect.dat under `programDir` (ending the
    // program with "连接数据库服务器失败，请与管理员联系！main" when none opens), fills the check
    // list for `account` (the logged-in user) and fits the frame to the window.
    ModuleSelectWindow(const std::filesystem::path& programDir, const std::string& account,
                       QWidget* parent = nullptr);

    // Fits the frame and its parts to the window's current size.
    void layoutModuleSelectWindow();

    // "确定": replaces the records of the user's module file with the ticked modules, in list
    // order, and closes the window. When the file can neither be opened nor created, the window
    // closes without saving.
    void saveModuleChoices();

    // "全选/反选" clicked with the check box now in `ticked` state.
    void selectAll(bool ticked);

    DbConnection& connection() { return db_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    ModuleSelectRects currentRects() const;
    void applyRects(const ModuleSelectRects& rects);

    std::filesystem::path moduleFile_;  // the user's module file
    DbConnection db_;                   // `外部数据库`
    DialogFrame frame_;
    QListWidget* checkList_ = nullptr;
    bool saving_ = false;
};

// "模块设置": opens the window modally and returns when it has closed.
void openModuleSelectWindow(QWidget* owner, const std::filesystem::path& programDir,
                            const std::string& account);

}  // namespace atrium
