// The shared thumbnail cache's names and rules: the URI a file is known by (as the
// desktop's file managers write it, so their thumbnails and ours are one), its MD5 name,
// the folders, and when a thumbnail is the one of a file.
#include "platform/thumbnail_names.h"
#include "support/case_name.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QDir>

namespace {

using namespace platform;

struct UriCase
{
    const char *name;
    QString path;
    QString uri;
};

void PrintTo(const UriCase &c, std::ostream *out)
{
    *out << c.name;
}

class ThumbnailUriTest : public testing_support::KaleidonTest,
                         public ::testing::WithParamInterface<UriCase>
{
};

TEST_P(ThumbnailUriTest, IsTheFileManagersUri)
{
    const UriCase &c = GetParam();
    EXPECT_EQ(thumbnailUri(c.path), c.uri);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, ThumbnailUriTest, ::testing::Values(
    UriCase{"Plain", QStringLiteral("/home/jens/photos/me.png"),
            QStringLiteral("file:///home/jens/photos/me.png")},
    UriCase{"ReservedAndBlank", QStringLiteral("/tmp/a b#c%d;e?.png"),
            QStringLiteral("file:///tmp/a%20b%23c%25d%3Be%3F.png")},
    UriCase{"KeptAsTheyAre", QStringLiteral("/tmp/!~*'()@&=+$,:-_.png"),
            QStringLiteral("file:///tmp/!~*'()@&=+$,:-_.png")},
    UriCase{"BracketsAndQuotes", QStringLiteral("/tmp/[x]{y}<z>^`|\"\\.png"),
            QStringLiteral("file:///tmp/%5Bx%5D%7By%7D%3Cz%3E%5E%60%7C%22%5C.png")},
    UriCase{"JapaneseAsUtf8Bytes", QStringLiteral("/写真/夕焼け.jpg"),
            QStringLiteral("file:///%E5%86%99%E7%9C%9F/%E5%A4%95%E7%84%BC%E3%81%91.jpg")},
    UriCase{"DotsResolved", QStringLiteral("/tmp/a/../b/./c.png"),
            QStringLiteral("file:///tmp/b/c.png")},
    UriCase{"DoubledSlashes", QStringLiteral("//tmp//c.png"), QStringLiteral("file:///tmp/c.png")},
    UriCase{"Empty", QString(), QString()}
), testing_support::CaseName());
// clang-format on

TEST(ThumbnailNameTest, IsTheMd5OfTheUriInLowerCaseHex)
{
    EXPECT_EQ(thumbnailFileName(QStringLiteral("file:///home/jens/photos/me.png")),
              QStringLiteral("c6ee772d9e49320e97ec29a7eb5b1697.png"));
    // The URI's encoded form is hashed, not the path.
    EXPECT_NE(thumbnailFileName(QStringLiteral("file:///tmp/a%20b.png")),
              thumbnailFileName(QStringLiteral("file:///tmp/a b.png")));
}

class ThumbnailPlacesTest : public testing_support::KaleidonTest
{
};

TEST_F(ThumbnailPlacesTest, RelativePathsAreTakenFromTheCurrentFolder)
{
    EXPECT_EQ(thumbnailUri(QStringLiteral("pics/x.png")),
              QStringLiteral("file://") + QDir::currentPath() + QStringLiteral("/pics/x.png"));
}

TEST_F(ThumbnailPlacesTest, FoldersLieBelowTheCacheHome)
{
    const ThumbnailFolders folders = thumbnailFolders(QStringLiteral("/c"));
    EXPECT_EQ(folders.root, QStringLiteral("/c/thumbnails"));
    EXPECT_EQ(folders.normal, QStringLiteral("/c/thumbnails/normal"));
    EXPECT_EQ(folders.large, QStringLiteral("/c/thumbnails/large"));
    EXPECT_EQ(folders.fail, QStringLiteral("/c/thumbnails/fail/kaleidon"));

    qputenv("XDG_CACHE_HOME", "/somewhere/cache");
    EXPECT_EQ(thumbnailCacheHome(), QStringLiteral("/somewhere/cache"));
    // A relative or empty setting is not used.
    for (const QByteArray &value : {QByteArray("relative/cache"), QByteArray()}) {
        qputenv("XDG_CACHE_HOME", value);
        EXPECT_EQ(thumbnailCacheHome(), QDir::homePath() + QStringLiteral("/.cache"));
    }
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(thumbnailCacheHome(), QDir::homePath() + QStringLiteral("/.cache"));
}

struct ValidCase
{
    const char *name;
    ThumbnailKeys keys;
    bool valid;
};

void PrintTo(const ValidCase &c, std::ostream *out)
{
    *out << c.name;
}

class ThumbnailValidTest : public ::testing::TestWithParam<ValidCase>
{
};

TEST_P(ThumbnailValidTest, BelongsToTheFileOnlyWhenItsKeysSaySo)
{
    const ThumbnailSubject file{QStringLiteral("file:///p/a.jpg"), 1700000000, 4096};
    EXPECT_EQ(thumbnailIsValid(GetParam().keys, file), GetParam().valid);
}

const QString kUri = QStringLiteral("file:///p/a.jpg");

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, ThumbnailValidTest, ::testing::Values(
    ValidCase{"UriAndTime", {kUri, QStringLiteral("1700000000"), std::nullopt}, true},
    ValidCase{"UriTimeAndSize", {kUri, QStringLiteral("1700000000"), QStringLiteral("4096")}, true},
    ValidCase{"OtherSize", {kUri, QStringLiteral("1700000000"), QStringLiteral("4097")}, false},
    ValidCase{"OtherTime", {kUri, QStringLiteral("1700000001"), std::nullopt}, false},
    ValidCase{"OtherUri", {QStringLiteral("file:///p/b.jpg"), QStringLiteral("1700000000"),
                           std::nullopt}, false},
    ValidCase{"UnencodedUri", {QStringLiteral("/p/a.jpg"), QStringLiteral("1700000000"),
                               std::nullopt}, false},
    ValidCase{"NoUri", {std::nullopt, QStringLiteral("1700000000"), std::nullopt}, false},
    ValidCase{"NoTime", {kUri, std::nullopt, std::nullopt}, false},
    ValidCase{"TimeNoNumber", {kUri, QStringLiteral("17e8"), std::nullopt}, false},
    ValidCase{"EmptyTime", {kUri, QString(), std::nullopt}, false}
), testing_support::CaseName());
// clang-format on

} // namespace
