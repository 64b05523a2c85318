#pragma once

// For a test that provokes development assertions on purpose (a fault of a test-only effect, a
// fallback it wants to see): while alive, they are collected here instead of failing the test.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace hitstand_test {

class ExpectedAssertions {
  public:
    ExpectedAssertions() : hook_([this](std::string_view what) { seen.emplace_back(what); }) {}

    // What each assertion said, in order.
    std::vector<std::string> seen;

    bool any_contains(std::string_view part) const {
        for (const std::string& what : seen)
            if (what.find(part) != std::string::npos) return true;
        return false;
    }

  private:
    engine::AssertionHook hook_;
};

}  // namespace hitstand_test
