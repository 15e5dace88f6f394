// Pictures spoiled while the one-second cycle runs, after the viewer has shown them
// once: deleted, cut short, overwritten with garbage. Each change that meets one names
// it on the status line and leaves the desktop as it was; the cycle goes on.
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QFile>
#include <QLabel>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

namespace {

using namespace testing_support;

class SpoiledPictureTest : public SchedulerFixture
{
};

TEST_F(SpoiledPictureTest, EachIsReportedAndTheCycleGoesOn)
{
    startWith(pictureLines(4), settings(true, QStringLiteral("1"), true));
    // One whole round first, so the viewer has had every picture open.
    QSet<QRgb> shown;
    ASSERT_TRUE(waitFor(
            [&] {
                if (const QColor c = desktopColour(); c.isValid())
                    shown.insert(c.rgb());
                return shown.size() == 4;
            },
            60000))
            << "colours seen: " << shown.size();

    const QString deleted = path(QStringLiteral("p1.png"));
    const QString truncated = path(QStringLiteral("p2.png"));
    const QString garbage = path(QStringLiteral("p3.png"));
    ASSERT_TRUE(QFile::remove(deleted));
    const QByteArray whole = readFile(truncated);
    writeFile(QStringLiteral("p2.png"), whole.left(whole.size() / 2));
    QByteArray noise(static_cast<qsizetype>(readFile(garbage).size()), '\0');
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    writeFile(QStringLiteral("p3.png"), noise);

    // Every spoiled picture is named at each of its turns, two rounds: the cycle goes on.
    QMap<QString, int> reports;
    QString lastLine;
    QSet<QRgb> colours;
    const bool cycled = waitFor(
            [&] {
                const QString line = controls().Label2->text();
                if (line != lastLine) {
                    for (const QString &picture : {deleted, truncated, garbage})
                        if (line == picture + QStringLiteral(" を開けませんでした。"))
                            ++reports[picture];
                    lastLine = line;
                }
                if (const QColor now = desktopColour(); now.isValid())
                    colours.insert(now.rgb());
                return reports.size() == 3
                        && std::ranges::all_of(reports, [](int n) { return n >= 2; });
            },
            90000);
    EXPECT_TRUE(cycled) << "reports: " << reports.value(deleted) << " " << reports.value(truncated)
                        << " " << reports.value(garbage);
    // The desktop only ever showed whole pictures.
    for (const QRgb c : colours)
        EXPECT_TRUE(c == colour(0).rgb() || c == colour(1).rgb() || c == colour(2).rgb()
                    || c == colour(3).rgb());
}

} // namespace
