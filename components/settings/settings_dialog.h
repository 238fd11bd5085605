#pragma once
// Personal settings: the logged-in user changes his own password (old, new, repeated).
#include <QDialog>
#include <string>

#include "accounts.h"

class QLabel;
class QLineEdit;

namespace atrium {

class PersonalSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    // `db` runs the account statements (the shell's connection); it outlives the dialog.
    PersonalSettingsDialog(SqlRunner& db, std::string account, QWidget* parent = nullptr);

    // Checks the three fields and stores the new password; the verdict is also shown.
    PasswordChange submit();
    QString feedback() const;

  private:
    SqlRunner& db_;
    std::string account_;
    QLineEdit* oldEdit_;
    QLineEdit* newEdit_;
    QLineEdit* repeatEdit_;
    QLabel* feedback_;
};

}  // namespace atrium
