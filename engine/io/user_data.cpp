#include "engine/io/user_data.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/io/file_system.h"

namespace engine {

namespace {
const char* env_or_null(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}
}  // namespace

std::string user_data_dir() {
    if (const char* dir = env_or_null("HITSTAND_USER_DATA")) return dir;
    // Relative XDG paths are invalid by the base-directory rules and are ignored.
    if (const char* xdg = env_or_null("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return join_path(xdg, "hitstand");
    std::string home;
    if (const char* h = env_or_null("HOME")) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        return "hitstand-data";  // last resort: beside the working folder
    }
    return join_path(home, ".local/share/hitstand");
}

}  // namespace engine
