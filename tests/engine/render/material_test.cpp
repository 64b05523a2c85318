#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/render_test_util.h"

namespace {

using engine::Color;
using engine::Material;
using engine::ShadeInput;
using engine::Vector2;
using namespace render_test;

// Turns texels grey when "is_grey" is set; tints with "tint"; records what it saw.
class TestLook : public engine::MaterialImpl<TestLook> {
  public:
    TestLook() {
        set_param("is_grey", false);
        set_param("tint", Color(1, 1, 1));
    }
    Color shade(const ShadeInput& in) const override {
        last = in;
        Color c = in.texel;
        if (get_bool("is_grey")) {
            const float g = (c.r + c.g + c.b) / 3.0f;
            c = Color(g, g, g, c.a);
        }
        return c * get_color("tint");
    }
    mutable ShadeInput last;
};

TEST(MaterialTest, ParametersReadWithTypesAndFallbacks) {
    Material m;
    m.set_param("flag", true);
    m.set_param("count", 3);
    m.set_param("power", 0.5);
    m.set_param("shift", Vector2(1, 2));
    m.set_param("colour", Color(1, 0, 0));
    const auto tex = solid_texture(1, 1, Color());
    m.set_param("picture", tex);

    EXPECT_TRUE(m.get_bool("flag"));
    EXPECT_EQ(m.get_int("count"), 3);
    EXPECT_EQ(m.get_real("count"), 3.0);  // whole numbers read as reals
    EXPECT_EQ(m.get_int("power"), 0);
    EXPECT_EQ(m.get_real("power"), 0.5);
    EXPECT_EQ(m.get_vector2("shift"), Vector2(1, 2));
    EXPECT_EQ(m.get_color("colour"), Color(1, 0, 0));
    EXPECT_EQ(m.get_texture("picture"), tex);
    // Missing or of another type: the fallback.
    EXPECT_FALSE(m.get_bool("count"));
    EXPECT_EQ(m.get_int("missing", 7), 7);
    EXPECT_EQ(m.get_color("flag", Color(0, 0, 1)), Color(0, 0, 1));
    EXPECT_EQ(m.get_texture("missing"), nullptr);
    EXPECT_TRUE(m.has_param("shift"));
    EXPECT_FALSE(m.has_param("missing"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m.get_param("missing")));
}

TEST(MaterialTest, DuplicatesAreIndependentAndKeepTheirType) {
    TestLook shared;
    const std::shared_ptr<Material> a = shared.duplicate();
    const std::shared_ptr<Material> b = shared.duplicate();
    a->set_param("is_grey", true);
    EXPECT_TRUE(a->get_bool("is_grey"));
    EXPECT_FALSE(b->get_bool("is_grey"));
    EXPECT_FALSE(shared.get_bool("is_grey"));
    EXPECT_NE(dynamic_cast<TestLook*>(a.get()), nullptr);
    EXPECT_TRUE(a->shades_pixels());
    EXPECT_FALSE(Material().shades_pixels());
}

TEST(MaterialTest, ShadesEveryPixelThenModulates) {
    const auto tex = texture_from({{rgba(30, 60, 90), rgba(255, 0, 0, 0)}});
    engine::Sprite sprite;
    sprite.set_texture(tex);
    sprite.set_centered(false);
    sprite.set_position({1, 0});
    sprite.set_flip_h(true);
    sprite.set_self_modulate(Color(1, 1, 1, 0.5f));
    auto look = std::make_shared<TestLook>();
    look->set_param("is_grey", true);
    look->set_param("tint", Color(1, 0, 1));
    sprite.set_material(look);

    engine::Canvas canvas(4, 1);
    canvas.clear(Color(0, 0, 0));
    canvas.set_time(1.25);
    engine::draw_tree(sprite, canvas);
    // Flipped: the transparent texel at x 1, the grey one at x 2: grey 60, tint drops green,
    // then half alpha over black.
    EXPECT_EQ(px(canvas, 1, 0), kBlack);
    EXPECT_EQ(px(canvas, 2, 0), rgba(30, 0, 30));
    // The last pixel shaded was the grey texel, at the right of the flipped region.
    EXPECT_EQ(look->last.screen_pixel, Vector2(2, 0));
    EXPECT_EQ(look->last.texel_position, Vector2(0, 0));
    EXPECT_DOUBLE_EQ(look->last.uv.x, 0.25);  // of the sampled texel, so mirrored too
    EXPECT_DOUBLE_EQ(look->last.uv.y, 0.5);
    EXPECT_EQ(look->last.region, engine::Rect2(0, 0, 2, 1));
    EXPECT_EQ(look->last.texture, tex.get());
    EXPECT_EQ(look->last.time, 1.25);

    // The base material draws the texel as it is.
    sprite.set_material(std::make_shared<Material>());
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(sprite, canvas);
    EXPECT_EQ(px(canvas, 2, 0), rgba(15, 30, 45));
}

// Keeps its one parameter in a member, as shading materials should.
class CachedLook : public engine::MaterialImpl<CachedLook> {
  public:
    CachedLook() { set_param("strength", 0.25); }
    Color shade(const ShadeInput& in) const override {
        return Color(static_cast<float>(strength_), in.texel.g, in.texel.b, in.texel.a);
    }
    double strength() const { return strength_; }

  protected:
    void _param_changed(const std::string& name, const engine::MaterialParam& value) override {
        if (name == "strength") strength_ = std::get<double>(value);
    }

  private:
    double strength_ = 0.0;
};

TEST(MaterialTest, SubclassesSeeEveryParameterChange) {
    CachedLook look;
    EXPECT_EQ(look.strength(), 0.25);
    look.set_param("strength", 1.0);
    auto copy = std::static_pointer_cast<CachedLook>(look.duplicate());
    EXPECT_EQ(copy->strength(), 1.0);
    copy->set_param("strength", 0.0);
    EXPECT_EQ(look.strength(), 1.0);

    engine::Sprite sprite;
    sprite.set_texture(solid_texture(5, 1, Color::from_rgba8(10, 20, 30)));
    sprite.set_centered(false);
    sprite.set_material(copy);
    engine::Canvas canvas(5, 1);
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(sprite, canvas);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(px(canvas, x, 0), rgba(0, 20, 30)) << x;
}

// Draws the texel as it is and notes every pixel it shades. MaterialImpl shades spans with
// shade() inlined; the base class's span loop calls the virtual shade() for each pixel.
class PassThroughSpans : public engine::MaterialImpl<PassThroughSpans> {
  public:
    Color shade(const ShadeInput& in) const override {
        seen.push_back(in);
        return in.texel;
    }
    mutable std::vector<ShadeInput> seen;
};

class PassThroughPixels : public Material {
  public:
    bool shades_pixels() const override { return true; }
    Color shade(const ShadeInput& in) const override {
        seen.push_back(in);
        return in.texel;
    }
    mutable std::vector<ShadeInput> seen;
};

void expect_same_inputs(const std::vector<ShadeInput>& a, const std::vector<ShadeInput>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].uv, b[i].uv) << i;
        EXPECT_EQ(a[i].texel_position, b[i].texel_position) << i;
        EXPECT_EQ(a[i].texel, b[i].texel) << i;
        EXPECT_EQ(a[i].screen_pixel, b[i].screen_pixel) << i;
        EXPECT_EQ(a[i].region, b[i].region) << i;
    }
}

TEST(MaterialTest, ShadingSpansDrawsAsShadingPixelsAndAsNoMaterial) {
    // Texels of every kind of alpha, drawn plain, stretched and mirrored, turned, and turned
    // and mirrored: the material's inputs do not depend on how the spans are shaded, and a
    // material that keeps the texel draws what no material draws.
    engine::Image image(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.set_pixel_rgba8(x, y, rgba(30 * x, 40 * y, 200, (x * 50 + y * 90) % 256));
    const auto tex = engine::Texture::from_image(image);
    struct Case {
        double rotation;
        Vector2 scale;
        bool flip_v;
    };
    const Case cases[] = {{0.0, {1, 1}, false},
                          {0.0, {-1.5, 2}, false},
                          {0.3, {1, 1}, false},
                          {-0.7, {2, 1.5}, true}};
    for (const Case& c : cases) {
        engine::Sprite sprite;
        sprite.set_texture(tex);
        sprite.set_position({12, 10});
        sprite.set_rotation(c.rotation);
        sprite.set_scale(c.scale);
        sprite.set_flip_v(c.flip_v);
        sprite.set_modulate(Color(1, 0.8f, 0.9f, 0.85f));
        const engine::Canvas plain = draw_on_black(sprite, 24, 20);

        auto spans = std::make_shared<PassThroughSpans>();
        sprite.set_material(spans);
        const engine::Canvas by_span = draw_on_black(sprite, 24, 20);
        auto pixels = std::make_shared<PassThroughPixels>();
        sprite.set_material(pixels);
        const engine::Canvas by_pixel = draw_on_black(sprite, 24, 20);

        EXPECT_EQ(by_span.image(), plain.image()) << "rotation " << c.rotation;
        EXPECT_EQ(by_pixel.image(), plain.image()) << "rotation " << c.rotation;
        EXPECT_FALSE(spans->seen.empty());
        expect_same_inputs(spans->seen, pixels->seen);
    }
}

TEST(MaterialTest, TexelsReachTheMaterialAsEachByteOver255) {
    // Every byte value in every channel, drawn plain and turned: the material sees exactly the
    // floats Color::from_rgba8 gives.
    engine::Image image(256, 1);
    for (int x = 0; x < 256; ++x)
        image.set_pixel_rgba8(x, 0, rgba(x, 255 - x, (x * 7) % 256, (x * 13) % 256));
    const auto tex = engine::Texture::from_image(image);
    for (const double rotation : {0.0, 0.001}) {
        engine::Sprite sprite;
        sprite.set_texture(tex);
        sprite.set_centered(false);
        sprite.set_rotation(rotation);
        auto look = std::make_shared<PassThroughSpans>();
        sprite.set_material(look);
        draw_on_black(sprite, 256, 2);
        ASSERT_FALSE(look->seen.empty());
        for (const ShadeInput& in : look->seen) {
            const uint32_t p = image.get_pixel_rgba8(static_cast<int>(in.texel_position.x), 0);
            EXPECT_EQ(in.texel,
                      Color::from_rgba8(p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, p >> 24))
                << "texel " << in.texel_position.x << " rotation " << rotation;
        }
    }
}

}  // namespace
