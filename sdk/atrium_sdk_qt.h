/*
 * Atrium SDK for C++/Qt plug-ins: the shell's main window as a QWidget.
 *
 * The window argument of an entry is the native id of the shell's main window
 * (QWidget::winId()). A plug-in built against the same Qt as the shell gets the widget back
 * and parents its dialogs on it:
 *
 *   ATRIUM_EXPORT intptr_t 打开(intptr_t window, const char* a, const char* b, const char* c) {
 *       QDialog dialog(atrium_main_window(window));
 *       ...
 *       dialog.exec();
 *       return 1;
 *   }
 */
#ifndef ATRIUM_SDK_QT_H
#define ATRIUM_SDK_QT_H

#include <QApplication>
#include <QWidget>

#include "atrium_sdk.h"

/*
 * The main window of the shell, or nullptr when the window argument is 0, names no window of
 * this process, or the process has no QApplication (then no window may be shown at all).
 */
inline QWidget* atrium_main_window(intptr_t window) {
    if (window == 0 || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QWidget::find(static_cast<WId>(window));
}

/* True when the host can show windows (a QApplication runs). */
inline bool atrium_can_show_windows() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

#endif /* ATRIUM_SDK_QT_H */
