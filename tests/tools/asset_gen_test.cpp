// Checks of the generated pictures, and goldens of the sets a player looks at most.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/card_table.h"
#include "game/catalogue/system_parameters.h"
#include "tests/support/golden.h"

namespace {

using engine::Image;
using engine::TextureRef;

constexpr uint32_t kTable = 0xff2a3f17u;  // dark green felt, as stored (r, g, b, a bytes)

class GeneratedArtTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        clock_ = new engine::Clock(engine::Clock::Mode::Manual);
        art_ = new game::CardArt(*clock_, std::make_unique<game::FileArtLoader>());
        engine::LogCapture quiet([](std::string_view, bool) {});
        art_->load_art_into_arrays();
        for (int i = 0; i < 20 && !art_->is_loaded() && !art_->has_failed(); ++i)
            art_->process_frame();
    }
    static void TearDownTestSuite() {
        delete art_;
        delete clock_;
    }
    void SetUp() override { ASSERT_TRUE(art_->is_loaded()) << art_->failed_path(); }

    static Image sheet(int w, int h) {
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.set_pixel_rgba8(x, y, kTable);
        return img;
    }
    static void place(Image& dst, const Image& src, int x, int y) {
        dst.blend(src, 0, 0, src.width(), src.height(), x, y);
    }

    static engine::Clock* clock_;
    static game::CardArt* art_;
};
engine::Clock* GeneratedArtTest::clock_ = nullptr;
game::CardArt* GeneratedArtTest::art_ = nullptr;

// A reference for how the card shader combines the pictures (see asset_paths.h): wear over the
// art, foil by the map's strength shaded by the metal, and the burn multiplying.
struct Look {
    int distress = game::SystemParameters::NO_DISTRESS_FRAME;
    int grime = game::SystemParameters::NO_GRIME_FRAME;
    int foil_frame = -1;  // -1: not foil
    int burn_frame = 0;
};

Image apply_look(const game::CardArt& art, int index, const Look& look) {
    Image out = art.card_art_array[index]->image();
    const Image& distress = art.card_distress_array[look.distress]->image();
    const Image& grime = art.card_grime_array[look.grime]->image();
    const Image& burn = art.card_burn_array[look.burn_frame]->image();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            engine::Color c = out.get_pixel(x, y);
            if (look.foil_frame >= 0) {
                const engine::Color f = art.card_foil_array[look.foil_frame]->get_pixel(x, y);
                const float m = art.metallic_texture->get_pixel(x, y).r;
                const float s = art.foil_mapping_array[index]->get_pixel(x, y).r * 0.55f;
                const engine::Color shine(f.r * (0.55f + 0.6f * m), f.g * (0.55f + 0.6f * m),
                                          f.b * (0.55f + 0.6f * m), c.a);
                c = c.lerp(shine, s);
                c.a = out.get_pixel(x, y).a;
            }
            for (const Image* wear : {&distress, &grime}) {
                const engine::Color w = wear->get_pixel(x, y);
                c = engine::Color(c.r + (w.r - c.r) * w.a, c.g + (w.g - c.g) * w.a,
                                  c.b + (w.b - c.b) * w.a, c.a);
            }
            const engine::Color b = burn.get_pixel(x, y);
            c = engine::Color(c.r * b.r, c.g * b.g, c.b * b.b, c.a * b.a);
            out.set_pixel(x, y, c);
        }
    return out;
}

TEST_F(GeneratedArtTest, EveryCardAndTheCoinsTailsHaveADistinctFaceAndTheGapsAreBlank) {
    const auto table = game::card_table();
    ASSERT_EQ(table.size(), 308u);
    std::set<std::vector<uint8_t>> seen;
    std::set<int> used;
    for (const auto& e : table) {
        const int index = std::stoi(e.id) - 1;
        used.insert(index);
        const Image& face = art_->card_art_array[index]->image();
        std::vector<uint8_t> bytes(face.data(), face.data() + face.width() * face.height() * 4);
        EXPECT_TRUE(seen.insert(bytes).second) << "card " << e.id << " looks like another";
        // Opaque inside, clear rounded corners.
        EXPECT_EQ(face.get_pixel_rgba8(0, 0) >> 24, 0u) << e.id;
        EXPECT_EQ(face.get_pixel_rgba8(28, 44) >> 24, 255u) << e.id;
    }
    // The coin's tails side ("219") is an art frame of no card: a face of its own, cut like the
    // coin.
    constexpr int kCoinTails = 218;
    const Image& tails = art_->card_art_array[kCoinTails]->image();
    std::vector<uint8_t> bytes(tails.data(), tails.data() + tails.width() * tails.height() * 4);
    EXPECT_TRUE(seen.insert(bytes).second) << "the coin's tails look like a card";
    EXPECT_EQ(tails.get_pixel_rgba8(0, 0) >> 24, 0u);
    EXPECT_EQ(tails.get_pixel_rgba8(28, 44) >> 24, 255u);
    used.insert(kCoinTails);
    for (int index = 0; index < 310; ++index) {
        if (used.count(index)) continue;
        EXPECT_EQ(art_->card_art_array[index]->image().get_pixel_rgba8(28, 44), 0u) << index;
    }
}

// The title banner of every card that has one holds its name's letters (light ink on the banner
// colour) in the top rows, two pixels clear of the banner's ends; number cards have none, nor
// has the action card, on which the choice overlay writes the action instead.
TEST_F(GeneratedArtTest, BannerTitlesAreWrittenInsideTheBanner) {
    constexpr uint32_t kTitleInk = 0xfff0f8ffu;  // #fff8f0 as stored
    constexpr int kBannerRows = 26;              // three lines of text and the banner's edges
    for (const auto& e : game::card_table()) {
        const bool banner = e.record.name.rfind("CARD_NAME_PREFIX_", 0) != 0 && e.id != "175";
        const Image& face = art_->card_art_array[std::stoi(e.id) - 1]->image();
        int count = 0, left = face.width(), right = -1;
        for (int y = 0; y < kBannerRows; ++y)
            for (int x = 0; x < face.width(); ++x)
                if (face.get_pixel_rgba8(x, y) == kTitleInk) {
                    ++count;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (!banner) {
            EXPECT_EQ(count, 0) << e.id;
            continue;
        }
        EXPECT_GT(count, 0) << e.id << " has a blank banner";
        EXPECT_GE(left, 5) << e.id;
        EXPECT_LE(right, face.width() - 6) << e.id;
    }
}

TEST_F(GeneratedArtTest, CardFacesGolden) {
    const auto table = game::card_table();
    constexpr int kColumns = 22, kStepX = 59, kStepY = 91;
    const int rows = (static_cast<int>(table.size()) + kColumns - 1) / kColumns;
    Image out = sheet(kColumns * kStepX + 2, rows * kStepY + 2);
    for (size_t i = 0; i < table.size(); ++i) {
        const int index = std::stoi(table[i].id) - 1;
        place(out, art_->card_art_array[index]->image(),
              2 + static_cast<int>(i % kColumns) * kStepX,
              2 + static_cast<int>(i / kColumns) * kStepY);
    }
    expect_matches_golden(out, "art/card_faces");
}

TEST_F(GeneratedArtTest, CardBacksGolden) {
    Image out = sheet(10 * 59 + 2, 2 * 91 + 2);
    for (int i = 0; i < 20; ++i)
        place(out, art_->card_back_array[i]->image(), 2 + (i % 10) * 59, 2 + (i / 10) * 91);
    expect_matches_golden(out, "art/card_backs");
}

TEST_F(GeneratedArtTest, LandAndTitleCardsGolden) {
    Image out = sheet(5 * 142 + 2, 3 * 91 + 2);
    for (int i = 0; i < 10; ++i)
        place(out, art_->land_card_art_array[i]->image(), 2 + (i % 5) * 142, 2 + (i / 5) * 91);
    for (int i = 0; i < 4; ++i)
        place(out, art_->title_card_art_array[i]->image(), 2 + i * 59, 2 + 2 * 91);
    expect_matches_golden(out, "art/land_and_title_cards");
}

// Rows: plain, distress, grime, both, foil (two frames), then the burn running.
TEST_F(GeneratedArtTest, CardLooksGolden) {
    const int cards[] = {4, 39, 134, 12};  // 5 of spades, ace of hearts, a tarot, a king
    std::vector<Look> looks = {{},
                               {.distress = 3},
                               {.grime = 10},
                               {.distress = 30, .grime = 41},
                               {.foil_frame = 0},
                               {.foil_frame = 64}};
    for (int b = 2; b <= 12; b += 2)
        looks.push_back({.burn_frame = b});
    Image out = sheet(static_cast<int>(looks.size()) * 59 + 2, 4 * 91 + 2);
    for (int r = 0; r < 4; ++r)
        for (size_t c = 0; c < looks.size(); ++c)
            place(out, apply_look(*art_, cards[r], looks[c]), 2 + static_cast<int>(c) * 59,
                  2 + r * 91);
    expect_matches_golden(out, "art/card_looks");
}

TEST_F(GeneratedArtTest, EffectPicturesHaveTheCardSize) {
    for (const auto* list :
         {&art_->card_foil_array, &art_->foil_mapping_array, &art_->card_distress_array,
          &art_->card_grime_array, &art_->card_burn_array, &art_->card_back_array}) {
        for (const TextureRef& t : *list) {
            EXPECT_EQ(t->width(), 57);
            EXPECT_EQ(t->height(), 89);
        }
    }
    EXPECT_EQ(art_->metallic_texture->width(), 57);
    EXPECT_EQ(art_->metallic_texture->height(), 89);
    // The last burn frame leaves nothing of the card.
    const Image& last = art_->card_burn_array.back()->image();
    for (int y = 0; y < last.height(); ++y)
        for (int x = 0; x < last.width(); ++x)
            EXPECT_EQ(last.get_pixel_rgba8(x, y) >> 24, 0u);
}

}  // namespace
