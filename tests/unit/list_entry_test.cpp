#include "list/list_entry.h"
#include "support/case_name.h"
#include "support/test_environment.h"

#include <optional>

namespace {

using namespace list;

const QString kFull = QString(QChar(0x3000));

struct LineCase
{
    const char *name;
    QString line;
    std::optional<QString> entry;
};

void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << c.name;
}

class ListLineTest : public testing_support::KaleidonTest,
                     public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(ListLineTest, ParsesAsTheListFileDescribes)
{
    const LineCase &c = GetParam();
    const std::optional<QString> entry = parseListLine(c.line);
    ASSERT_EQ(entry.has_value(), c.entry.has_value()) << c.name;
    if (entry) {
        EXPECT_EQ(*entry, *c.entry) << c.name;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, ListLineTest, ::testing::Values(
    LineCase{"tile none", "TN /pics/a.jpg", QString("　 全体 このまま  /pics/a.jpg")},
    LineCase{"centre right", "CR /pics/a.jpg", QString("　 中央 右まわり  /pics/a.jpg")},
    LineCase{"assigned left", "SL /pics/a.jpg", QString("　 指定 左まわり  /pics/a.jpg")},
    LineCase{"fit left", "FL /pics/a.jpg", QString("　 枠内 左まわり  /pics/a.jpg")},
    LineCase{"fill none", "ZN /pics/a.jpg", QString("　 一面 このまま  /pics/a.jpg")},
    LineCase{"other letters", "XY /p/b.gif", QString("　 指定 このまま  /p/b.gif")},
    LineCase{"lower-case fit and fill are other letters", "fN /p/b.gif", QString("　 指定 このまま  /p/b.gif")},
    LineCase{"lower case is not a letter", "tn /p/b.gif", QString("　 指定 このまま  /p/b.gif")},
    LineCase{"five characters", "TN ab", QString("　 全体 このまま  ab")},
    LineCase{"four characters skipped", "TN a", std::nullopt},
    LineCase{"four after trimming skipped", "   TN a   ", std::nullopt},
    LineCase{"blank line", "", std::nullopt},
    LineCase{"spaces only", "   " + kFull + "  ", std::nullopt},
    LineCase{"comment", "; TN /pics/a.jpg", std::nullopt},
    LineCase{"bare semicolon comment", ";TN /pics/a.jpg", std::nullopt},
    LineCase{"indented semicolon is not a comment", "  ; text", QString("　 指定 このまま  ext")},
    LineCase{"no separator loses a character", "TN/pics/a.jpg", QString("　 全体 このまま  pics/a.jpg")},
    LineCase{"separator not examined", "CLx/p/c.png", QString("　 中央 左まわり  /p/c.png")},
    LineCase{"half- and full-width spaces trimmed",
             kFull + "  " + kFull + "CL /p/my pic.png " + kFull + " ",
             QString("　 中央 左まわり  /p/my pic.png")},
    LineCase{"inner spaces of the path stay", "TR /a b/c  d.jpg", QString("　 全体 右まわり  /a b/c  d.jpg")},
    LineCase{"full-width letters are other letters", "ＴＮ /p/x.jpg", QString("　 指定 このまま  /p/x.jpg")}
), testing_support::CaseName());
// clang-format on

struct EntryCase
{
    const char *name;
    QString entry;
    bool marked;
    EntryMode mode;
    EntryRotation rotation;
    QString path;
    QString line;
};

void PrintTo(const EntryCase &c, std::ostream *out)
{
    *out << c.name;
}

class EntryFieldsTest : public testing_support::KaleidonTest,
                        public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(EntryFieldsTest, ReadsFieldsByPosition)
{
    const EntryCase &c = GetParam();
    EXPECT_EQ(isMarked(c.entry), c.marked);
    EXPECT_EQ(entryMode(c.entry), c.mode);
    EXPECT_EQ(entryRotation(c.entry), c.rotation);
    EXPECT_EQ(entryPath(c.entry), c.path);
    EXPECT_EQ(entryToListLine(c.entry), c.line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Entries, EntryFieldsTest, ::testing::Values(
    EntryCase{"MarkedCentreLeft", "☆ 中央 左まわり  /p/a.jpg", true, EntryMode::Center, EntryRotation::Left, "/p/a.jpg", "CL /p/a.jpg"},
    EntryCase{"TileNone", "　 全体 このまま  /p/a.jpg", false, EntryMode::Tile, EntryRotation::None, "/p/a.jpg", "TN /p/a.jpg"},
    EntryCase{"MarkedAssignedRight", "☆ 指定 右まわり  /p/a.jpg", true, EntryMode::Assigned, EntryRotation::Right, "/p/a.jpg", "SR /p/a.jpg"},
    EntryCase{"MissingMarkCentreRight", "？ 中央 右まわり  /gone.bmp", false, EntryMode::Center, EntryRotation::Right, "/gone.bmp", "CR /gone.bmp"},
    EntryCase{"FitRight", "　 枠内 右まわり  /p/a.jpg", false, EntryMode::Fit, EntryRotation::Right, "/p/a.jpg", "FR /p/a.jpg"},
    EntryCase{"MarkedFillNone", "☆ 一面 このまま  /p/a.jpg", true, EntryMode::Fill, EntryRotation::None, "/p/a.jpg", "ZN /p/a.jpg"},
    // Only positions 1, 3 and 6 are read: any other character means unmarked, assigned, none.
    EntryCase{"OtherCharacters", "* X体 X右まわ  /q", false, EntryMode::Assigned, EntryRotation::None, "/q", "SN /q"},
    EntryCase{"NoPath", "　 全体 このまま  ", false, EntryMode::Tile, EntryRotation::None, "", "TN "},
    EntryCase{"ShorterThanTheFields", "short", false, EntryMode::Assigned, EntryRotation::None, "", "SN "},
    EntryCase{"Empty", "", false, EntryMode::Assigned, EntryRotation::None, "", "SN "}
), testing_support::CaseName());
// clang-format on

TEST(ListEntry, ComposesTheElevenFixedCharacters)
{
    const QString entry = composeEntry(EntryMode::Center, EntryRotation::Left, "/x.jpg", kStarMark);
    EXPECT_EQ(entry, QString("☆ 中央 左まわり  /x.jpg"));
    EXPECT_EQ(entry.indexOf("/x.jpg"), kPathStart);
    EXPECT_EQ(composeEntry(EntryMode::Assigned, EntryRotation::None, "p"),
              QString("　 指定 このまま  p"));
}

TEST(ListEntry, WrittenLineReadsBackAsTheSameEntryUnmarked)
{
    for (EntryMode mode : {EntryMode::Tile, EntryMode::Center, EntryMode::Assigned, EntryMode::Fit,
                           EntryMode::Fill}) {
        for (EntryRotation rotation :
             {EntryRotation::None, EntryRotation::Left, EntryRotation::Right}) {
            const QString path = "/ピクチャ/壁紙 1.jpg";
            const QString marked = composeEntry(mode, rotation, path, kStarMark);
            const std::optional<QString> back = parseListLine(entryToListLine(marked));
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, composeEntry(mode, rotation, path));
        }
    }
}

TEST(ListEntry, HeaderIsTheFifteenFixedLines)
{
    const QStringList header = listFileHeader();
    ASSERT_EQ(header.size(), 15);
    EXPECT_EQ(header[0], "Kaleidon");
    EXPECT_EQ(header[1],
              QString("; ２行目以降は行頭にセミコロンがある行はコメントとして読み飛ばされます。"));
    EXPECT_EQ(header[2],
              ";" + QString(1, ' ') + QString(10, '~') + QString(2, ' ') + QString(4, '~'));
    EXPECT_EQ(header[3], QString("; 空白行も読み飛ばされます。"));
    EXPECT_EQ(header[4], ";");
    EXPECT_EQ(header[5], ";");
    EXPECT_EQ(header[6], QString("; このﾌｧｲﾙのフォーマットは次のようになっております。"));
    EXPECT_EQ(header[7], "; ");
    EXPECT_EQ(header[8],
              QString("; [０個以上の半角・全角スペース] CN [半角スペース1個(必須)]"
                      "[画像ファイル名] [０個以上の半角・全角スペース]"));
    EXPECT_EQ(header[9], ";" + QString(32, ' ') + QString(QChar(0x2502)));
    EXPECT_EQ(header[10],
              ";" + QString(9, ' ') + QString("Center:中央に表示") + QString(2, ' ')
                      + QString("─┬┴┬─") + " " + QString("このまま:None"));
    EXPECT_EQ(header[11],
              ";" + QString(10, ' ') + QString("Tail :並べて表示") + QString(2, ' ') + QString("─┤")
                      + QString(2, ' ') + QString("├─") + " " + QString("左まわり:Left"));
    EXPECT_EQ(header[12],
              ";" + QString(8, ' ') + QString("aSsign :指定位置に表示┘") + QString(2, ' ')
                      + QString("└─") + " " + QString("右まわり:Right"));
    EXPECT_EQ(header[13], "; ");
    EXPECT_EQ(header[14], "");
    // None of the header lines reads back as an entry.
    for (qsizetype i = 1; i < header.size(); ++i)
        EXPECT_FALSE(parseListLine(header[i]).has_value()) << i;
}

} // namespace
