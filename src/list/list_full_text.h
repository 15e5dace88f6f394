#pragma once

#include <QString>

namespace list {

// Where entries that did not all fit in the list came from.
enum class OfferedBy {
    Choice, // the files chosen in the file box
    Search, // the pictures a search found
};

// "壁紙ﾘｽﾄに入れられるのは 32767 個までです。": the list's limit.
QString listLimitText();

// The warning when only added of offered entries fit in the list: the limit, then how
// many were added of how many.
QString listFullText(OfferedBy by, qsizetype offered, int added);

} // namespace list
