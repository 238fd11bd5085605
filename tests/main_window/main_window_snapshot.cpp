// Draws the main window offscreen with sample contents and saves pictures of its pages, to look
// at the window without a display: main_window_snapshot <folder> [width height].
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "main_window/art.h"
#include "main_window/main_window.h"
#include "main_window/style.h"
#include "main_window/widgets.h"
#include "navigation/list_icons.h"
#include "navigation/module_list.h"
#include "navigation/report_list.h"
#include "navigation/tree_items.h"

using namespace atrium;

namespace {

// Creates the item under parent when one is given, otherwise as a top-level item of tree, so tree
// may be null for children. The icon is the treeIcon of the given index.
QTreeWidgetItem* node(QTreeWidget* tree, QTreeWidgetItem* parent, const char* text, int icon) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, QString::fromUtf8(text));
    item->setIcon(0, treeIcon(icon));
    return item;
}

// Fills every list, tree, caption and the status parts with fixed sample texts, so the pictures
// show populated controls. The business tree gets 3 main nodes, each with 3 groups of 3 leaves,
// using icons 6, 2 to 4 and 5.
void fillSamples(MainWindow& window) {
    const MainWindow& c = window;
    c.home().welcome()->setText(QStringLiteral("admin 您好！"));
    c.home().companyCaption()->setText(QStringLiteral("示例制药股份有限公司"));
    c.reminders().countBox()->setText(QStringLiteral("10"));
    c.reminders().setUnreadCount("3");

    const char* mains[] = {"采购管理", "销售管理", "生产管理"};
    const char* groups[] = {"日常业务", "查询统计", "基础资料"};
    for (const char* main : mains) {
        QTreeWidgetItem* m = node(c.navigation().businessTree(), nullptr, main, 6);
        for (int g = 0; g < 3; ++g) {
            QTreeWidgetItem* group = node(c.navigation().businessTree(), m, groups[g], g + 2);
            for (const char* leaf : {"订单录入", "订单审核", "到货登记"})
                node(nullptr, group, leaf, 5);
        }
    }
    // Expands the first main node and its first group, so the home picture shows all three levels.
    c.navigation().businessTree()->topLevelItem(0)->setExpanded(true);
    c.navigation().businessTree()->topLevelItem(0)->child(0)->setExpanded(true);

    for (const char* heading :
         {"对象管理", "单据管理", "报表管理", "结存管理", "分析管理", "数据管理"}) {
        QTreeWidgetItem* h = node(c.navigation().managementTree(), nullptr, heading, 0);
        node(nullptr, h, "示例项目(12)", heading[0] == "报"[0] ? 1 : 5);
    }
    c.navigation().managementTree()->expandAll();

    for (const char* module : {"采购订单", "销售开票", "库存盘点", "生产领料", "成本核算"}) {
        new QListWidgetItem(moduleListIcon(), QString::fromUtf8(module), c.home().moduleList());
    }
    for (const char* report : {"采购汇总表", "销售日报", "库存台账", "应收账款明细"}) {
        auto* row = new QTreeWidgetItem(c.home().reportList());
        row->setText(0, QString::fromUtf8(report));
        row->setIcon(0, reportListIcon());
    }
    const char* reminders[][2] = {
        {"月度盘点安排", "王芳"}, {"合同续签提醒", "李强"}, {"质检报告待审", "张敏"}};
    for (const auto& r : reminders) {
        auto* row = new QTreeWidgetItem(c.reminders().list());
        row->setText(0, QString::fromUtf8(r[0]));
        row->setText(1, QString::fromUtf8(r[1]));
        row->setIcon(0, listIcon(kReminderIcon));
    }
    window.setStatusParts({{" 企业名称:示例制药股份有限公司", 298},
                           {"服务器:127.0.0.1", 168},
                           {"角色策略:管理员", 130},
                           {"登陆帐号:admin", -1}});
}

void save(MainWindow& window, const QString& folder, const char* name) {
    // Pending layout and paint events must run first, or grab() could capture a window not yet
    // laid out.
    QApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name) + ".png";
    // A failed write is reported on stderr and the remaining pictures are still taken.
    if (!window.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A part of the window, enlarged three times, to see the details.
void saveDetail(MainWindow& window, const QString& folder, const char* name, const QRect& area) {
    QApplication::processEvents();
    const QPixmap part = window.grab(area);
    const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name) + ".png";
    // Unlike save(), a failed write here goes unreported.
    part.scaled(part.size() * 3, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(path);
}

}  // namespace

int main(int argc, char** argv) {
    // An overwrite flag of 0 keeps a platform already set in the environment. This must happen
    // before QApplication is constructed, which reads it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    applyApplicationLook(app);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/atrium-window");
    // Width and height are taken only when both are given. A lone width argument is ignored and
    // the defaults of 1280 x 800 stay.
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::atoi(argv[3]) : 800;
    // The program folder must exist before the window is constructed on it.
    QDir().mkpath(folder + "/program");

    MainWindow window(std::filesystem::path(folder.toStdString()) / "program");
    fillSamples(window);
    window.resize(width, height);
    window.show();

    save(window, folder, "home");
    // The detail rectangles are placed from the requested height. For example, the status detail
    // is the bottom 40 rows, 700 pixels wide.
    saveDetail(window, folder, "detail-status", QRect(0, height - 40, 700, 40));
    saveDetail(window, folder, "detail-left", QRect(0, 60, 260, 120));
    window.selectNavigationTab(1);
    // The loading notice is shown only for the management picture and hidden again, so it stays
    // out of the later ones.
    window.navigation().loadingNotice()->show();
    save(window, folder, "management");
    window.navigation().loadingNotice()->hide();
    window.selectNavigationTab(2);
    window.showWorkbenchOverview();
    save(window, folder, "console");
    saveDetail(window, folder, "detail-reminders", QRect(0, height - 260, 230, 140));
    window.showWorkbenchPage(3);
    save(window, folder, "flow");
    window.returnToHomePage();
    // A 0 x 0 request is raised to the window's minimum, so this picture shows the design size.
    window.resize(0, 0);
    save(window, folder, "smallest");
    return 0;
}
