#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Read-only game resources, looked up by a relative path such as "art/cards/card_art.png" in the
// asset roots, first match wins: roots pushed by tests (last pushed first), then the build
// folder's generated assets, then the repository's authored assets.
// Paths that are absolute or climb out of a root ("..") are never found.

// The full path of the first existing file, or "" when there is none.
std::string resource_path(std::string_view relative);
bool resource_exists(std::string_view relative);

// The roots in lookup order.
std::vector<std::string> resource_roots();

// Puts an extra root in front of the others (tests, mods of the data folder).
void push_resource_root(std::string root);
// Removes the most recently pushed root; the built-in roots stay.
void pop_resource_root();

// Pushes a root for the lifetime of the guard.
class ScopedResourceRoot {
  public:
    explicit ScopedResourceRoot(std::string root) { push_resource_root(std::move(root)); }
    ~ScopedResourceRoot() { pop_resource_root(); }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;
};

}  // namespace engine
