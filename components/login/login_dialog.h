#pragma once
// The login dialog: account and password, three attempts. The check itself is handed in, so
// the dialog can be driven without a database.
#include <QDialog>
#include <functional>
#include <string>

#include "accounts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace atrium {

inline constexpr int kLoginAttempts = 3;

class LoginDialog : public QDialog {
    Q_OBJECT
  public:
    using Verifier =
        std::function<LoginVerdict(const std::string& account, const std::string& password)>;
    explicit LoginDialog(Verifier verify, QWidget* parent = nullptr);

    // The account that logged in (after the dialog was accepted).
    const std::string& account() const { return account_; }
    int attemptsLeft() const { return attemptsLeft_; }

  private:
    void tryLogin();

    Verifier verify_;
    QLineEdit* accountEdit_;
    QLineEdit* passwordEdit_;
    QLabel* feedback_;
    QPushButton* loginButton_;
    std::string account_;
    int attemptsLeft_ = kLoginAttempts;
};

}  // namespace atrium
