// The texts Kaleidon hands to desktops' own tools: every value from outside is quoted so
// that it stays one value.
#include "platform/desktop/gsettings.h"
#include "platform/desktop/plasma.h"
#include "platform/desktop/sway.h"
#include "platform/desktop/xfce.h"

#include <gtest/gtest.h>

namespace {

TEST(GVariantText, StringsRoundTripWithQuotesAndBackslashes)
{
    for (const QString &text : {QStringLiteral("file:///home/a/x.png"), QStringLiteral("it's"),
                                QStringLiteral("back\\slash"), QString()}) {
        EXPECT_EQ(platform::parseGVariantString(platform::gvariantString(text)), text);
    }
    EXPECT_EQ(platform::gvariantString(QStringLiteral("a'b\\c")), QStringLiteral("'a\\'b\\\\c'"));
    // gsettings prints a string with a single quote in double quotes.
    EXPECT_EQ(platform::parseGVariantString(QStringLiteral("\"a'b\"\n")), QStringLiteral("a'b"));
    EXPECT_FALSE(platform::parseGVariantString(QStringLiteral("'zoom")));
    EXPECT_FALSE(platform::parseGVariantString(QStringLiteral("3")));
}

TEST(XfceProperties, OnlyMonitorAndWorkspacePicturesCount)
{
    EXPECT_EQ(platform::xfceMonitorOfProperty(
                      QStringLiteral("/backdrop/screen0/monitorscreen/workspace0/last-image")),
              QStringLiteral("screen"));
    EXPECT_EQ(platform::xfceMonitorOfProperty(
                      QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace3/last-image")),
              QStringLiteral("HDMI-1"));
    EXPECT_FALSE(platform::xfceMonitorOfProperty(
            QStringLiteral("/backdrop/screen0/monitorscreen/workspace0/image-style")));
    EXPECT_FALSE(
            platform::xfceMonitorOfProperty(QStringLiteral("/backdrop/single-workspace-mode")));
}

TEST(PlasmaScript, GivesEachScreenItsPictureCentred)
{
    platform::PlasmaPictures pictures;
    pictures.byScreen = {{QRect(0, 0, 1920, 1080), QStringLiteral("/w/wallpaper-1-0.png")},
                         {QRect(1920, 0, 1280, 1024), QStringLiteral("/w/a \"b\".png")}};
    pictures.fallback = QStringLiteral("/w/wallpaper-1-0.png");
    const QString script = platform::plasmaShowScript(pictures);
    EXPECT_TRUE(
            script.contains(QStringLiteral("\"0,0,1920,1080\": \"file:///w/wallpaper-1-0.png\",")));
    // A quote in a name is encoded in the URI and cannot end the literal.
    EXPECT_TRUE(
            script.contains(QStringLiteral("\"1920,0,1280,1024\": \"file:///w/a%20%22b%22.png\"")));
    EXPECT_TRUE(script.contains(QStringLiteral("var fallback = \"file:///w/wallpaper-1-0.png\";")));
    EXPECT_TRUE(script.contains(QStringLiteral("d.wallpaperPlugin = \"org.kde.image\";")));
    EXPECT_TRUE(script.contains(QStringLiteral("d.writeConfig(\"FillMode\", 6);")));
    EXPECT_TRUE(script.contains(
            QStringLiteral("d.writeConfig(\"Image\", pictures[key] || fallback);")));
}

TEST(PlasmaScript, KeptWallpapersComeFromTheConfigurationAndGoBackQuoted)
{
    const QString config = QStringLiteral("[Containments][1]\n"
                                          "activityId=abc\n"
                                          "plugin=org.kde.plasma.folder\n"
                                          "wallpaperplugin=org.kde.image\n"
                                          "\n"
                                          "[Containments][1][Wallpaper][org.kde.image][General]\n"
                                          "FillMode=1\n"
                                          "Image=file:///home/u/a\"b\\\\c.jpg\n"
                                          "\n"
                                          "[Containments][2]\n"
                                          "plugin=org.kde.panel\n"
                                          "\n"
                                          "[Containments][7]\n"
                                          "wallpaperplugin=org.kde.color\n"
                                          "[Containments][7][Wallpaper][org.kde.color][General]\n"
                                          "Color=1,2,3\n");
    const platform::DesktopSetting setting = platform::readPlasmaWallpapers(config);
    const platform::DesktopSetting expected{
            {QStringLiteral("1/plugin"), QStringLiteral("org.kde.image")},
            {QStringLiteral("1/Image"), QStringLiteral("file:///home/u/a\"b\\c.jpg")},
            {QStringLiteral("1/FillMode"), QStringLiteral("1")},
            {QStringLiteral("7/plugin"), QStringLiteral("org.kde.color")},
            {QStringLiteral("7/Image"), std::nullopt},
            {QStringLiteral("7/FillMode"), std::nullopt}};
    EXPECT_EQ(setting, expected);

    const QString script = platform::plasmaGiveBackScript(setting);
    EXPECT_TRUE(script.contains(QStringLiteral(
            "\"1\": {plugin: \"org.kde.image\", image: \"file:///home/u/a\\\"b\\\\c.jpg\", "
            "fill: \"1\"},")))
            << qPrintable(script);
    // Nothing set: the plugin's own default picture and fill mode.
    EXPECT_TRUE(script.contains(
            QStringLiteral("\"7\": {plugin: \"org.kde.color\", image: \"\", fill: \"2\"},")));
    EXPECT_TRUE(script.contains(QStringLiteral("var k = kept[String(d.id)];")));
    // A line separator inside a value cannot break the script.
    const QString odd = platform::plasmaGiveBackScript(
            {{QStringLiteral("3/Image"), QStringLiteral("a\u2028b\nc")}});
    EXPECT_TRUE(odd.contains(QStringLiteral("image: \"a\\u2028b\\u000ac\"")));
}

TEST(SwayCommands, PathsAreQuotedTwiceAndOddOnesRefused)
{
    EXPECT_EQ(platform::swayQuotedPath(QStringLiteral("/h/a b$(x)/w.png")),
              QStringLiteral("\"'/h/a b$(x)/w.png'\""));
    EXPECT_FALSE(platform::swayQuotedPath(QStringLiteral("/h/it's.png")));
    EXPECT_FALSE(platform::swayQuotedPath(QStringLiteral("/h/\"x\".png")));
    EXPECT_EQ(platform::swayOutputName(QStringLiteral("HDMI-A-1")), QStringLiteral("HDMI-A-1"));
    EXPECT_EQ(platform::swayOutputName(QStringLiteral("*")), QStringLiteral("*"));
    EXPECT_FALSE(platform::swayOutputName(QStringLiteral("A; exec x")));
}

TEST(SwayCommands, SwaybgLinesBecomeBackgroundCommandsStarFirst)
{
    const QStringList line{
            QStringLiteral("-o"),         QStringLiteral("HEADLESS-1"), QStringLiteral("-i"),
            QStringLiteral("/p/a b.png"), QStringLiteral("-m"),         QStringLiteral("center"),
            QStringLiteral("-c"),         QStringLiteral("#102030"),    QStringLiteral("-o"),
            QStringLiteral("*"),          QStringLiteral("-c"),         QStringLiteral("#3f3f3f")};
    EXPECT_EQ(
            platform::swayCommandsForSwaybg(line),
            (QStringList{QStringLiteral("output * bg #3f3f3f solid_color"),
                         QStringLiteral("output HEADLESS-1 bg \"'/p/a b.png'\" center #102030")}));
    // A colour or mode that is not one cannot smuggle in a command.
    EXPECT_TRUE(platform::swayCommandsForSwaybg({QStringLiteral("-o"), QStringLiteral("*"),
                                                 QStringLiteral("-c"),
                                                 QStringLiteral("#000000; exec x")})
                        .isEmpty());
    EXPECT_TRUE(platform::swayCommandsForSwaybg({QStringLiteral("-o"), QStringLiteral("*"),
                                                 QStringLiteral("-i"), QStringLiteral("/a.png"),
                                                 QStringLiteral("-m"), QStringLiteral("fill;exec")})
                        .isEmpty());
    EXPECT_TRUE(platform::swayCommandsForSwaybg({QStringLiteral("-i"), QStringLiteral("/a.png")})
                        .isEmpty());
}

} // namespace
