// A library the viewer loads when it needs it: a missing library or function gives
// the reason, never a null call.
#include "qp/qp_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(SharedLibraryTest, LoadsAndResolvesOrSaysWhyNot)
{
    qp::SharedLibrary c("libc.so.6");
    EXPECT_TRUE(c.problem().isEmpty());
    decltype(&::getpid) ownPid = nullptr;
    ASSERT_TRUE(c.resolve("getpid", ownPid));
    EXPECT_EQ(ownPid(), ::getpid());

    decltype(&::getpid) none = &::getpid;
    EXPECT_FALSE(c.resolve("no_such_function_here", none));
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(c.problem().contains(QStringLiteral("no_such_function_here")))
            << c.problem().toStdString();

    qp::SharedLibrary missing("libno-such-library.so.0");
    EXPECT_TRUE(missing.problem().contains(QStringLiteral("libno-such-library.so.0")))
            << missing.problem().toStdString();
    EXPECT_FALSE(missing.resolve("getpid", ownPid));
    EXPECT_EQ(ownPid, nullptr);
}

} // namespace
