#pragma once

// Whether every text on show can be read, told from the scene tree (what each visible widget
// draws, where and in which order), not from a picture of the screen. A text is a label, a rich
// label or the rules printed in the table mat's corners (an overlay picture of the mat: its
// opaque part).
//
//   - a text that runs past the box it was given (a label's size by the label's own rule, a rich
//     label's size) is cut by its box;
//   - a text that its box's fit rule had to cut short (ended with "...") is cut short;
//   - a text that runs past the canvas is cut by the screen;
//   - a text with another visible widget drawn above it, where that widget's own picture (its
//     opaque texels, a rectangle's fill, another text's letters) lies on the text's letters,
//     is covered;
//   - given the translation tables, a text that is one of their keys, or reads like one
//     (capitals, digits and underscores), shows a raw key.
//
// What the player is not meant to read is left out: a text too faint to see (under a fifth of
// its opacity), everything drawn before a widget that shades the whole canvas (the backdrop of
// a menu laid over the game), and the texts of a card the player cannot go to (a row shown as a
// summary) where another card of its row (of the same parent) lies on them. The tooltips (the card
// tooltip with its keyword bubbles, the pointer's text tooltip) lie over the screen by design: they
// may cover other texts, and their own texts are checked like any other.
//
//     EXPECT_TRUE(texts_are_legible(game.tree().get_root())) << "on the title";

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Node;
class Translation;
}  // namespace engine

namespace hitstand_test {

struct TextFault {
    enum class Kind { CUT_BY_ITS_BOX, CUT_BY_THE_SCREEN, COVERED, RAW_KEY, CUT_SHORT };
    Kind kind;
    // The text's node path and its text.
    std::string text_path;
    std::string text;
    // The widget drawn above it (COVERED).
    std::string cover_path;
    // On the canvas: the part of the text outside its box or the screen, or the first letter
    // covered.
    engine::Rect2 where;
};

// Every fault of the texts drawn under `root` (the tree's root for the whole screen); raw keys
// only with `keys`.
std::vector<TextFault> find_text_faults(const engine::Node& root,
                                        const engine::Translation* keys = nullptr);
std::string describe(const std::vector<TextFault>& faults);

// The canvas rectangle round everything the visible subtree draws (a picture by its opaque
// texels); empty when it draws nothing.
engine::Rect2 drawn_bounds(const engine::Node& subtree);

// Success when find_text_faults finds nothing, else a failure that lists the faults.
::testing::AssertionResult texts_are_legible(const engine::Node& root,
                                             const engine::Translation* keys = nullptr);

}  // namespace hitstand_test
