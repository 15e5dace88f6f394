#pragma once

#include "platform/desktop/compose.h"
#include "platform/desktop/wallpaper.h"

#include <QString>

namespace testing_support {

// The registry keys of the program's own constants, for tests that read and write values
// under them.
inline const QString kPlatformKey = QString::fromLatin1(platform::kPlatformKey);
inline const QString kDesktopKey = QString::fromLatin1(platform::kDesktopKey);
inline const QString kColorsKey = QString::fromLatin1(platform::kColorsKey);

// The same keys spelled out, for tests of the spelling itself: the registry store's
// defaults and file text, the key the program keeps in its state.
inline const QString kPlatformKeyText = QStringLiteral("Software\\Kaleidon\\Platform");
inline const QString kDesktopKeyText = QStringLiteral("Control Panel\\desktop");
inline const QString kColorsKeyText = QStringLiteral("Control Panel\\Colors");

} // namespace testing_support
