#include "support/x11_input.h"

#include "platform/tray_fallback_window.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

// Whether a window has been taken in by another (the tray host embeds its icons).
bool embedded(WId window)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"),
                  {QStringLiteral("-tree"), QStringLiteral("-id"), QString::number(window)});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return false;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.trimmed().startsWith("Parent window id:"))
            return !line.contains("(the root window)");
    }
    return false;
}

} // namespace

void xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(process.waitForFinished(10000)) << "xdotool did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

QStringList pointerAt(QPoint global)
{
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

void clickAt(QPoint global, const QStringList &modifiers, int button)
{
    QStringList arguments = pointerAt(global);
    for (const QString &key : modifiers)
        arguments << QStringLiteral("keydown") << key;
    arguments << QStringLiteral("click") << QString::number(button);
    for (const QString &key : modifiers)
        arguments << QStringLiteral("keyup") << key;
    xdotool(arguments);
}

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

QWidget *visibleTrayIcon()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (qobject_cast<platform::TrayFallbackWindow *>(w))
            return w;
        if (QLatin1String(w->metaObject()->className()) == QLatin1String("QSystemTrayIconSys")
            && embedded(w->winId()))
            return w;
    }
    return nullptr;
}

void chooseFromTrayMenu(QMenu *menu, QAction *entry)
{
    QWidget *icon = nullptr;
    ASSERT_TRUE(waitFor([&] { return (icon = visibleTrayIcon()) != nullptr; }))
            << "no tray icon on the display";
    bool chosen = false;
    QTimer chooser;
    chooser.setInterval(50);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (!menu->isVisible() || menu->actionGeometry(entry).isEmpty())
            return;
        chooser.stop();
        chosen = true;
        clickAt(menu->mapToGlobal(menu->actionGeometry(entry).center()));
    });
    chooser.start();
    // Placed by the tray host: only the X server knows where the icon is.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
             QString::number(icon->winId()), QString::number(icon->width() / 2),
             QString::number(icon->height() / 2), QStringLiteral("click"), QStringLiteral("3")});
    ASSERT_TRUE(waitFor([&] { return chosen && !menu->isVisible(); })) << "no tray menu";
}

} // namespace testing_support
