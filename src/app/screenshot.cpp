#include "app/screenshot.h"

#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "config/program_end.h"

namespace atrium {
namespace {

// The page of the centre tab control 选择夹2 to show in the screenshot (1 the console, 2 to 16
// the flow pages), with the buttons that page shows. The stored page of the installation is left
// as it is.
void showPageAsked(QWidget* window, const std::string& text) {
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("选择夹2"));
    if (text.empty() || !pages) return;
    const int page = std::atoi(text.c_str());
    if (page < 0 || page >= pages->count()) return;
    pages->setCurrentIndex(page);
    auto show = [window](const char* name, bool visible) {
        if (auto* button = window->findChild<QWidget*>(QString::fromUtf8(name)))
            button->setVisible(visible);
    };
    show("主_返回_超级按钮", page > 0);
    show("下_超级按钮", page > 1);
    show("右_超级按钮", page > 1);
}

}  // namespace

void saveScreenshotSoon(QWidget* window, const std::string& file, const std::string& page) {
    if (file.empty()) return;
    const QString path = QString::fromLocal8Bit(file.c_str());
    QTimer::singleShot(0, window, [window, path, page] {
        showPageAsked(window, page);
        const bool saved = window->grab().save(path, "PNG");
        std::fprintf(stderr,
                     saved ? "atrium: screenshot saved to %s\n" : "atrium: cannot save %s\n",
                     path.toLocal8Bit().constData());
        requestProgramEnd(saved ? 0 : 1);
    });
}

}  // namespace atrium
