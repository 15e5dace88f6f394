// These before Xlib, which the fixture's header brings: its macros (Status, None) break
// them.
// clang-format off
#include "platform/registry_store.h"
#include "support/registry_keys.h"
#include "support/x11_desktop_test.h"
// clang-format on

namespace testing_support {

void storeX11Desktop()
{
    platform::RegistryStore store;
    ASSERT_TRUE(
            store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("x11")));
    ASSERT_TRUE(
            store.setValue(kColorsKey, QStringLiteral("Background"), QStringLiteral("10 20 30")));
}

} // namespace testing_support
