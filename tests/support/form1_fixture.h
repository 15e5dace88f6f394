#pragma once

#include "list/list_entry.h"
#include "platform/dialogs.h"
#include "support/test_environment.h"
#include "window/form1.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace testing_support {

// A test with a whole main window: the real controls, subsystems, registry store
// and qp. The desktop goes to the file backend (desktop.png in the Windows
// directory) unless a test chooses another; viewers started by the test are told
// to quit at its end. Message boxes and dialogs are answered only from the
// answers the test queues on dialogs(); one that finds none fails the test.
class Form1Test : public KaleidonTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window; with load, runs start-up as the program does.
    window::Form1 &startKaleidon(bool load = true);
    window::Form1 &form() { return *form_; }
    window::Form1Controls &controls() { return form_->controls(); }
    core::MainState &state() { return form_->state(); }
    platform::Dialogs &dialogs() { return form_->dialogs(); }

    // Writes a list file (magic line, then the given lines) in the work folder.
    QString writeListFile(const QString &name, const QStringList &lines);
    // Writes a settings file (magic line, then the given lines) as Kaleidon.ini.
    QString writeSettings(const QStringList &lines);
    // The mode and assigned position of the entry being applied, as GetListEntry
    // and the position dialog leave them.
    void setEntryMode(list::EntryMode mode, int16_t modeX = 0, int16_t posX = 0, int16_t modeY = 0,
                      int16_t posY = 0);

    // The composed desktop of the file backend.
    QString desktopPicturePath() const;
    QString registryValue(const QString &key, const QString &name) const;
    void setRegistryValue(const QString &key, const QString &name, const QString &value);

    // Selects exactly these list rows, the first of them current.
    void selectListRows(const QList<int> &rows);
    // The selected list rows, in order.
    QList<int> selectedRows();

private:
    // Fails on a box or dialog that found no answer, or an answer nothing asked for.
    void expectDialogsAnswered();

    std::unique_ptr<window::Form1> form_;
};

} // namespace testing_support
