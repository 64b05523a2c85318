#include "tests/support/legibility.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

#include "engine/render/animated_sprite.h"
#include "engine/render/canvas_item.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/nine_patch.h"
#include "engine/render/rich_label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_rect.h"
#include "engine/text/translation.h"
#include "game/shell/cursor.h"
#include "game/shell/hover_bubble.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/room_choice_id_card.h"

namespace hitstand_test {

namespace {

using engine::CanvasItem;
using engine::Rect2;
using engine::Transform2D;
using engine::Vector2;

constexpr Rect2 kScreen(0, 0, 640, 360);
// A text fainter than this is not meant to be read; a widget fainter than this covers nothing.
constexpr float kFaint = 0.2f;
// A shade over the whole canvas this opaque is a backdrop: what lies under it is set aside.
constexpr float kBackdrop = 0.3f;
// A texel this opaque hides what lies under it.
constexpr float kOpaqueTexel = 0.5f;

// One visible canvas item as the renderer draws it.
struct Drawn {
    int z;
    const CanvasItem* item;
    Transform2D transform;
    float alpha;
    // Under a tooltip: it may lie over other texts.
    bool floats;
    // The card (or room card) it belongs to, if any.
    const engine::Node* card;
    // On the canvas: around all it may draw (empty: it draws nothing of its own), and a text's
    // letters.
    Rect2 bounds;
    std::vector<Rect2> letters;
};

bool is_card(const engine::Node& node) {
    return dynamic_cast<const game::Card*>(&node) != nullptr ||
           dynamic_cast<const game::RoomChoiceIDCard*>(&node) != nullptr;
}

// A card lifted under the pointer lies over what is near it, as its tooltip does: the player
// points at it.
bool is_lifted(const Drawn& d) {
    const auto* card = dynamic_cast<const game::Navigable*>(d.card);
    return card != nullptr && card->is_focused;
}

void collect(const engine::Node& node, Transform2D transform, float alpha, int z, bool floats,
             const engine::Node* card, std::vector<Drawn>& out) {
    if (is_card(node)) card = &node;
    if (const auto* item = dynamic_cast<const CanvasItem*>(&node)) {
        if (!item->is_visible()) return;
        transform = transform * item->get_transform();
        alpha *= item->get_modulate().a;
        z = std::clamp(item->is_z_relative() ? z + item->get_z_index() : item->get_z_index(),
                       CanvasItem::kZMin, CanvasItem::kZMax);
        floats = floats || dynamic_cast<const game::HoverBubble*>(item) != nullptr;
        out.push_back(
            {z, item, transform, alpha * item->get_self_modulate().a, floats, card, {}, {}});
    }
    floats = floats || dynamic_cast<const game::Cursor*>(&node) != nullptr;
    for (int i = 0; i < node.get_child_count(); ++i)
        collect(*node.get_child(i), transform, alpha, z, floats, card, out);
}

// The canvas rectangle around a local one.
Rect2 to_canvas(const Transform2D& t, const Rect2& r) {
    const Vector2 corners[] = {t.xform(r.position), t.xform(r.position + Vector2(r.size.x, 0)),
                               t.xform(r.position + Vector2(0, r.size.y)), t.xform(r.end())};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = Vector2(std::min(lo.x, c.x), std::min(lo.y, c.y));
        hi = Vector2(std::max(hi.x, c.x), std::max(hi.y, c.y));
    }
    return Rect2(lo, hi - lo);
}

Rect2 intersection(const Rect2& a, const Rect2& b) {
    const Vector2 lo(std::max(a.position.x, b.position.x), std::max(a.position.y, b.position.y));
    const Vector2 hi(std::min(a.end().x, b.end().x), std::min(a.end().y, b.end().y));
    if (hi.x <= lo.x || hi.y <= lo.y) return Rect2();
    return Rect2(lo, hi - lo);
}

bool is_empty(const Rect2& r) {
    return r.size.x <= 0 || r.size.y <= 0;
}

// The pixels (by their centres) of a canvas rectangle.
template <typename Fn>
bool any_pixel(const Rect2& r, Fn&& fn) {
    for (int y = static_cast<int>(std::floor(r.position.y)); y + 0.5 < r.end().y; ++y)
        for (int x = static_cast<int>(std::floor(r.position.x)); x + 0.5 < r.end().x; ++x)
            if (x + 0.5 >= r.position.x && y + 0.5 >= r.position.y && fn(Vector2(x + 0.5, y + 0.5)))
                return true;
    return false;
}

// What a picture is made of: the rectangle round its opaque texels and its faintest texel,
// worked out once per picture.
struct PictureStats {
    Rect2 opaque_bounds;
    float least_alpha = 1.0f;
};

PictureStats stats_of(const engine::TextureRef& texture) {
    static std::map<const engine::Texture*, std::pair<engine::TextureRef, PictureStats>> known;
    if (auto it = known.find(texture.get()); it != known.end()) return it->second.second;
    PictureStats stats;
    int x0 = texture->width(), y0 = texture->height(), x1 = -1, y1 = -1;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x) {
            const float a = texture->get_pixel(x, y).a;
            stats.least_alpha = std::min(stats.least_alpha, a);
            if (a < kOpaqueTexel) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 >= 0) stats.opaque_bounds = Rect2(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    // Holding the picture keeps its address from being taken by another.
    known.emplace(texture.get(), std::make_pair(texture, stats));
    return stats;
}

// The rectangle round the opaque texels of a region of a picture (in texels), worked out once per
// picture and region.
Rect2 opaque_part(const engine::TextureRef& texture, const Rect2& region) {
    using Key = std::tuple<const engine::Texture*, double, double, double, double>;
    static std::map<Key, std::pair<engine::TextureRef, Rect2>> known;
    const Key key{texture.get(), region.position.x, region.position.y, region.size.x,
                  region.size.y};
    if (auto it = known.find(key); it != known.end()) return it->second.second;
    const int left = static_cast<int>(region.position.x), top = static_cast<int>(region.position.y);
    const int right = static_cast<int>(region.end().x), bottom = static_cast<int>(region.end().y);
    int x0 = right, y0 = bottom, x1 = left - 1, y1 = top - 1;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (texture->get_pixel(x, y).a >= kOpaqueTexel) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    const Rect2 part = x1 < x0 ? Rect2() : Rect2(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    known.emplace(key, std::make_pair(texture, part));
    return part;
}

// A picture drawn over a local rectangle from a region of a texture.
struct Picture {
    engine::TextureRef texture;
    Rect2 dest;
    Rect2 source;
    bool flip_h = false;
    bool flip_v = false;
};

std::optional<Picture> picture_of(const CanvasItem& item) {
    if (const auto* s = dynamic_cast<const engine::Sprite*>(&item)) {
        if (!s->get_texture()) return std::nullopt;
        return Picture{s->get_texture(), s->get_rect(), s->get_source_rect(), s->is_flipped_h(),
                       s->is_flipped_v()};
    }
    if (const auto* s = dynamic_cast<const engine::AnimatedSprite*>(&item)) {
        const engine::TextureRef texture = s->get_current_texture();
        if (!texture) return std::nullopt;
        return Picture{texture, s->get_rect(), Rect2(Vector2(), texture->get_size()),
                       s->is_flipped_h(), s->is_flipped_v()};
    }
    if (const auto* r = dynamic_cast<const engine::TextureRect*>(&item)) {
        if (!r->get_texture()) return std::nullopt;
        const Vector2 size = r->get_texture()->get_size();
        Rect2 dest(Vector2(), r->get_size());
        if (r->get_stretch_mode() == engine::TextureRect::StretchMode::Keep) dest = Rect2({}, size);
        if (r->get_stretch_mode() == engine::TextureRect::StretchMode::KeepCentered)
            dest = Rect2(Vector2(std::floor((r->get_size().x - size.x) / 2),
                                 std::floor((r->get_size().y - size.y) / 2)),
                         size);
        return Picture{r->get_texture(), dest, Rect2(Vector2(), size)};
    }
    return std::nullopt;
}

// A legend printed on the table mat (the rules in its corners): an overlay picture of the mat
// whose opaque part is its text. The floor's logo in the middle is a decoration the table's
// cards lie on.
const engine::Sprite* printed_legend(const CanvasItem& item) {
    const auto* mat = dynamic_cast<const game::BackgroundScene*>(item.get_parent());
    if (mat == nullptr ||
        (&item != mat->damage_rules_sprite() && &item != mat->bust_rules_sprite()))
        return nullptr;
    const auto* sprite = static_cast<const engine::Sprite*>(&item);
    return sprite->get_texture() ? sprite : nullptr;
}

// Where a picture's opaque texels land, in local coordinates.
Rect2 opaque_dest(const Picture& pic) {
    if (is_empty(pic.source) || is_empty(pic.dest)) return Rect2();
    const Rect2 part = opaque_part(pic.texture, pic.source);
    if (is_empty(part)) return Rect2();
    const Vector2 scale(pic.dest.size.x / pic.source.size.x, pic.dest.size.y / pic.source.size.y);
    double x = part.position.x - pic.source.position.x;
    double y = part.position.y - pic.source.position.y;
    if (pic.flip_h) x = pic.source.size.x - x - part.size.x;
    if (pic.flip_v) y = pic.source.size.y - y - part.size.y;
    return Rect2(pic.dest.position + Vector2(x * scale.x, y * scale.y),
                 Vector2(part.size.x * scale.x, part.size.y * scale.y));
}

// The letters of a text, in local coordinates; empty for anything else.
std::vector<Rect2> letters_of(const CanvasItem& item) {
    if (const auto* l = dynamic_cast<const engine::Label*>(&item)) return l->get_glyph_rects();
    if (const auto* l = dynamic_cast<const engine::RichLabel*>(&item)) return l->get_glyph_rects();
    if (const engine::Sprite* legend = printed_legend(item)) {
        const Rect2 bounds = stats_of(legend->get_texture()).opaque_bounds;
        if (is_empty(bounds)) return {};
        return {Rect2(legend->get_rect().position + bounds.position, bounds.size)};
    }
    return {};
}

// Whether the item's own picture hides a pixel of the canvas rectangle.
bool hides_part_of(const Drawn& d, const Rect2& target) {
    const CanvasItem& item = *d.item;
    if (is_empty(intersection(d.bounds, target))) return false;
    if (!d.letters.empty()) {
        for (const Rect2& letter : d.letters)
            if (!is_empty(intersection(letter, target))) return true;
        return false;
    }
    const Transform2D inverse = d.transform.affine_inverse();
    if (const auto* r = dynamic_cast<const engine::ColorRect*>(&item)) {
        if (r->get_color().a < kFaint) return false;
        const Rect2 local(Vector2(), r->get_size());
        return !is_empty(intersection(to_canvas(d.transform, local), target)) &&
               any_pixel(intersection(to_canvas(d.transform, local), target),
                         [&](Vector2 p) { return local.has_point(inverse.xform(p)); });
    }
    if (const auto* n = dynamic_cast<const engine::NinePatch*>(&item)) {
        if (!n->get_texture()) return false;
        const Rect2 local(Vector2(), n->get_size());
        using M = engine::NinePatch;
        const Rect2 inner(n->get_patch_margin(M::MARGIN_LEFT), n->get_patch_margin(M::MARGIN_TOP),
                          local.size.x - n->get_patch_margin(M::MARGIN_LEFT) -
                              n->get_patch_margin(M::MARGIN_RIGHT),
                          local.size.y - n->get_patch_margin(M::MARGIN_TOP) -
                              n->get_patch_margin(M::MARGIN_BOTTOM));
        return any_pixel(intersection(to_canvas(d.transform, local), target), [&](Vector2 p) {
            const Vector2 q = inverse.xform(p);
            return local.has_point(q) && (n->get_draw_center() || !inner.has_point(q));
        });
    }
    const std::optional<Picture> picture = picture_of(item);
    if (!picture || is_empty(picture->dest) || is_empty(picture->source)) return false;
    const Picture& pic = *picture;
    return any_pixel(intersection(to_canvas(d.transform, pic.dest), target), [&](Vector2 p) {
        const Vector2 q = inverse.xform(p);
        if (!pic.dest.has_point(q)) return false;
        double u = (q.x - pic.dest.position.x) / pic.dest.size.x;
        double v = (q.y - pic.dest.position.y) / pic.dest.size.y;
        if (pic.flip_h) u = 1 - u;
        if (pic.flip_v) v = 1 - v;
        const int tx = static_cast<int>(std::floor(pic.source.position.x + u * pic.source.size.x));
        const int ty = static_cast<int>(std::floor(pic.source.position.y + v * pic.source.size.y));
        return pic.texture->get_pixel(tx, ty).a >= kOpaqueTexel;
    });
}

Rect2 merged(const Rect2& a, const Rect2& b) {
    if (is_empty(a)) return b;
    if (is_empty(b)) return a;
    const Vector2 lo(std::min(a.position.x, b.position.x), std::min(a.position.y, b.position.y));
    const Vector2 hi(std::max(a.end().x, b.end().x), std::max(a.end().y, b.end().y));
    return Rect2(lo, hi - lo);
}

// Fills in what the item draws: its letters and its bounds.
void measure(Drawn& d) {
    for (const Rect2& letter : letters_of(*d.item)) {
        d.letters.push_back(to_canvas(d.transform, letter));
        d.bounds = merged(d.bounds, d.letters.back());
    }
    if (!d.letters.empty()) return;
    if (const auto* r = dynamic_cast<const engine::ColorRect*>(d.item))
        d.bounds = to_canvas(d.transform, Rect2(Vector2(), r->get_size()));
    else if (const auto* n = dynamic_cast<const engine::NinePatch*>(d.item))
        d.bounds = to_canvas(d.transform, Rect2(Vector2(), n->get_size()));
    else if (const std::optional<Picture> picture = picture_of(*d.item))
        d.bounds = to_canvas(d.transform, opaque_dest(*picture));
}

// A row of cards shown as a summary (cards the player cannot go to, such as the room offer's
// rooms behind and ahead) lies card over card by design; a card the player can go to is read.
bool in_one_pile(const Drawn& text, const Drawn& cover) {
    return text.card != nullptr && cover.card != nullptr && text.card != cover.card &&
           text.card->get_parent() == cover.card->get_parent() &&
           !text.card->is_in_group("navigatable_node");
}

// Whether the item shades the whole canvas: a rectangle or a picture over all of it, nowhere
// fainter than a backdrop.
bool is_backdrop(const Drawn& d) {
    Rect2 local;
    float alpha = d.alpha;
    if (const auto* r = dynamic_cast<const engine::ColorRect*>(d.item)) {
        local = Rect2(Vector2(), r->get_size());
        alpha *= r->get_color().a;
    } else if (const std::optional<Picture> picture = picture_of(*d.item);
               picture && picture->source == Rect2(Vector2(), picture->texture->get_size())) {
        local = picture->dest;
        alpha *= stats_of(picture->texture).least_alpha;
    } else {
        return false;
    }
    return alpha >= kBackdrop && intersection(to_canvas(d.transform, local), kScreen) == kScreen;
}

std::string text_of(const CanvasItem& item) {
    if (const auto* l = dynamic_cast<const engine::Label*>(&item)) return l->get_text();
    if (const auto* l = dynamic_cast<const engine::RichLabel*>(&item)) return l->get_parsed_text();
    if (printed_legend(item) != nullptr) return "the rules printed on the mat";
    return {};
}

// The local rectangle a text was given, when it was given one (a size of 0 leaves that side
// free), and the local rectangle its letters take.
struct TextBox {
    Rect2 given;
    bool bounded_x = false;
    bool bounded_y = false;
};

TextBox box_of(const CanvasItem& item) {
    TextBox box;
    if (const auto* l = dynamic_cast<const engine::Label*>(&item)) {
        // The box given by its size, by the label's own rule (a minimum size only lets it grow;
        // a one-line box holds a line of any font of its chain).
        box.given = l->get_given_rect();
        box.bounded_x = l->get_given_size().x > 0;
        box.bounded_y = l->get_given_size().y > 0;
    } else if (const auto* l = dynamic_cast<const engine::RichLabel*>(&item)) {
        box.given = l->get_given_rect();
        box.bounded_x = l->get_size().x > 0;
        box.bounded_y = !l->is_fit_content_height() && l->get_size().y > 0;
    }
    return box;
}

// The part of `r` outside `bounds` along the bounded axes, as one rectangle (empty if none).
Rect2 outside(const Rect2& r, const Rect2& bounds, bool bounded_x, bool bounded_y) {
    const double eps = 1e-6;
    Rect2 out;
    auto add = [&](const Rect2& part) { out = merged(out, part); };
    if (bounded_x && r.position.x < bounds.position.x - eps)
        add(Rect2(r.position, Vector2(bounds.position.x - r.position.x, r.size.y)));
    if (bounded_x && r.end().x > bounds.end().x + eps)
        add(Rect2(Vector2(bounds.end().x, r.position.y),
                  Vector2(r.end().x - bounds.end().x, r.size.y)));
    if (bounded_y && r.position.y < bounds.position.y - eps)
        add(Rect2(r.position, Vector2(r.size.x, bounds.position.y - r.position.y)));
    if (bounded_y && r.end().y > bounds.end().y + eps)
        add(Rect2(Vector2(r.position.x, bounds.end().y),
                  Vector2(r.size.x, r.end().y - bounds.end().y)));
    return out;
}

std::string rect_text(const Rect2& r) {
    std::ostringstream out;
    out << "(" << r.position.x << ", " << r.position.y << " " << r.size.x << "x" << r.size.y << ")";
    return out.str();
}

// Upper-case letters, digits and at least one underscore, as the translation keys are.
bool looks_like_a_key(const std::string& text) {
    if (text.find('_') == std::string::npos) return false;
    for (char c : text)
        if (!(c == '_' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The visible items of the subtree as the renderer draws them, measured.
std::vector<Drawn> drawn_items(const engine::Node& root) {
    std::vector<Drawn> items;
    Transform2D transform;
    float alpha = 1.0f;
    int z = 0;
    if (const CanvasItem* parent = engine::parent_canvas_item(root)) {
        if (!parent->is_visible_in_tree()) return items;
        transform = parent->get_global_transform();
        alpha = parent->get_global_modulate().a;
        z = parent->get_effective_z_index();
    }
    collect(root, transform, alpha, z, false, nullptr, items);
    std::stable_sort(items.begin(), items.end(),
                     [](const Drawn& a, const Drawn& b) { return a.z < b.z; });
    for (Drawn& d : items)
        measure(d);
    return items;
}

}  // namespace

engine::Rect2 drawn_bounds(const engine::Node& subtree) {
    Rect2 bounds;
    for (const Drawn& d : drawn_items(subtree))
        if (d.alpha >= kFaint) bounds = merged(bounds, d.bounds);
    return bounds;
}

std::vector<TextFault> find_text_faults(const engine::Node& root, const engine::Translation* keys) {
    const std::vector<Drawn> items = drawn_items(root);
    // Only what the last backdrop leaves on show is meant to be read.
    size_t first = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (is_backdrop(items[i])) first = i + 1;

    std::vector<TextFault> faults;
    for (size_t i = first; i < items.size(); ++i) {
        const Drawn& text = items[i];
        if (text.alpha < kFaint) continue;
        if (text.letters.empty()) continue;
        const std::string path = text.item->get_path();
        const std::string shown = text_of(*text.item);
        auto add = [&](TextFault::Kind kind, const Rect2& where, std::string cover = {}) {
            faults.push_back({kind, path, shown, std::move(cover), where});
        };

        if (keys != nullptr && (looks_like_a_key(shown) || keys->has_text(shown)))
            add(TextFault::Kind::RAW_KEY, text.bounds);
        if (const auto* label = dynamic_cast<const engine::Label*>(text.item);
            label != nullptr && label->is_cut_short())
            add(TextFault::Kind::CUT_SHORT, text.bounds);
        Rect2 local;
        for (const Rect2& l : letters_of(*text.item))
            local = merged(local, l);
        const TextBox box = box_of(*text.item);
        if (const Rect2 cut = outside(local, box.given, box.bounded_x, box.bounded_y);
            !is_empty(cut))
            add(TextFault::Kind::CUT_BY_ITS_BOX, to_canvas(text.transform, cut));
        if (const Rect2 cut = outside(text.bounds, kScreen, true, true); !is_empty(cut))
            add(TextFault::Kind::CUT_BY_THE_SCREEN, cut);

        for (size_t j = i + 1; j < items.size(); ++j) {
            const Drawn& cover = items[j];
            if ((cover.floats || is_lifted(cover)) && !text.floats) continue;
            if (in_one_pile(text, cover)) continue;
            if (cover.alpha < kFaint || is_empty(intersection(cover.bounds, text.bounds))) continue;
            for (const Rect2& at : text.letters) {
                if (hides_part_of(cover, at)) {
                    add(TextFault::Kind::COVERED, at, cover.item->get_path());
                    break;
                }
            }
        }
    }
    return faults;
}

std::string describe(const std::vector<TextFault>& faults) {
    std::ostringstream out;
    for (const TextFault& f : faults) {
        out << "  \"" << f.text << "\" (" << f.text_path << ") ";
        switch (f.kind) {
            case TextFault::Kind::CUT_BY_ITS_BOX:
                out << "runs past its box at " << rect_text(f.where);
                break;
            case TextFault::Kind::CUT_BY_THE_SCREEN:
                out << "runs off the screen at " << rect_text(f.where);
                break;
            case TextFault::Kind::COVERED:
                out << "is covered at " << rect_text(f.where) << " by " << f.cover_path;
                break;
            case TextFault::Kind::RAW_KEY:
                out << "shows a translation key at " << rect_text(f.where);
                break;
            case TextFault::Kind::CUT_SHORT:
                out << "is cut short to fit its box at " << rect_text(f.where);
                break;
        }
        out << "\n";
    }
    return out.str();
}

::testing::AssertionResult texts_are_legible(const engine::Node& root,
                                             const engine::Translation* keys) {
    const std::vector<TextFault> faults = find_text_faults(root, keys);
    if (faults.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.size() << " text(s) cannot be read:\n"
                                         << describe(faults);
}

}  // namespace hitstand_test
