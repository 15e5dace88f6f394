// Command strings: what the program builds and what the viewer accepts.
#include "changer/qp_link.h"
#include "qp/qp_commands.h"
#include "support/test_environment.h"

namespace {

using qp::Command;
using qp::Rotation;
using Verb = qp::Command::Verb;

Command make(Verb verb, const QString &path = {}, Rotation rotation = Rotation::None,
             bool iconic = false)
{
    Command c;
    c.verb = verb;
    c.path = path;
    c.rotation = rotation;
    c.iconic = iconic;
    return c;
}

QList<Command> parsed(const QString &text)
{
    QString error;
    const auto commands = qp::parseCommands(text, &error);
    EXPECT_TRUE(commands.has_value()) << text.toStdString() << ": " << error.toStdString();
    return commands.value_or(QList<Command>());
}

TEST(QpCommands, ParsesEveryCommand)
{
    const struct
    {
        const char *text;
        QList<Command> commands;
    } cases[] = {
            {"[IconQP(ON)]", {make(Verb::IconQP, {}, Rotation::None, true)}},
            {"[IconQP(OFF)]", {make(Verb::IconQP)}},
            {"[FileOpenEx(\"/a/b.jpg\",N)]", {make(Verb::FileOpenEx, "/a/b.jpg")}},
            {"[FileOpenEx(\"/a/b.jpg\",L)]", {make(Verb::FileOpenEx, "/a/b.jpg", Rotation::Left)}},
            {"[fileopenex(\"/a/b.jpg\",r)]", {make(Verb::FileOpenEx, "/a/b.jpg", Rotation::Right)}},
            {"[FileOpen(\"/x y/壁紙.png\")]", {make(Verb::FileOpen, "/x y/壁紙.png")}},
            {"[FileSaveEx(\"/w/Qp_saved.bmp\",ON,ON)]",
             {make(Verb::FileSaveEx, "/w/Qp_saved.bmp")}},
            {"[ExitQP()]", {make(Verb::ExitQP)}},
            {"ExitQP()", {make(Verb::ExitQP)}},
            {"[IconQP(ON)][FileOpenEx(\"p\",R)][FileSaveEx(\"s\",ON,ON)]",
             {make(Verb::IconQP, {}, Rotation::None, true),
              make(Verb::FileOpenEx, "p", Rotation::Right), make(Verb::FileSaveEx, "s")}},
            {"[FileOpen(\"say \"\"hi\"\"\")]", {make(Verb::FileOpen, "say \"hi\"")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parsed(QString::fromUtf8(c.text)), c.commands) << c.text;
}

TEST(QpCommands, RefusesAnythingElseAsAWhole)
{
    const char *cases[] = {
            "",
            "[]",
            "[ExitQP()",
            "[ExitQP()] ",
            " [ExitQP()]",
            "[ExitQP()]x",
            "ExitQP()ExitQP()",
            "ExitQP",
            "[ExitQP(1)]",
            "[IconQP()]",
            "[IconQP(MAYBE)]",
            "[IconQP(\"ON\")]",
            "[FileOpen(a.jpg)]",
            "[FileOpen(\"\")]",
            "[FileOpen(\"a.jpg)]",
            "[FileOpen(\"a\"\".jpg)]",
            "[FileOpen(\"a\"b\")]",
            "[FileOpenEx(\"a.jpg\")]",
            "[FileOpenEx(\"a.jpg\",X)]",
            "[FileOpenEx(\"a.jpg\",\"R\")]",
            "[FileSaveEx(\"a.bmp\",ON)]",
            "[FileSaveEx(\"a.bmp\",ON,ON,ON)]",
            "[ChangeWall]",
            "[Format(\"c:\")]",
            "[IconQP(ON)][Nope()]",
    };
    for (const char *text : cases) {
        QString error;
        EXPECT_FALSE(qp::parseCommands(QString::fromUtf8(text), &error).has_value()) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

TEST(QpCommands, AQuotedPathCannotEndItsArgumentOrAddACommand)
{
    const QString name = QStringLiteral("a\")][ExitQP()][FileOpen(\"b.jpg");
    const QString command = changer::viewFileCommand(name);
    EXPECT_EQ(command,
              QStringLiteral("[IconQP(OFF)][FileOpen(\"a\"\")][ExitQP()][FileOpen(\"\"b.jpg\")]"));
    EXPECT_EQ(parsed(command), QList<Command>({make(Verb::IconQP), make(Verb::FileOpen, name)}));
}

TEST(QpLinkCommands, BuildsTheProgramsCommandStrings)
{
    EXPECT_EQ(changer::quotePath(QStringLiteral("/p/a.jpg")), QStringLiteral("\"/p/a.jpg\""));
    EXPECT_EQ(changer::quotePath(QStringLiteral("\"")), QStringLiteral("\"\"\"\""));
    EXPECT_EQ(changer::savedBitmapPath(QStringLiteral("/w")), QStringLiteral("/w/Qp_saved.bmp"));
    EXPECT_EQ(changer::wallpaperCommand(QStringLiteral("/p/%1.jpg"), QStringLiteral("L"),
                                        QStringLiteral("/w")),
              QStringLiteral("[IconQP(ON)][FileOpenEx(\"/p/%1.jpg\",L)]"
                             "[FileSaveEx(\"/w/Qp_saved.bmp\",ON,ON)]"));
    EXPECT_EQ(changer::viewEntryCommand(QStringLiteral("/p/a.jpg"), QStringLiteral("N")),
              QStringLiteral("[IconQP(OFF)][FileOpenEx(\"/p/a.jpg\",N)]"));
    EXPECT_EQ(changer::viewFileCommand(QStringLiteral("/p/a.jpg")),
              QStringLiteral("[IconQP(OFF)][FileOpen(\"/p/a.jpg\")]"));
    // What the program builds, the viewer reads back exactly.
    const QString odd = QStringLiteral("/p/\"q\" [x],(y).jpg");
    EXPECT_EQ(parsed(changer::wallpaperCommand(odd, QStringLiteral("R"), QStringLiteral("/w"))),
              QList<Command>({make(Verb::IconQP, {}, Rotation::None, true),
                              make(Verb::FileOpenEx, odd, Rotation::Right),
                              make(Verb::FileSaveEx, QStringLiteral("/w/Qp_saved.bmp"))}));
}

} // namespace
