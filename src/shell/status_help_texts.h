#pragma once

#include "core/status_help_id.h"

#include <QString>
#include <cstdint>

namespace shell {

// What the help texts of the status line read from the state and the controls.
struct StatusHelpInput
{
    int16_t intervalCount = 0;
    QString intervalUnit; // Combo1's item: "分で切り替え" or "秒で切り替え"
    // The picture the picture buttons would use (numbers 6 and 9); empty when none.
    QString picturePath;
    bool currentShown = false; // CurrentShown: the next press steps on
    int listCount = 0;
    int focusRow = -1; // List1's entry with the focus; -1 when none has it
    bool focusSelected = false;
    bool listSelected = false; // some entry of List1 is selected
    bool fileSelected = false; // some entry of File1 is selected
    bool random = false; // Check1
    bool notRotate = false; // mnuNotRotate
    bool startChange = false; // Check2
    int16_t lastShownIndex = 0;
    QString folder; // Dir1's folder, ending in "/"
};

// The help text of a number; "" for a number that has none.
QString statusHelpText(core::StatusHelpId messageId, const StatusHelpInput &in);

} // namespace shell
