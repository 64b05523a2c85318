/*
 * Checks how the user data folder is chosen from three environment variables. Each case sets or
 * unsets them through scoped guards, asks for the folder while the guards live, and gets the
 * former environment back when they die.
 */
#include "engine/io/user_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or unsets an environment variable for the scope, then restores it.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied at once, because a later setenv may invalidate the pointer from getenv. An empty
        // optional means the variable was unset, which differs from set but empty.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    // Not copied, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(UserDataDir, FollowsTheOverrideThenXdgThenHome) {
    // The override is used as it stands, while the other two get a subfolder added. A relative XDG
    // path is passed over in favour of HOME.
    const struct {
        const char* override_dir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/tmp/hs-test-profile", "/xdg", "/home/u", "/tmp/hs-test-profile"},
        {"", "/xdg", "/home/u", "/xdg/hitstand"},  // empty counts as unset
        {nullptr, "/xdg/", "/home/u", "/xdg/hitstand"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/hitstand"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/hitstand"},
        {nullptr, "", "/home/u/", "/home/u/.local/share/hitstand"},
    };
    for (const auto& c : cases) {
        EnvVar o("HITSTAND_USER_DATA", c.override_dir);
        EnvVar x("XDG_DATA_HOME", c.xdg);
        EnvVar h("HOME", c.home);
        EXPECT_EQ(user_data_dir(), c.expected)
            << (c.override_dir ? c.override_dir : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}

TEST(UserDataDir, WithoutHomeStillGivesAFolder) {
    EnvVar o("HITSTAND_USER_DATA", nullptr);
    EnvVar x("XDG_DATA_HOME", nullptr);
    EnvVar h("HOME", nullptr);
    const std::string dir = user_data_dir();
    EXPECT_FALSE(dir.empty());
    EXPECT_NE(dir.find("hitstand"), std::string::npos);
}

}  // namespace
}  // namespace engine
