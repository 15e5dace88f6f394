// Which backends "auto" tries, in which order, for the sessions people run.
#include "platform/desktop/detect.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using platform::DesktopKind;

// One session description and the backends "auto" should try for it, in order.
struct DetectCase
{
    const char *name;
    platform::DesktopEnvironment environment;
    std::vector<DesktopKind> expected;
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const DetectCase &c, std::ostream *os)
{
    *os << c.name;
}

class DetectDesktopsTest : public ::testing::TestWithParam<DetectCase>
{
};

TEST_P(DetectDesktopsTest, TriesTheDesktopThenTheRootThenTheFile)
{
    const DetectCase &c = GetParam();
    // The vector comparison also fails when the right backends come in the wrong order.
    EXPECT_EQ(platform::detectDesktops(c.environment), c.expected);
}

// Shared empty bus-name list for sessions with no known service on the bus.
const QStringList kNoNames;

// In these cases every list ends with File, and X11 comes just before it only where the second
// field is false and the last is true. "ubuntu:GNOME" and "Budgie:GNOME" show the first recognised
// name in the list deciding. An unknown name such as "i3" falls back to the bus names. Each case
// name also becomes the test's suffix, so names must stay unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
        Sessions, DetectDesktopsTest,
        ::testing::Values(
                DetectCase{"GnomeOnX",
                           {"GNOME", false, false, kNoNames, true},
                           {DesktopKind::Gnome, DesktopKind::X11, DesktopKind::File}},
                DetectCase{"UbuntuGnomeOnWayland",
                           {"ubuntu:GNOME", true, false, kNoNames, true},
                           {DesktopKind::Gnome, DesktopKind::File}},
                DetectCase{"BudgieBeforeItsGnomeName",
                           {"Budgie:GNOME", false, false, kNoNames, true},
                           {DesktopKind::Budgie, DesktopKind::X11, DesktopKind::File}},
                DetectCase{"Cinnamon",
                           {"X-Cinnamon", false, false, kNoNames, true},
                           {DesktopKind::Cinnamon, DesktopKind::X11, DesktopKind::File}},
                DetectCase{"Mate",
                           {"MATE", false, false, kNoNames, true},
                           {DesktopKind::Mate, DesktopKind::X11, DesktopKind::File}},
                DetectCase{"PlasmaOnWayland",
                           {"KDE", true, false, kNoNames, true},
                           {DesktopKind::Plasma, DesktopKind::File}},
                DetectCase{"Xfce",
                           {"XFCE", false, false, kNoNames, true},
                           {DesktopKind::Xfce, DesktopKind::X11, DesktopKind::File}},
                DetectCase{"Lxqt",
                           {"LXQt", false, false, kNoNames, true},
                           {DesktopKind::Lxqt, DesktopKind::X11, DesktopKind::File}},
                DetectCase{"Lxde",
                           {"LXDE", false, false, kNoNames, true},
                           {DesktopKind::Lxde, DesktopKind::X11, DesktopKind::File}},
                DetectCase{"SwayByName",
                           {"sway", true, true, kNoNames, false},
                           {DesktopKind::Sway, DesktopKind::File}},
                DetectCase{"SwayBySocketAlone",
                           {"", true, true, kNoNames, true},
                           {DesktopKind::Sway, DesktopKind::File}},
                DetectCase{"OtherWaylandCompositor",
                           {"", true, false, kNoNames, false},
                           {DesktopKind::Swaybg, DesktopKind::File}},
                DetectCase{
                        "PlasmaShellOnTheBus",
                        {"", false, false, {"org.freedesktop.DBus", "org.kde.plasmashell"}, true},
                        {DesktopKind::Plasma, DesktopKind::X11, DesktopKind::File}},
                DetectCase{"UnknownNameThenTheBus",
                           {"i3", false, false, {"org.xfce.xfdesktop"}, true},
                           {DesktopKind::Xfce, DesktopKind::X11, DesktopKind::File}},
                DetectCase{"BareWindowManager",
                           {"i3", false, false, kNoNames, true},
                           {DesktopKind::X11, DesktopKind::File}},
                DetectCase{"NothingAnswers",
                           {"", false, false, kNoNames, false},
                           {DesktopKind::File}}),
        [](const ::testing::TestParamInfo<DetectCase> &info) { return info.param.name; });

TEST(DesktopKindNames, EveryBackendHasItsOwnName)
{
    // A name mapping to a kind already seen fails the insert below.
    std::set<DesktopKind> kinds;
    for (const char *name : {"x11", "file", "command", "gnome", "cinnamon", "mate", "budgie",
                             "plasma", "xfce", "lxqt", "lxde", "sway", "swaybg"}) {
        // Names are passed upper-cased, so lookup must ignore case.
        const auto kind = platform::kindFromName(QString::fromLatin1(name).toUpper());
        ASSERT_TRUE(kind) << name;
        EXPECT_TRUE(kinds.insert(*kind).second) << name;
        EXPECT_FALSE(platform::kindTitle(*kind).isEmpty());
    }
    // "auto" is not a backend of its own, and "gdi" is unknown.
    EXPECT_FALSE(platform::kindFromName(QStringLiteral("auto")));
    EXPECT_FALSE(platform::kindFromName(QStringLiteral("gdi")));
}

} // namespace
