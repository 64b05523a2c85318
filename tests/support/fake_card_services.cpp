/*
 * Wires up the services a card needs, so that tests can make cards without a table. Art, fonts and
 * sounds are built once on first use and shared by every bed, while the interaction state and
 * sound player belong to each bed's own game. Tests then read or clear the sound channels to learn
 * what a card played.
 */
#include "tests/support/fake_card_services.h"

#include "engine/audio/audio_player.h"
#include "engine/core/clock.h"
#include "game/widgets/card_material.h"

namespace hitstand_test {

namespace {

// Loads the whole art store on a clock of its own (the load is time-sliced by that clock).
std::unique_ptr<game::CardArt> load_art() {
    // Static because the art is built with this clock and outlives the call. The clock is finished
    // first, so it is also destroyed after the art.
    static engine::Clock clock(engine::Clock::Mode::System);
    auto art = std::make_unique<game::CardArt>(
        clock, std::make_unique<game::FileArtLoader>(game::make_card_super_shader));
    art->max_load_time_ms = 1000;
    art->load_art_into_arrays();
    // Ends once the art has loaded or failed; the cap keeps a load that does neither from looping
    // forever.
    for (int i = 0; i < 100000 && !art->is_loaded() && !art->has_failed(); ++i)
        art->process_frame();
    return art;
}

}  // namespace

const game::CardArt& CardTestBed::art() {
    static std::unique_ptr<game::CardArt> art = load_art();
    return *art;
}

const game::Fonts& CardTestBed::fonts() {
    static game::Fonts fonts;
    return fonts;
}

const game::SoundEffect& CardTestBed::sounds() {
    static game::SoundEffect sounds;
    return sounds;
}

CardTestBed::CardTestBed() {
    game::Services& g = game.services();
    if (!engine::Input::for_tree(&game.tree()))
        input = std::make_unique<engine::Input>(game.tree());
    interaction = std::make_unique<game::InteractionState>(game.tree());
    sound_player = game.tree().get_root()->make_child<game::SoundEffectPlayer>(g.settings,
                                                                               game.tree().clock());
    // These are addresses of things held by the game, the bed or the shared statics, so the
    // interaction state and sound player must be made before this point.
    services.card_list = &g.cards;
    services.rng = &g.rng;
    services.system_parameters = &g.system;
    services.settings = &g.settings;
    services.translation = &g.translation;
    services.interaction_state = interaction.get();
    services.sound_player = sound_player;
    services.sounds = &sounds();
    services.card_art = &art();
    services.fonts = &fonts();
}

CardTestBed::~CardTestBed() = default;

std::unique_ptr<game::Card> CardTestBed::make_card(std::string_view id) {
    auto card = std::make_unique<game::Card>("Card", services);
    // An empty id leaves the card as constructed, with no id set.
    if (!id.empty()) card->set_card_id(id);
    return card;
}

game::Card* CardTestBed::add_card(std::string_view id, engine::Node* parent) {
    // Without a parent the card goes under the tree's root.
    if (!parent) parent = game.tree().get_root();
    return parent->add_child(make_card(id));
}

std::shared_ptr<engine::AudioStream> CardTestBed::card_channel_sound() const {
    return sound_player->card_voice()->get_stream();
}

std::shared_ptr<engine::AudioStream> CardTestBed::movement_channel_sound() const {
    return sound_player->movement_voice()->get_stream();
}

// Empties all three voices, so a stream found on one afterwards was set since this call.
void CardTestBed::silence() {
    sound_player->card_voice()->set_stream(nullptr);
    sound_player->movement_voice()->set_stream(nullptr);
    sound_player->highlight_voice()->set_stream(nullptr);
}

void CardTestBed::set_animation_speed(double speed) {
    // The speed goes to the setting and to the system's time variables, so that the two agree.
    game.services().settings.set_setting("animation_speed", engine::Variant(speed));
    game.services().system.update_time_variables(speed);
}

void CardTestBed::set_hover_clicks(bool on) {
    game.services().settings.set_setting("play_hover_clicks", engine::Variant(on));
}

}  // namespace hitstand_test
