/*
 * Builds the login dialog and runs each attempt. tryLogin reads the trimmed account and the
 * password, hands them to the verifier given at construction, and acts on the verdict. Accepted
 * stores the account and accepts the dialog. Verdicts that say nothing about the account only show
 * their text. Every other verdict clears the password and spends one attempt, and spending the
 * last one warns and rejects the dialog.
 */
#include "login_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/message_box.h"
#include "named_widgets.h"

namespace atrium {

using component::namedButton;
using component::namedEdit;

LoginDialog::LoginDialog(Verifier verify, QWidget* parent)
    : QDialog(parent), verify_(std::move(verify)) {
    setObjectName("用户登录");
    setWindowTitle(QString::fromUtf8("用户登录"));
    accountEdit_ = namedEdit("帐号", this);
    passwordEdit_ = namedEdit("密码", this, true);
    feedback_ = new QLabel(this);
    feedback_->setObjectName("提示信息");
    feedback_->setStyleSheet("color: #b00000;");
    feedback_->setWordWrap(true);

    loginButton_ = namedButton("登录", this);
    // As the default button it is run by Enter in either edit box.
    loginButton_->setDefault(true);
    auto* cancel = namedButton("取消", this);
    connect(loginButton_, &QPushButton::clicked, this, &LoginDialog::tryLogin);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("帐号："), accountEdit_);
    form->addRow(QString::fromUtf8("密码："), passwordEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(loginButton_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("请输入您的帐号和密码："), this));
    layout->addLayout(form);
    layout->addWidget(feedback_);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

void LoginDialog::tryLogin() {
    // Only the account is trimmed; the password goes to the verifier exactly as typed, blanks
    // included.
    const std::string account = accountEdit_->text().trimmed().toStdString();
    // An empty account never reaches the verifier and costs no attempt.
    if (account.empty()) {
        feedback_->setText(QString::fromUtf8("请输入帐号！"));
        accountEdit_->setFocus();
        return;
    }
    const LoginVerdict verdict = verify_(account, passwordEdit_->text().toStdString());
    if (verdict == LoginVerdict::Accepted) {
        account_ = account;
        accept();
        return;
    }
    // A database that could not be read, or a server that did not answer or refused for a
    // reason of its own, says nothing about the account: the attempt does not count and the
    // password stays for the next try.
    if (verdict == LoginVerdict::DatabaseUnreadable || verdict == LoginVerdict::ServerUnreachable ||
        verdict == LoginVerdict::ServerRefused) {
        feedback_->setText(QString::fromStdString(loginVerdictText(verdict)));
        return;
    }
    passwordEdit_->clear();
    passwordEdit_->setFocus();
    // The count is decremented before the test, so with kLoginAttempts at 3 the first two refusals
    // show "还可以再试 2 次" and then "1 次", and the third brings it from 1 to 0 and cancels the login.
    if (--attemptsLeft_ <= 0) {
        showMessage("登录失败的次数太多，本次登录已取消！", kWarning, true);
        reject();
        return;
    }
    feedback_->setText(QString::fromStdString(loginVerdictText(verdict) + "（还可以再试 " +
                                              std::to_string(attemptsLeft_) + " 次）"));
}

}  // namespace atrium
