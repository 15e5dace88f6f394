#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core

namespace shell {

// The status help line: writes the help text of a control, by number, into Label2.
class StatusHelp
{
public:
    StatusHelp(core::MainState &state, core::Form1Controls &controls);

    // The path of the picture the picture buttons would use (empty when none);
    // given by the change commands.
    void setPicturePathSource(std::function<QString()> source) { picturePath_ = std::move(source); }

    void message(int16_t messageId);
    // The text of a help number for the current state.
    QString text(int16_t messageId) const;

private:
    QString listText() const;
    QString picturePath() const;

    core::MainState &state_;
    core::Form1Controls &controls_;
    std::function<QString()> picturePath_;
};

} // namespace shell
