/*
 * Sends every line through write(), which picks the installed sink or the console. The sink and
 * the assertion handler are process-wide slots; the scoped classes swap their own function in and
 * put the earlier one back.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/features.h"

namespace engine {

namespace {
std::function<void(std::string_view, bool)>& sink() {
    static std::function<void(std::string_view, bool)> s;
    return s;
}

std::function<void(std::string_view)>& assertion_handler() {
    static std::function<void(std::string_view)> h;
    return h;
}

void write(std::string_view line, bool is_error) {
    if (sink()) {
        sink()(line, is_error);
        return;
    }
    FILE* f = is_error ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    // Flushed line by line, since abort() need not write out buffered output.
    std::fflush(f);
}
}  // namespace

void print_line(std::string_view line) {
    write(line, false);
}
void print_error(std::string_view line) {
    write(line, true);
}
void print_development_line(std::string_view line) {
    if (is_debug_build()) write(line, false);
}

void development_assertion(std::string_view what) {
    print_error("assertion failed: " + std::string(what));
    if (assertion_handler()) assertion_handler()(what);
    if (is_debug_build()) std::abort();
}

AssertionHook::AssertionHook(std::function<void(std::string_view)> handler)
    : previous_(std::move(assertion_handler())) {
    // The old handler was moved out in the initialiser, before this overwrites the slot. Hooks
    // must therefore end in reverse order of creation: if A outlives B, B's end restores A's
    // handler.
    assertion_handler() = std::move(handler);
}

AssertionHook::~AssertionHook() {
    assertion_handler() = std::move(previous_);
}

LogCapture::LogCapture(std::function<void(std::string_view, bool)> s)
    : previous_(std::move(sink())) {
    sink() = std::move(s);
}

LogCapture::~LogCapture() {
    sink() = std::move(previous_);
}

}  // namespace engine
