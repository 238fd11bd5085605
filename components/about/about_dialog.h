#pragma once
// The about box: the installation's system name and the shell's version.
#include <QDialog>
#include <string>

namespace atrium {

// The text of the box for the system title and caption of the installation (either may be "").
std::string aboutText(const std::string& systemTitle, const std::string& subtitle);

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(const std::string& text, QWidget* parent = nullptr);
};

}  // namespace atrium
