/*
 * Checks the card materials pixel by pixel. Each look is drawn twice over the same background,
 * once by the usual drawing paths and once by the reference rasterisation, and the two images must
 * be equal in every byte. Made-up layer pictures try each layer alone and combined, and then the
 * game's own pictures are used. The remaining tests draw one picture again after each parameter
 * change and compare it with earlier images, to show that a change reaches the pixels and that
 * undoing it restores them.
 */
#include "game/widgets/card_material.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/draw_context.h"
#include "game/catalogue/card_art.h"
#include "tests/support/fake_card_services.h"

namespace game {
namespace {

using engine::Canvas;
using engine::Color;
using engine::DrawContext;
using engine::Image;
using engine::Material;
using engine::Rect2;
using engine::Texture;
using engine::TextureRef;
using engine::Transform2D;
using engine::Vector2;

// A picture of random texels, some of them fully transparent, some opaque, some with no red.
TextureRef random_picture(int w, int h, uint32_t seed) {
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same picture on
    // every run and a failure can be repeated.
    std::mt19937 rng(seed);
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = rng();
            // The top byte is alpha and the lowest is red. Each test looks at the value left by
            // the one before, so a texel can go through several: 60 divides by 3 and loses its
            // alpha, divides by 5 and becomes opaque, then divides by 4 and loses its red, which
            // leaves opaque black.
            if (p % 3 == 0) p &= 0x00ffffffu;
            if (p % 5 == 0) p |= 0xff000000u;
            if (p % 4 == 0) p &= 0xffffff00u;
            image.set_pixel_rgba8(x, y, p);
        }
    return Texture::from_image(std::move(image));
}

// The offsets keep small pictures on the 64 by 48 canvas even when mirrored: 13 texels scaled by
// -1.5 from x 40 reach back to x 20.5.
struct Placement {
    const char* name;
    Vector2 position;
    double rotation;
    Vector2 scale;
};

// Unturned, stretched and mirrored, and turned by a little and by a lot.
constexpr Placement kPlacements[] = {
    {"plain", {4, 3}, 0.0, {1, 1}},
    {"stretched and mirrored", {40, 4}, 0.0, {-1.5, 2}},
    {"slightly turned", {10, 8}, 0.1, {1, 1}},
    {"turned", {30, 6}, 0.7, {1.2, 1.2}},
};

// `picture` drawn through `look` by the usual paths and by the reference rasterisation, over
// the same background: the bytes must agree (and something is drawn, unless told otherwise).
void expect_draws_as_reference(const std::string& what, const Texture& picture,
                               const Material& look, Color modulate = Color(), bool draws = true) {
    // The background is noise, so a pixel that is blended wrongly or left out shows up, and its
    // seed is fixed so that runs agree.
    std::mt19937 rng(5);
    Image background(64, 48);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.set_pixel_rgba8(x, y, rng() | 0xff000000u);
    for (const Placement& p : kPlacements) {
        const Transform2D t = Transform2D::from_trs(p.position, p.rotation, p.scale);
        Canvas fast(background.width(), background.height());
        Canvas reference(background.width(), background.height());
        fast.image() = background;
        reference.image() = background;
        // Both contexts get the same transform, modulation, material and last argument. The
        // reference switch is the only difference, so any unequal byte comes from the drawing
        // path.
        DrawContext a(fast, t, modulate, &look, 1.25);
        DrawContext b(reference, t, modulate, &look, 1.25);
        b.set_reference_rasterization(true);
        a.draw_texture(picture, {0, 0});
        b.draw_texture(picture, {0, 0});
        // Two untouched canvases would also be equal, so this first checks that the reference
        // changed the background, or left it alone where nothing should be drawn.
        ASSERT_EQ(!(reference.image() == background), draws) << what << ", " << p.name;
        ASSERT_EQ(fast.image(), reference.image()) << what << ", " << p.name;
    }
}

TEST(CardMaterialTest, SpansShadeEveryLayerAsOnePixelAtATime) {
    // Layer pictures the size of the art and of other sizes, an empty one, a white burn frame
    // (which changes nothing) and one that darkens, each layer alone and all together.
    const TextureRef art = random_picture(13, 9, 1);
    const TextureRef same = random_picture(13, 9, 2), smaller = random_picture(7, 5, 3),
                     larger = random_picture(20, 11, 4), other = random_picture(13, 9, 6);
    // An image without any texels tests a layer that is set but has nothing to sample.
    const TextureRef empty = Texture::from_image(Image());
    const TextureRef white = Texture::from_image(Image(13, 9, Color(1, 1, 1, 1)));
    using Setup = std::function<void(Material&)>;
    auto foil = [&](const TextureRef& metal) {
        // The returned function is called after foil has ended, so it holds copies of the texture
        // references instead of referring to the parameter.
        return [=](Material& m) {
            m.set_param("is_foil", true);
            m.set_param("foil_texture", smaller);
            m.set_param("foil_mapping_texture", same);
            // A null metal leaves the parameter unset, which is the case of a foil without metal.
            if (metal) m.set_param("metallic_texture", metal);
        };
    };
    auto wear = [&](const char* layer, const TextureRef& t, bool flip_h, bool flip_v) {
        // The layer name becomes a string so that the suffixes can be joined to it, and so that
        // the returned function owns its text.
        const std::string name = layer;
        return [=](Material& m) {
            m.set_param(name + "_texture", t);
            m.set_param(name + "_flip_h", flip_h);
            m.set_param(name + "_flip_v", flip_v);
        };
    };
    auto burn = [](const TextureRef& t) {
        return [=](Material& m) { m.set_param("burn_texture", t); };
    };
    auto flag = [](const char* name) { return [=](Material& m) { m.set_param(name, true); }; };
    const Setup glitch = [](Material& m) {
        m.set_param("is_glitched", true);
        m.set_param("time_random_offset", 0.3);
        m.set_param("shake_power", 2.0);
        m.set_param("shake_rate", 0.2);
        m.set_param("vertex_shake_strength", 3.0);
    };
    const struct {
        const char* name;
        std::vector<Setup> layers;
        // Looks are expected to draw unless they say otherwise. Only the empty burn does, since it
        // leaves nothing of the card.
        bool draws = true;
    } looks[] = {
        {"nothing set", {}},
        {"foil", {foil(larger)}},
        {"foil without metal", {foil(nullptr)}},
        {"foil of an empty frame", {foil(empty)}},
        {"distress", {wear("distress", same, false, false)}},
        {"distress mirrored across", {wear("distress", smaller, true, false)}},
        {"distress mirrored down", {wear("distress", larger, false, true)}},
        {"grime mirrored both ways", {wear("grime", same, true, true)}},
        {"empty grime", {wear("grime", empty, true, false)}},
        {"burn", {burn(other)}},
        {"white burn", {burn(white)}},
        {"empty burn (nothing left)", {burn(empty)}, false},
        {"grey", {flag("is_grey")}},
        {"glitched", {glitch}},
        {"everything",
         {foil(larger), wear("distress", smaller, true, false), wear("grime", larger, false, true),
          burn(other), flag("is_grey")}},
        {"everything glitched",
         {foil(larger), wear("distress", same, true, true), wear("grime", same, false, false),
          burn(white), glitch}},
    };
    for (const auto& look : looks) {
        // Each look starts from a new material, so no parameter is left over from the look before.
        CardMaterial m;
        for (const Setup& layer : look.layers)
            layer(m);
        expect_draws_as_reference(look.name, *art, m, Color(), look.draws);
        // The second pass repeats the look with uneven colour factors and an alpha of 0.85, so
        // tinting and blending are compared as well.
        expect_draws_as_reference(std::string(look.name) + " modulated", *art, m,
                                  Color(1, 0.8f, 0.9f, 0.85f), look.draws);
    }
}

TEST(CardMaterialTest, RealCardLooksDrawAsTheReference) {
    // The game's own art, wear, foil and burn frames, as dealt cards wear them.
    const CardArt& art = hitstand_test::CardTestBed::art();
    // The array sizes are divisors below, and a remainder by zero is undefined, so an empty array
    // must stop the test first.
    ASSERT_FALSE(art.card_art_array.empty());
    ASSERT_FALSE(art.card_distress_array.empty());
    ASSERT_FALSE(art.card_grime_array.empty());
    ASSERT_FALSE(art.card_burn_array.empty());
    ASSERT_FALSE(art.card_foil_array.empty());
    ASSERT_FALSE(art.foil_mapping_array.empty());
    for (int k = 0; k < 6; ++k) {
        // The factor 37 spreads the six cards over the art: 0, 37, 74, 111, 148 and 185, taken
        // round if the array is shorter.
        const size_t index = static_cast<size_t>(k * 37) % art.card_art_array.size();
        CardMaterial m;
        m.set_param("distress_texture",
                    art.card_distress_array[(k * 7) % art.card_distress_array.size()]);
        // The two conditions give all four flips among the six cards: both for 0, across only for
        // 2 and 4, down only for 3, and none for 1 and 5.
        m.set_param("distress_flip_h", k % 2 == 0);
        m.set_param("distress_flip_v", k % 3 == 0);
        m.set_param("grime_texture", art.card_grime_array[(k * 31) % art.card_grime_array.size()]);
        m.set_param("grime_flip_h", k % 4 == 1);
        m.set_param("burn_texture", art.card_burn_array[(k * 5) % art.card_burn_array.size()]);
        if (k == 2) {
            m.set_param("is_foil", true);
            m.set_param("foil_texture", art.card_foil_array[k % art.card_foil_array.size()]);
            // The mapping is picked by the index of the art and not by k, so it goes with the
            // picture it is drawn on.
            m.set_param("foil_mapping_texture",
                        art.foil_mapping_array[index % art.foil_mapping_array.size()]);
            m.set_param("metallic_texture", art.metallic_texture);
        }
        m.set_param("is_grey", k == 4);
        expect_draws_as_reference("card " + std::to_string(k), *art.card_art_array[index], m);
    }
}

// The colours of `picture` drawn through `look` on a plain canvas.
Image drawn(const Texture& picture, const Material& look) {
    // The canvas has the size of the picture, which is drawn unscaled at the origin, so each texel
    // has its own pixel and a changed layer cannot fall outside the image.
    Canvas canvas(picture.width(), picture.height());
    canvas.clear(Color(0.1f, 0.3f, 0.2f));
    DrawContext ctx(canvas, Transform2D(), Color(), &look);
    ctx.draw_texture(picture, {0, 0});
    return canvas.image();
}

TEST(CardMaterialTest, LayersFollowEveryParameterChange) {
    // Each change reaches the pixels, in the copy it was made on only: a layer picture swapped,
    // taken away, and a flag given a value of another type (which reads as unset).
    const TextureRef art = random_picture(13, 9, 11);
    const TextureRef dark = Texture::from_image(Image(13, 9, Color(0.2f, 0.1f, 0.1f, 1)));
    const TextureRef white = Texture::from_image(Image(13, 9, Color(1, 1, 1, 1)));
    const TextureRef wear = random_picture(13, 9, 12);
    CardMaterial none;
    // This image of a material with nothing set is the baseline that every layer must return to
    // once it is taken away.
    const Image bare = drawn(*art, none);

    CardMaterial burning;
    burning.set_param("burn_texture", white);
    // White leaves the colours as they are, so setting the layer alone changes nothing. The dark
    // frame that replaces it must show.
    EXPECT_EQ(drawn(*art, burning), bare);
    burning.set_param("burn_texture", dark);
    const Image burnt = drawn(*art, burning);
    EXPECT_NE(burnt, bare);

    // The copy starts with the dark burn frame. Clearing it there brings back the bare picture,
    // while the original stays burnt, so the two share no parameter storage.
    const std::shared_ptr<Material> copy = burning.duplicate();
    copy->set_param("burn_texture", TextureRef());
    EXPECT_EQ(drawn(*art, *copy), bare);
    EXPECT_EQ(drawn(*art, burning), burnt);

    CardMaterial worn;
    worn.set_param("distress_texture", wear);
    const Image distressed = drawn(*art, worn);
    EXPECT_NE(distressed, bare);
    worn.set_param("distress_flip_h", true);
    EXPECT_NE(drawn(*art, worn), distressed);
    // The integer 1 is not read as true. The flip counts as unset and the picture returns to its
    // unflipped wear, just as 1.0 switches the grey off below.
    worn.set_param("distress_flip_h", int64_t{1});
    EXPECT_EQ(drawn(*art, worn), distressed);

    CardMaterial grey;
    grey.set_param("is_grey", true);
    EXPECT_NE(drawn(*art, grey), bare);
    grey.set_param("is_grey", 1.0);
    EXPECT_EQ(drawn(*art, grey), bare);
}

TEST(CardMaterialTest, SmallLooksFollowTheirParameters) {
    const TextureRef art = random_picture(13, 9, 21);
    CardMaterial none;
    const Image bare = drawn(*art, none);

    GreyCardMaterial grey;  // active until told otherwise
    const Image greyed = drawn(*art, grey);
    EXPECT_NE(greyed, bare);
    grey.set_param("active", false);
    EXPECT_EQ(drawn(*art, grey), bare);
    grey.set_param("active", true);
    // Switching back on must give exactly the first grey image, so nothing of the inactive state
    // is kept.
    EXPECT_EQ(drawn(*art, grey), greyed);

    ColourChangeMaterial colour;  // inactive until told otherwise
    EXPECT_EQ(drawn(*art, colour), bare);
    colour.set_param("active", true);
    colour.set_param("red", true);
    const Image red = drawn(*art, colour);
    EXPECT_NE(red, bare);
    colour.set_param("transparent", true);
    EXPECT_NE(drawn(*art, colour), red);
    // Transparency is switched off again so that the last comparison differs from the red image in
    // the colour alone.
    colour.set_param("transparent", false);
    colour.set_param("red", false);
    colour.set_param("green", true);
    EXPECT_NE(drawn(*art, colour), red);
}

}  // namespace
}  // namespace game
