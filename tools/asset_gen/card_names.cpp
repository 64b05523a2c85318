#include "tools/asset_gen/card_names.h"

#include "engine/io/file_system.h"

namespace asset_gen {

engine::Translation english_card_names(AssetWriter& out, const std::string& path) {
    engine::Translation names;
    std::string text;
    if (path.empty() || engine::read_file(path, text) != engine::IoStatus::Ok ||
        !names.load_csv_text(text, path))
        out.add_failure("cannot read " +
                        (path.empty() ? std::string("the card name table") : path) +
                        " (the card names the faces print)");
    return names;
}

}  // namespace asset_gen
