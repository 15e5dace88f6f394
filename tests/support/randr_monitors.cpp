#include "support/randr_monitors.h"

#include "support/desktop_sessions.h"

namespace testing_support {

bool setRandrMonitors(const QList<QRect> &monitors)
{
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        const QRect &r = monitors[i];
        // Physical sizes of about 96 dpi; the first monitor takes the screen's output.
        const QString geometry = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                         .arg(r.width())
                                         .arg(r.width() * 254 / 960)
                                         .arg(r.height())
                                         .arg(r.height() * 254 / 960)
                                         .arg(r.x())
                                         .arg(r.y());
        if (!runTool(QStringLiteral("xrandr"),
                     {QStringLiteral("--setmonitor"), QStringLiteral("MONITOR%1").arg(i), geometry,
                      i == 0 ? QStringLiteral("screen") : QStringLiteral("none")}))
            return false;
    }
    return true;
}

QRect spanOf(const QList<QRect> &monitors)
{
    QRect span;
    for (const QRect &r : monitors)
        span = span.united(r);
    return span;
}

} // namespace testing_support
