// GNOME, Budgie, Cinnamon and MATE take the wallpaper from GSettings: the real gsettings
// and dconf on a session bus of the test's own hold the new picture after a change and
// the old values after quit.
#include "changer/scheduler.h"
#include "platform/desktop/files.h"
#include "platform/desktop/session.h"
#include "platform/desktop/wallpaper.h"
#include "platform/registry_store.h"
#include "platform/screen_metrics.h"
#include "support/desktop_sessions.h"
#include "support/registry_keys.h"
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QUrl>

namespace {

using namespace testing_support;

QString gsettingsGet(const QString &schema, const QString &key)
{
    QByteArray output;
    EXPECT_TRUE(
            runTool(QStringLiteral("gsettings"), {QStringLiteral("get"), schema, key}, &output));
    return QString::fromUtf8(output).trimmed();
}

// The text of a GVariant string as gsettings prints it.
QString unquoted(const QString &literal)
{
    return literal.mid(1, literal.size() - 2);
}

struct SchemaCase
{
    const char *backend;
    const char *schema;
    QStringList pictureKeys;
    bool uri;
};

void PrintTo(const SchemaCase &c, std::ostream *os)
{
    *os << c.backend;
}

class GSettingsDesktopTest : public SchedulerFixture,
                             public ::testing::WithParamInterface<SchemaCase>
{
protected:
    void SetUp() override
    {
        SchedulerFixture::SetUp();
        hadBackend_ = qEnvironmentVariableIsSet("GSETTINGS_BACKEND");
        oldBackend_ = qgetenv("GSETTINGS_BACKEND");
        qputenv("GSETTINGS_BACKEND", "dconf");
        ASSERT_TRUE(bus_.start());
    }

    void TearDown() override
    {
        SchedulerFixture::TearDown();
        if (hadBackend_)
            qputenv("GSETTINGS_BACKEND", oldBackend_);
        else
            qunsetenv("GSETTINGS_BACKEND");
    }

    // Every key the backend sets, as gsettings prints it.
    QStringList values(const SchemaCase &c) const
    {
        QStringList all;
        for (const QString &key : c.pictureKeys + QStringList{QStringLiteral("picture-options")})
            all << gsettingsGet(QString::fromLatin1(c.schema), key);
        return all;
    }

    // The picture a key names, as a local path.
    static QString pictureOf(const SchemaCase &c, const QString &key)
    {
        const QString text = unquoted(gsettingsGet(QString::fromLatin1(c.schema), key));
        return c.uri ? QUrl(text).toLocalFile() : text;
    }

    PrivateSessionBus bus_;
    QByteArray oldBackend_;
    bool hadBackend_ = false;
};

TEST_P(GSettingsDesktopTest, TheKeysHoldEachNewPictureAndTheOldValuesAfterQuit)
{
    const SchemaCase &c = GetParam();
    setRegistryValue(kPlatformKey, QStringLiteral("DesktopBackend"),
                     QString::fromLatin1(c.backend));
    const QStringList before = values(c);
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), false));

    form().scheduler().changeNow();
    const QString first = pictureOf(c, c.pictureKeys.first());
    ASSERT_TRUE(platform::isDesktopPictureFile(first)) << qPrintable(first);
    for (const QString &key : c.pictureKeys)
        EXPECT_EQ(pictureOf(c, key), first) << qPrintable(key);
    EXPECT_EQ(gsettingsGet(QString::fromLatin1(c.schema), QStringLiteral("picture-options")),
              QStringLiteral("'spanned'"));
    // The composed desktop, one to one: the screen's size, the tiled picture's colour.
    const QImage shown(first);
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    EXPECT_EQ(shown.size(), QSize(m.widthPixels, m.heightPixels));
    const QColor firstColour = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_TRUE(firstColour == colour(0) || firstColour == colour(1));

    // A new name for every change (the desktop reloads), and the old file goes.
    form().scheduler().changeNow();
    const QString second = pictureOf(c, c.pictureKeys.first());
    EXPECT_NE(second, first);
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_FALSE(QFile::exists(first));

    EXPECT_TRUE(form().close());
    EXPECT_EQ(values(c), before);
    EXPECT_FALSE(QFile::exists(second));
}

TEST_P(GSettingsDesktopTest, StartAndQuitWithoutAChangeTouchNothing)
{
    const SchemaCase &c = GetParam();
    setRegistryValue(kPlatformKey, QStringLiteral("DesktopBackend"),
                     QString::fromLatin1(c.backend));
    // A value of the user's own, not the schema's default.
    ASSERT_TRUE(runTool(QStringLiteral("gsettings"),
                        {QStringLiteral("set"), QString::fromLatin1(c.schema),
                         QStringLiteral("picture-options"), QStringLiteral("zoom")}));
    const QStringList before = values(c);
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), false));
    EXPECT_TRUE(form().close());
    EXPECT_EQ(values(c), before);
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
}

INSTANTIATE_TEST_SUITE_P(Desktops, GSettingsDesktopTest,
                         ::testing::Values(SchemaCase{"gnome",
                                                      "org.gnome.desktop.background",
                                                      {QStringLiteral("picture-uri"),
                                                       QStringLiteral("picture-uri-dark")},
                                                      true},
                                           SchemaCase{"budgie",
                                                      "org.gnome.desktop.background",
                                                      {QStringLiteral("picture-uri"),
                                                       QStringLiteral("picture-uri-dark")},
                                                      true},
                                           SchemaCase{"cinnamon",
                                                      "org.cinnamon.desktop.background",
                                                      {QStringLiteral("picture-uri")},
                                                      true},
                                           SchemaCase{"mate",
                                                      "org.mate.background",
                                                      {QStringLiteral("picture-filename")},
                                                      false}),
                         [](const ::testing::TestParamInfo<SchemaCase> &info) {
                             return std::string(info.param.backend);
                         });

class DesktopFallbackTest : public SchedulerFixture
{
};

TEST_F(DesktopFallbackTest, ADesktopThatDoesNotAnswerFallsBackAndSaysSoOnce)
{
    // GNOME named, but no settings daemon answers: "auto" goes on to the file.
    setRegistryValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("auto"));
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    const QByteArray backend = qgetenv("GSETTINGS_BACKEND");
    qputenv("GSETTINGS_BACKEND", "memory");
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), false));

    form().scheduler().changeNow();
    const QString told
            = QStringLiteral("GNOME に壁紙を設定できませんでした。desktop.png で設定します。");
    EXPECT_TRUE(waitFor([this, &told] { return controls().Label2->text() == told; }));
    EXPECT_TRUE(desktopColour() == colour(0) || desktopColour() == colour(1));
    controls().Label2->clear();
    form().scheduler().changeNow();
    runEventsFor(200);
    EXPECT_NE(controls().Label2->text(), told);
    EXPECT_TRUE(form().close());

    qputenv("DISPLAY", display);
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    qputenv("GSETTINGS_BACKEND", backend);
    qunsetenv("XDG_CURRENT_DESKTOP");
}

} // namespace
