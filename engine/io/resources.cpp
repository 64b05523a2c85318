/*
 * Finds resource files by trying a relative path against an ordered list of roots. resource_path
 * does the lookup: it refuses unsafe paths, then asks resource_roots for the pushed roots followed
 * by the built-in ones. The language functions sit on top, building candidate paths as text and
 * testing each through resource_exists. The pushed roots are one unguarded list for the whole
 * process, used as a stack, so pushes and pops must pair up in nested order.
 */
#include "engine/io/resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/io/file_system.h"

#ifndef HITSTAND_GENERATED_ASSETS
#define HITSTAND_GENERATED_ASSETS ""
#endif
#ifndef HITSTAND_SOURCE_ASSETS
#define HITSTAND_SOURCE_ASSETS ""
#endif

namespace engine {

namespace {

// A static inside the function is built on first use, so a root can be pushed even while other
// globals are still being initialized.
std::vector<std::string>& pushed_roots() {
    static std::vector<std::string> roots;
    return roots;
}

// Compares whole segments between slashes: "art/../x" and "art/.." are refused, while "a..b/x"
// passes because no segment equals "..".
bool is_safe_relative(std::string_view rel) {
    if (rel.empty() || rel.front() == '/') return false;
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string_view::npos) end = rel.size();
        if (rel.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The folder of the running program ("" when the system does not say).
std::string program_folder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

}  // namespace

std::vector<std::string> built_in_resource_roots(const std::string& program_folder) {
    if (!program_folder.empty()) {
        const std::string installed = join_path(program_folder, INSTALLED_ASSETS_FOLDER);
        if (dir_exists(installed)) return {installed};
    }
    std::vector<std::string> roots;
    for (const char* built : {HITSTAND_GENERATED_ASSETS, HITSTAND_SOURCE_ASSETS})
        if (*built) roots.emplace_back(built);
    return roots;
}

std::vector<std::string> resource_roots() {
    // Worked out once per process, so an assets folder that appears later goes unnoticed; pushed
    // roots are read afresh on each call.
    static const std::vector<std::string> built_in = built_in_resource_roots(program_folder());
    // Reverse iterators put the last pushed root first.
    std::vector<std::string> roots(pushed_roots().rbegin(), pushed_roots().rend());
    roots.insert(roots.end(), built_in.begin(), built_in.end());
    return roots;
}

std::string resource_path(std::string_view relative) {
    if (!is_safe_relative(relative)) return {};
    for (const std::string& root : resource_roots()) {
        std::string full = join_path(root, relative);
        if (file_exists(full)) return full;
    }
    return {};
}

bool resource_exists(std::string_view relative) {
    return !resource_path(relative).empty();
}

std::string localized_variant(std::string_view relative, std::string_view language) {
    return std::string(LOCALIZED_RESOURCES_FOLDER) + "/" + std::string(language) + "/" +
           std::string(relative);
}

std::vector<std::string> localized_candidates(std::string_view relative,
                                              std::string_view language) {
    std::vector<std::string> out;
    // The language names a folder: a stored setting that is no language code never builds a
    // path.
    const bool code =
        !language.empty() && language.size() <= 16 &&
        std::all_of(language.begin(), language.end(), [](char c) {
            // The cast matters: isalnum is undefined for negative values, which a plain char can
            // hold for non-ASCII bytes.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
    if (code && language != "en") {
        out.push_back(localized_variant(relative, language));
        const std::string_view base = language.substr(0, language.find_first_of("_-"));
        // Without a region the base equals the language and would repeat the same entry. "pt_BR"
        // gives the "pt_BR" variant, the "pt" variant and the plain path; "en_GB" gives its own
        // variant and then the plain path, which already serves as the "en" picture.
        if (base.size() < language.size() && base != "en")
            out.push_back(localized_variant(relative, base));
    }
    out.emplace_back(relative);
    return out;
}

std::string localized_resource(std::string_view relative, std::string_view language,
                               std::string_view suffix) {
    for (const std::string& candidate : localized_candidates(relative, language))
        if (resource_exists(candidate + std::string(suffix))) return candidate;
    return std::string(relative);
}

void push_resource_root(std::string root) {
    pushed_roots().push_back(std::move(root));
}

void pop_resource_root() {
    // pop_back on an empty vector is undefined, so a surplus pop does nothing.
    if (!pushed_roots().empty()) pushed_roots().pop_back();
}

}  // namespace engine
