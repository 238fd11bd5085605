#pragma once
class QApplication;

namespace atrium {

// Installs Qt's own Chinese texts (确定, 取消, ...) for the standard buttons and dialogs, as on
// users' systems. False when the translation files are not installed.
bool loadChineseTranslations(QApplication& app);

}  // namespace atrium
