#pragma once

#include "engine/core/math.h"

namespace game {

class NavigationInterpreter;

// What every navigable thing offers keyboard and game-pad navigation: the thing is a node of the
// group "navigatable_node" that also derives from this. Its scene makes the adapter child
// "NavigationInterpreter" and points `navigation_interpreter` at it; the thing keeps
// `is_focused` itself (true while it is highlighted by the pointer or by navigation).
class Navigable {
  public:
    virtual ~Navigable() = default;

    NavigationInterpreter* navigation_interpreter = nullptr;
    bool is_focused = false;
    // Where the adapter draws the input glyph, relative to the thing.
    engine::Vector2 input_glyph_position_offset;
};

}  // namespace game
