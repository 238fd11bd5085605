#pragma once
// The controls of the main window as the window defines them: names, kinds, parents, design
// rectangles, captions and tags. Every control carries its name as objectName (and, when it shows
// no text of its own, as accessible name too) and a text tag in the property "tag".
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace atrium {

class ReleaseLabel;

inline constexpr int kCentrePageCount = 54;
inline constexpr int kNavigationPageCount = 3;
inline constexpr int kFlowPageCount = 15;  // pages 2 to 16 of the centre tab control

// Pointers to the controls, named as in the window definition, except the controls whose
// designer names were numbered: those carry role names, and main_window_names.h maps each role to
// its window name (the control's objectName). Kinds: picture boxes are labels
// showing a pixmap, shape boxes frames, trees and list views tree widgets (list views in report
// form), picture and image buttons tool buttons.
struct MainWindowControls {
    QWidget* client = nullptr;  // the client area, parent of the window-level controls

    // Header.
    QLabel* 宽顶横条 = nullptr;
    QFrame* 主细分界_外形框 = nullptr;
    QLabel* 细顶横条 = nullptr;
    QLabel* logoPicture = nullptr;
    QLabel* brandCaption = nullptr;
    QLabel* mottoCaption = nullptr;  // " --- 协作管理 创新发展"
    ReleaseLabel* 主_公司主页_标签 = nullptr;
    ReleaseLabel* 主_帮助_标签 = nullptr;

    // Left panel: three picture buttons (checkable) over the frame with the tab control.
    QToolButton* 业务_超级按钮 = nullptr;
    QToolButton* 管理_超级按钮 = nullptr;
    QToolButton* 协作_超级按钮 = nullptr;
    QFrame* 选择夹_外形框1 = nullptr;
    QTabWidget* navigationTabs = nullptr;
    QLabel* businessCanvas = nullptr;
    QTreeWidget* 业务_树型框 = nullptr;
    QLabel* managementCanvas = nullptr;
    QTreeWidget* 管理_树型框 = nullptr;
    QLabel* 信息_标签 = nullptr;  // hidden, "正在读取数据 ..."
    QLabel* collaborationCanvas = nullptr;
    QTreeWidget* 协作_树型框 = nullptr;
    QLabel* reminderPanel = nullptr;
    ReleaseLabel* reminderCaption = nullptr;
    ReleaseLabel* 提醒数 = nullptr;
    QLabel* reminderCountCaption = nullptr;
    QLineEdit* reminderCountBox = nullptr;
    QCheckBox* unreadOnlyBox = nullptr;
    QTreeWidget* 提醒_超级框 = nullptr;

    // Centre tab control and the buttons over it.
    QTabWidget* centreTabs = nullptr;
    QToolButton* 下_超级按钮 = nullptr;
    QToolButton* 右_超级按钮 = nullptr;
    QToolButton* 主_返回_超级按钮 = nullptr;
    QToolButton* 执行功能 = nullptr;  // hidden relay of workbench-button clicks
    QToolButton* 流程功能 = nullptr;  // hidden relay of flow-button clicks

    // Home page (page 0).
    QLabel* 欢迎用户_标签 = nullptr;
    QToolButton* 工作台_超级按钮 = nullptr;
    QFrame* 平台信息_外形框 = nullptr;
    QLabel* platformPicture = nullptr;
    QLabel* companyCaption = nullptr;
    QLabel* 模块报表_图片框 = nullptr;
    QLabel* 模块_图片框 = nullptr;
    QToolButton* 模块设置_超级按钮 = nullptr;
    QListWidget* 模块_超级框 = nullptr;  // large icons, captions below, in a wrapping grid
    QLabel* 报表_图片框 = nullptr;
    QToolButton* 报表刷新_超级按钮 = nullptr;
    QTreeWidget* 报表_超级框 = nullptr;

    // Console (page 1) and flow pages (pages 2 to 16; index n - 1 holds page box, template and
    // arrow template n, e.g. 采购_工作台图片框, 真_流程按钮1, 真_流程箭头1).
    QLabel* 医院_控制台图片框 = nullptr;
    QToolButton* 真_工作台 = nullptr;
    std::array<QLabel*, kFlowPageCount> 工作台图片框{};
    std::array<QToolButton*, kFlowPageCount> 真_流程按钮{};
    std::array<QToolButton*, kFlowPageCount> 真_流程箭头{};

    // Status line: the hidden bar and the four labels that mirror its parts.
    QWidget* statusBar = nullptr;
    QFrame* statusFrame = nullptr;
    std::array<QLabel*, 4> 状态标签{};  // 状态标签1 ... 状态标签4

    QTimer* reminderTimer = nullptr;
    QTimer* onlineCheckTimer = nullptr;
};

// The names of the flow page boxes, in page order (page 2 first).
extern const std::array<const char*, kFlowPageCount> kFlowPageBoxNames;

// Builds every control inside `client` at its design rectangle; the timers belong to
// `timerOwner`.
MainWindowControls buildMainWindowControls(QWidget* client, QObject* timerOwner);

}  // namespace atrium
