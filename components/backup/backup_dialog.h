#pragma once
// The backup and restore dialog for the embedded database: back up now, or restore one of the
// copies in the backup folder after a confirmation.
#include <QDialog>
#include <filesystem>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace atrium {

class BackupDialog : public QDialog {
    Q_OBJECT
  public:
    // The question before a restore; true to go on. A message box unless replaced.
    using Confirm = std::function<bool(const QString& question)>;

    BackupDialog(std::filesystem::path liveFile, std::filesystem::path folder,
                 QWidget* parent = nullptr);
    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }

    void backupNow();
    // Restores the copy selected in the list (nothing when none is selected).
    void restoreSelected();

    QListWidget* copies() const { return copies_; }
    QString status() const;

  private:
    void refreshCopies();

    std::filesystem::path liveFile_;
    std::filesystem::path folder_;
    Confirm confirm_;
    QLabel* status_;
    QListWidget* copies_;
    QPushButton* restoreButton_;
};

}  // namespace atrium
