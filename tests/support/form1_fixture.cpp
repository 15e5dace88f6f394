#include "support/form1_fixture.h"

#include "changer/qp_link.h"
#include "list/wallpaper_list_model.h"
#include "platform/registry_store.h"
#include "platform/text_file.h"
#include "platform/windows_directory.h"
#include "support/qp_pictures.h"
#include "support/registry_keys.h"
#include "support/selected_rows.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QRadioButton>

namespace testing_support {

void Form1Test::SetUp()
{
    KaleidonTest::SetUp();
    setRegistryValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("file"));
    // Not the first start without a notification area: the status line starts blank.
    setRegistryValue(kPlatformKey, QStringLiteral("TrayAbsenceNoticeGiven"), QStringLiteral("1"));
}

void Form1Test::TearDown()
{
    if (form_) {
        expectDialogsAnswered();
        form_->qpLink().quitAllViewers();
        form_.reset();
    }
    QApplication::processEvents();
    KaleidonTest::TearDown();
}

window::Form1 &Form1Test::startKaleidon(bool load)
{
    if (form_)
        expectDialogsAnswered();
    form_ = std::make_unique<window::Form1>();
    form_->dialogs().setScripted(true);
    if (load)
        form_->Form_Load();
    return *form_;
}

QString Form1Test::writeListFile(const QString &name, const QStringList &lines)
{
    const QString file = path(name);
    EXPECT_TRUE(platform::writeTextFile(file, QStringList{QStringLiteral("Kaleidon")} + lines));
    return file;
}

QString Form1Test::writeSettings(const QStringList &lines)
{
    return writeListFile(QStringLiteral("Kaleidon.ini"), lines);
}

void Form1Test::setEntryMode(list::EntryMode mode, int16_t modeX, int16_t posX, int16_t modeY,
                             int16_t posY)
{
    state().Busy = true;
    controls().Option1[static_cast<size_t>(mode)]->setChecked(true);
    state().Busy = false;
    switch (mode) {
    case list::EntryMode::Tile:
        state().CurrentMode = QStringLiteral("TILE");
        break;
    case list::EntryMode::Fit:
        state().CurrentMode = QStringLiteral("FIT");
        break;
    case list::EntryMode::Fill:
        state().CurrentMode = QStringLiteral("FILL");
        break;
    case list::EntryMode::Center:
    case list::EntryMode::Assigned:
        state().CurrentMode = QStringLiteral("CENTER");
        break;
    }
    state().PosModeX = modeX;
    state().PosX = posX;
    state().PosModeY = modeY;
    state().PosY = posY;
}

QString Form1Test::desktopPicturePath() const
{
    return QDir(platform::windowsDirectory()).filePath(QStringLiteral("desktop.png"));
}

QString Form1Test::registryValue(const QString &key, const QString &name) const
{
    return platform::RegistryStore().value(key, name).value_or(QString());
}

void Form1Test::setRegistryValue(const QString &key, const QString &name, const QString &value)
{
    ASSERT_TRUE(platform::RegistryStore().setValue(key, name, value));
}

void Form1Test::expectDialogsAnswered()
{
    const platform::Dialogs &d = form_->dialogs();
    EXPECT_TRUE(d.unanswered().isEmpty())
            << "not answered: " << d.unanswered().join("; ").toStdString();
    EXPECT_TRUE(d.unusedAnswers().isEmpty())
            << "never asked for: " << d.unusedAnswers().join("; ").toStdString();
}

void Form1Test::selectListRows(const QList<int> &rows)
{
    window::Form1Controls &c = controls();
    c.listSelection->clearSelection();
    for (int row : rows)
        c.listSelection->select(c.listModel->index(row), QItemSelectionModel::Select);
    if (!rows.isEmpty())
        c.listSelection->setCurrentIndex(c.listModel->index(rows.front()),
                                         QItemSelectionModel::NoUpdate);
}

QList<int> Form1Test::selectedRows()
{
    return testing_support::selectedRows(*controls().listSelection);
}

} // namespace testing_support
