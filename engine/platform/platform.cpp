/*
 * Decides which web addresses may leave the program and passes accepted ones to the back end.
 * open_url runs is_openable_url first, so open_accepted_url receives an address only after it has
 * passed.
 */
#include "engine/platform/platform.h"

#include <cctype>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// The prefix must be given in lower case, because only s is folded.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool is_openable_url(std::string_view url) {
    std::string_view rest;
    if (starts_with_nocase(url, "https://"))
        rest = url.substr(8);
    else if (starts_with_nocase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '\\') return false;
    }
    // A host must follow the slashes.
    const size_t host_end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, host_end);
    const size_t at = authority.rfind('@');
    const std::string_view host =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

bool Platform::open_url(const std::string& url) {
    if (!is_openable_url(url)) {
        std::string shown;
        // A long address is cut to 200 characters, and control characters become '?' so they
        // cannot break up the log line.
        for (char c : url.substr(0, 200))
            shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
        print_error("open_url: refused an address that is not an http or https web page: " + shown);
        return false;
    }
    return open_accepted_url(url);
}

}  // namespace engine
