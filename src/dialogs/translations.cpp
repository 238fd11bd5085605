/*
 * Installs Qt's own qtbase Chinese translation, read from the Qt installation's translations
 * directory, on the application.
 */
#include "dialogs/translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace atrium {

bool loadChineseTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator is parented to the application, so one that failed to load is deleted
        // here rather than kept.
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

}  // namespace atrium
