/*
 * Builds the personal settings dialog and carries out its password change. Clicking 修改密码 calls
 * submit, which reads the three password edits and passes them to the server-side change when a
 * ServerPasswordPlace was given, else to the company-table change. The verdict's text goes into
 * the feedback label, which feedback() reads back.
 */
#include "settings_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "named_widgets.h"

namespace atrium {

using component::namedButton;

namespace {

// All three password fields go through namedEdit with its third argument set, so they are made
// alike.
QLineEdit* passwordEdit(const char* name, QWidget* parent) {
    return component::namedEdit(name, parent, true);
}

}  // namespace

PersonalSettingsDialog::PersonalSettingsDialog(SqlRunner& db, std::string account,
                                               std::optional<ServerPasswordPlace> server,
                                               QWidget* parent)
    : QDialog(parent), db_(db), account_(std::move(account)), server_(std::move(server)) {
    setObjectName("个人设置");
    setWindowTitle(QString::fromUtf8("个人设置"));
    oldEdit_ = passwordEdit("原密码", this);
    newEdit_ = passwordEdit("新密码", this);
    repeatEdit_ = passwordEdit("确认新密码", this);
    feedback_ = new QLabel(this);
    feedback_->setObjectName("提示信息");
    feedback_->setWordWrap(true);

    auto* change = namedButton("修改密码", this);
    // As the default button, 修改密码 is run by Enter in any field instead of the dialog closing.
    change->setDefault(true);
    auto* close = namedButton("关闭", this);
    connect(change, &QPushButton::clicked, this, [this] { submit(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("帐号："), new QLabel(QString::fromStdString(account_), this));
    form->addRow(QString::fromUtf8("原密码："), oldEdit_);
    form->addRow(QString::fromUtf8("新密码："), newEdit_);
    form->addRow(QString::fromUtf8("确认新密码："), repeatEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(change);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("修改登录密码"), this));
    layout->addLayout(form);
    layout->addWidget(feedback_);
    layout->addLayout(buttons);
    setMinimumWidth(340);
}

PasswordChange PersonalSettingsDialog::submit() {
    const std::string oldPassword = oldEdit_->text().toStdString(),
                      newPassword = newEdit_->text().toStdString(),
                      repeated = repeatEdit_->text().toStdString();
    // A present server_ means the password is the server's; an empty one means the company tables
    // hold it. Both paths answer with the same PasswordChange verdicts.
    const PasswordChange verdict =
        server_ ? changeServerPassword(db_, *server_, account_, oldPassword, newPassword, repeated)
                : changePassword(db_, account_, oldPassword, newPassword, repeated);
    // On success all three fields are cleared so no password stays typed in. On failure only a
    // wrong old password is cleared, so the new and repeated ones remain for another try.
    if (verdict == PasswordChange::Accepted) {
        feedback_->setText(QString::fromUtf8("密码已修改，下次登录请使用新密码。"));
        oldEdit_->clear();
        newEdit_->clear();
        repeatEdit_->clear();
    } else {
        feedback_->setText(QString::fromStdString(passwordChangeText(verdict)));
        if (verdict == PasswordChange::WrongOldPassword) oldEdit_->clear();
    }
    return verdict;
}

QString PersonalSettingsDialog::feedback() const {
    return feedback_->text();
}

}  // namespace atrium
