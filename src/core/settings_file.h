#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace core {

struct MainState;
struct Form1Controls;

// The settings file "Kaleidon.ini": written whole by IniOutput, read line by
// line at start-up by IniInput into the controls and the state.
class SettingsFile
{
public:
    struct Hooks
    {
        std::function<void(int index)> optionClick; // Option2's Click
        std::function<void()> intervalUnitChange; // Combo1's Change
        std::function<void()> checkClicks; // Check1's and Check2's Click
        std::function<void(const QString &)> addRecent; // AddRecentList
        std::function<void()> openHelpContents; // help at its contents
    };

    SettingsFile(MainState &state, Form1Controls &controls, Hooks hooks);

    int IniInput(const QString &Filename);
    // Writes the settings; false when the file could not be written (the old file
    // stays and the user is told once per run).
    bool IniOutput(const QString &Filename);
    // "ﾘｽﾄの上書き保存": the list, then the settings; the list counts as unchanged
    // only when it was written.
    void mnuSaveSetting_Click(const std::function<bool(const QString &)> &listOutput);

    // The lines IniOutput writes, for the current state.
    QStringList settingsLines();

private:
    void applyDefaults();
    void applyLine(const QString &line);
    void placeWindow();

    MainState &state_;
    Form1Controls &controls_;
    Hooks hooks_;
    bool writeFailureShown_ = false;
};

} // namespace core
