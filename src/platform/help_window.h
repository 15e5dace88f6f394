#pragma once

#include <QString>
#include <memory>

class QWidget;
class QTextBrowser;

namespace platform {

inline constexpr int HELP_QUIT = 2;
inline constexpr int HELP_CONTENTS = 3;
inline constexpr int HELP_FINDER = 11;

// The help window that stands in for the system's help: shows the program's
// HTML help file at its contents or its search, or closes it.
class HelpWindow
{
public:
    HelpWindow();
    ~HelpWindow();

    // The original's WinHelpA call; false when the file cannot be shown.
    bool WinHelpA(QWidget *owner, const QString &helpFile, int command);
    bool isOpen() const;

private:
    std::unique_ptr<QTextBrowser> browser_;
};

} // namespace platform
