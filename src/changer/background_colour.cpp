#include "changer/background_colour.h"

#include "changer/wallpaper_application.h"
#include "core/module1.h"
#include "platform/desktop/compose.h"
#include "platform/dialogs.h"
#include "platform/registry_store.h"
#include "shell/label_text.h"

#include <QColorDialog>
#include <QLabel>

namespace changer {

namespace {

const QString kBackground = QStringLiteral("Background");

QString colorsKey()
{
    return QString::fromLatin1(platform::kColorsKey);
}

} // namespace

QString backgroundColourText(const QColor &colour)
{
    return QStringLiteral("%1 %2 %3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QColor storedBackgroundColour()
{
    const QString text = core::RegReadString(platform::HKEY_CURRENT_USER, colorsKey(), kBackground);
    return QColor(
            platform::parseBackgroundColour(text).value_or(platform::DesktopLayout{}.background));
}

void mnuBackgroundColor_Click(QWidget *window, platform::Dialogs &dialogs,
                              WallpaperApplication &wallpaper, QLabel *Label2)
{
    QColorDialog dialog(storedBackgroundColour(), window);
    dialog.setObjectName(QStringLiteral("BackgroundColorDialog"));
    dialog.setWindowTitle(QStringLiteral("背景色"));
    // The toolkit's own dialog: in Japanese, and answered through the dialog seam.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialogs.exec(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    if (!core::RegWriteString(platform::HKEY_CURRENT_USER, colorsKey(), kBackground,
                              backgroundColourText(dialog.selectedColor()))) {
        dialogs.warning(window, QStringLiteral("Kaleidon"),
                        QStringLiteral("背景色を保存できませんでした。"));
        return;
    }
    if (wallpaper.desktopSet())
        wallpaper.ShowDesktopAgain();
    else
        shell::setLabelText(*Label2,
                            QStringLiteral("背景色は、次に壁紙を変えたときから使われます。"));
}

} // namespace changer
