#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Read-only game resources, looked up by a relative path such as "art/cards/card_art.png" in the
// asset roots, first match wins: roots pushed by tests (last pushed first), then the built-in
// roots. An installed game has a folder "assets" beside its program and reads that alone, so the
// installed folder runs wherever it is moved; a program run from the build folder has none and
// reads the build folder's generated assets, then the repository's authored assets.
// Paths that are absolute or climb out of a root ("..") are never found.

// The full path of the first existing file, or "" when there is none.
std::string resource_path(std::string_view relative);
bool resource_exists(std::string_view relative);

// The roots in lookup order.
std::vector<std::string> resource_roots();

// The folder beside the program that an installed game keeps its assets in.
inline constexpr std::string_view INSTALLED_ASSETS_FOLDER = "assets";
// The built-in roots of a program in `program_folder` (see above).
std::vector<std::string> built_in_resource_roots(const std::string& program_folder);

// Puts an extra root in front of the others (tests, mods of the data folder).
void push_resource_root(std::string root);
// Removes the most recently pushed root; the built-in roots stay.
void pop_resource_root();

// Pictures that carry words come in a variant per language: the variant of "art/x.png" in "fr"
// is "localized/fr/art/x.png" (a sprite-frame set the same way, by its name), and the path
// itself holds the English picture.
inline constexpr std::string_view LOCALIZED_RESOURCES_FOLDER = "localized";
// The path of the variant of `relative` in `language`.
std::string localized_variant(std::string_view relative, std::string_view language);
// Where `relative` is looked for in `language`, best first: its variant in the language, then in
// the language's base ("pt" for "pt_BR"), then the path itself, as texts fall back. English, ""
// and anything that is not a language code (letters, digits, '_' and '-') give the path alone.
std::vector<std::string> localized_candidates(std::string_view relative, std::string_view language);
// The first candidate whose file exists; `suffix` is added to a candidate to name the file that
// decides (a sprite-frame set is there when its sheet is). `relative` itself when none exists.
std::string localized_resource(std::string_view relative, std::string_view language,
                               std::string_view suffix = "");

// Pushes a root for the lifetime of the guard.
class ScopedResourceRoot {
  public:
    explicit ScopedResourceRoot(std::string root) { push_resource_root(std::move(root)); }
    ~ScopedResourceRoot() { pop_resource_root(); }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;
};

}  // namespace engine
