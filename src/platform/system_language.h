#pragma once

class QCoreApplication;

namespace platform {

// The system's language for standard texts: Qt's own Japanese translation, loaded
// whatever the user's locale, so standard buttons ("はい(&Y)", "キャンセル"), file
// dialogs and text-box context menus speak the program's language. False when the
// translation is not installed; the texts then stay English.
bool loadSystemLanguage(QCoreApplication &app);

} // namespace platform
