#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPaintEvent>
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

// The application object of one test, as the program makes its own.
struct Application {
    int argc = 1;
    char name[7] = "atrium";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

}  // namespace

// Once the login dialog has been painted, the main window is built in the dialog's own loop and
// stays hidden; take() hands over that window, and nothing more is built afterwards. Without a
// dialog the window is built when it is taken.
TEST(WindowAhead, TheWindowIsBuiltWhileTheLoginDialogWaits) {
    Application app;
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

// The login ends between the dialog's first paint and the deferred build: the window is built
// when taken, and the build put off until after that paint never adds a second one.
TEST(WindowAhead, ATakeBeforeTheDeferredBuildLeavesOneWindow) {
    Application app;
    test::TempDir dir;
    WindowAhead ahead(dir.path());
    QDialog dialog;
    // The dialog's first paint: the build is put off until the events after it.
    QPaintEvent paint(QRect(0, 0, 1, 1));
    QApplication::sendEvent(&dialog, &paint);
    EXPECT_TRUE(mainWindows().empty());

    const std::unique_ptr<MainWindow> taken = ahead.take();
    ASSERT_NE(taken, nullptr);
    QDialog later;
    showAndPaint(later);
    EXPECT_EQ(mainWindows(), std::vector<MainWindow*>{taken.get()});
}
