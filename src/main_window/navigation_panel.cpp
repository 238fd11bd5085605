/*
 * Builds the left panel: three checkable buttons in an exclusive group that stand for the three
 * pages of a tab control, each page holding a canvas label with a tree on it. The collaboration
 * page also gets its fixed tree items and the reminder panel, and the management page a hidden
 * loading notice. tabControls hands the tab control and the buttons, in page order, to the page
 * switching of main_window/pages.h.
 */
#include "main_window/navigation_panel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "main_window/art.h"
#include "main_window/control_kinds.h"
#include "navigation/tree_items.h"  // the item roles every tree shares

namespace atrium {
namespace {

// Checkable so the selected page's button stays marked; `page` picks the button's icon.
QToolButton* navigationButton(QWidget* client, Control control, const QString& caption, int page) {
    QToolButton* button = makeTextButton(client, control, caption, "navigation");
    button->setCheckable(true);
    button->setIcon(navigationButtonIcon(page));
    button->setIconSize(QSize(14, 14));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// Fills the tree with two levels from kLeaves: a new top-level heading is made whenever a leaf's
// heading text differs from the current heading's, so leaves of one heading must stay adjacent.
// For example the first two leaves share one heading item and the third starts a second one.
// Headings get icon 0 and value 0.
void buildCollaborationItems(QTreeWidget* tree) {
    struct Leaf {
        const char* heading;
        const char* text;
        int icon;
        int value;
    };
    static const Leaf kLeaves[] = {
        {"事务", "发起事务", 1, 10000001},  {"事务", "事务中心", 3, 10000002},
        {"提醒", "收取提醒", 9, 10000003},  {"提醒", "发起提醒", 6, 10000004},
        {"提醒", "提醒管理", 10, 10000005}, {"通讯", "发送信息", 7, 10000006},
        {"通讯", "视频会议", 2, 10000007},  {"通讯", "邮件中心", 11, 10000008},
        {"通讯", "监控中心", 5, 10000009},
    };
    auto setItem = [](QTreeWidgetItem* item, const char* text, int icon, int value) {
        item->setText(0, QString::fromUtf8(text));
        item->setIcon(0, cooperationTreeIcon(icon));
        item->setData(0, kIconIndexRole, icon);
        item->setData(0, kItemValueRole, static_cast<qlonglong>(value));
    };
    QTreeWidgetItem* heading = nullptr;
    for (const Leaf& leaf : kLeaves) {
        if (!heading || heading->text(0) != QString::fromUtf8(leaf.heading)) {
            heading = new QTreeWidgetItem(tree);
            setItem(heading, leaf.heading, 0, 0);
        }
        setItem(new QTreeWidgetItem(heading), leaf.text, leaf.icon, leaf.value);
    }
    tree->expandAll();
}

}  // namespace

NavigationPanel::NavigationPanel(QWidget* client)
    : businessButton_(navigationButton(client, Control::业务_超级按钮, QStringLiteral("业务"), 0)),
      managementButton_(
          navigationButton(client, Control::管理_超级按钮, QStringLiteral("管理"), 1)),
      collaborationButton_(
          navigationButton(client, Control::协作_超级按钮, QStringLiteral("协作"), 2)) {
    // Exclusive, so checking one button unchecks the other two.
    auto* group = new QButtonGroup(client);
    group->setExclusive(true);
    for (QToolButton* b : {businessButton_, managementButton_, collaborationButton_})
        group->addButton(b);
    // Matches the tab control's first page, the business page shown at start.
    businessButton_->setChecked(true);

    frame_ = makeControl<QFrame>(client, Control::选择夹_外形框1, "panel");
    tabs_ = makeButtonDrivenTabs(
        frame_, Control::navigationTabs,
        {QStringLiteral("业务"), QStringLiteral("管理"), QStringLiteral("协作")}, "plainPage");

    businessCanvas_ = makeControl<QLabel>(tabs_->widget(0), Control::businessCanvas, "canvas");
    businessTree_ = makeTree(businessCanvas_, Control::业务_树型框);

    managementCanvas_ = makeControl<QLabel>(tabs_->widget(1), Control::managementCanvas, "canvas");
    managementTree_ = makeTree(managementCanvas_, Control::管理_树型框);
    loadingNotice_ = makeLabel(managementCanvas_, Control::信息_标签,
                               QStringLiteral("正在读取数据 ..."), "notice");
    loadingNotice_->setAlignment(Qt::AlignCenter);
    loadingNotice_->hide();

    collaborationCanvas_ =
        makeControl<QLabel>(tabs_->widget(2), Control::collaborationCanvas, "canvas");
    collaborationTree_ = makeTree(collaborationCanvas_, Control::协作_树型框);
    // Filled here because its items are fixed; the other two trees are left empty.
    buildCollaborationItems(collaborationTree_);
    reminders_ = std::make_unique<ReminderPanel>(collaborationCanvas_);
}

NavigationPanel::~NavigationPanel() = default;

NavigationTabControls NavigationPanel::tabControls() const {
    return {tabs_, businessButton_, managementButton_, collaborationButton_};
}

int NavigationPanel::currentPage() const {
    return tabs_->currentIndex();
}

}  // namespace atrium
