#include "list/list_full_text.h"

#include "list/wallpaper_list_model.h"

namespace list {

QString listLimitText()
{
    return QStringLiteral("壁紙ﾘｽﾄに入れられるのは %1 個までです。")
            .arg(WallpaperListModel::kMaxEntries);
}

QString listFullText(OfferedBy by, qsizetype offered, int added)
{
    const bool chosen = by == OfferedBy::Choice;
    QString result;
    if (added > 0)
        result = (chosen ? QStringLiteral("選ばれた %1 個のうち %2 個だけを追加しました。")
                         : QStringLiteral("見つかった %1 個のうち %2 個だけを追加しました。"))
                         .arg(offered)
                         .arg(added);
    else if (chosen)
        result = QStringLiteral("ﾘｽﾄがいっぱいのため、何も追加しませんでした。");
    else
        result = QStringLiteral("ﾘｽﾄがいっぱいのため、見つかった %1 個のどれも追加しませんでした。")
                         .arg(offered);
    return listLimitText() + result;
}

} // namespace list
