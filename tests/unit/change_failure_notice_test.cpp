// What the user is told of a failed change while the status line is out of sight: the
// causes in their words, and one notice per picture and cause.
#include "changer/change_failure_notice.h"
#include "platform/dde_client.h"
#include "support/case_name.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

using changer::ChangeFailure;
using changer::ChangeFailureCause;
using changer::ChangeOutcome;
using changer::failureNotice;

struct CauseCase
{
    const char *name;
    bool fileExists;
    int linkError;
    QString viewerReason;
    ChangeFailureCause cause;
    QString reason;
};

void PrintTo(const CauseCase &c, std::ostream *os)
{
    *os << c.name;
}

class ViewerFailureTest : public ::testing::TestWithParam<CauseCase>
{
};

TEST_P(ViewerFailureTest, CauseAndWords)
{
    const CauseCase &c = GetParam();
    const ChangeFailure failure = changer::viewerFailure(c.fileExists, c.linkError, c.viewerReason);
    EXPECT_EQ(failure.cause, c.cause);
    EXPECT_EQ(failure.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
        Causes, ViewerFailureTest,
        ::testing::Values(
                CauseCase{"MissingFile", false, platform::kDdeRefused,
                          QStringLiteral("cannot open /p/a.png: No such file or directory"),
                          ChangeFailureCause::PictureMissing,
                          QStringLiteral("ファイルが見つかりません。")},
                // A missing file is the cause even when no viewer answered as well.
                CauseCase{"MissingFileAndNoViewer", false, platform::kDdeNoServer, QString(),
                          ChangeFailureCause::PictureMissing,
                          QStringLiteral("ファイルが見つかりません。")},
                CauseCase{"Damaged", true, platform::kDdeRefused,
                          QStringLiteral("cannot decode the picture"),
                          ChangeFailureCause::PictureNotOpened,
                          QStringLiteral("画像ビューア qp がこの絵を開けませんでした。")},
                CauseCase{"TooManyPixels", true, platform::kDdeRefused,
                          QStringLiteral("picture of 40000×30000 pixels has more than 268435456 "
                                         "pixels"),
                          ChangeFailureCause::PictureTooLarge,
                          QStringLiteral("40000×30000 画素の絵は大きすぎます。")},
                CauseCase{"TooMuchMemory", true, platform::kDdeRefused,
                          QStringLiteral("picture of 16000×16000 pixels is larger than the "
                                         "memory limit"),
                          ChangeFailureCause::PictureTooLarge,
                          QStringLiteral("16000×16000 画素の絵は大きすぎます。")},
                CauseCase{"NoViewer", true, platform::kDdeNoServer, QString(),
                          ChangeFailureCause::ViewerSilent,
                          QStringLiteral("画像ビューア qp が応答しませんでした。")},
                CauseCase{"ViewerHangs", true, platform::kDdeTimeout,
                          QStringLiteral("no answer within the link timeout"),
                          ChangeFailureCause::ViewerSilent,
                          QStringLiteral("画像ビューア qp が応答しませんでした。")}),
        testing_support::CaseName());

TEST(DesktopFailureTest, SaysWhatTheDesktopSaid)
{
    EXPECT_EQ(changer::desktopFailure(QString()).reason,
              QStringLiteral("デスクトップが壁紙を受け付けませんでした。"));
    const ChangeFailure said
            = changer::desktopFailure(QStringLiteral("X11 に壁紙を設定できませんでした。"));
    EXPECT_EQ(said.cause, ChangeFailureCause::DesktopRefused);
    EXPECT_EQ(said.reason,
              QStringLiteral("デスクトップが壁紙を受け付けませんでした。"
                             "（X11 に壁紙を設定できませんでした。）"));
}

// One change after the other, and whether it brings a notice.
struct Change
{
    QString picture;
    std::optional<ChangeFailureCause> cause; // none: shown
    bool statusLineSeen = false;
    bool told = false;
};

struct NoticeCase
{
    const char *name;
    QList<Change> changes;
};

void PrintTo(const NoticeCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailureNoticeTest : public ::testing::TestWithParam<NoticeCase>
{
};

TEST_P(FailureNoticeTest, Told)
{
    changer::ToldFailures told;
    int i = 0;
    for (const Change &change : GetParam().changes) {
        SCOPED_TRACE(i++);
        ChangeOutcome outcome{change.picture, std::nullopt, change.statusLineSeen};
        if (change.cause)
            outcome.failure = ChangeFailure{*change.cause, QStringLiteral("理由。")};
        const auto notice = failureNotice(outcome, told);
        ASSERT_EQ(notice.has_value(), change.told);
        if (notice) {
            EXPECT_EQ(notice->summary, QStringLiteral("壁紙を変更できませんでした"));
            EXPECT_EQ(notice->body, change.picture + QStringLiteral("\n理由。"));
        }
    }
}

const QString a = QStringLiteral("/p/a.png");
const QString b = QStringLiteral("/p/b.png");
constexpr auto kMissing = ChangeFailureCause::PictureMissing;
constexpr auto kRefused = ChangeFailureCause::DesktopRefused;

// Where the change happened: the window hidden or compact, or open with its status line.
constexpr bool kOutOfSight = false;
constexpr bool kInSight = true;

INSTANTIATE_TEST_SUITE_P(
        Changes, FailureNoticeTest,
        ::testing::Values(NoticeCase{"ShownIsNeverTold", {{a, std::nullopt, kOutOfSight, false}}},
                          NoticeCase{"OutOfSightFailureIsTold", {{a, kMissing, kOutOfSight, true}}},
                          // The status line says it; told when it happens out of sight.
                          NoticeCase{"StatusLineInSightIsNotTold",
                                     {{a, kMissing, kInSight, false},
                                      {a, kMissing, kOutOfSight, true}}},
                          NoticeCase{"OncePerPictureAndCause",
                                     {{a, kMissing, kOutOfSight, true},
                                      {a, kMissing, kOutOfSight, false},
                                      {b, kMissing, kOutOfSight, true},
                                      {a, kRefused, kOutOfSight, true},
                                      {a, kRefused, kOutOfSight, false},
                                      {b, kMissing, kOutOfSight, false}}},
                          NoticeCase{"ShownAgainIsToldAgain",
                                     {{a, kMissing, kOutOfSight, true},
                                      {a, std::nullopt, kInSight, false},
                                      {a, kMissing, kOutOfSight, true}}},
                          // Another picture shown does not forget a's failure.
                          NoticeCase{"AnotherShownKeepsTheFailure",
                                     {{a, kMissing, kOutOfSight, true},
                                      {b, std::nullopt, kOutOfSight, false},
                                      {a, kMissing, kOutOfSight, false}}}),
        testing_support::CaseName());

} // namespace
