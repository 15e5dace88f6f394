#include "app/command_line.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

// Every option, in the order --help and the manual page list them within each kind. A
// new option is a row here, with its Action and what runs it in main.cpp.
constexpr std::array kOptions{
        CommandLineOption{"--next", nullptr, nullptr, Action::Next, OptionKind::InstanceCommand,
                          "今すぐ次の壁紙にする（ﾀｽｸﾄﾚｲのｱｲｺﾝの左ｸﾘｯｸ）",
                          "change the wallpaper now (the tray icon's left click)"},
        CommandLineOption{"--previous", nullptr, nullptr, Action::Previous,
                          OptionKind::InstanceCommand, "前の壁紙に戻す（「前の壁紙」）",
                          "go back to the wallpaper before (\"前の壁紙\")"},
        CommandLineOption{"--show", nullptr, nullptr, Action::Show, OptionKind::InstanceCommand,
                          "ｳｨﾝﾄﾞｳを開く（「プロパティ」）", "open the window (\"プロパティ\")"},
        CommandLineOption{"--quit", nullptr, nullptr, Action::Quit, OptionKind::InstanceCommand,
                          "ﾃﾞｽｸﾄｯﾌﾟを元に戻し、設定を書き込んで終了する\n"
                          "（「Kaleidonの終了」）",
                          "quit, giving the desktop back and writing the settings\n"
                          "(\"Kaleidonの終了\")"},
        CommandLineOption{"--autostart", nullptr, "on|off", Action::Autostart,
                          OptionKind::OtherCommand,
                          "ﾛｸﾞｲﾝ時に Kaleidon をﾕｰｻﾞｰごとのﾌｫﾙﾀﾞで起動する (on)\n"
                          "か、しない (off)",
                          "start Kaleidon at login (in the per-user folder), or not"},
        CommandLineOption{"--version", nullptr, nullptr, Action::Version, OptionKind::OtherCommand,
                          "ﾊﾞｰｼﾞｮﾝと、ﾋﾞｭｰｱとﾍﾙﾌﾟﾌｧｲﾙの場所を表示する",
                          "print the version, and where the viewer and the help file are"},
        CommandLineOption{"--help", "-h", nullptr, Action::Help, OptionKind::OtherCommand,
                          "この説明を表示する", "print this help"},
        CommandLineOption{"--user-folder", nullptr, nullptr, Action::Start, OptionKind::Modifier,
                          "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘの代わりにﾕｰｻﾞｰごとのﾌｫﾙﾀﾞを使う\n"
                          "(${XDG_DATA_HOME:-~/.local/share}/kaleidon/files)",
                          "use the per-user folder\n"
                          "(${XDG_DATA_HOME:-~/.local/share}/kaleidon/files)\n"
                          "instead of the current directory"},
};

const CommandLineOption *findOption(const QString &argument)
{
    const auto found = std::find_if(kOptions.begin(), kOptions.end(), [&](const auto &o) {
        return argument == QLatin1String(o.name)
                || (o.alias != nullptr && argument == QLatin1String(o.alias));
    });
    return found == kOptions.end() ? nullptr : &*found;
}

// "--next, --show, …": every option that is an action.
QString actionNames()
{
    QStringList names;
    for (const CommandLineOption &o : kOptions)
        if (o.kind != OptionKind::Modifier)
            names << QString::fromLatin1(o.name);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::span<const CommandLineOption> commandLineOptions()
{
    return kOptions;
}

QString optionName(Action action)
{
    for (const CommandLineOption &o : kOptions)
        if (o.action == action && o.kind != OptionKind::Modifier)
            return QString::fromLatin1(o.name);
    return {};
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool actionGiven = false;
    const auto fail = [&line](const QString &why) {
        line.error = why;
        return line;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        QString value;
        bool hasValue = false;
        if (const qsizetype equals = argument.indexOf(QLatin1Char('='));
            argument.startsWith(QLatin1String("--")) && equals > 0) {
            value = argument.mid(equals + 1);
            argument.truncate(equals);
            hasValue = true;
        }
        const CommandLineOption *option = findOption(argument);
        if (option == nullptr)
            return fail(QStringLiteral("「%1」は知らないｵﾌﾟｼｮﾝです。").arg(arguments.at(i)));
        const QString name = QString::fromLatin1(option->name);
        if (option->value == nullptr && hasValue)
            return fail(QStringLiteral("%1 は値を取りません。").arg(name));
        if (option->kind == OptionKind::Modifier) {
            line.userFolder = true;
            continue;
        }
        if (actionGiven)
            return fail(QStringLiteral("一度に使えるｺﾏﾝﾄﾞは %1 のうち一つだけです。")
                                .arg(actionNames()));
        actionGiven = true;
        line.action = option->action;
        if (option->value == nullptr)
            continue;
        const QStringList allowed = QString::fromLatin1(option->value).split(QLatin1Char('|'));
        const QString needs = QStringLiteral("%1 には %2 を付けてください")
                                      .arg(name, allowed.join(QStringLiteral(" か ")));
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                return fail(needs + QStringLiteral("。"));
            value = arguments.at(++i);
        }
        if (!allowed.contains(value))
            return fail(needs + QStringLiteral("（「%1」は使えません）。").arg(value));
        line.autostartOn = line.action == Action::Autostart && value == QLatin1String("on");
    }
    return line;
}

} // namespace app
