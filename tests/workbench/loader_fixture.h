#pragma once
// The loader's test fixture: a workbench database and the real main window whose templates the
// workbench is loaded into, offscreen, through the SQLite3 ODBC driver.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <memory>
#include <tuple>

#include "config/settings.h"
#include "dialogs/loading_window.h"
#include "main_window/main_window.h"
#include "platform/table_file.h"
#include "support/temp_dir.h"
#include "workbench/arrow_images.h"
#include "workbench/control_tags.h"
#include "workbench/image_button.h"
#include "workbench/workbench_fixture.h"
#include "workbench/workbench_loader.h"

namespace atrium::test {

struct LoaderTest : testing::Test {
    WorkbenchFixture f;
    std::unique_ptr<MainWindow> window;
    std::vector<QAbstractButton*> workbenchClicks, flowClicks;

    const MainWindow& c() const { return *window; }

    // A new main window with the workbench loaded into it, as a start of the program does;
    // statements() gives what the driver received from then on.
    void load() {
        f.markStatements();
        window = std::make_unique<MainWindow>(f.dir());
        WorkbenchClickRoutes routes;
        routes.workbench = [this](QAbstractButton* b) { workbenchClicks.push_back(b); };
        routes.flow = [this](QAbstractButton* b) { flowClicks.push_back(b); };
        loadWorkbench(f.db, f.dir(), f.account, c().workbench().loaderTemplates(), nullptr, routes);
    }

    // A new main window with the workbench loaded under a loading window whose bar stood at 0
    // of 100, as the start-up shows it.
    std::unique_ptr<LoadingWindow> loadCounting() {
        window = std::make_unique<MainWindow>(f.dir());
        auto loading = std::make_unique<LoadingWindow>(window.get());
        loading->setProgressMaximum(100);
        loading->setProgressPosition(0);
        loadWorkbench(f.db, f.dir(), f.account, c().workbench().loaderTemplates(), loading.get(),
                      {});
        return loading;
    }

    // The image buttons of a page box, in creation order (the templates first).
    static std::vector<ImageButton*> buttonsIn(const QWidget* box) {
        std::vector<ImageButton*> out;
        for (ImageButton* b : box->findChildren<ImageButton*>(Qt::FindDirectChildrenOnly))
            out.push_back(b);
        return out;
    }
    std::vector<ImageButton*> console() const { return buttonsIn(c().workbench().consoleBox()); }
    // The flow buttons of flow page box n (1 to 15): its template and the copies, no arrows.
    std::vector<ImageButton*> flowButtons(int n) const {
        std::vector<ImageButton*> out;
        for (ImageButton* b : buttonsIn(c().workbench().templates()[n - 1].box))
            if (b != c().workbench().templates()[n - 1].arrow &&
                tagNumberOf(controlTag(b).toStdString()) < 200000)
                out.push_back(b);
        return out;
    }
    std::vector<ImageButton*> arrows(int n) const {
        std::vector<ImageButton*> out;
        for (ImageButton* b : buttonsIn(c().workbench().templates()[n - 1].box))
            if (tagNumberOf(controlTag(b).toStdString()) >= 200000) out.push_back(b);
        return out;
    }

    // A purchasing workbench on page 2 whose flow buttons are 101001 to 101000 + count, with
    // one flow row, 101001 采购申请.
    void addPurchaseFlow(const std::string& flowTable, const std::string& count) {
        WorkbenchRow w;
        w.flowTable = flowTable;
        w.flowCount = count, w.flowFirst = "101001", w.flowLast = "10100" + count;
        f.addWorkbench(w);
        FlowRow r;
        r.id = "101001";
        r.title = "采购申请";
        f.addFlowButton(r);
    }

    // A purchasing workbench on page 2 with flow buttons 101001 to `last`, and a sales
    // workbench on `salesPage` with the one flow button `salesId`.
    void addTwoFlowWorkbenches(const std::string& count, const std::string& last,
                               const std::string& salesPage, const std::string& salesId) {
        WorkbenchRow a, b;
        a.flowCount = count, a.flowFirst = "101001", a.flowLast = last;
        b.title = "销售管理", b.id = "102", b.page = salesPage;
        b.flowCount = "1", b.flowFirst = salesId, b.flowLast = salesId;
        f.addWorkbench(a);
        f.addWorkbench(b);
    }

    // A sales workbench on page 3 (box 2) whose flow buttons are 102001 to 102000 + count.
    void addSalesFlow(int count, const std::string& countText) {
        WorkbenchRow w;
        w.title = "销售管理";
        w.id = "102";
        w.page = "3";
        w.flowCount = countText;
        w.flowFirst = "102001";
        w.flowLast = "102005";
        f.addWorkbench(w);
        for (int k = 1; k <= count; ++k) {
            FlowRow r;
            r.id = std::to_string(102000 + k);
            r.page = "3";
            r.left = std::to_string(10 * k);
            r.title = "步骤" + std::to_string(k);
            r.module = r.title;
            f.addFlowButton(r);
        }
    }
};

inline std::string tagOf(const QWidget* w) {
    return controlTag(w).toStdString();
}

}  // namespace atrium::test
