/*
 * Checks that the engine reports a version of three dotted numbers, and not the 0.0.0 of an unset
 * one.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/app/version.h"

namespace {

TEST(ApplicationVersion, IsTheProjectsDeclaredVersion) {
    const std::string version = engine::ApplicationVersion();
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+)"))) << version;
    EXPECT_NE(version, "0.0.0");  // the build handed its version over
}

}  // namespace
