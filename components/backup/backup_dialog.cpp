/*
 * A dialog that backs up one live database file into a folder and restores it from a chosen copy.
 * The list of copies is rebuilt from the folder after every backup or restore, and the restore
 * button is enabled only while a copy is selected. A restore first asks through confirm_, then
 * hands the copy, the live file and the folder to restoreDatabase, which, as the question tells
 * the user, sets the current data aside as a backup first. Each outcome is written to the status
 * label, which status() returns.
 */
#include "backup_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>

#include "database_backup.h"
#include "named_widgets.h"

namespace atrium {
namespace {

using component::namedButton;

// Closing the box or pressing Escape leaves clickedButton different from the confirm button, so
// only an explicit confirm returns true.
bool askWithMessageBox(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8("数据备份恢复"), question,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QString::fromUtf8("确定"), QMessageBox::AcceptRole);
    box.addButton(QString::fromUtf8("取消"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace

BackupDialog::BackupDialog(std::filesystem::path liveFile, std::filesystem::path folder,
                           QWidget* parent)
    : QDialog(parent), liveFile_(std::move(liveFile)), folder_(std::move(folder)) {
    setObjectName("数据备份恢复");
    setWindowTitle(QString::fromUtf8("数据备份与恢复"));
    // The question goes through confirm_, so the confirmation step can be replaced by another
    // function.
    confirm_ = [this](const QString& question) { return askWithMessageBox(this, question); };

    auto* fileLabel = new QLabel(
        QString::fromUtf8("数据库文件：") + QString::fromStdString(liveFile_.string()), this);
    fileLabel->setWordWrap(true);
    auto* backupButton = namedButton("立即备份", this);
    copies_ = new QListWidget(this);
    copies_->setObjectName("备份列表");
    copies_->setAccessibleName(QString::fromUtf8("备份列表"));
    restoreButton_ = namedButton("从所选备份恢复", this);
    auto* closeButton = namedButton("关闭", this);
    status_ = new QLabel(this);
    status_->setObjectName("状态");
    status_->setWordWrap(true);

    connect(backupButton, &QPushButton::clicked, this, &BackupDialog::backupNow);
    connect(restoreButton_, &QPushButton::clicked, this, &BackupDialog::restoreSelected);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Restore stays disabled while no row is selected, row -1 included.
    connect(copies_, &QListWidget::currentRowChanged, this,
            [this](int row) { restoreButton_->setEnabled(row >= 0); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(backupButton);
    buttons->addWidget(restoreButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addWidget(new QLabel(
        QString::fromUtf8("已有的备份（") + QString::fromStdString(folder_.string()) + "）：",
        this));
    layout->addWidget(copies_, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    setMinimumSize(480, 320);
    // Called last, once copies_ and restoreButton_ exist.
    refreshCopies();
}

QString BackupDialog::status() const {
    return status_->text();
}

void BackupDialog::refreshCopies() {
    // Clearing the list resets the current row to -1, so the restore button ends disabled until a
    // row is picked.
    copies_->clear();
    for (const auto& copy : listBackups(folder_))
        copies_->addItem(QString::fromStdString(copy.filename().string()));
    restoreButton_->setEnabled(copies_->currentRow() >= 0);
}

void BackupDialog::backupNow() {
    // The current time is passed in for the backup rather than read inside it.
    BackupOutcome outcome = backupDatabase(liveFile_, folder_, std::time(nullptr));
    status_->setText(outcome.ok()
                         ? QString::fromUtf8("备份完成：") +
                               QString::fromStdString(outcome.file.filename().string())
                         : QString::fromUtf8("备份失败：") + QString::fromStdString(outcome.error));
    refreshCopies();
}

void BackupDialog::restoreSelected() {
    QListWidgetItem* item = copies_->currentItem();
    if (item == nullptr) return;
    // The selected row's text is taken as a file name inside the backup folder.
    const std::filesystem::path copy = folder_ / item->text().toStdString();
    const QString question =
        QString::fromUtf8(
            "恢复将用备份“%1”替换当前数据库中的全部数据，当前数据会先另存为一个备份。"
            "\n确定要恢复吗？")
            .arg(item->text());
    // When the user does not confirm, nothing is restored and the status is left unchanged.
    if (!confirm_(question)) return;
    BackupOutcome outcome = restoreDatabase(copy, liveFile_, folder_, std::time(nullptr));
    status_->setText(outcome.ok()
                         ? QString::fromUtf8("恢复完成。恢复前的数据已另存为：") +
                               QString::fromStdString(outcome.file.filename().string())
                         : QString::fromUtf8("恢复失败：") + QString::fromStdString(outcome.error));
    // Refreshed after a restore too, since the restore adds the saved copy of the previous data to
    // the folder.
    refreshCopies();
}

}  // namespace atrium
