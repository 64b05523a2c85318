// translation_fold: folds the translators' deliveries into the translation tables.
//
//   translation_fold <tables folder> <deliveries folder>
//
// The deliveries folder holds one folder per language (zh_CN, zh_TW, fr, de, es, pt_BR, ja, ru),
// each with two-column tables named like the repository's (`keys,<language>`). Every table of
// the tables folder is rewritten with the columns keys,en,zh_CN,...,ru in that order; its
// English cells stay byte for byte. Any refused delivery stops the fold before a file is
// written. Run it with `./dev fold-translations <deliveries folder>`.

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "tools/translation_fold/fold.h"

namespace fs = std::filesystem;
using translation_fold::Delivery;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <tables folder> <deliveries folder>\n", argv[0]);
        return 2;
    }
    const fs::path tables = argv[1], deliveries = argv[2];
    std::error_code ec;
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(tables, ec))
        if (e.path().extension() == ".csv") names.insert(e.path().filename().string());
    if (ec || names.empty()) {
        std::fprintf(stderr, "translation_fold: no tables in %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> errors;
    // A delivered table the repository does not have would be lost.
    for (std::string_view locale : translation_fold::kLocales)
        for (const auto& e : fs::directory_iterator(deliveries / locale, ec))
            if (e.path().extension() == ".csv" && !names.count(e.path().filename().string()))
                errors.push_back(e.path().string() + ": no such table in " + tables.string());
    std::map<std::string, std::string> folded;
    std::map<std::string, int> missing;
    for (const std::string& name : names) {
        std::string table;
        if (engine::read_file((tables / name).string(), table) != engine::IoStatus::Ok) {
            errors.push_back((tables / name).string() + ": cannot be read");
            continue;
        }
        std::vector<Delivery> given;
        for (std::string_view locale : translation_fold::kLocales) {
            const fs::path path = deliveries / locale / name;
            std::string text;
            if (!fs::exists(path)) continue;
            if (engine::read_file(path.string(), text) != engine::IoStatus::Ok) {
                errors.push_back(path.string() + ": cannot be read");
                continue;
            }
            given.push_back({std::string(locale), path.string(), std::move(text)});
        }
        auto result = translation_fold::fold_table(table, (tables / name).string(), given);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        for (const auto& [locale, count] : result.missing)
            missing[locale] += count;
        if (result.table != table) folded[name] = std::move(result.table);
    }
    if (!errors.empty()) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "translation_fold: %s\n", e.c_str());
        std::fprintf(stderr, "translation_fold: %zu problems, nothing written\n", errors.size());
        return 1;
    }
    for (const auto& [name, text] : folded)
        if (engine::write_file_atomic((tables / name).string(), text) != engine::IoStatus::Ok) {
            std::fprintf(stderr, "translation_fold: cannot write %s\n", name.c_str());
            return 1;
        }
    std::printf("translation_fold: %zu tables rewritten\n", folded.size());
    for (std::string_view locale : translation_fold::kLocales)
        std::printf("  %-6s %d keys without a text\n", std::string(locale).c_str(),
                    missing[std::string(locale)]);
    return 0;
}
