/*
 * Shows a modal list of the account's reminders with a pane for the one opened. reload fetches
 * through loadReminders into reminders_ and rebuilds the list, whose rows keep the indexes of
 * reminders_. open uses that index to show a reminder and mark it received, updating only that row
 * and the summary. markAllRead marks in the database and reloads everything.
 */
#include "reminder_viewer_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "named_widgets.h"

namespace atrium::component {
namespace {

QString shownTime(const DateTime& t) {
    // Only the first 16 characters of formatDateTime's text are shown.
    return QString::fromStdString(formatDateTime(t)).left(16);
}

// Read, unread (due and not received: what the panel counts), or not yet due.
QString stateText(const Reminder& r) {
    if (r.received) return QStringLiteral("已读");
    return r.due ? QStringLiteral("未读") : QStringLiteral("未到期");
}

}  // namespace

QString summaryText(const std::vector<Reminder>& reminders) {
    // The counts come from the reminders as held in memory, so opening a reminder in the dialog
    // lowers the unread figure without a reload.
    return QStringLiteral("共 %1 条提醒，%2 条未读，%3 条未到期")
        .arg(reminders.size())
        .arg(dueUnreadCount(reminders))
        .arg(notYetDueCount(reminders));
}

ReminderViewerDialog::ReminderViewerDialog(SQLHDBC connection, std::string account, QWidget* parent)
    : QDialog(parent), connection_(connection), account_(std::move(account)) {
    setObjectName("提醒查看");
    setWindowTitle(QStringLiteral("我的提醒"));
    setModal(true);
    resize(620, 440);

    summary_ = new QLabel(this);
    summary_->setObjectName("提醒摘要");
    list_ = new QTreeWidget(this);
    list_->setObjectName("提醒列表");
    list_->setAccessibleName("提醒列表");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    QStringList headers;
    // reload fills four columns in the order title, initiator, time, state, and open rewrites
    // column 3 as the state, so the header must follow that order.
    for (const char* column : kViewerColumns) headers << QString::fromUtf8(column);
    list_->setHeaderLabels(headers);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The title column takes the spare width; the others fit their contents.
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    text_ = new QTextBrowser(this);
    text_->setObjectName("提醒内容");
    text_->setAccessibleName("提醒内容");

    QPushButton* allRead = namedButton("全部标为已读", this);
    QPushButton* close = namedButton("关闭", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(allRead);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_, 3);
    layout->addWidget(text_, 2);
    layout->addLayout(buttons);

    // Clicked or activated only: the current row that focus alone brings marks nothing.
    for (auto signal : {&QTreeWidget::itemClicked, &QTreeWidget::itemActivated})
        connect(list_, signal, this,
                [this](QTreeWidgetItem* item) { open(list_->indexOfTopLevelItem(item)); });
    connect(allRead, &QPushButton::clicked, this, [this] { markAllRead(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

void ReminderViewerDialog::reload() {
    reminders_ = loadReminders(connection_, account_);
    // The list's signals are held while it is cleared and refilled, and released when quiet goes
    // out of scope.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const Reminder& r : reminders_) {
        auto* item = new QTreeWidgetItem(
            list_, {QString::fromStdString(r.title), QString::fromStdString(r.initiator),
                    shownTime(r.time), stateText(r)});
        QFont font = item->font(0);
        // Bold marks every reminder not received, including those not yet due.
        font.setBold(!r.received);
        for (int column = 0; column < list_->columnCount(); ++column) item->setFont(column, font);
    }
    showSummary();
}

void ReminderViewerDialog::showSummary() {
    summary_->setText(summaryText(reminders_));
}

void ReminderViewerDialog::open(int row) {
    // Out-of-range rows are ignored, including -1 from indexOfTopLevelItem for an item not in the
    // list.
    if (row < 0 || row >= static_cast<int>(reminders_.size())) return;
    Reminder& r = reminders_[static_cast<size_t>(row)];
    text_->setPlainText(QString::fromStdString(r.title + "\n" + r.initiator + "  " +
                                               formatDateTime(r.time) + "\n\n" + r.text));
    // The text is shown for every reminder. Any unreceived one, including one not yet due, is then
    // marked received; a reminder already received, or one whose marking fails, changes nothing
    // else.
    if (r.received) return;
    // The server time is read at each open; when it is unknown, markReceived sets only the state.
    if (!markReceived(connection_, account_, r.number, serverTime(connection_))) return;
    r.received = true;
    showSummary();
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
        item->setText(3, stateText(r));
        QFont font = item->font(0);
        font.setBold(false);
        for (int column = 0; column < list_->columnCount(); ++column) item->setFont(column, font);
    }
}

void ReminderViewerDialog::markAllRead() {
    // The count returned is not used; the reload shows the database's state whatever was marked.
    markAllDueReceived(connection_, account_);
    reload();
}

}  // namespace atrium::component
