/*
 * Creates every control of the main window under the client area, each at the rectangle the design
 * gives for its name, and returns pointers to them in one MainWindowControls. The helpers build on
 * one another: make sets the object name, accessible name, an empty tag, the look and the
 * geometry, and label, textButton, tree, listView, imageButton and buttonDrivenTabs add settings
 * for each kind. buildMainWindowControls runs the header, left panel, centre and status line in
 * that order. The centre's workbench pages need centreTabs from buildCentre, and the reminder
 * panel needs the canvas from the left panel. Finally it raises the floating buttons and creates
 * the two timers.
 */
#include "shell/main_window_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include "dialogs/qt_rect.h"
#include "navigation/module_list.h"
#include "navigation/tree_items.h"  // the item roles every tree shares
#include "shell/main_window_art.h"
#include "shell/main_window_design.h"
#include "shell/main_window_names.h"
#include "shell/main_window_tags.h"
#include "shell/main_window_widgets.h"
#include "shell/pages.h"
#include "workbench/image_button.h"

namespace atrium {

// Index i names the box on centre page i + 2, and buildWorkbenchPages creates each box under that
// name.
const std::array<const char*, kFlowPageCount> kFlowPageBoxNames = {
    "采购_工作台图片框", "销售_工作台图片框", "物料_工作台图片框", "货品_工作台图片框",
    "质检_工作台图片框", "配方_工作台图片框", "生产_工作台图片框", "成本_工作台图片框",
    "帐务_工作台图片框", "储运_工作台图片框", "行政_工作台图片框", "工程_工作台图片框",
    "设备_工作台图片框", "财务_工作台图片框", "总监_工作台图片框"};

namespace {

// Whether a control shows a text of its own; the others carry their name for screen readers.
enum class Text { Own, None };

// Every control passes through here. The parent takes ownership and the name becomes objectName;
// it also becomes the accessible name, but only for controls with no text of their own. The tag
// starts empty and callers such as buildWorkbenchPages overwrite it. A null look leaves the
// property unset.
template <class T>
T* make(QWidget* parent, const QString& name, const Rect& rect, const char* look,
        Text text = Text::None) {
    auto* control = new T(parent);
    control->setObjectName(name);
    if (text == Text::None) control->setAccessibleName(name);
    setControlTag(control, QString());
    if (look) control->setProperty("look", QString::fromLatin1(look));
    control->setGeometry(toQRect(rect));
    return control;
}

// Takes the rectangle from mainWindowDesignRect by the same name, so the name must be one the
// design knows.
template <class T>
T* make(QWidget* parent, const char* name, const char* look, Text text = Text::None) {
    return make<T>(parent, QString::fromUtf8(name), mainWindowDesignRect(name), look, text);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const char* look) {
    auto* control = make<QLabel>(parent, name, look, Text::Own);
    control->setText(caption);
    return control;
}

QToolButton* textButton(QWidget* parent, const char* name, const QString& caption,
                        const char* look) {
    auto* button = make<QToolButton>(parent, name, look, Text::Own);
    button->setText(caption);
    // Text buttons show a hand cursor and never take keyboard focus, so a click leaves focus where
    // it was.
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QTreeWidget* tree(QWidget* parent, const char* name, const char* look) {
    auto* control = make<QTreeWidget>(parent, name, look);
    // One column with a hidden header, 16-pixel icons and 16-pixel indentation.
    control->setHeaderHidden(true);
    control->setColumnCount(1);
    control->setIconSize(QSize(16, 16));
    control->setIndentation(16);
    control->setAnimated(true);
    return control;
}

// A list view in report form with the given columns and widths; a list of one untitled column
// shows no header.
QTreeWidget* listView(QWidget* parent, const char* name, const char* look,
                      const QStringList& columns, const QList<int>& widths, int iconSide) {
    auto* list = make<QTreeWidget>(parent, name, look);
    // The header is shown unless the list is a single untitled column, as with 报表_超级框 and
    // {QString()}; 提醒_超级框 has two titles and keeps its header. Widths apply to the leading columns
    // in order, so columns past the list keep the default width and an empty list sets none.
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(columns);
    list->setHeaderHidden(columns.size() == 1 && columns.front().isEmpty());
    for (int i = 0; i < widths.size(); ++i) list->setColumnWidth(i, widths[i]);
    // Items stay flat rows with no expansion decoration, and a click selects the whole row.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setIconSize(QSize(iconSide, iconSide));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

// The gap a run of spaces leaves in a label's caption: the place of the control shown in it,
// vertically aligned with the label. `before` is the caption's text up to the gap.
QRect gapOf(const QLabel* caption, const QString& before, int spaces, int height) {
    // Example: if before measures 48 pixels and the spaces add 60, a caption at left 10 gives left
    // 10 + 48 + 2 = 60 and width 60 - 4 = 56, which leaves 2 pixels on each side. The rectangle is
    // in the caption's parent coordinates, so the control must share that parent, and the
    // caption's font and text must already be set.
    const QFontMetrics metrics(caption->font());
    const int start = metrics.horizontalAdvance(before);
    const int end = metrics.horizontalAdvance(before + QString(spaces, QLatin1Char(' ')));
    const QRect r = caption->geometry();
    return QRect(r.left() + start + 2, r.center().y() - height / 2 + 1, end - start - 4, height);
}

void buildHeader(MainWindowControls& c, QWidget* client) {
    c.宽顶横条 = make<QLabel>(client, "宽顶横条", "header");
    c.主细分界_外形框 = make<QFrame>(client, "主细分界_外形框", "headerLine");
    c.细顶横条 = make<QLabel>(client, "细顶横条", "headerStrip");

    c.logoPicture = make<QLabel>(client, window_name::kLogoPicture, "picture");
    // Drawn at 50 pixels for the client's device pixel ratio as it stands at build time.
    c.logoPicture->setPixmap(brandEmblem(50, client->devicePixelRatioF()));
    c.brandCaption =
        label(client, window_name::kBrandCaption, QStringLiteral("Atrium 企业管理平台"), "brand");
    c.mottoCaption = label(client, window_name::kMottoCaption,
                           QStringLiteral(" --- 协作管理 创新发展"), "motto");

    c.主_公司主页_标签 = make<ReleaseLabel>(client, "主_公司主页_标签", "link", Text::Own);
    c.主_公司主页_标签->setText(QStringLiteral("公司主页"));
    c.主_帮助_标签 = make<ReleaseLabel>(client, "主_帮助_标签", "link", Text::Own);
    c.主_帮助_标签->setText(QStringLiteral("新手向导"));
    // The casts give the braced list the single element type QLabel*, so the loop can walk both
    // links.
    for (QLabel* link :
         {static_cast<QLabel*>(c.主_公司主页_标签), static_cast<QLabel*>(c.主_帮助_标签)}) {
        link->setAlignment(Qt::AlignCenter);
        link->setCursor(Qt::PointingHandCursor);
    }
}

QToolButton* navigationButton(QWidget* client, const char* name, const QString& caption, int page) {
    QToolButton* button = textButton(client, name, caption, "navigation");
    // Checkable, so the On picture that navigationButtonIcon adds is shown while the button is
    // checked.
    button->setCheckable(true);
    button->setIcon(navigationButtonIcon(page));
    button->setIconSize(QSize(14, 14));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// A tab control whose pages are chosen by buttons elsewhere: the tabs keep their captions but
// the tab row is not shown, and the pages fill the control.
QTabWidget* buttonDrivenTabs(QWidget* parent, const char* name, const std::vector<QString>& pages,
                             const char* pageLook) {
    auto* tabs = make<QTabWidget>(parent, name, "pages");
    tabs->setDocumentMode(true);
    for (const QString& caption : pages) {
        // Each page is created without a parent and addTab reparents it into the tab control. Page
        // order is caption order, which callers rely on when they fetch pages with widget(index).
        auto* page = new QWidget;
        page->setProperty("look", QString::fromLatin1(pageLook));
        page->setAttribute(Qt::WA_StyledBackground);
        tabs->addTab(page, caption);
    }
    tabs->tabBar()->hide();
    return tabs;
}

// Leaves are grouped by heading as they come. A new heading item starts whenever a leaf's heading
// differs from the previous one, so the leaves of one heading must be adjacent. The table yields
// three headings with 2, 3 and 4 leaves, and each heading gets icon 0 and value 0.
void buildCooperationItems(QTreeWidget* tree) {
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
        // Each item keeps its icon index and value in the shared item roles, with the value stored
        // as qlonglong.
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

void buildReminderPanel(MainWindowControls& c) {
    QLabel* panel = c.reminderPanel;
    c.reminderCaption =
        make<ReleaseLabel>(panel, window_name::kReminderCaption, "panelTitle", Text::Own);
    c.reminderCountCaption =
        make<QLabel>(panel, window_name::kReminderCountCaption, "panelTitle", Text::Own);
    // The captions keep a gap of spaces for the control inside them; a font with half-width
    // spaces gives the gaps the width they were designed with.
    const QString halfWidthSpaces = QStringLiteral("Noto Sans Mono CJK SC");
    // The font is swapped only when it is installed. Either way gapOf measures with the font the
    // caption ends up with, so the controls still land in the gaps; only the width of the gaps
    // changes.
    if (QFontDatabase::families().contains(halfWidthSpaces)) {
        for (QLabel* caption : {static_cast<QLabel*>(c.reminderCaption), c.reminderCountCaption}) {
            QFont font = caption->font();
            font.setFamilies({halfWidthSpaces});
            caption->setFont(font);
        }
    }
    // The text is set after the font and before gapOf, which reads both.
    c.reminderCaption->setText(QStringLiteral("我的提醒               未读"));
    c.reminderCaption->setCursor(Qt::PointingHandCursor);
    c.reminderCaption->setProperty("clickable", true);
    c.reminderCountCaption->setText(QStringLiteral("显示最近        条"));

    c.提醒数 = make<ReleaseLabel>(panel, "提醒数", "count", Text::Own);
    c.提醒数->setText(QStringLiteral("0"));
    c.提醒数->setAlignment(Qt::AlignCenter);
    c.提醒数->setCursor(Qt::PointingHandCursor);
    // The 15 here and the 8 below are the number of spaces gapOf measures after the prefix, so
    // each must match the run of spaces in its caption.
    c.提醒数->setGeometry(gapOf(c.reminderCaption, QStringLiteral("我的提醒"), 15, 20));

    c.reminderCountBox = make<QLineEdit>(panel, window_name::kReminderCountBox, "count");
    c.reminderCountBox->setAlignment(Qt::AlignCenter);
    c.reminderCountBox->setGeometry(
        gapOf(c.reminderCountCaption, QStringLiteral("显示最近"), 8, 20));

    // With no look the check box takes no look-based style.
    c.unreadOnlyBox = make<QCheckBox>(panel, window_name::kUnreadOnlyBox, nullptr, Text::Own);
    c.unreadOnlyBox->setText(QStringLiteral("未读"));

    // Two titled columns of 130 and 70 pixels with 16-pixel icons.
    c.提醒_超级框 = listView(panel, "提醒_超级框", "boxed",
                             {QStringLiteral("提醒标题"), QStringLiteral("发起人")}, {130, 70}, 16);
}

void buildLeftPanel(MainWindowControls& c, QWidget* client) {
    c.业务_超级按钮 = navigationButton(client, "业务_超级按钮", QStringLiteral("业务"), 0);
    c.管理_超级按钮 = navigationButton(client, "管理_超级按钮", QStringLiteral("管理"), 1);
    c.协作_超级按钮 = navigationButton(client, "协作_超级按钮", QStringLiteral("协作"), 2);
    // The exclusive group keeps exactly one button checked, and checking 业务_超级按钮 matches
    // navigation page 0, which is shown at the start.
    auto* group = new QButtonGroup(client);
    group->setExclusive(true);
    for (QToolButton* b : {c.业务_超级按钮, c.管理_超级按钮, c.协作_超级按钮}) group->addButton(b);
    c.业务_超级按钮->setChecked(true);

    c.选择夹_外形框1 = make<QFrame>(client, "选择夹_外形框1", "panel");
    c.navigationTabs = buttonDrivenTabs(
        c.选择夹_外形框1, window_name::kNavigationTabs,
        {QStringLiteral("业务"), QStringLiteral("管理"), QStringLiteral("协作")}, "plainPage");

    // Each navigation page holds a canvas label, and that page's tree is a child of the canvas
    // rather than of the page.
    c.businessCanvas =
        make<QLabel>(c.navigationTabs->widget(0), window_name::kBusinessCanvas, "canvas");
    c.业务_树型框 = tree(c.businessCanvas, "业务_树型框", nullptr);

    c.managementCanvas =
        make<QLabel>(c.navigationTabs->widget(1), window_name::kManagementCanvas, "canvas");
    c.管理_树型框 = tree(c.managementCanvas, "管理_树型框", nullptr);
    c.信息_标签 =
        label(c.managementCanvas, "信息_标签", QStringLiteral("正在读取数据 ..."), "notice");
    c.信息_标签->setAlignment(Qt::AlignCenter);
    c.信息_标签->hide();

    c.collaborationCanvas =
        make<QLabel>(c.navigationTabs->widget(2), window_name::kCollaborationCanvas, "canvas");
    c.协作_树型框 = tree(c.collaborationCanvas, "协作_树型框", nullptr);
    buildCooperationItems(c.协作_树型框);
    // The panel must exist before buildReminderPanel, which builds inside c.reminderPanel.
    c.reminderPanel = make<QLabel>(c.collaborationCanvas, window_name::kReminderPanel, "reminders");
    buildReminderPanel(c);
}

void buildHomePage(MainWindowControls& c, QWidget* page) {
    c.欢迎用户_标签 = label(page, "欢迎用户_标签", QString(), "welcome");
    c.欢迎用户_标签->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.工作台_超级按钮 =
        textButton(page, "工作台_超级按钮", QStringLiteral("我的工作台"), "primary");
    c.工作台_超级按钮->setIcon(workbenchButtonIcon());
    c.工作台_超级按钮->setIconSize(QSize(12, 12));
    c.工作台_超级按钮->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    c.平台信息_外形框 = make<QFrame>(page, "平台信息_外形框", "info");
    c.platformPicture = make<QLabel>(c.平台信息_外形框, window_name::kPlatformPicture, "picture");
    // The pixmap is sized from the label's design rectangle, which make has already applied.
    c.platformPicture->setPixmap(
        platformPicture(c.platformPicture->size(), page->devicePixelRatioF()));
    c.companyCaption = label(c.平台信息_外形框, window_name::kCompanyCaption, QString(), "company");
    // In line with the platform's name in the default picture.
    c.companyCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c.companyCaption->setIndent(100);

    c.模块报表_图片框 = make<QLabel>(page, "模块报表_图片框", "lists");
    c.模块_图片框 = label(c.模块报表_图片框, "模块_图片框", QStringLiteral("我的模块"), "strip");
    c.模块设置_超级按钮 =
        textButton(c.模块_图片框, "模块设置_超级按钮", QStringLiteral("模块设置"), "flat");
    c.模块_超级框 = make<QListWidget>(c.模块报表_图片框, "模块_超级框", "open");
    makeModuleList(c.模块_超级框);
    c.报表_图片框 = label(c.模块报表_图片框, "报表_图片框", QStringLiteral("我的报表"), "strip");
    c.报表刷新_超级按钮 =
        textButton(c.报表_图片框, "报表刷新_超级按钮", QStringLiteral("报表刷新"), "flat");
    // One untitled column, so there is no header and no widths are set.
    c.报表_超级框 = listView(c.模块报表_图片框, "报表_超级框", "open", {QString()}, {}, 16);
}

QToolButton* imageButton(QWidget* parent, const QString& name, const Rect& rect, const QIcon& icon,
                         int iconSide, const QString& caption) {
    // make is told Text::Own, so an icon-only button gets its accessible name below; with a
    // caption the text sits under the icon.
    auto* button = make<ImageButton>(parent, name, rect, "image", Text::Own);
    button->setIcon(icon);
    button->setIconSize(QSize(iconSide, iconSide));
    button->setText(caption);
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                 : Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    if (caption.isEmpty()) button->setAccessibleName(name);
    return button;
}

void buildWorkbenchPages(MainWindowControls& c) {
    // The console canvas sits on centre page 1.
    c.医院_控制台图片框 = make<QLabel>(c.centreTabs->widget(1), "医院_控制台图片框", "canvas");
    c.真_工作台 = imageButton(c.医院_控制台图片框, QStringLiteral("真_工作台"),
                              mainWindowDesignRect("真_工作台"), workbenchTemplateIcon(), 48,
                              QStringLiteral("门诊管理"));
    setControlTag(c.真_工作台, QStringLiteral("101"));

    // Drawn once for the fifteen pages (an icon shares its pixmaps with its copies).
    const QIcon flowIcon = flowTemplateIcon(), arrowIcon = arrowTemplateIcon();
    // Flow page n = i + 1 lives on centre page n + 1. For i = 0 that is page 2, box 采购_工作台图片框,
    // button 真_流程按钮1 tagged 101001 and arrow 真_流程箭头1 tagged 201001; i = 14 gives page 16 with tags
    // 115001 and 215001. All boxes share one rectangle, and so do all templates of each kind.
    for (int i = 0; i < kFlowPageCount; ++i) {
        const int n = i + 1;
        QWidget* page = c.centreTabs->widget(n + 1);
        QLabel* box = make<QLabel>(page, QString::fromUtf8(kFlowPageBoxNames[i]),
                                   kWorkbenchPageBoxRect, "canvas");
        c.工作台图片框[i] = box;
        c.真_流程按钮[i] = imageButton(box, QStringLiteral("真_流程按钮%1").arg(n),
                                       kFlowButtonTemplateRect, flowIcon, 40, QString());
        setControlTag(c.真_流程按钮[i], QString::number(100001 + 1000 * n));
        c.真_流程箭头[i] = imageButton(box, QStringLiteral("真_流程箭头%1").arg(n),
                                       kFlowArrowTemplateRect, arrowIcon, 24, QString());
        setControlTag(c.真_流程箭头[i], QString::number(200001 + 1000 * n));
        // Arrow templates start hidden, while the flow button templates stay visible.
        c.真_流程箭头[i]->hide();
    }
}

void buildCentre(MainWindowControls& c, QWidget* client) {
    std::vector<QString> captions;
    // One page is created per caption; the workbench pages reach widget(16), so the list needs at
    // least 17 captions.
    for (const std::string& caption : centrePageCaptions()) {
        captions.push_back(QString::fromStdString(caption));
    }
    c.centreTabs = buttonDrivenTabs(client, window_name::kCentreTabs, captions, "page");
    buildHomePage(c, c.centreTabs->widget(0));
    buildWorkbenchPages(c);

    // Both relays carry the same caption and start hidden.
    c.执行功能 = textButton(client, "执行功能", QStringLiteral("事件转移"), "image");
    c.流程功能 = textButton(client, "流程功能", QStringLiteral("事件转移"), "image");
    c.执行功能->hide();
    c.流程功能->hide();

    c.下_超级按钮 =
        imageButton(client, QStringLiteral("下_超级按钮"), mainWindowDesignRect("下_超级按钮"),
                    stepButtonIcon(false), 24, QString());
    c.右_超级按钮 =
        imageButton(client, QStringLiteral("右_超级按钮"), mainWindowDesignRect("右_超级按钮"),
                    stepButtonIcon(true), 24, QString());
    // The look set by imageButton is replaced with round, and both step buttons start hidden.
    for (QToolButton* step : {c.下_超级按钮, c.右_超级按钮}) {
        step->setProperty("look", QStringLiteral("round"));
        step->hide();
    }
    // Starts hidden, with a 16-pixel icon beside its text.
    c.主_返回_超级按钮 = textButton(client, "主_返回_超级按钮", QStringLiteral("返回"), "primary");
    c.主_返回_超级按钮->setIcon(returnButtonIcon());
    c.主_返回_超级按钮->setIconSize(QSize(16, 16));
    c.主_返回_超级按钮->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    c.主_返回_超级按钮->hide();
}

void buildStatusLine(MainWindowControls& c, QWidget* client) {
    // The status bar is a plain hidden widget; what shows is the frame with its four labels.
    c.statusBar = make<QWidget>(client, window_name::kStatusBar, nullptr);
    c.statusBar->hide();
    c.statusFrame = make<QFrame>(client, window_name::kStatusFrame, "status");
    for (int i = 0; i < 4; ++i) {
        // The names run 状态标签1 to 状态标签4, and each one fetches that label's design rectangle.
        const std::string name = "状态标签" + std::to_string(i + 1);
        c.状态标签[static_cast<std::size_t>(i)] =
            make<QLabel>(c.statusFrame, QString::fromStdString(name), mainWindowDesignRect(name),
                         "statusPart", Text::Own);
    }
}

// The timer is named and owned by owner, and is left unstarted with no interval set.
QTimer* timer(QObject* owner, const char* name) {
    auto* t = new QTimer(owner);
    t->setObjectName(QString::fromUtf8(name));
    return t;
}

}  // namespace

MainWindowControls buildMainWindowControls(QWidget* client, QObject* timerOwner) {
    MainWindowControls c;
    c.client = client;
    buildHeader(c, client);
    buildLeftPanel(c, client);
    buildCentre(c, client);
    buildStatusLine(c, client);
    // The buttons that float over the centre pages stay on top of them.
    for (QWidget* floating :
         {static_cast<QWidget*>(c.下_超级按钮), static_cast<QWidget*>(c.右_超级按钮),
          static_cast<QWidget*>(c.主_返回_超级按钮)}) {
        floating->raise();
    }
    // The timers belong to timerOwner, not to client, and stay stopped until some other code
    // starts them.
    c.reminderTimer = timer(timerOwner, window_name::kReminderTimer);
    c.onlineCheckTimer = timer(timerOwner, window_name::kOnlineCheckTimer);
    return c;
}

}  // namespace atrium
