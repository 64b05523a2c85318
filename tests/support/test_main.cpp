#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A broken rule of the program fails the test that breaks it, whether or not the build
    // aborts on it; a test that provokes one on purpose says so (expected_assertions.h).
    engine::AssertionHook fail_the_test(
        [](std::string_view what) { ADD_FAILURE() << "assertion failed: " << what; });
    return RUN_ALL_TESTS();
}
