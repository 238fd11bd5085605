#pragma once
// The menu bar of the main window and the pop-up menu of its trees. The commands themselves are
// connected by whoever carries them out (product libraries, help files, log-off, exit); each
// action carries its caption as objectName.
class QAction;
class QMainWindow;
class QMenu;

namespace atrium {

struct MainWindowMenus {
    QMenu* 系统菜单 = nullptr;    // "系统[&S]"
    QAction* 查找模块 = nullptr;  // "查找模块(&F)", also Ctrl+F and Ctrl+K: the search palette
    QAction* 备份与恢复 = nullptr;
    QAction* 个人设置 = nullptr;
    QAction* 注销 = nullptr;
    QAction* 退出 = nullptr;

    QMenu* 帮助菜单 = nullptr;  // "帮助[&H]"
    QAction* 系统帮助 = nullptr;
    QAction* 系统客户端配置帮助 = nullptr;  // hidden
    QAction* 新手向导 = nullptr;
    QAction* 访问公司主页 = nullptr;
    QAction* 关于 = nullptr;  // "关于..."

    QMenu* 树右键菜单 = nullptr;  // pop-up only, not in the menu bar
    QAction* 刷新 = nullptr;
    QAction* 全部展开 = nullptr;
    QAction* 全部收缩 = nullptr;
};

MainWindowMenus buildMainWindowMenus(QMainWindow* window);

}  // namespace atrium
