#include "core/settings_file.h"

#include "core/module1.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// A settings line loses the half-width spaces around it; tabs and full-width spaces stay.
bool isHalfWidthSpace(QChar c)
{
    return c == u' ';
}

QString onOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

int32_t toInt32(double value)
{
    return static_cast<int32_t>(
            std::nearbyint(std::clamp(value, double(INT32_MIN), double(INT32_MAX))));
}

enum class Key {
    Timer,
    Limit,
    Index,
    Interval,
    Change,
    Random,
    StartChange,
    NotRotate,
    FileVisible,
    PosX,
    PosY,
    PosW,
    PosH,
    WxMode,
    WyMode,
    WlocX,
    WlocY,
    ListFile,
    Larray,
    NextWp
};

struct KeyRule
{
    const char *prefix; // the first five characters that name the key
    int valueStart; // characters of the key and its "="
    Key key;
};

constexpr KeyRule kKeys[] = {
        {"TIMER", 6, Key::Timer},        {"LIMIT", 6, Key::Limit},
        {"INDEX", 6, Key::Index},        {"INTER", 9, Key::Interval},
        {"CHANG", 7, Key::Change},       {"RANDO", 7, Key::Random},
        {"START", 9, Key::StartChange},  {"NOTRO", 10, Key::NotRotate},
        {"FILEV", 12, Key::FileVisible}, {"POSX=", 5, Key::PosX},
        {"POSY=", 5, Key::PosY},         {"POSW=", 5, Key::PosW},
        {"POSH=", 5, Key::PosH},         {"WXMOD", 7, Key::WxMode},
        {"WYMOD", 7, Key::WyMode},       {"WLOCX", 6, Key::WlocX},
        {"WLOCY", 6, Key::WlocY},        {"LISTF", 9, Key::ListFile},
        {"LARRA", 7, Key::Larray},       {"NEXTW", 7, Key::NextWp},
};

} // namespace

void applySettingsLine(Settings &s, const QString &rawLine)
{
    const QString line = TrimmedOf(rawLine, isHalfWidthSpace);
    const QString head = line.left(5);
    const auto rule = std::find_if(std::begin(kKeys), std::end(kKeys), [&head](const KeyRule &r) {
        return head == QLatin1String(r.prefix);
    });
    if (rule == std::end(kKeys) || line.size() < rule->valueStart)
        return;
    const QString value = line.mid(rule->valueStart);
    const bool on = !line.endsWith(u'F');
    switch (rule->key) {
    case Key::Timer:
        s.timer = value;
        break;
    case Key::Limit:
        if (s.patterns.size() < kMaxUserPatterns)
            s.patterns.append(value);
        break;
    case Key::Index:
        s.index = ToInt16(Val(value));
        break;
    case Key::Interval:
        s.secondsUnit = !value.startsWith(u'分');
        break;
    case Key::Change:
        s.manualMode = value.startsWith(u'手');
        break;
    case Key::Random:
        s.random = on;
        break;
    case Key::StartChange:
        s.startChange = on;
        break;
    case Key::NotRotate:
        s.notRotate = on;
        break;
    case Key::FileVisible:
        s.fileVisible = on;
        break;
    case Key::PosX:
        s.winLeft = toInt32(Val(value));
        break;
    case Key::PosY:
        s.winTop = toInt32(Val(value));
        break;
    case Key::PosW:
        s.winWidth = toInt32(Val(value));
        break;
    case Key::PosH:
        s.winHeight = toInt32(Val(value));
        break;
    case Key::WxMode:
        s.posModeX = ToInt16(Val(value));
        break;
    case Key::WyMode:
        s.posModeY = ToInt16(Val(value));
        break;
    case Key::WlocX:
        s.posX = ToInt16(Val(value));
        break;
    case Key::WlocY:
        s.posY = ToInt16(Val(value));
        break;
    case Key::ListFile:
        s.listFile = value;
        break;
    case Key::Larray:
        s.recentLists.append(value);
        break;
    case Key::NextWp:
        // Start-up takes out one entry due next again: a second one would stay in the list.
        if (!s.nextWallpaper)
            s.nextWallpaper = value;
        break;
    }
}

Settings parseSettings(const QStringList &lines)
{
    Settings settings;
    for (const QString &line : lines)
        applySettingsLine(settings, line);
    return settings;
}

Settings defaultSettings(int screenWidthPixels, int screenHeightPixels, int screenWidthTwips,
                         int screenHeightTwips)
{
    Settings s;
    s.timer = QStringLiteral("5");
    s.patterns = {QStringLiteral("*.mag;*.gif;*.pi;*.p2"),
                  QStringLiteral("*.jpg;*.jpeg"),
                  QStringLiteral("*.pic"),
                  QStringLiteral("*.mag"),
                  QStringLiteral("*.pi"),
                  QStringLiteral("*.p2"),
                  QStringLiteral("*.tif")};
    // The bottom-right corner of the screen: kept on screen when the window first opens.
    s.winLeft = screenWidthTwips;
    s.winTop = screenHeightTwips;
    s.winWidth = 9345;
    s.winHeight = 6855;
    s.fileVisible = true;
    s.posModeX = 0;
    s.posX = ToInt16(screenWidthPixels / 2.0);
    s.posModeY = 0;
    s.posY = ToInt16(screenHeightPixels / 2.0);
    s.notRotate = true;
    return s;
}

QStringList settingsFileLines(const Settings &s)
{
    QStringList lines{kSettingsMagic};
    auto add = [&lines](const char *key, const auto &field, auto text) {
        if (field)
            lines << QLatin1String(key) + u'=' + text(*field);
    };
    const auto number = [](auto n) {
        return QString::number(n);
    };
    const auto same = [](const QString &t) {
        return t;
    };
    const auto flag = [](bool on) {
        return onOff(on);
    };
    add("CHANGE", s.manualMode, [](bool manual) {
        return manual ? QStringLiteral("手動で切り替え(&G)")
                      : QStringLiteral("時間で自動切り替え(&H)");
    });
    add("TIMER", s.timer, same);
    add("INTERVAL", s.secondsUnit, [](bool seconds) {
        return seconds ? QStringLiteral("秒で切り替え") : QStringLiteral("分で切り替え");
    });
    add("WXMODE", s.posModeX, number);
    add("WYMODE", s.posModeY, number);
    add("WLOCX", s.posX, number);
    add("WLOCY", s.posY, number);
    add("NEXTWP", s.nextWallpaper, same);
    add("INDEX", s.index, number);
    add("RANDOM", s.random, flag);
    add("STARTCHG", s.startChange, flag);
    add("NOTROTATE", s.notRotate, flag);
    add("FILEVISIBLE", s.fileVisible, flag);
    for (const QString &pattern : s.patterns)
        lines << QStringLiteral("LIMIT=") + pattern;
    add("POSX", s.winLeft, number);
    add("POSY", s.winTop, number);
    add("POSW", s.winWidth, number);
    add("POSH", s.winHeight, number);
    add("LISTFILE", s.listFile, same);
    for (const QString &recent : s.recentLists)
        lines << QStringLiteral("LARRAY=") + recent;
    return lines;
}

EntryDueNext entryDueNext(int16_t selFirst, int count, bool manualMode)
{
    // With no current entry (-1), timed mode moves on to entry 0; manual mode has no
    // entry to name and saves entry 0 below.
    if (selFirst >= (manualMode ? 0 : -1) && selFirst + 1 < count - 1) {
        const auto due = static_cast<int16_t>(manualMode ? selFirst : selFirst + 1);
        return {due, due};
    }
    if (count > 0)
        return {int16_t{0}, selFirst};
    return {std::nullopt, selFirst};
}

} // namespace core
