// "背景色の設定" in "ｵﾌﾟｼｮﾝ": the colour dialog, the registry's "Background" and the desktop
// composed again at once around the centred picture.
#include "changer/background_colour.h"
#include "changer/scheduler.h"
#include "support/registry_keys.h"
#include "support/scheduler_fixture.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

using testing_support::kColorsKey;
using testing_support::SchedulerFixture;

const QColor kTeal(0, 128, 128);
const QColor kChosen(200, 40, 60);

class BackgroundColourTest : public SchedulerFixture
{
protected:
    // Centred pictures in manual mode.
    void startCentred()
    {
        startWith(pictureLines(2, QStringLiteral("CN")),
                  settings(false, QStringLiteral("5"), true));
    }

    // Chooses colour in the dialog the menu entry opens (or cancels it), noting what it showed.
    void choose(const std::optional<QColor> &colour)
    {
        dialogs().setNextDialogAction([this, colour](QDialog &d) {
            auto *dialog = qobject_cast<QColorDialog *>(&d);
            ASSERT_NE(dialog, nullptr);
            shownTitle_ = dialog->windowTitle();
            shownColour_ = dialog->currentColor();
            for (const QPushButton *b : dialog->findChildren<QPushButton *>())
                shownButtons_ << b->text();
            if (!colour) {
                dialog->reject();
                return;
            }
            dialog->setCurrentColor(*colour);
            dialog->accept();
        });
        controls().mnuBackgroundColor->trigger();
    }

    QColor desktopCorner() const { return QImage(desktopPicturePath()).pixelColor(0, 0); }

    QString shownTitle_;
    QColor shownColour_;
    QStringList shownButtons_;
};

TEST_F(BackgroundColourTest, ChosenColourIsStoredAndShownAroundThePictureAtOnce)
{
    startCentred();
    scheduler().changeNow();
    ASSERT_EQ(desktopColour(), colour(1));
    EXPECT_EQ(desktopCorner(), kTeal);

    choose(kChosen);
    // The dialog in Japanese, starting from the colour in use.
    EXPECT_EQ(shownTitle_, QStringLiteral("背景色"));
    EXPECT_EQ(shownColour_, kTeal);
    EXPECT_TRUE(shownButtons_.contains(QStringLiteral("キャンセル")))
            << shownButtons_.join(u',').toStdString();
    EXPECT_EQ(registryValue(kColorsKey, QStringLiteral("Background")), QStringLiteral("200 40 60"));
    EXPECT_EQ(desktopCorner(), kChosen);
    EXPECT_EQ(desktopColour(), colour(1));
    // The next change keeps it.
    scheduler().changeNow();
    EXPECT_EQ(desktopColour(), colour(0));
    EXPECT_EQ(desktopCorner(), kChosen);

    // Cancelled: nothing changes.
    choose(std::nullopt);
    EXPECT_EQ(shownColour_, kChosen);
    EXPECT_EQ(registryValue(kColorsKey, QStringLiteral("Background")), QStringLiteral("200 40 60"));
    EXPECT_EQ(desktopCorner(), kChosen);
}

TEST_F(BackgroundColourTest, BeforeTheFirstChangeTheDesktopIsLeftAlone)
{
    startCentred();
    choose(kChosen);
    EXPECT_EQ(registryValue(kColorsKey, QStringLiteral("Background")), QStringLiteral("200 40 60"));
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
    EXPECT_EQ(controls().Label2->text(),
              QStringLiteral("背景色は、次に壁紙を変えたときから使われます。"));
    scheduler().changeNow();
    EXPECT_EQ(desktopCorner(), kChosen);
}

TEST(BackgroundColourTextTest, ReadsBackAsTheRegistryHoldsIt)
{
    const QColor colours[]
            = {QColor(0, 0, 0), QColor(255, 255, 255), QColor(0, 128, 128), QColor(7, 65, 255)};
    for (const QColor &c : colours) {
        const QString text = changer::backgroundColourText(c);
        EXPECT_EQ(QColor(platform::parseBackgroundColour(text).value_or(0)), c)
                << text.toStdString();
    }
    EXPECT_EQ(changer::backgroundColourText(QColor(7, 65, 255)), QStringLiteral("7 65 255"));
}

} // namespace
