// The real viewer loads the HEIF and JPEG XL libraries only for such a picture: a
// viewer started for a JPEG (every minute-mode change starts one) does without their
// start-up. Loading a library shows in the process's memory map.
#include "changer/qp_link.h"
#include "platform/dde_client.h"
#include "support/qp_formats.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QFile>

namespace {

using namespace testing_support;

class QpDecodingLibrariesTest : public KaleidonTest
{
protected:
    // Whether the process has a library of that name prefix mapped.
    static bool hasLoaded(qint64 pid, const char *library)
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        return maps.readAll().contains(QByteArray("/") + library);
    }

    int openAndSave(platform::DdeClient &client, const QString &picture)
    {
        return client.linkExecute(
                changer::wallpaperCommand(picture, QStringLiteral("N"), workDir()));
    }
};

TEST_F(QpDecodingLibrariesTest, HeifAndJpegXlLibrariesAreLoadedForTheirPicturesOnly)
{
    const QString heic = path(QStringLiteral("photo.heic"));
    const QString jxl = path(QStringLiteral("photo.jxl"));
    ASSERT_TRUE(writeHeif(cornerPicture(64, 48), heic, false));
    ASSERT_TRUE(writeJxl(cornerPicture(64, 48), jxl));
    const QString jpeg = writeCornerPicture(QStringLiteral("photo.jpg"), 64, 48);

    QpProcess qp;
    ASSERT_TRUE(qp.start());
    platform::DdeClient client;
    client.setLinkTopic(QStringLiteral("QP|System"));
    client.setLinkItem(QStringLiteral("WindowRect"));
    ASSERT_EQ(client.setLinkMode(platform::LinkMode::Automatic), 0);

    ASSERT_EQ(openAndSave(client, jpeg), 0) << client.errorReason().toStdString();
    EXPECT_FALSE(hasLoaded(qp.pid(), "libheif.so"));
    EXPECT_FALSE(hasLoaded(qp.pid(), "libjxl.so"));

    ASSERT_EQ(openAndSave(client, heic), 0) << client.errorReason().toStdString();
    EXPECT_TRUE(hasLoaded(qp.pid(), "libheif.so"));
    EXPECT_FALSE(hasLoaded(qp.pid(), "libjxl.so"));

    ASSERT_EQ(openAndSave(client, jxl), 0) << client.errorReason().toStdString();
    EXPECT_TRUE(hasLoaded(qp.pid(), "libjxl.so"));
    EXPECT_TRUE(hasLoaded(qp.pid(), "libjxl_threads.so"));
}

} // namespace
