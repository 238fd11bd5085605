/*
 * Creates the centre tab control with its captions and puts the console box with the workbench
 * template on page 1. Each of the fifteen flow pages gets a box with a flow-button template and a
 * hidden arrow template. Two hidden relays are also made. loaderTemplates then hands all templates
 * to the workbench loader as ImageButton pointers, in the same order as templates_.
 */
#include "main_window/workbench_panel.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <string>
#include <vector>

#include "main_window/art.h"
#include "main_window/control_kinds.h"
#include "main_window/pages.h"
#include "workbench/image_button.h"

namespace atrium {

// Index i belongs to templates_[i] and to centre page i + 2.
const std::array<const char*, kFlowPageCount> kFlowPageBoxNames = {
    "采购_工作台图片框", "销售_工作台图片框", "物料_工作台图片框", "货品_工作台图片框",
    "质检_工作台图片框", "配方_工作台图片框", "生产_工作台图片框", "成本_工作台图片框",
    "帐务_工作台图片框", "储运_工作台图片框", "行政_工作台图片框", "工程_工作台图片框",
    "设备_工作台图片框", "财务_工作台图片框", "总监_工作台图片框"};

namespace {

// Turns the std::string captions into QString for makeButtonDrivenTabs.
std::vector<QString> pageCaptions() {
    std::vector<QString> captions;
    for (const std::string& caption : centrePageCaptions())
        captions.push_back(QString::fromStdString(caption));
    return captions;
}

}  // namespace

WorkbenchPanel::WorkbenchPanel(QWidget* client)
    : pages_(makeButtonDrivenTabs(client, Control::centreTabs, pageCaptions(), "page")) {
    consoleBox_ = makeControl<QLabel>(pages_->widget(1), Control::医院_控制台图片框, "canvas");
    consoleTemplate_ =
        makeImageButton(consoleBox_, QStringLiteral("真_工作台"), designRectOf(Control::真_工作台),
                        workbenchTemplateIcon(), 48, QStringLiteral("门诊管理"));
    setControlTag(consoleTemplate_, QStringLiteral("101"));

    // Drawn once for the fifteen pages (an icon shares its pixmaps with its copies).
    const QIcon flowIcon = flowTemplateIcon(), arrowIcon = arrowTemplateIcon();
    // Worked case: i = 0 gives flow page 1 on centre page 2 with tags 101001 and 201001; i = 14
    // gives flow page 15 on centre page 16 with tags 115001 and 215001.
    for (int i = 0; i < kFlowPageCount; ++i) {
        const int n = i + 1;
        FlowPageTemplates& page = templates_[static_cast<std::size_t>(i)];
        page.box =
            makeControl<QLabel>(pages_->widget(n + 1), QString::fromUtf8(kFlowPageBoxNames[i]),
                                kWorkbenchPageBoxRect, "canvas");
        page.button = makeImageButton(page.box, QStringLiteral("真_流程按钮%1").arg(n),
                                      kFlowButtonTemplateRect, flowIcon, 40, QString());
        setControlTag(page.button, QString::number(100001 + 1000 * n));
        page.arrow = makeImageButton(page.box, QStringLiteral("真_流程箭头%1").arg(n),
                                     kFlowArrowTemplateRect, arrowIcon, 24, QString());
        setControlTag(page.arrow, QString::number(200001 + 1000 * n));
        page.arrow->hide();
    }

    // Both relays are captioned "事件转移" and stay hidden; the placed buttons' clicks reach them.
    workbenchRelay_ =
        makeTextButton(client, Control::执行功能, QStringLiteral("事件转移"), "image");
    flowRelay_ = makeTextButton(client, Control::流程功能, QStringLiteral("事件转移"), "image");
    workbenchRelay_->hide();
    flowRelay_->hide();
}

WorkbenchTemplates WorkbenchPanel::loaderTemplates() const {
    WorkbenchTemplates loader;
    // qobject_cast gives nullptr for any template that is not an ImageButton.
    loader.workbench = qobject_cast<ImageButton*>(consoleTemplate_);
    for (std::size_t i = 0; i < templates_.size(); ++i) {
        loader.flowButtons[i] = qobject_cast<ImageButton*>(templates_[i].button);
        loader.arrows[i] = qobject_cast<ImageButton*>(templates_[i].arrow);
    }
    return loader;
}

QWidget* WorkbenchPanel::homePage() const {
    // Page 0 is the home page.
    return pages_->widget(0);
}

}  // namespace atrium
