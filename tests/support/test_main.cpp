// Shared main of every test executable: an application object for the kind of
// test (offscreen for unit and gui tests, the X server of $DISPLAY for e2e).
#include "platform/system_language.h"
#include "test_environment.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

#ifndef KALEIDON_TEST_KIND
#define KALEIDON_TEST_KIND "unit"
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const bool listing = ::testing::GTEST_FLAG(list_tests);
    if (std::strcmp(KALEIDON_TEST_KIND, "e2e") == 0 && !listing) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr, "e2e tests need an X server: run them through ./test.sh\n");
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // qp is found on PATH by the program when it is not beside the test executable.
    qputenv("PATH", testing_support::binDir().toLocal8Bit() + ':' + qgetenv("PATH"));
    QApplication app(argc, argv);
    // As the program does: Qt's standard texts in Japanese.
    platform::loadSystemLanguage(app);
    return RUN_ALL_TESTS();
}
