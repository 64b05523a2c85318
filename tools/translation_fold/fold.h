#pragma once

// Folds the translators' deliveries into the repository's translation tables: one column per
// language, in a fixed order, every English cell kept byte for byte as it was written.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace translation_fold {

// The languages after English, in column order.
inline constexpr std::string_view kLocales[] = {"zh_CN", "zh_TW", "fr", "de",
                                                "es",    "pt_BR", "ja", "ru"};

// One delivery: a two-column table `keys,<locale>` of one language for one table.
struct Delivery {
    std::string locale;
    std::string source;  // its path, for messages
    std::string text;
};

struct FoldResult {
    std::string table;                // the folded table's text
    std::vector<std::string> errors;  // the fold is refused when there are any
    // Per locale, the English keys that have no text after the fold.
    std::map<std::string, int> missing;
};

// Folds the deliveries into a table. The table's header starts with `keys,en`, and may already
// hold language columns (a later fold): their texts stay unless a delivery gives the key again.
// A delivery is refused for a damaged file, another header than `keys,<locale>`, a key the
// English column lacks, a key given twice or a row of more than two fields.
FoldResult fold_table(std::string_view table, std::string_view source,
                      const std::vector<Delivery>& deliveries);

}  // namespace translation_fold
