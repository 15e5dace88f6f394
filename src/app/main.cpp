#include "platform/system_language.h"
#include "window/form1.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kaleidon"));
    platform::loadSystemLanguage(app);
    // The program lives in the tray: closing a window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    window::Form1 form;
    form.Form_Load();
    return QApplication::exec();
}
