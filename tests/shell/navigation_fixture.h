/*
 * Lets tests lay out navigable fakes, move the focus by tapping actions and read back the name of
 * the focused node. Nodes go into one shared tree, get a position and groups, and a frame is
 * stepped after a state change or a tap so that the result can be read. The fakes receive the
 * fixture's log and glyph resources, and those resources point at its storefront and translation,
 * so a test steers the glyphs by changing these members.
 */
#pragma once

// A headless tree with the interaction state, the pointer service and the navigation service,
// and helpers to lay out small scenes of navigable fakes.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/platform/headless_platform.h"
#include "engine/text/translation.h"
#include "game/shell/cursor.h"
#include "game/shell/global_storefront.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/navigation_interpreter.h"
#include "tests/support/fake_table.h"
#include "tests/support/input_driver.h"

namespace hitstand_test {

class NavigationFixture : public ::testing::Test {
  protected:
    using States = game::InteractionState::States;
    static constexpr double FRAME = 1.0 / 60.0;

    NavigationFixture() {
        translation.load_csv_text(
            "keys,en\nNAVIGATION_EXPLOIT_LABEL,exploit\nNAVIGATION_PLAY_FROM_HAND_LABEL,play\n"
            "HOVER_SCORE_CARD,Score\nSUIT_SPADES,Spades\nSUIT_CLUBS,Clubs\n"
            "SUIT_DIAMONDS,Diamonds\nSUIT_HEARTS,Hearts\nSUIT_ALL_AT_ONCE,All Suits\n"
            "SUIT_NOTHINGS,Nothings\n",
            "test");
        // Filled through a non-const pointer first, because the member points to const. It holds
        // the addresses of the storefront and the translation, so later changes to either are seen
        // through it.
        auto res = std::make_shared<game::NavigationGlyphResources>();
        res->storefront = &storefront;
        res->translation = &translation;
        resources = res;
        // The cursor has to exist before the controller, which is built from a reference to it.
        cursor = tree.get_root()->make_child<game::Cursor>(interaction, translation, &platform);
        navigation = tree.get_root()->make_child<game::NavigationController>(interaction, *cursor);
    }

    // A plain navigable thing under `parent` at a canvas position, in the navigable group and
    // the given extra groups.
    FakeThing* thing(engine::Node* parent, const std::string& name, engine::Vector2 position,
                     std::initializer_list<const char*> groups = {}) {
        // The parent takes ownership here and the raw pointer is for the test to use. The node is
        // added before join() runs, so its global position is set with the parent already in
        // place.
        auto* t = parent->add_child(std::make_unique<FakeThing>(&log, resources, name));
        join(t, position, groups);
        return t;
    }
    FakeThing* thing(const std::string& name, engine::Vector2 position,
                     std::initializer_list<const char*> groups = {}) {
        return thing(tree.get_root(), name, position, groups);
    }
    template <typename T>
    T* join(T* node, engine::Vector2 position, std::initializer_list<const char*> groups = {}) {
        node->set_global_position(position);
        node->add_to_group("navigatable_node");
        for (const char* g : groups)
            node->add_to_group(g);
        return node;
    }

    // Sets the interaction state and lets the change land.
    void set_state(States state) {
        interaction.set_interaction_state(state);
        tree.step(FRAME);
    }
    void release(const char* action) {
        input_driver.tap_action(action);
        tree.step(FRAME);
    }
    std::string focused_name() const {
        engine::Node* n = navigation->get_focused_node();
        return n ? n->get_name() : "<none>";
    }
    // The names focused by `steps` releases of the action, each followed by `separator`.
    std::string walk(const char* action, int steps, const char* separator = "") {
        std::string out;
        for (int i = 0; i < steps; ++i) {
            release(action);
            out += focused_name() + separator;
        }
        return out;
    }

    // Declared ahead of input, interaction and input_driver, which are constructed from it;
    // members are built in the order of their declaration.
    engine::SceneTree tree;
    engine::Input input{tree};
    engine::HeadlessPlatform platform;
    engine::Translation translation;
    game::GlobalStorefront storefront;
    game::InteractionState interaction{tree};
    std::shared_ptr<const game::NavigationGlyphResources> resources;
    game::Cursor* cursor = nullptr;
    game::NavigationController* navigation = nullptr;
    InputDriver input_driver{tree};
    NavigationLog log;
};

}  // namespace hitstand_test
