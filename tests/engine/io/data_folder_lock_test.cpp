/*
 * Checks that a data folder has one holder at a time, and that a refusal comes back as a null
 * pointer with the reason in the error string.
 */
#include "engine/io/data_folder_lock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/file_system.h"
#include "tests/engine/io/temp_dir.h"

namespace engine {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndFreeAgainWhenReleased) {
    test::TempDir dir;
    const std::string folder = dir.file("profile");  // made by the lock
    std::string error;
    auto first = DataFolderLock::acquire(folder, &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_TRUE(dir_exists(folder));
    EXPECT_EQ(first->folder(), folder);

    // A second holder (as a second instance of the game would be) is refused at once.
    auto second = DataFolderLock::acquire(folder, &error);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(error.find("another instance"), std::string::npos) << error;

    // Destroying the holder is what frees the folder. The folder still exists at this point, so
    // its mere presence must not count as being held.
    first.reset();
    auto third = DataFolderLock::acquire(folder, &error);
    EXPECT_NE(third, nullptr) << error;
}

TEST(DataFolderLock, AFolderThatCannotBeMadeIsRefused) {
    test::TempDir dir;
    ASSERT_EQ(write_file_atomic(dir.file("plain_file"), "x"), IoStatus::Ok);
    std::string error;
    // The parent is a regular file, so no folder can be made beneath it, whatever rights the test
    // runs with.
    EXPECT_EQ(DataFolderLock::acquire(dir.file("plain_file/profile"), &error), nullptr);
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
