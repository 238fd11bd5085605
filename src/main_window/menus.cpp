/*
 * Builds the window's two menu-bar menus and the trees' pop-up menu, adding each action with its
 * caption and an objectName, and returns pointers to all of them so other code can connect the
 * commands.
 */
#include "main_window/menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace atrium {
namespace {

// The parent owns the menu; the pop-up menu is parented to the window instead of the bar, so it
// never appears in the menu bar.
QMenu* menu(QWidget* parent, const char* name, const char* title) {
    auto* m = new QMenu(QString::fromUtf8(title), parent);
    m->setObjectName(QString::fromUtf8(name));
    return m;
}

QAction* item(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

}  // namespace

MainWindowMenus buildMainWindowMenus(QMainWindow* window) {
    MainWindowMenus m;
    QMenuBar* bar = window->menuBar();

    m.系统菜单 = menu(bar, "系统菜单", "系统[&S]");
    m.查找模块 = item(m.系统菜单, "查找模块", "查找模块(&F)");
    // Both shortcuts trigger the same action as the menu item.
    m.查找模块->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_K)});
    m.系统菜单->addSeparator();
    m.备份与恢复 = item(m.系统菜单, "备份与恢复", "备份与恢复");
    m.系统菜单->addSeparator();
    m.个人设置 = item(m.系统菜单, "个人设置", "个人设置");
    m.系统菜单->addSeparator();
    m.注销 = item(m.系统菜单, "注销", "注销");
    m.退出 = item(m.系统菜单, "退出", "退出");
    bar->addMenu(m.系统菜单);

    m.帮助菜单 = menu(bar, "帮助菜单", "帮助[&H]");
    m.系统帮助 = item(m.帮助菜单, "系统帮助", "系统帮助");
    m.系统客户端配置帮助 = item(m.帮助菜单, "系统客户端配置帮助", "系统客户端配置帮助");
    // Hidden, the action keeps its place in the help menu but is not shown.
    m.系统客户端配置帮助->setVisible(false);
    m.帮助菜单->addSeparator();
    m.新手向导 = item(m.帮助菜单, "新手向导", "新手向导");
    m.帮助菜单->addSeparator();
    m.访问公司主页 = item(m.帮助菜单, "访问公司主页", "访问公司主页");
    m.关于 = item(m.帮助菜单, "关于", "关于...");
    bar->addMenu(m.帮助菜单);

    m.树右键菜单 = menu(window, "树右键菜单", "树右键菜单");
    m.刷新 = item(m.树右键菜单, "刷新", "刷新");
    m.全部展开 = item(m.树右键菜单, "全部展开", "全部展开");
    m.全部收缩 = item(m.树右键菜单, "全部收缩", "全部收缩");
    return m;
}

}  // namespace atrium
