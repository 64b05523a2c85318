/*
 * Answers feature queries from one process-wide set of names and a debug flag, filled from build
 * macros at the first call and open to change afterwards.
 */
#include "engine/core/features.h"

#include <set>
#include <string>

namespace engine {

namespace {

struct Flags {
    // std::less<> lets count and find take a string_view without building a string.
    std::set<std::string, std::less<>> features;
    bool debug = false;
};

Flags build_defaults() {
    Flags f;
#ifdef HITSTAND_STANDALONE
    f.features.insert("standalone");
#endif
#ifdef HITSTAND_TEST_BUILD
    f.features.insert("test_build");
#endif
#ifdef HITSTAND_DEV_BUILD
    f.debug = true;
#endif
    return f;
}

Flags& flags() {
    static Flags f = build_defaults();
    return f;
}

}  // namespace

bool has_feature(std::string_view name) {
    return flags().features.count(name) != 0;
}

void set_feature(std::string_view name, bool enabled) {
    if (enabled) {
        flags().features.emplace(name);
    } else {
        auto it = flags().features.find(name);
        if (it != flags().features.end()) flags().features.erase(it);
    }
}

bool is_debug_build() {
    return flags().debug;
}
void set_debug_build(bool debug) {
    flags().debug = debug;
}
void reset_features() {
    // Replaces the whole state, so names added at run time vanish and removed defaults return.
    flags() = build_defaults();
}

}  // namespace engine
