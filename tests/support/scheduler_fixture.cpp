#include "support/scheduler_fixture.h"

#include "changer/scheduler.h"
#include "list/list_entry.h"
#include "list/wallpaper_list_model.h"
#include "platform/dde_folder.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>

namespace testing_support {

QColor SchedulerFixture::colour(int i)
{
    static constexpr QRgb kColours[] = {0xffc01010, 0xff10c010, 0xff1010c0, 0xffc0c010, 0xff10c0c0,
                                        0xffc010c0, 0xff808080, 0xff402000, 0xff004020, 0xff200040};
    return QColor::fromRgb(kColours[static_cast<size_t>(i) % std::size(kColours)]);
}

QStringList SchedulerFixture::pictureLines(int count, const QString &letters)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << letters + u' '
                        + writeColourPicture(QStringLiteral("p%1.png").arg(i), 16, 16, colour(i));
    return lines;
}

changer::Scheduler &SchedulerFixture::scheduler()
{
    return form().scheduler();
}

void SchedulerFixture::chooseUnit(bool seconds)
{
    controls().Combo1->setCurrentIndex(seconds ? 1 : 0);
    scheduler().Combo1_Change();
}

QString SchedulerFixture::countdown()
{
    return controls().mnuDisplay->text();
}

QStringList SchedulerFixture::settings(bool timed, const QString &count, bool seconds)
{
    return {timed ? QStringLiteral("CHANGE=時間で自動切り替え(&H)")
                  : QStringLiteral("CHANGE=手動で切り替え(&G)"),
            QStringLiteral("TIMER=") + count,
            seconds ? QStringLiteral("INTERVAL=秒で切り替え")
                    : QStringLiteral("INTERVAL=分で切り替え"),
            QStringLiteral("RANDOM=OFF"),
            QStringLiteral("STARTCHG=OFF"),
            QStringLiteral("NOTROTATE=ON")};
}

void SchedulerFixture::startWith(const QStringList &listLines, const QStringList &settingsLines)
{
    writeListFile(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"), listLines);
    writeSettings(settingsLines);
    startKaleidon();
}

QColor SchedulerFixture::desktopColour() const
{
    const QImage desktop(desktopPicturePath());
    if (desktop.isNull())
        return {};
    return desktop.pixelColor(desktop.width() / 2, desktop.height() / 2);
}

bool SchedulerFixture::starred(int row)
{
    return list::isMarked(controls().listModel->text(row));
}

int SchedulerFixture::viewerCount()
{
    return static_cast<int>(
            QDir(platform::ddeFolder()).entryList({QStringLiteral("QP.*")}, QDir::System).size());
}

} // namespace testing_support
