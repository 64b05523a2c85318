// Frame time of the software renderer: a busy table drawn with the game's own card pictures,
// and whole card objects through their own card shader.
//
// Targets, on one core in a release build (run it pinned, e.g. taskset -c 3), median of five:
// BM_BusyTableRealCards/100 at most 1.0 ms a frame, BM_BusyTableRealCardsTurned/100 at most
// 1.5 ms. Like every benchmark here they report the figure and never fail. The /50 ... /400
// cases show how the cost grows with the number of sprites; the plain cases have no card object.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "engine/render/node_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/widgets/card.h"
#include "game/widgets/card_material.h"

namespace {

using engine::Color;

// The art store loaded from the generated pictures, once per process; nullptr when it fails.
const game::CardArt* card_art() {
    static const std::unique_ptr<game::CardArt> art = [] {
        static engine::Clock clock(engine::Clock::Mode::System);
        auto a = std::make_unique<game::CardArt>(
            clock, std::make_unique<game::FileArtLoader>(game::make_card_super_shader));
        a->max_load_time_ms = 1000;
        a->load_art_into_arrays();
        for (int i = 0; i < 100000 && !a->is_loaded() && !a->has_failed(); ++i)
            a->process_frame();
        return a;
    }();
    return art->is_loaded() && !art->card_art_array.empty() ? art.get() : nullptr;
}

// What a card object needs to bind and draw: the catalogue and the art store.
struct CardWorld {
    game::SeededRNG rng;
    engine::Translation translation;
    game::CardList cards{rng, translation};
    game::CardServices services;

    explicit CardWorld(const game::CardArt& art) {
        services.card_list = &cards;
        services.card_art = &art;
    }
};

enum class Turn { None, TwoThirds };
enum class Tint { TranslucentTints, None };

// `sprites` card-sized pictures over the canvas; every tenth a whole card object when
// `card_every` is 10 (0: none). Cards show wear as dealt cards have it; one in ten of them is
// foil and one grey. The plain pictures are the cards' own art.
struct Table {
    std::unique_ptr<CardWorld> world;  // outlives the cards
    engine::Node2D root;
    engine::Canvas canvas;

    Table(const game::CardArt& art, int sprites, int card_every, Turn turn, Tint tint) {
        const auto& pictures = art.card_art_array;
        const int distress = static_cast<int>(art.card_distress_array.size());
        const int grime = static_cast<int>(art.card_grime_array.size());
        if (card_every > 0) world = std::make_unique<CardWorld>(art);
        for (int i = 0; i < sprites; ++i) {
            const engine::Vector2 at(40.0 + (i * 53) % 580, 50.0 + (i * 37) % 270);
            const double rotation = turn == Turn::TwoThirds ? 0.1 * ((i % 3) - 1) : 0.0;
            const int art_index = (i * 17) % static_cast<int>(pictures.size());
            if (card_every > 0 && i % card_every == 0) {
                const int k = i / card_every;
                auto* card = root.add_child(std::make_unique<game::Card>("Card", world->services));
                game::CardArtSprite& face = *card->card_art_sprite;
                face.distress_frame = (k * 7 + 3) % std::max(distress, 1);
                face.grime_frame = (k * 31 + 5) % std::max(grime, 1);
                face.distress_flip_h = k % 2 == 0;
                face.distress_flip_v = k % 3 == 0;
                face.grime_flip_h = k % 4 == 1;
                face.grime_flip_v = k % 5 == 2;
                card->is_foil = k % 10 == 3;
                char id[16];
                std::snprintf(id, sizeof id, "%03d", art_index + 1);
                card->set_card_id(std::string(id));
                if (k % 10 == 6) card->make_card_grey(true);
                // The card's place is its top-left corner; the pictures are centred.
                card->set_position(at - engine::Vector2(28.5, 44.5));
                card->set_rotation(rotation);
                continue;
            }
            auto* s = root.make_child<engine::Sprite>();
            s->set_texture(pictures[static_cast<size_t>(art_index)]);
            s->set_position(at);
            s->set_rotation(rotation);
            if (tint == Tint::TranslucentTints)
                s->set_modulate(Color(1.0f, 0.8f + 0.002f * (i % 100), 0.9f, 0.85f));
        }
    }

    void frame() {
        canvas.clear(Color(0.1f, 0.3f, 0.2f));
        engine::draw_tree(root, canvas);
    }
};

void run_table(benchmark::State& state, int card_every, Turn turn, Tint tint) {
    const game::CardArt* art = card_art();
    if (!art) {
        state.SkipWithError("the card art did not load");
        return;
    }
    Table table(*art, static_cast<int>(state.range(0)), card_every, turn, tint);
    for (auto _ : state) {
        table.frame();
        benchmark::DoNotOptimize(table.canvas.image().data());
        benchmark::ClobberMemory();
    }
}

// The table at 50, 100, 200 and 400 sprites.
void sprite_counts(benchmark::internal::Benchmark* b) {
    for (const int sprites : {50, 100, 200, 400})
        b->Arg(sprites);
}

// One sprite in ten a card object with its card looks, the rest translucent tinted pictures.
void BM_BusyTableRealCards(benchmark::State& state) {
    run_table(state, 10, Turn::None, Tint::TranslucentTints);
}
BENCHMARK(BM_BusyTableRealCards)->Apply(sprite_counts)->Unit(benchmark::kMillisecond);

// The same with two thirds of them slightly turned (the general sampling path).
void BM_BusyTableRealCardsTurned(benchmark::State& state) {
    run_table(state, 10, Turn::TwoThirds, Tint::TranslucentTints);
}
BENCHMARK(BM_BusyTableRealCardsTurned)->Apply(sprite_counts)->Unit(benchmark::kMillisecond);

// Plain pictures only: the span blender with translucent tints, without any, and turned.
void BM_BusyTablePlain(benchmark::State& state) {
    run_table(state, 0, Turn::None, Tint::TranslucentTints);
}
BENCHMARK(BM_BusyTablePlain)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_BusyTablePlainUntinted(benchmark::State& state) {
    run_table(state, 0, Turn::None, Tint::None);
}
BENCHMARK(BM_BusyTablePlainUntinted)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_BusyTablePlainTurned(benchmark::State& state) {
    run_table(state, 0, Turn::TwoThirds, Tint::TranslucentTints);
}
BENCHMARK(BM_BusyTablePlainTurned)->Arg(100)->Unit(benchmark::kMillisecond);

// Clearing the canvas alone.
void BM_Clear(benchmark::State& state) {
    engine::Canvas canvas;
    for (auto _ : state) {
        canvas.clear(Color(0.1f, 0.3f, 0.2f));
        benchmark::DoNotOptimize(canvas.image().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond);

}  // namespace
