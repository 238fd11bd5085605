#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include "app/window_ahead.h"
#include "support/temp_dir.h"

using namespace atrium;

namespace {

std::vector<MainWindow*> mainWindows() {
    std::vector<MainWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<MainWindow*>(w)) found.push_back(window);
    return found;
}

// Shows a window and lets the events of a moment pass, so it is painted.
void showAndPaint(QWidget& w) {
    w.show();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

// Once the login dialog has been painted, the main window is built in the dialog's own loop and
// stays hidden; take() hands over that window, and nothing more is built afterwards. Without a
// dialog the window is built when it is taken.
TEST(WindowAhead, TheWindowIsBuiltWhileTheLoginDialogWaits) {
    int argc = 1;
    char name[] = "atrium";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    test::TempDir dir;
    {
        WindowAhead ahead(dir.path());
        QApplication::processEvents();
        EXPECT_TRUE(mainWindows().empty());
        QDialog dialog;
        // The user types for a while; the dialog ends once the window is there (or after 5 s).
        QElapsedTimer typing;
        typing.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (!mainWindows().empty())
                dialog.accept();
            else if (typing.elapsed() > 5000)
                dialog.reject();
        });
        poll.start(10);
        ASSERT_EQ(dialog.exec(), QDialog::Accepted) << "no window was built during the dialog";
        poll.stop();
        MainWindow* built = mainWindows().at(0);
        EXPECT_FALSE(built->isVisible());

        const std::unique_ptr<MainWindow> taken = ahead.take();
        EXPECT_EQ(taken.get(), built);
        QDialog later;
        showAndPaint(later);
        EXPECT_EQ(mainWindows().size(), 1u);
    }
    EXPECT_TRUE(mainWindows().empty());
    {
        WindowAhead ahead(dir.path());
        const std::unique_ptr<MainWindow> taken = ahead.take();
        ASSERT_NE(taken, nullptr);
        QDialog later;
        showAndPaint(later);
        EXPECT_EQ(mainWindows().size(), 1u);
    }
}
