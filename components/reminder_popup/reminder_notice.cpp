/*
 * Shows and maintains the single non-modal reminder notice. showReminderNotice reuses the visible
 * notice that openReminderNotice finds, or creates one, then sets its count and places it at the
 * bottom right. The notice then counts again on its timer and after the viewer closes, and it
 * closes itself when the database's count reaches 0. Because it has no parent and deletes itself
 * on close, closing also ends its life.
 */
#include "reminder_notice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "named_widgets.h"
#include "reminder_viewer_dialog.h"

namespace atrium::component {

QString noticeText(int count) {
    return QStringLiteral("您有 %1 条未读提醒").arg(count);
}

// The notice has no parent, so it is a top-level window that openReminderNotice can find among
// QApplication::topLevelWidgets.
ReminderNotice::ReminderNotice(SQLHDBC connection, std::string account)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      connection_(connection),
      account_(std::move(account)) {
    setObjectName(kNoticeObjectName);
    // Deleted on close, so once a notice is closed the next showReminderNotice builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Showing the notice does not take focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setWindowTitle(QStringLiteral("提醒"));
    setStyleSheet(
        QStringLiteral("#提醒实时弹窗 { background: #fffbe6; border: 1px solid #d9a400; }"
                       "QLabel#提醒标题 { font-weight: bold; color: #7a5a00; }"));

    auto* title = new QLabel(QStringLiteral("提醒"), this);
    title->setObjectName("提醒标题");
    text_ = new QLabel(this);
    text_->setObjectName("提醒文字");
    QPushButton* view = namedButton("查看提醒", this);
    QPushButton* close = namedButton("关闭", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(view);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    setFixedSize(260, 110);

    connect(view, &QPushButton::clicked, this, [this] { openViewer(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The timer is a child of the notice, so it stops and is destroyed with it.
    auto* recountTimer = new QTimer(this);
    connect(recountTimer, &QTimer::timeout, this, [this] { recount(); });
    recountTimer->start(kNoticeRecountMs);
}

void ReminderNotice::setCount(int count) {
    count_ = count;
    text_->setText(noticeText(count));
}

namespace {

// The shell's main window, which the viewer opens over; nullptr in other hosts.
QWidget* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("MainWindow")) return widget;
    return nullptr;
}

}  // namespace

void ReminderNotice::openViewer() {
    {
        ReminderViewerDialog viewer(connection_, account_, mainWindow());
        viewer.exec();
    }
    recount();
}

void ReminderNotice::recount() {
    // Counted by the database: the rows themselves are not read again at every refresh.
    const int count = countDueUnread(connection_, account_).value_or(count_);
    if (count == 0)
        close();
    else
        setCount(count);
}

ReminderNotice* openReminderNotice() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<ReminderNotice*>(widget); notice && notice->isVisible())
            return notice;
    return nullptr;
}

ReminderNotice* showReminderNotice(SQLHDBC connection, const std::string& account, int count) {
    ReminderNotice* notice = openReminderNotice();
    if (notice == nullptr) notice = new ReminderNotice(connection, account);
    notice->setCount(count);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The notice sits 12 pixels from the right and bottom edges of the available area, and an
        // open notice is moved back there too. For a 1920×1040 area at the origin, right() is 1919
        // and bottom() is 1039, so the 260×110 notice goes to 1919-260-12 = 1647 and 1039-110-12 =
        // 917.
        notice->move(area.right() - notice->width() - 12, area.bottom() - notice->height() - 12);
    }
    notice->show();
    return notice;
}

}  // namespace atrium::component
