// The table games' pictures: the three push buttons, the crown-and-anchor symbols, die and stake
// chips, the roulette wheel with its ball, result viewer and suit icons, the loot box's potions
// and the coin market's chart.

#include <cmath>
#include <string>

#include "game/events/event_games_assets.h"
#include "game/events/event_roulette_rules.h"
#include "tools/asset_gen/art_words.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/glyphs.h"

namespace asset_gen {

namespace a = game::event_games_assets;

namespace {

constexpr double kPi = 3.14159265358979323846;

// --- push buttons ---

// A round-cornered plate with a caption, pushed `depth` pixels down (0 to 3), lit when `lit`.
Image push_button(const std::u32string& caption, Rgba face, int depth, bool lit) {
    const int w = a::PUSH_BUTTON_WIDTH, h = a::PUSH_BUTTON_HEIGHT;
    Image img(w, h, engine::Color(0, 0, 0, 0));
    // Six rows of the height are not plate: base plus 2. With the top face starting at row 1 +
    // depth, the side always ends on row h - 2 and the ink frame on row h - 1, so a press moves
    // only the upper edge and the caption while the foot of the button stays put.
    const int base = 4;  // the plate's height above its shadow at rest
    const int top = 1 + depth;
    const int plate_h = h - base - 2;
    // The shadow under the plate.
    fill_rect(img, 2, 1 + base + 1, w - 4, plate_h, shade(face, 0.45));
    // The plate's side, shown as far as it is not pushed.
    fill_rect(img, 2, top + 1, w - 4, plate_h + (3 - depth), shade(face, 0.7));
    Rgba top_face = lit ? mix(face, palette::gold_light, 0.35) : face;
    fill_rect(img, 2, top, w - 4, plate_h, top_face);
    fill_rect(img, 3, top + 1, w - 6, 1, mix(top_face, palette::paper_light, 0.4));
    // The height shrinks by one for each pixel of depth: it comes to h - depth, starting on row
    // depth. The corner rows below repeat this sum, so the two must change together or the cleared
    // pixels miss the frame's corners.
    frame_rect(img, 1, top - 1, w - 2, plate_h + 2 + (3 - depth) + 1, palette::ink);
    // Round the corners.
    for (int y : {top - 1, top + plate_h + (3 - depth) + 1})
        for (int x : {1, w - 2})
            put(img, x, y, kClear);
    // The text face, or the small one for a word too wide for it; CJK glyphs are a row shorter
    // than their line.
    const int room = w - 6;
    // Measured on the whole caption, so one button never mixes the two faces. The 6 pixels kept
    // out of the room leave 3 on each side of a caption that fills it.
    const WordFace words =
        word_width(word_face_5x9(), caption) <= room ? word_face_5x9() : word_face_3x7();
    // Only the first line is drawn, so a caption too wide even for the small face shows just what
    // fits on that line. front() needs wrap_words to return at least one line.
    const std::u32string shown = wrap_words(words, caption, room, 1).front();
    // The line height tells the two kinds of caption apart: a line as high as CJK_WORD_LINE_HEIGHT
    // is centred by its ink, one row and one column less than it measures, and any other by the
    // height of the chosen face.
    const int lh = word_height(words, shown);
    const int ink_h = lh == CJK_WORD_LINE_HEIGHT ? lh - 1 : words.height;
    const int ink_w = word_width(words, shown) - (lh == CJK_WORD_LINE_HEIGHT ? 1 : 0);
    // Centred on the plate from top, not on the picture, so the caption sinks with the plate as
    // depth grows.
    draw_word(img, words, (w - ink_w) / 2, top + (plate_h - ink_h) / 2, shown,
              palette::paper_light);
    return img;
}

// Pushed down over the first frames, held, then up again: frame 0 is the rest look.
std::vector<Image> press_frames(const std::u32string& caption, Rgba face, int count) {
    std::vector<Image> frames;
    for (int i = 0; i < count; ++i) {
        const int half = count / 2;
        const int depth = i == 0 ? 0 : (i <= half ? std::min(3, i) : std::max(0, 3 - (i - half)));
        frames.push_back(push_button(caption, face, depth, false));
    }
    return frames;
}

// Writes one set of the three buttons for one language, with the words and the file paths both
// taken from it. The frame order inside each set matters, since roll and spin keep press, hover
// and rest in a single animation and tell them apart by index alone.
void write_buttons(AssetWriter& out, const std::string& language) {
    const std::u32string roll_word = picture_word(out, "ART_ROLL_BUTTON", language);
    const std::u32string spin_word = picture_word(out, "ART_SPIN_BUTTON", language);
    const std::u32string sell_word = picture_word(out, "ART_SELL_BUTTON", language);
    // Roll: frame 6 is the hover look, so the last frames are lit.
    std::vector<Image> roll = press_frames(roll_word, palette::red, 6);
    // Frames 0 to 5 are the press, so this lands on index 6, and the unlit rest look after it on
    // index 7. Another press count would shift both.
    roll.push_back(push_button(roll_word, palette::red, 0, true));
    roll.push_back(push_button(roll_word, palette::red, 0, false));
    out.save_animations(picture_path(a::ROLL_BUTTON_SET, language), {{"default", roll}});
    // The press is one frame longer than roll's, which puts the lit look at index 7 and the rest
    // look at index 8.
    std::vector<Image> spin = press_frames(spin_word, palette::green, 7);
    spin.push_back(push_button(spin_word, palette::green, 0, true));
    spin.push_back(push_button(spin_word, palette::green, 0, false));
    out.save_animations(picture_path(a::SPIN_BUTTON_SET, language), {{"default", spin}});
    // Sell names its states as separate animations instead of sharing one run of frames. Hover has
    // two lit frames, the second a pixel down, while the press is unlit.
    out.save_animations(picture_path(a::SELL_BUTTON_SET, language),
                        {{"neutral", {push_button(sell_word, palette::blue, 0, false)}},
                         {"hover",
                          {push_button(sell_word, palette::blue, 0, true),
                           push_button(sell_word, palette::blue, 1, true)}},
                         {"press", press_frames(sell_word, palette::blue, a::SELL_PRESS_FRAMES)}});
}

// --- crown and anchor ---

void draw_crown(Image& img, int x, int y, int s, Rgba c) {
    // A band with three points and a jewel on each.
    fill_rect(img, x, y + s * 2 / 3, s, s / 3, c);
    for (int i = 0; i < 3; ++i) {
        // Multiplied before halving, so the last point falls exactly on the right edge: with s = 9
        // the points stand at offsets 0, 4 and 8.
        const int px = x + i * (s - 1) / 2;
        line(img, px, y + s * 2 / 3, x + s / 2, y + s / 3, c);
        line(img, px, y + s * 2 / 3, px, y, c);
        // Centred on row y itself, so the jewels reach above the s by s box; draw_symbol moves the
        // crown down 2 pixels to make room.
        disc(img, px, y, 1.2, palette::gold_light);
    }
    for (int yy = y + s / 4; yy < y + s * 2 / 3; ++yy)
        for (int xx = x; xx < x + s; ++xx) {
            // Runs from 0 in the first column to 1 in the last, which needs s to be at least 2.
            const double u = (xx - x) / double(s - 1);
            const double peak = std::abs(std::fmod(u * 2.0 + 1.0, 2.0) - 1.0);  // 1 at the points
            if ((yy - y) >= (1.0 - peak) * (s * 2 / 3.0) * 0.9 + s / 8.0) put(img, xx, yy, c);
        }
}

// The ring, the shank's start, the crossbar and the rise of the arms use fixed pixel offsets; only
// the lengths follow s. A much smaller s would therefore push the parts into each other.
void draw_anchor(Image& img, int x, int y, int s, Rgba c) {
    const int cx = x + s / 2;
    ring(img, cx, y + 2, 2.2, 1.2, c);
    fill_rect(img, cx - 1, y + 4, 2, s - 6, c);
    fill_rect(img, cx - s / 4, y + 7, s / 2, 2, c);
    // Both arms are drawn at once from the shank's foot outwards. The sine lifts them from row y +
    // s - 3 in the middle to 5 rows higher at the tips, steeply at first and then levelling off,
    // and each step is two pixels thick. With an even s the right tip lies on column x + s, one
    // past the box.
    for (int i = 0; i <= s / 2; ++i) {
        const double t = i / double(s / 2);
        const int yy = y + s - 3 - static_cast<int>(std::round(std::sin(t * kPi / 2) * 5));
        put(img, cx - i, yy, c);
        put(img, cx - i, yy + 1, c);
        put(img, cx + i, yy, c);
        put(img, cx + i, yy + 1, c);
    }
}

// Only chooses what is drawn. The frame orders come from the lists in write_crown_anchor, where
// the tiles and the die differ, so these values must not be taken for frame numbers.
enum class Symbol { Hearts, Diamonds, Crowns, Spades, Clubs, Anchors };

void draw_symbol(Image& img, Symbol s, int x, int y, int size) {
    switch (s) {
        case Symbol::Hearts:
            draw_suit(img, Suit::Hearts, x, y, size, size, palette::red);
            break;
        case Symbol::Diamonds:
            draw_suit(img, Suit::Diamonds, x, y, size, size, palette::red);
            break;
        case Symbol::Crowns:
            draw_crown(img, x, y + 2, size, palette::gold);
            break;
        case Symbol::Spades:
            draw_suit(img, Suit::Spades, x, y, size, size, palette::black);
            break;
        case Symbol::Clubs:
            draw_suit(img, Suit::Clubs, x, y, size, size, palette::black);
            break;
        case Symbol::Anchors:
            draw_anchor(img, x, y, size, palette::blue);
            break;
    }
}

// A felt tile with the symbol; hovered tiles are lighter with a gold rim.
Image symbol_tile(Symbol s, bool hovered) {
    const int n = a::SYMBOL_SIZE;
    Image img(n, n, engine::Color(0, 0, 0, 0));
    fill_rect(img, 1, 1, n - 2, n - 2, hovered ? palette::paper_light : palette::paper);
    frame_rect(img, 0, 0, n, n, palette::ink);
    frame_rect(img, 1, 1, n - 2, n - 2, hovered ? palette::gold : palette::paper_shadow);
    // Cleared last, since the ink frame has just painted these corners.
    for (int x : {0, n - 1})
        for (int y : {0, n - 1})
            put(img, x, y, kClear);
    // The inset of 9 on each side is why the size is n - 18; change both together to keep the
    // symbol centred.
    draw_symbol(img, s, 9, 9, n - 18);
    return img;
}

// A die face with the symbol; `tilt` shears it for the tumbling frames.
Image die_face(Symbol s, int tilt) {
    const int n = a::DIE_SIZE;
    Image flat(n - 4, n - 4, engine::Color(0, 0, 0, 0));
    fill_rect(flat, 1, 1, n - 6, n - 6, palette::paper_light);
    frame_rect(flat, 0, 0, n - 4, n - 4, palette::ink);
    draw_symbol(flat, s, 6, 6, n - 16);
    Image img(n, n, engine::Color(0, 0, 0, 0));
    for (int y = 0; y < n - 4; ++y)
        for (int x = 0; x < n - 4; ++x) {
            const Rgba c = get(flat, x, y);
            if (alpha(c) == 0) continue;
            // Each row slides in proportion to its distance from the middle row, which stays where
            // it is. With a tilt of 6 the top goes up to 3 pixels left and the bottom up to 3
            // right; a negative tilt leans the other way.
            const int dx = 2 + x + (tilt * (y - (n - 4) / 2)) / (n - 4);
            put(img, dx, 2 + y, c);
        }
    return img;
}

void write_crown_anchor(AssetWriter& out) {
    std::vector<Image> tiles;
    // Each symbol takes two neighbouring frames, plain then hovered, so the symbol at place k has
    // frames 2k and 2k + 1: crowns, at place 2, are frames 4 and 5.
    for (Symbol s : {Symbol::Hearts, Symbol::Diamonds, Symbol::Crowns, Symbol::Spades,
                     Symbol::Clubs, Symbol::Anchors}) {
        tiles.push_back(symbol_tile(s, false));
        tiles.push_back(symbol_tile(s, true));
    }
    out.save_animations(a::SYMBOL_SET, {{"default", tiles}});

    // The die, in die order: hearts, crowns, diamonds, spades, anchors, clubs.
    const Symbol order[6] = {Symbol::Hearts, Symbol::Crowns,  Symbol::Diamonds,
                             Symbol::Spades, Symbol::Anchors, Symbol::Clubs};
    // Runs parallel to order: entry i names the face drawn from order[i], so a swap in one list
    // needs the same swap in the other or a result shows the wrong symbol.
    const char* names[6] = {"hearts", "crowns", "diamonds", "spades", "anchors", "clubs"};
    AssetWriter::Animations die;
    std::vector<Image> rolling;
    // Stepping by 5 modulo 6 visits the faces as 0, 5, 4, 3, 2, 1, so all six pass before one
    // repeats. The tilt cycles through -6, 0 and 6 for the tumble.
    for (int i = 0; i < a::DIE_ROLLING_FRAMES; ++i)
        rolling.push_back(die_face(order[(i * 5) % 6], (i % 3 - 1) * 6));
    die.emplace_back("rolling", rolling);
    for (int i = 0; i < 6; ++i)
        die.emplace_back(std::string("result_") + names[i],
                         std::vector<Image>{die_face(order[i], 0)});
    out.save_animations(a::DIE_SET, die);

    // Stake chips: three chips dropping onto a stack.
    std::vector<Image> chips;
    for (int f = 0; f < a::STAKE_CHIPS_FRAMES; ++f) {
        Image img(a::STAKE_CHIPS_SIZE, a::STAKE_CHIPS_SIZE, engine::Color(0, 0, 0, 0));
        // Falls 8, 6, 4, 2, 0 over the first five frames and stays 0 after that. It is applied
        // only to the third chip; the lower two, at heights 11 and 9, lie still, and the last
        // comes to rest at 7. Drawing from the bottom up lets each chip overlap the one beneath.
        const int drop = std::max(0, 8 - f * 2);
        for (int i = 0; i < 3; ++i)
            poker_chip(img, 8, 11 - i * 2 - (i == 2 ? drop : 0), 4.5, palette::purple,
                       palette::paper_light);
        chips.push_back(img);
    }
    out.save_animations(a::STAKE_CHIPS_SET, {{"default", chips}});

    Image cross(a::SYMBOL_SIZE, a::SYMBOL_SIZE, engine::Color(0, 0, 0, 0));
    // Three copies of each diagonal, shifted sideways by a pixel, make the strokes thick. The ends
    // sit 6 pixels in from each edge before the shift.
    for (int d = -1; d <= 1; ++d) {
        line(cross, 6 + d, 6, a::SYMBOL_SIZE - 7 + d, a::SYMBOL_SIZE - 7, palette::red_dark);
        line(cross, a::SYMBOL_SIZE - 7 + d, 6, 6 + d, a::SYMBOL_SIZE - 7, palette::red_dark);
    }
    out.save_png(a::WON_CROSS, cross);
}

// --- roulette ---

Rgba pocket_colour(int pocket) {
    switch (game::roulette::pocket_colour(pocket)) {
        case game::roulette::PocketColour::Green:
            return palette::green;
        case game::roulette::PocketColour::Red:
            return palette::red;
        case game::roulette::PocketColour::Black:
            break;
    }
    return palette::black;
}

// The wheel turned so that `turn` (in pockets, may be fractional) lies under the pointer at the
// top; `smear` blurs the pockets into streaks.
Image wheel_picture(double turn, bool smear) {
    const int n = a::WHEEL_SIZE;
    const double c = (n - 1) / 2.0;
    // Radii from the outside in: a 5 pixel rim, a 16 pixel ring of pockets, the green bowl and the
    // hub. The hub is a fixed 14, so a smaller wheel loses its bowl first. Pixels beyond outer
    // stay clear.
    const double outer = c - 1, rim = outer - 5, inner = rim - 16, hub = 14;
    const int pockets = game::roulette::POCKET_COUNT;
    Image img(n, n, engine::Color(0, 0, 0, 0));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double d = std::hypot(x - c, y - c);
            if (d > outer) continue;
            // The swapped arguments put zero at the top and make the angle grow clockwise. atan2
            // is negative on the left half, so adding 1 brings the range to 0 up to 1.
            double angle = std::atan2(x - c, -(y - c)) / (2 * kPi);  // turns clockwise from top
            if (angle < 0) angle += 1;
            // Pocket p is centred at p/pockets of a turn, counter-clockwise of the pointer when the
            // wheel stands at `turn`.
            const double at = angle * pockets + turn + 0.5;
            // The half added above centres a pocket under the pointer: at the top with a turn of
            // 5, at is 5.5 and the pocket is 5. The second modulo keeps the index in range for a
            // negative turn too.
            const int pocket = ((static_cast<int>(std::floor(at)) % pockets) + pockets) % pockets;
            Rgba col;
            if (d > rim) {
                col = palette::ink;
                if (d < rim + 2) col = palette::gold;
            } else if (d > inner) {
                col = pocket_colour(pocket);
                const double frac = at - std::floor(at);
                // Gold dividers take 6 percent of a pocket on each side of a boundary. The smear
                // leaves them out and darkens the ring by 0.3 to 0.6 instead, in about a dozen
                // streaks round the wheel.
                if (!smear && (frac < 0.06 || frac > 0.94)) col = palette::gold_light;
                if (smear)
                    col = mix(col, palette::black, 0.3 + 0.3 * std::fabs(std::sin(angle * 40)));
                if (d > rim - 3 && !smear) col = shade(col, 1.2);
            } else if (d > hub) {
                col = mix(palette::green, palette::ink, 0.35);
                if (d > inner - 2) col = palette::gold;
            } else {
                col = palette::gold;
                if (d < hub - 3) col = palette::gold_light;
            }
            put(img, x, y, col);
        }
    // The hub's spokes turn with the wheel.
    for (int k = 0; k < 4; ++k) {
        // Subtracting the turn moves the spokes the same way and by the same angle as the pockets.
        // Without it the hub would seem to stand still while the ring spins.
        const double ang = (k / 4.0 - turn / pockets) * 2 * kPi;
        line(img, static_cast<int>(c), static_cast<int>(c),
             static_cast<int>(std::round(c + std::sin(ang) * (hub - 1))),
             static_cast<int>(std::round(c - std::cos(ang) * (hub - 1))), palette::ink);
    }
    // The pointer over the top pocket.
    for (int i = 0; i < 4; ++i)
        fill_rect(img, static_cast<int>(c) - 3 + i, i, 7 - 2 * i, 1, palette::gold_light);
    // The pointer was painted last and without regard to turn, in rows of 7, 5, 3 and 1 pixels, so
    // it stays fixed above the moving wheel.
    return img;
}

// The ball circles twice and drops into the top pocket by frame 15, where the result shows; in
// the later frames it rests there with a small bounce.
Image ball_picture(int frame) {
    // The same canvas and centre as wheel_picture, so the ball can be laid over the wheel without
    // an offset.
    const int n = a::WHEEL_SIZE;
    const double c = (n - 1) / 2.0;
    Image img(n, n, engine::Color(0, 0, 0, 0));
    constexpr int kLanded = 15;
    // Held at 1 from frame 15 on, which keeps the angle at 0 and the ball at the top however many
    // frames follow.
    const double t = std::min(1.0, frame / double(kLanded));
    const double track = c - 9;
    const double pocket = c - 19;
    // The ball keeps to the outer track until frame 9, where t is 0.6, then moves inwards evenly:
    // at frame 12 it is halfway, and at frame 15 it is 19 pixels inside c, within the ring of
    // pockets. The bounce then adds one pixel outwards on odd frames.
    double r = t < 0.6 ? track : track + (pocket - track) * std::min(1.0, (t - 0.6) / 0.4);
    if (frame > kLanded) r += (frame % 2 == 0 ? 0.0 : 1.0);
    // Against the wheel's turn, ending at the top.
    const double angle = -(1.0 - t) * 2.0 * 2 * kPi;
    const double x = c + std::sin(angle) * r, y = c - std::cos(angle) * r;
    disc(img, x, y, 2.6, palette::ink);
    disc(img, x, y, 1.8, palette::paper_light);
    return img;
}

Image viewer_picture(Rgba colour, int flash) {
    const int w = a::VIEWER_WIDTH, h = a::VIEWER_HEIGHT;
    Image img(w, h, engine::Color(0, 0, 0, 0));
    // Each step of flash mixes in 15 percent more gold, so 2 gives 30 percent and 0 the plain
    // colour.
    fill_rect(img, 1, 1, w - 2, h - 2, mix(colour, palette::gold_light, flash * 0.15));
    frame_rect(img, 0, 0, w, h, palette::ink);
    frame_rect(img, 2, 2, w - 4, h - 4, palette::gold);
    for (int x : {0, w - 1})
        for (int y : {0, h - 1})
            put(img, x, y, kClear);
    return img;
}

void write_roulette(AssetWriter& out) {
    // One frame for each pocket, in pocket order, so frame p is the wheel at rest with pocket p
    // under the pointer. A result can be shown by its number.
    std::vector<Image> spin;
    for (int p = 0; p < game::roulette::POCKET_COUNT; ++p)
        spin.push_back(wheel_picture(p, false));
    // The smear frames divide one full turn evenly and stop a step short of it, so the animation
    // loops without showing the same position twice. The division is in double because a step need
    // not be a whole pocket.
    std::vector<Image> smears;
    for (int f = 0; f < a::WHEEL_SMEAR_FRAMES; ++f)
        smears.push_back(
            wheel_picture(f * game::roulette::POCKET_COUNT / double(a::WHEEL_SMEAR_FRAMES), true));
    out.save_animations(a::WHEEL_SET, {{"spin", spin}, {"smears", smears}});

    std::vector<Image> ball;
    for (int f = 0; f < a::BALL_FRAMES; ++f)
        ball.push_back(ball_picture(f));
    out.save_animations(a::BALL_SET, {{"default", ball}});

    auto flashes = [](Rgba colour) {
        // From brightest to plain, so the viewer ends on the true colour of the result.
        return std::vector<Image>{viewer_picture(colour, 2), viewer_picture(colour, 1),
                                  viewer_picture(colour, 0)};
    };
    out.save_animations(a::VIEWER_SET,
                        {{"green_win_1", flashes(palette::green)},
                         {"green_win_2", flashes(mix(palette::green, palette::teal, 0.5))},
                         {"red_win", flashes(palette::red)},
                         {"black_win", flashes(palette::black)}});
    std::vector<Image> sparkle;
    for (int f = 0; f < a::VIEWER_OVERLAY_FRAMES; ++f) {
        Image img(a::VIEWER_WIDTH, a::VIEWER_HEIGHT, engine::Color(0, 0, 0, 0));
        // Counts down to 0, so the sparkles shrink. The arms reach k / 2 pixels each way, which
        // leaves a single dot when k is 1 or 0.
        const int k = a::VIEWER_OVERLAY_FRAMES - 1 - f;
        for (int i = 0; i < 4; ++i) {
            // The multiples of 11 and 17 scatter the four sparkles without random numbers, so
            // every run gives the same picture. The remainder keeps the centres at least 4 pixels
            // from the edges, and both viewer sizes must be greater than 8.
            const int x = 4 + (i * 11) % (a::VIEWER_WIDTH - 8),
                      y = 4 + (i * 17) % (a::VIEWER_HEIGHT - 8);
            for (int d = -k / 2; d <= k / 2; ++d) {
                blend(img, x + d, y, with_alpha(palette::gold_light, 200));
                blend(img, x, y + d, with_alpha(palette::gold_light, 200));
            }
        }
        sparkle.push_back(img);
    }
    out.save_animations(a::VIEWER_OVERLAY_SET, {{"default", sparkle}});

    std::vector<Image> suits;
    // This order fixes the frame numbers: spades 0, clubs 1, diamonds 2, hearts 3. All share one
    // light colour, so only the shape tells them apart.
    for (Suit s : {Suit::Spades, Suit::Clubs, Suit::Diamonds, Suit::Hearts}) {
        Image img(a::SUIT_ICON_SIZE, a::SUIT_ICON_SIZE, engine::Color(0, 0, 0, 0));
        draw_suit(img, s, 1, 1, a::SUIT_ICON_SIZE - 2, a::SUIT_ICON_SIZE - 2, palette::paper_light);
        suits.push_back(img);
    }
    out.save_animations(a::SUIT_ICON_SET, {{"default", suits}});
}

// --- loot box ---

void write_loot_box(AssetWriter& out) {
    const int w = a::POTION_WIDTH, h = a::POTION_HEIGHT;
    auto flask = [&](Image& img, Rgba glass, Rgba rim) {
        const double cx = (w - 1) / 2.0, cy = h - 11;
        // The outline comes from painting each part in the rim colour first and then a smaller one
        // in glass. The glass of the neck starts a row lower but is just as tall, so it reaches a
        // row deeper and opens the neck into the bulb. The gold stopper goes on last, over the
        // neck's top.
        disc(img, cx, cy, 9.5, rim);
        disc(img, cx, cy, 8.5, glass);
        fill_rect(img, static_cast<int>(cx) - 3, 3, 7, static_cast<int>(cy) - 9, rim);
        fill_rect(img, static_cast<int>(cx) - 2, 4, 5, static_cast<int>(cy) - 9, glass);
        fill_rect(img, static_cast<int>(cx) - 4, 1, 9, 3, palette::gold);
    };
    Image potion(w, h, engine::Color(0, 0, 0, 0));
    flask(potion, with_alpha(palette::lilac, 230), palette::ink);
    // The liquid fills the lower half of the bulb.
    const double bulb_x = (w - 1) / 2.0, bulb_y = h - 11;
    // Starts 2 rows above the bulb's centre. The radius of 8 is less than the glass's 8.5, so the
    // liquid does not cover the rim.
    for (int y = static_cast<int>(bulb_y) - 2; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::hypot(x - bulb_x, y - bulb_y) < 8.0)
                put(potion, x, y, mix(palette::red, palette::purple, 0.3));
    put(potion, 8, h - 16, palette::paper_light);
    out.save_png(a::POTION, potion);

    // The highlight is a glow round the flask's outline, leaving the flask itself to show.
    Image highlight(w, h, engine::Color(0, 0, 0, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Reads the finished potion and writes to a separate picture, so the glow stays one
            // pixel wide instead of growing from its own pixels. Diagonal neighbours count too,
            // and inside() keeps the lookups within the picture at its edges.
            if (alpha(get(potion, x, y)) != 0) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx)
                    touches =
                        inside(potion, x + dx, y + dy) && alpha(get(potion, x + dx, y + dy)) != 0;
            if (touches) put(highlight, x, y, palette::gold_light);
        }
    out.save_png(a::POTION_HIGHLIGHT, highlight);

    Image heart(11, 11, engine::Color(0, 0, 0, 0));
    // Inset by one pixel on each side to leave room for the outline drawn next.
    draw_suit(heart, Suit::Hearts, 1, 1, 9, 9, palette::red);
    outline(heart, palette::paper_light);
    out.save_png(a::POTION_HEART, heart);
}

// --- coin market ---

void write_market(AssetWriter& out) {
    const int w = a::MARKET_CHART_WIDTH, h = a::MARKET_CHART_HEIGHT;
    Image chart(w, h, engine::Color(0, 0, 0, 0));
    fill_rect(chart, 0, 0, w, h, with_alpha(palette::ink, 220));
    frame_rect(chart, 0, 0, w, h, palette::grey);
    // Faint grid lines every 20 pixels.
    for (int y = 20; y < h; y += 20)
        fill_rect(chart, 1, y, w - 2, 1, with_alpha(palette::grey, 70));
    // The upright lines are 25 pixels apart, not 20. Both sets begin one spacing in and stop a
    // pixel short of the border, so the grey frame stays unbroken.
    for (int x = 25; x < w; x += 25)
        fill_rect(chart, x, 1, 1, h - 2, with_alpha(palette::grey, 70));
    out.save_png(a::MARKET_CHART, chart);

    // The odd size gives the marker a true middle pixel at (2, 2), which is the point to place on
    // the chart's line.
    Image marker(5, 5, engine::Color(0, 0, 0, 0));
    disc(marker, 2, 2, 2.3, palette::gold_light);
    put(marker, 2, 2, palette::gold);
    out.save_png(a::MARKET_MARKER, marker);
}

}  // namespace

void generate_event_games_art(AssetWriter& out) {
    // Only the buttons carry words, so they alone are drawn again for each language; the other
    // pictures are written once and shared.
    in_every_language(out, [&out](const std::string& language) { write_buttons(out, language); });
    write_crown_anchor(out);
    write_roulette(out);
    write_loot_box(out);
    write_market(out);
}

}  // namespace asset_gen
