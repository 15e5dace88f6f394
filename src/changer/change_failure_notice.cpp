#include "changer/change_failure_notice.h"

#include "platform/dde_client.h"

#include <QRegularExpression>

namespace changer {

QString pictureTooLargeText(const QString &viewerReason)
{
    static const QRegularExpression tooLarge(QStringLiteral(
            "picture of (\\d+)×(\\d+) pixels (is larger than the memory limit|has more than)"));
    const QRegularExpressionMatch size = tooLarge.match(viewerReason);
    if (!size.hasMatch())
        return {};
    return QStringLiteral("%1×%2 画素の絵は大きすぎます。").arg(size.captured(1), size.captured(2));
}

ChangeFailure viewerFailure(bool fileExists, int linkError, const QString &viewerReason)
{
    if (!fileExists)
        return {ChangeFailureCause::PictureMissing, QStringLiteral("ファイルが見つかりません。")};
    if (linkError != platform::kDdeRefused)
        return {ChangeFailureCause::ViewerSilent,
                QStringLiteral("画像ビューア qp が応答しませんでした。")};
    if (const QString size = pictureTooLargeText(viewerReason); !size.isEmpty())
        return {ChangeFailureCause::PictureTooLarge, size};
    return {ChangeFailureCause::PictureNotOpened,
            QStringLiteral("画像ビューア qp がこの絵を開けませんでした。")};
}

ChangeFailure desktopFailure(const QString &problem)
{
    QString reason = QStringLiteral("デスクトップが壁紙を受け付けませんでした。");
    if (!problem.isEmpty())
        reason += QStringLiteral("（%1）").arg(problem);
    return {ChangeFailureCause::DesktopRefused, reason};
}

std::optional<FailureNotice> failureNotice(const ChangeOutcome &outcome, ToldFailures &told)
{
    if (!outcome.failure) {
        std::erase_if(told, [&](const auto &key) { return key.first == outcome.picture; });
        return std::nullopt;
    }
    if (outcome.statusLineSeen || !told.emplace(outcome.picture, outcome.failure->cause).second)
        return std::nullopt;
    return FailureNotice{QStringLiteral("壁紙を変更できませんでした"),
                         outcome.picture + QLatin1Char('\n') + outcome.failure->reason};
}

} // namespace changer
