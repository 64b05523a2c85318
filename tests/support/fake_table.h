#pragma once

// Small fakes of the navigable things of a table (cards, score cards, pile displays, buttons) and
// of a table side, for tests of the shell services. Each fake carries a real navigation adapter
// and records what the adapter signals it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/node_2d.h"
#include "game/encounter/deck_controller_view.h"
#include "game/encounter/score_card_view.h"
#include "game/shell/navigable.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"
#include "game/widgets/card_services.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/discard_display.h"

namespace hitstand_test {

// What the adapters signalled, as "<node name>:focused" / ":unfocused" / ":interacted".
struct NavigationLog {
    std::vector<std::string> entries;
    // The entries so far, and a fresh start.
    std::vector<std::string> take() { return std::exchange(entries, {}); }
};

// A plain navigable thing (a button, a relic, a settings arrow).
class NavigableThing : public engine::Node2D, public game::Navigable {
  public:
    explicit NavigableThing(std::string name) : engine::Node2D(std::move(name)) {}
};

// A navigable node of type Base whose adapter signals keep `is_focused` as a real widget does and
// are written to the log. A Base that makes its own adapter keeps it; otherwise one is added.
template <typename Base>
class Fake : public Base {
  public:
    template <typename... A>
    explicit Fake(NavigationLog* log,
                  std::shared_ptr<const game::NavigationGlyphResources> resources, A&&... args)
        : Base(std::forward<A>(args)...), log_(log) {
        auto* adapter =
            this->template make_child<game::NavigationInterpreter>(std::move(resources));
        this->navigation_interpreter = adapter;
        adapter->node_focused.connect(
            [this] {
                this->is_focused = true;
                record("focused");
            },
            this);
        adapter->node_unfocused.connect(
            [this] {
                this->is_focused = false;
                record("unfocused");
            },
            this);
        adapter->node_interacted_with.connect([this] { record("interacted"); }, this);
    }

  private:
    void record(const char* what) {
        if (log_) log_->entries.push_back(this->get_name() + ":" + what);
    }
    NavigationLog* log_;
};

// Card services with nothing but the adapters' glyph resources and their translation.
game::CardServices card_services_for(
    const std::shared_ptr<const game::NavigationGlyphResources>& resources);

// Pile-display services with the gate and the adapters' glyph resources.
game::PileDisplayServices pile_services_for(
    const std::shared_ptr<const game::NavigationGlyphResources>& resources,
    game::InteractionState& interaction);

using FakeThing = Fake<NavigableThing>;
using FakeScoreCard = Fake<game::ScoreCardView>;

// A real card (its own adapter), logged.
class FakeCard : public Fake<game::Card> {
  public:
    FakeCard(NavigationLog* log, std::shared_ptr<const game::NavigationGlyphResources> resources,
             std::string name)
        : Fake<game::Card>(log, resources, std::move(name), card_services_for(resources)) {}
};

// Real pile displays (their own adapters), logged.
class FakeDeckDisplay : public Fake<game::DeckDisplay> {
  public:
    FakeDeckDisplay(NavigationLog* log,
                    std::shared_ptr<const game::NavigationGlyphResources> resources,
                    game::InteractionState& interaction)
        : Fake<game::DeckDisplay>(log, resources, pile_services_for(resources, interaction)) {}
};
class FakeDiscardDisplay : public Fake<game::DiscardDisplay> {
  public:
    FakeDiscardDisplay(NavigationLog* log,
                       std::shared_ptr<const game::NavigationGlyphResources> resources,
                       game::InteractionState& interaction)
        : Fake<game::DiscardDisplay>(log, resources, pile_services_for(resources, interaction)) {}
};

// A table side ("Player" or "Opponent", group "deck_controller") whose piles the test fills.
// The moon-shroud check sets the flag to `moon_shroud_after_check` and counts its calls.
class FakeTableSide : public game::DeckControllerView {
  public:
    explicit FakeTableSide(std::string name = "Player");

    void check_and_update_moon_shroud_effect_status() override;

    bool moon_shroud_after_check = false;
    int moon_shroud_checks = 0;
};

// A card of the given suit and value for a side's piles (no adapter, no log).
std::unique_ptr<game::Card> make_plain_card(std::string suit, int value, std::string name = "Card");

// The effect of a card that can be exploited by a click.
std::unique_ptr<game::CardEffect> make_clicked_effect();

}  // namespace hitstand_test
