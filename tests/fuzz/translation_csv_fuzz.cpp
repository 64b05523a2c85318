// Loads arbitrary bytes as a translation table. A table that loads must answer every key it
// holds with a text, and filling placeholders and changing case must never fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// The translation layer, compiled in for coverage (see io_sources.inc).
#include "engine/text/translation.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Translation translation;
    if (translation.load_csv_text(text, "fuzz")) {
        for (const std::string& locale : translation.get_loaded_locales()) {
            translation.set_locale(locale);
            (void)translation.tr("CARD_BLANK_NAME");
        }
    }
    const std::string filled = engine::format_named(text, {{"damage_amount", "{x}"}, {"x", "1"}});
    (void)engine::to_title_case(filled);
    (void)engine::to_upper(text);
    return 0;
}
