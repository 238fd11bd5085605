#pragma once
// Personal settings: the logged-in user changes his own password (old, new, repeated). Where
// every person signs in to the company server as themselves, the password changed is the
// server's (server_password_change.h); else the hash in the company tables.
#include <QDialog>
#include <optional>
#include <string>

#include "accounts.h"
#include "server_password_change.h"

class QLabel;
class QLineEdit;

namespace atrium {

class PersonalSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    // `db` runs the account statements (the shell's connection); it outlives the dialog.
    // `server`: where the password lives when every person signs in as themselves.
    PersonalSettingsDialog(SqlRunner& db, std::string account,
                           std::optional<ServerPasswordPlace> server = {},
                           QWidget* parent = nullptr);

    // Checks the three fields and stores the new password; the verdict is also shown.
    PasswordChange submit();
    QString feedback() const;

  private:
    SqlRunner& db_;
    std::string account_;
    std::optional<ServerPasswordPlace> server_;
    QLineEdit* oldEdit_;
    QLineEdit* newEdit_;
    QLineEdit* repeatEdit_;
    QLabel* feedback_;
};

}  // namespace atrium
