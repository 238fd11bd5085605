#pragma once
// The centre tab control with its 54 pages (page 0 the home page, page 1 the workbench console,
// pages 2 to 16 the flow pages) and the templates the workbench copies its buttons from: the
// console's workbench-button template 真_工作台 and, on each flow page, the box that fills the
// page with its flow-button template 真_流程按钮n and its (hidden) arrow template 真_流程箭头n.
// Two hidden relays take the clicks of the placed buttons.
#include <array>

#include "workbench/workbench_loader.h"

class QLabel;
class QTabWidget;
class QToolButton;
class QWidget;

namespace atrium {

inline constexpr int kCentrePageCount = 54;
inline constexpr int kNavigationPageCount = 3;
inline constexpr int kFlowPageCount = kFlowTemplateCount;  // pages 2 to 16 of the centre tabs

// The names of the flow page boxes, in page order (page 2 first).
extern const std::array<const char*, kFlowPageCount> kFlowPageBoxNames;

// One flow page: the box and its two templates, tagged 100001 + 1000 n and 200001 + 1000 n
// for flow page n (1 to 15, shown on centre page n + 1).
struct FlowPageTemplates {
    QLabel* box = nullptr;
    QToolButton* button = nullptr;
    QToolButton* arrow = nullptr;
};

class WorkbenchPanel {
  public:
    // Makes the centre tab control in `client` with its empty pages, the console and the flow
    // pages with their templates, and the two relays.
    explicit WorkbenchPanel(QWidget* client);

    QTabWidget* pages() const { return pages_; }        // 选择夹2
    QWidget* homePage() const;                          // the page of the home page's controls
    QLabel* consoleBox() const { return consoleBox_; }  // 医院_控制台图片框
    QToolButton* consoleTemplate() const { return consoleTemplate_; }  // 真_工作台, tag 101
    // Flow page n (1 to 15) at index n - 1.
    const std::array<FlowPageTemplates, kFlowPageCount>& templates() const { return templates_; }
    // The templates as the workbench loader copies them.
    WorkbenchTemplates loaderTemplates() const;
    QToolButton* workbenchRelay() const { return workbenchRelay_; }  // 执行功能, hidden
    QToolButton* flowRelay() const { return flowRelay_; }            // 流程功能, hidden

  private:
    QTabWidget* pages_;
    QLabel* consoleBox_;
    QToolButton* consoleTemplate_;
    std::array<FlowPageTemplates, kFlowPageCount> templates_{};
    QToolButton* workbenchRelay_;
    QToolButton* flowRelay_;
};

}  // namespace atrium
