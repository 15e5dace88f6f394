#pragma once

#include <QColor>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

// Gives every test its own HOME, XDG folders and current directory, so nothing
// touches the real user's files. Tests derive from it instead of ::testing::Test.
class KaleidonTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's private folder (also the current directory, the program's AppDir).
    QString workDir() const;
    // The test's XDG_CACHE_HOME.
    QString cacheDir() const;
    // A path below the work folder.
    QString path(const QString &name) const;
    // Writes raw bytes to a file below the work folder and returns its path.
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    static QByteArray readFile(const QString &path);
    // Writes a picture of one colour below the work folder, in the format its name ends
    // in; returns its path.
    QString writeColourPicture(const QString &name, int width, int height, QColor colour) const;
    // Writes a cornerPicture (PNG) below the work folder, so turns show; returns its path.
    QString writeCornerPicture(const QString &name, int width, int height) const;

private:
    std::unique_ptr<QTemporaryDir> root_;
    QString oldCwd_;
};

// The folder that holds kaleidon and qp.
QString binDir();

} // namespace testing_support
