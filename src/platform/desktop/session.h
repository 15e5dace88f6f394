#pragma once

#include "platform/desktop/backend.h"

#include <QObject>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

// One run of the program as the desktop sees it: before a backend first changes the
// desktop, the desktop's own setting is kept, and at quit every desktop Kaleidon
// changed gets it back. Problems with the desktop reach the user once each. The
// wallpaper call is a free function, as the system call it stands for: it finds the
// session through current(), the one the main window holds while it lives.
class DesktopSession : public QObject
{
    Q_OBJECT
public:
    explicit DesktopSession(QObject *parent = nullptr);
    ~DesktopSession() override;

    // The newest session alive; nullptr when there is none.
    static DesktopSession *current();

    // Keeps the backend's setting, the first time that kind changes the desktop.
    void beforeChange(DesktopKind kind, DesktopBackend &backend);
    // Tells the user about a problem, unless the same text was told already.
    void report(const QString &text);
    // Every problem reported since the last call, those told before included, so a caller
    // learns what its own call met.
    QStringList takeRecentProblems();
    // The kept settings' values: the pictures they name must stay.
    QStringList keptValues() const;

    // Gives every desktop changed in this run what it had before, if it still shows
    // Kaleidon's picture; one with nothing of its own to give back (the file and
    // command backends, a setting that could not be read or put back) shows the
    // registry's "Wallpaper" again. A start and quit without a change touch nothing.
    void restore();

signals:
    void problem(const QString &text);

private:
    struct Changed
    {
        DesktopKind kind;
        std::optional<DesktopSetting> kept;
    };
    std::vector<Changed> changed_;
    QStringList reported_;
    QStringList recent_;
    DesktopSession *previous_ = nullptr;
};

} // namespace platform
