#pragma once

#include "engine/core/node.h"
#include "engine/render/canvas.h"

namespace engine {

// Draws the visible canvas items of a subtree into the canvas (over what it holds; clear it
// first for a fresh frame). The subtree is drawn as it sits in its tree: the ancestors' transform,
// modulate, z-index and visibility apply. Items are drawn by effective z-index, then in tree order.
// Materials see the scene tree's clock when the root is in a tree, else Canvas::get_time().
void draw_tree(const Node& root, Canvas& canvas);

}  // namespace engine
