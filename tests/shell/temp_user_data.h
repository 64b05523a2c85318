/*
 * Creates a uniquely named directory, points an environment variable at it and undoes both on
 * destruction. The environment belongs to the whole process, so a guard must exist before the code
 * that reads the variable runs, and nested guards must end in reverse order.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/features.h"
#include "engine/io/file_system.h"

namespace game::testing {

// A fresh user data folder for one test: HITSTAND_USER_DATA points at it while the guard lives;
// the folder is removed and the feature flags reset afterwards.
class TempUserData {
  public:
    TempUserData() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hitstand-persist-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so `pattern` holds the real path afterwards.
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        path_ = pattern;
        if (const char* old = std::getenv("HITSTAND_USER_DATA")) {
            had_previous_ = true;
            // Copied, because the text getenv points to may change once setenv runs.
            previous_ = old;
        }
        setenv("HITSTAND_USER_DATA", path_.c_str(), 1);
    }
    ~TempUserData() {
        if (had_previous_)
            setenv("HITSTAND_USER_DATA", previous_.c_str(), 1);
        else
            unsetenv("HITSTAND_USER_DATA");
        // The error_code overloads keep a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        // A test may have taken rights away from the folder to provoke an error; its owner needs
        // them back before the contents can be removed.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
        engine::reset_features();
    }
    TempUserData(const TempUserData&) = delete;
    TempUserData& operator=(const TempUserData&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view relative) const { return engine::join_path(path_, relative); }

    void write(std::string_view relative, std::string_view text) const {
        const std::string p = file(relative);
        engine::ensure_dir(engine::parent_dir(p));
        // A failed ASSERT leaves this helper only; the calling test runs on, marked as failed.
        ASSERT_EQ(engine::write_file_atomic(p, text), engine::IoStatus::Ok) << p;
    }
    std::string read(std::string_view relative) const {
        std::string out;
        engine::read_file(file(relative), out);
        return out;
    }

  private:
    std::string path_;
    std::string previous_;
    // Tells a variable that was unset from one that was set to an empty text.
    bool had_previous_ = false;
};

}  // namespace game::testing
