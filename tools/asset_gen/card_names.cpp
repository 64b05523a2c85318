/*
 * Looks up the name and each placeholder's value separately, so one printed name can mix a
 * translated pattern with English values.
 */
#include "tools/asset_gen/card_names.h"

#include <utility>
#include <vector>

namespace asset_gen {

namespace {

std::string text_of(const engine::Translation& tables, const std::string& key,
                    std::string_view language) {
    if (tables.has_text(key, language)) return tables.text_in(key, language);
    return tables.text_in(key, "en");
}

}  // namespace

std::string face_name(const game::CardRecord& record, const engine::Translation& tables,
                      std::string_view language) {
    // rfind from position 0 matches only at the start, so "MY_CARD_1" would come back unchanged.
    if (record.name.rfind("CARD_", 0) != 0) return record.name;
    const std::string name = text_of(tables, record.name, language);
    if (name.empty()) return "";
    std::vector<std::pair<std::string, std::string>> values;
    // A record without name_format still goes through format_named, with an empty list.
    if (record.name_format)
        for (const auto& [placeholder, key] : *record.name_format)
            values.emplace_back(placeholder, text_of(tables, key, language));
    return engine::format_named(name, values);
}

}  // namespace asset_gen
