#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

// Names a parameterised case after its `name` field, for INSTANTIATE_TEST_SUITE_P: a
// character a test name cannot hold becomes '_'. With a PrintTo that writes the same
// name, ctest lists stable, readable names.
struct CaseName
{
    template<typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};

} // namespace testing_support
