// Hovering an entry of the real window's list or a file of its file box: the tooltip
// shows the text at once and the picture small once a worker has it, from the thumbnail
// cache of the test's own XDG_CACHE_HOME, where it is left for file managers too.
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/wallpaper_list_model.h"
#include "platform/thumbnail_names.h"
#include "support/form1_fixture.h"
#include "support/qp_pictures.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QListView>
#include <QRegularExpression>
#include <QToolTip>
#include <sys/stat.h>

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");

class PicturePreviewsTest : public Form1Test
{
protected:
    void TearDown() override
    {
        QToolTip::hideText();
        Form1Test::TearDown();
    }

    // The mouse resting on a row of a view, as the toolkit tells it.
    static void hover(QAbstractItemView *view, int row)
    {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
    }

    // The picture in the tooltip, null when it shows none.
    static QImage tooltipPicture()
    {
        static const QRegularExpression data(QStringLiteral("data:image/png;base64,([^\"]+)"));
        const QRegularExpressionMatch match = data.match(QToolTip::text());
        if (!match.hasMatch())
            return {};
        return QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG");
    }

    QString thumbnailOf(const QString &picture) const
    {
        return platform::thumbnailFolders(cacheDir()).normal + u'/'
                + platform::thumbnailFileName(platform::thumbnailUri(picture));
    }
};

TEST_F(PicturePreviewsTest, AnEntrysPictureShowsInItsTooltipOnceMade)
{
    const QString picture = writeCornerPicture(QStringLiteral("夕焼け & 海.png"), 640, 320);
    const QString pipe = path(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    writeListFile(kListName,
                  {QStringLiteral("TL ") + picture, QStringLiteral("TN /gone/a.jpg"),
                   QStringLiteral("TN ") + pipe});
    startKaleidon();
    controls().mnuSizeNormal->trigger();
    QApplication::processEvents();
    QListView *view = controls().List1;
    const QString entry = controls().listModel->text(0);

    // At once: the entry; no file was read for it.
    hover(view, 0);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), entry);

    // Then the picture above it, small, its sides kept.
    ASSERT_TRUE(waitFor([] { return !tooltipPicture().isNull(); }));
    const QImage shown = tooltipPicture();
    EXPECT_EQ(shown.size(), QSize(128, 64));
    EXPECT_TRUE(nearAll(corners(shown), {kTopLeft, kTopRight, kBottomLeft, kBottomRight}));
    EXPECT_TRUE(QToolTip::text().contains(entry.toHtmlEscaped())) << QToolTip::text().size();
    // Left in the shared cache.
    EXPECT_TRUE(QFileInfo::exists(thumbnailOf(picture)));

    // A gone file and a named pipe have none, and nothing waits on them.
    for (int row : {1, 2}) {
        hover(view, row);
        EXPECT_EQ(QToolTip::text(), controls().listModel->text(row));
        runEventsFor(300);
        EXPECT_EQ(QToolTip::text(), controls().listModel->text(row));
    }

    // Known now: at once.
    hover(view, 0);
    EXPECT_EQ(tooltipPicture().size(), QSize(128, 64));
    // The entry itself is as it was.
    EXPECT_EQ(controls().listModel->text(0), entry);
}

TEST_F(PicturePreviewsTest, AFileOfTheFileBoxShowsItsPicture)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("P"))));
    const QString picture = writeCornerPicture(QStringLiteral("P/森.png"), 200, 400);
    startKaleidon();
    controls().mnuSizeNormal->trigger();
    controls().Dir1->setPath(path(QStringLiteral("P")));
    QApplication::processEvents();
    ASSERT_EQ(controls().File1->count(), 1);

    hover(controls().File1, 0);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("森.png"));
    ASSERT_TRUE(waitFor([] { return !tooltipPicture().isNull(); }));
    EXPECT_EQ(tooltipPicture().size(), QSize(64, 128));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("森.png")));
    EXPECT_TRUE(QFileInfo::exists(thumbnailOf(picture)));
}

} // namespace
