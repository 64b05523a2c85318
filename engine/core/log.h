#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Development output: plain printed lines. Tests may capture them.
void print_line(std::string_view line);   // stdout
void print_error(std::string_view line);  // stderr
// A line for developers (timings, state changes): printed to stdout in a development build
// (is_debug_build()) only.
void print_development_line(std::string_view line);

// A broken rule of the program itself (not bad input): printed as an error line and handed to
// the current AssertionHook, if any; then in a development build (is_debug_build()) the program
// aborts; otherwise the caller goes on with its fallback.
void development_assertion(std::string_view what);

// While alive, development assertions are handed to `handler` (after their error line, before a
// development build aborts); the latest hook made is the one used. The test run holds one that
// fails the running test, in every build (tests/support/test_main.cpp).
class AssertionHook {
  public:
    explicit AssertionHook(std::function<void(std::string_view what)> handler);
    ~AssertionHook();
    AssertionHook(const AssertionHook&) = delete;
    AssertionHook& operator=(const AssertionHook&) = delete;

  private:
    std::function<void(std::string_view)> previous_;
};

// While alive, lines go to `sink` (with is_error) instead of the console.
class LogCapture {
  public:
    explicit LogCapture(std::function<void(std::string_view line, bool is_error)> sink);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

  private:
    std::function<void(std::string_view, bool)> previous_;
};

}  // namespace engine
