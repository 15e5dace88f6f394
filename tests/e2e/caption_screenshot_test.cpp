// The window at its opening size on a real X server shows every caption whole, at
// 96 DPI and at 144 and 192 DPI: each button's text as drawn on the screen is as wide
// as its font says and clear of the button's edges. Each density runs in a child
// process of this test, since Qt reads it once at start.
#include "shell/caption_fit.h"
#include "shell/tray_handler.h"
#include "support/form1_fixture.h"
#include "support/shown_controls.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

namespace {

using testing_support::Form1Test;

constexpr char kChildVariable[] = "KALEIDON_CAPTION_CHILD";

// The part of a button where its caption is drawn, in the button's coordinates.
QRect captionArea(const QAbstractButton &b)
{
    QStyleOptionButton option;
    option.initFrom(&b);
    option.text = b.text();
    if (qobject_cast<const QRadioButton *>(&b))
        return b.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &b);
    if (qobject_cast<const QCheckBox *>(&b))
        return b.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &b);
    // Inside the push button's frame.
    return b.rect().adjusted(2, 2, -2, -2);
}

// The columns of a screenshot part that hold text ink (dark pixels): first and last.
std::pair<int, int> inkColumns(const QImage &image, const QRect &area)
{
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 96) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

class CaptionScreenshotChild : public Form1Test
{
};

TEST_F(CaptionScreenshotChild, EveryCaptionWhole)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "runs in the child processes of CaptionScreenshot";
    startKaleidon();
    form().trayHandler().mnuSizeNormal_Click();
    ASSERT_TRUE(testing_support::waitFor(
            [this] { return form().windowHandle() && form().windowHandle()->isExposed(); }));
    EXPECT_EQ(testing_support::cutCaptions(form()), QStringList());
    // Laid out for the window as it came up: every control inside it, the status line too.
    const QRect client = form().centralWidget()->rect();
    for (const auto &c : testing_support::shownControls(form()))
        EXPECT_TRUE(client.contains(c.rect)) << c.name.toStdString() << " leaves the window";

    QScreen *screen = form().screen();
    const qreal ratio = form().devicePixelRatioF();
    QImage shot;
    QAbstractButton *probe = controls().Command4;
    const QRect probeArea(probe->mapToGlobal(QPoint(0, 0)) * ratio, probe->size() * ratio);
    // Until the window's contents are on the screen.
    ASSERT_TRUE(testing_support::waitFor([&] {
        form().repaint();
        shot = screen->grabWindow(0).toImage();
        return inkColumns(shot, probeArea).first >= 0;
    }));
    const QString saveTo = qEnvironmentVariable("KALEIDON_SCREENSHOT");
    if (!saveTo.isEmpty())
        shot.save(saveTo);

    int checked = 0;
    for (QAbstractButton *b : form().centralWidget()->findChildren<QAbstractButton *>()) {
        if (b->text().isEmpty() || !b->isVisibleTo(&form()))
            continue;
        ++checked;
        const QRect local = captionArea(*b);
        const QRect area(b->mapToGlobal(local.topLeft()) * ratio, local.size() * ratio);
        const auto [first, last] = inkColumns(shot, area);
        const int expected = qRound(shell::captionWidth(*b) * ratio);
        const int ink = last - first + 1;
        SCOPED_TRACE(b->objectName().toStdString() + " \"" + b->text().toStdString() + "\"");
        ASSERT_GE(first, 0) << "no text on the screen";
        // Glyphs' side bearings make the ink a little narrower than the advance.
        EXPECT_GE(ink, expected - qRound(5 * ratio)) << "ink " << ink << " of " << expected;
        EXPECT_GT(first, area.left()) << "the text reaches the left edge";
        EXPECT_LT(last, area.right()) << "the text reaches the right edge";
    }
    EXPECT_GT(checked, 20);
}

struct Density
{
    const char *name;
    const char *variables; // NAME=VALUE pairs separated by blanks
};

void PrintTo(const Density &d, std::ostream *out)
{
    *out << d.name;
}

class CaptionScreenshot : public testing_support::KaleidonTest,
                          public ::testing::WithParamInterface<Density>
{
};

TEST_P(CaptionScreenshot, EveryCaptionWhole)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    for (const QString &pair :
         QString::fromLatin1(GetParam().variables).split(u' ', Qt::SkipEmptyParts))
        environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CaptionScreenshotChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

const Density kDensities[] = {
        {"Dpi96", ""},
        {"Dpi144", "QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=144"},
        {"Dpi192", "QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=192"},
        {"ScaleFactor2", "QT_SCALE_FACTOR=2"},
};

INSTANTIATE_TEST_SUITE_P(Densities, CaptionScreenshot, ::testing::ValuesIn(kDensities),
                         [](const ::testing::TestParamInfo<Density> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
