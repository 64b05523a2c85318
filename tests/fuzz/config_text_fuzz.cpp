// Parses arbitrary text as a config. Whatever parses must write out and read back as the same
// config, and writing that again must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/config_file.h"

#include "tests/fuzz/io_sources.inc"

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n--- text ---\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::ConfigFile first;
    if (first.parse(input) != engine::IoStatus::Ok) return 0;

    const std::string text = first.to_text();
    engine::ConfigFile second;
    std::string error;
    if (second.parse(text, &error) != engine::IoStatus::Ok) fail(error.c_str(), text);
    if (second.to_text() != text) fail("text changed on the second round", text);
    // A NaN inside a point never compares equal to itself; the text check covers those.
    if (text.find("nan") == std::string::npos && !(first == second))
        fail("config changed on the round trip", text);
    return 0;
}
