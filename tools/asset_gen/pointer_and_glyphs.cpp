// The mouse pointer in its four sizes, the text tooltip's frame and the input-glyph sheet.
// The glyphs show the first keyboard key and the first pad button of each action's default
// binding, so the pictures always match the input map.

#include <string>
#include <vector>

#include "engine/input/input_map.h"
#include "game/shell/navigation_assets.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/glyphs.h"
#include "tools/asset_gen/paint.h"

namespace asset_gen {

namespace nav = game::navigation_assets;

namespace {

// These four colours are shared by the pictures below, so a change here alters the pointer, the
// tooltip frame and the glyphs together. The shadow is the ink colour at partial opacity.
const Rgba kInk = hex(0x210b20);
const Rgba kPaper = hex(0xefe0d7);
const Rgba kWarm = hex(0xffc2a1);
const Rgba kShadow = hex(0x210b20, 110);

// The arrow at size 1: 'o' outline, '+' fill. Its tip is the top-left pixel.
const std::vector<std::string> kArrow = {
    "o.......", "oo......", "o+o.....", "o++o....", "o+++o...", "o++++o..",
    "o+++++o.", "o++++++o", "o+++oooo", "o+o+o...", "oo.o+o..", "....oo..",
};

// Enlarges the arrow by whole pixels, each character becoming a size x size block. The 8 x 12
// pattern gives a 10 x 14 picture at size 1 and 18 x 26 at size 2, the extra two being a one-pixel
// border on each side.
Image pointer_picture(int size, bool pressed) {
    const int w = static_cast<int>(kArrow[0].size());
    const int h = static_cast<int>(kArrow.size());
    // One clear pixel before the tip, so the hot spot (1, 1) is the tip at every size.
    Image img(w * size + 2, h * size + 2);
    const Rgba fill = pressed ? kWarm : kPaper;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = kArrow[y][x];
            if (c == '.') continue;
            Rgba colour = c == 'o' ? kInk : fill;
            // A darker lower edge of the fill gives the arrow some depth; pressed it is flat.
            if (c == '+' && !pressed && kArrow[y + 1 < h ? y + 1 : y][x] == 'o')
                colour = shade(fill, 0.8);
            fill_rect(img, 1 + x * size, 1 + y * size, size, size, colour);
        }
    if (!pressed) {
        // A soft shadow to the lower right, under the outline only where it is clear.
        Image shadow(img.width(), img.height());
        // The shadow lies one pixel right and down at the larger sizes too, and falls only on
        // clear pixels. Size 1 gets none, and neither does a pressed pointer.
        for (int y = 0; y + size < img.height(); ++y)
            for (int x = 0; x + size < img.width(); ++x)
                if (alpha(get(img, x, y)) > 0 && alpha(get(img, x + 1, y + 1)) == 0 && size > 1)
                    put(shadow, x + 1, y + 1, kShadow);
        // The arrow goes over the finished shadow layer, which then becomes the picture. Painting
        // the shadow straight into img would let new shadow pixels count as arrow and cast shadows
        // themselves.
        paste(shadow, img, 0, 0);
        img = shadow;
    }
    return img;
}

Image tooltip_frame() {
    // Leaves three pixels between the two margins, in width and in height.
    const int n = 2 * nav::TOOLTIP_FRAME_MARGIN + 3;
    Image img(n, n);
    fill_rect(img, 1, 1, n - 2, n - 2, kPaper);
    frame_rect(img, 0, 0, n, n, kInk);
    // Rounded corners.
    for (int x : {0, n - 1})
        for (int y : {0, n - 1})
            put(img, x, y, kClear);
    // With the outermost corners cleared, these inner pixels carry the border diagonally round
    // each corner, so that it has no gap.
    put(img, 1, 1, kInk);
    put(img, n - 2, 1, kInk);
    put(img, 1, n - 2, kInk);
    put(img, n - 2, n - 2, kInk);
    // A warm line under the top edge.
    line(img, 2, 1, n - 3, 1, kWarm);
    return img;
}

// --- glyph drawing ---

int text_width(const std::string& text) {
    // Each glyph adds its width and a gap of one, and the last gap is taken off again: three
    // glyphs 3 wide measure 11. A character without a glyph counts as 3 wide, which has to agree
    // with the step of 4 in draw_caption or captions would sit off centre.
    int w = 0;
    for (char32_t c : utf8_to_u32(text)) {
        const auto it = glyphs_3x7().find(c);
        w += (it == glyphs_3x7().end() ? 3 : glyph_width(it->second)) + 1;
    }
    return w > 0 ? w - 1 : 0;
}

// Small capitals and digits, 5 high, centred on (cx, top).
void draw_caption(Image& img, const std::string& text, int cx, int top, Rgba colour) {
    // Half the width is rounded down, so a caption 11 wide centred on 8 starts at x = 3.
    int x = cx - text_width(text) / 2;
    for (char32_t c : utf8_to_u32(text)) {
        const auto it = glyphs_3x7().find(c);
        if (it == glyphs_3x7().end()) {
            x += 4;
            continue;
        }
        bitmap(img, x, top, it->second, colour);
        x += glyph_width(it->second) + 1;
    }
}

struct Cell {
    Image img{nav::GLYPH_FRAME_WIDTH, nav::GLYPH_FRAME_HEIGHT};
    static constexpr int W = nav::GLYPH_FRAME_WIDTH;
    static constexpr int H = nav::GLYPH_FRAME_HEIGHT;
};

// A key cap: a light key with a darker lower lip.
void key_cap(Image& img, int w) {
    // Widths should be even like the cell's to sit exactly in the middle.
    const int x = (Cell::W - w) / 2;
    // Two overlapping ink blocks, one narrower and one shorter, leave the corners clear. The paper
    // then covers the middle, and the lip replaces its lowest row, so the order of the fills
    // matters.
    fill_rect(img, x + 1, 1, w - 2, Cell::H - 2, kInk);
    fill_rect(img, x, 2, w, Cell::H - 4, kInk);
    fill_rect(img, x + 1, 2, w - 2, Cell::H - 5, kPaper);
    fill_rect(img, x + 1, Cell::H - 4, w - 2, 1, shade(kPaper, 0.7));
}

// A round face button.
void face_button(Image& img, Rgba body, Rgba rim) {
    // The rim is a full disc and must come first; the body, one pixel smaller in radius, leaves
    // its edge showing.
    disc(img, Cell::W / 2.0 - 0.5, Cell::H / 2.0 - 0.5, 6.4, rim);
    disc(img, Cell::W / 2.0 - 0.5, Cell::H / 2.0 - 0.5, 5.4, body);
}

// A shoulder button: a wide pill.
void shoulder(Image& img, Rgba body, Rgba rim) {
    // Rim and body are each a pair of crossed rectangles, which cuts the corners; the body pair is
    // inset by one pixel so that the rim stays visible round it.
    fill_rect(img, 1, 3, Cell::W - 2, Cell::H - 6, rim);
    fill_rect(img, 0, 4, Cell::W, Cell::H - 8, rim);
    fill_rect(img, 2, 4, Cell::W - 4, Cell::H - 8, body);
    fill_rect(img, 1, 5, Cell::W - 2, Cell::H - 10, body);
}

void keyboard_glyph(Image& img, int keycode) {
    using namespace engine::key;
    // Named keys are tested before the printable range. Letters are shown as capitals, so 'e'
    // gives "E", and a key that has neither a name here nor a printable code shows a question
    // mark.
    std::string caption;
    if (keycode == ENTER || keycode == KP_ENTER)
        caption = "ENT";
    else if (keycode == ESCAPE)
        caption = "ESC";
    else if (keycode == SPACE)
        caption = "SPC";
    else if (keycode == BACKSPACE)
        caption = "";
    else if (keycode > ' ' && keycode < 128)
        caption = std::string(
            1, static_cast<char>(keycode >= 'a' && keycode <= 'z' ? keycode - 'a' + 'A' : keycode));
    else
        caption = "?";
    // Captions of several letters need the wide cap. The erase key has an empty caption, so it has
    // to be named here to get the same width for its picture.
    key_cap(img, caption.size() > 1 || keycode == BACKSPACE ? 16 : 12);
    if (keycode == BACKSPACE) {
        // An arrow pointing left with a cross: the erase key.
        bitmap(img, 3, 4, {"..#######", ".##.#.#.#", "###..#..#", ".##.#.#.#", "..#######"}, kInk);
    } else {
        draw_caption(img, caption, Cell::W / 2, 4, kInk);
    }
}

// Pad glyphs. The handheld set draws the same buttons in the handheld's own dark style.
void pad_glyph(Image& img, engine::PadButton button, bool handheld) {
    using engine::PadButton;
    const Rgba dark = hex(0x2f2a3a);
    const Rgba rim = handheld ? hex(0x0f0c14) : kInk;
    // The two styles swap colours: the ordinary pad has a coloured button with a dark letter, the
    // handheld a dark button with a coloured letter.
    auto face = [&](const char* letter, uint32_t colour) {
        if (handheld) {
            face_button(img, dark, rim);
            draw_caption(img, letter, Cell::W / 2, 4, hex(colour));
        } else {
            face_button(img, hex(colour), rim);
            draw_caption(img, letter, Cell::W / 2, 4, kInk);
        }
    };
    auto pill = [&](const char* text) {
        shoulder(img, handheld ? dark : kPaper, rim);
        draw_caption(img, text, Cell::W / 2, 4, handheld ? kPaper : kInk);
    };
    // Rim, body, inner ring and caption are stacked in that order, so the letters stay readable on
    // top.
    auto stick = [&](const char* text) {
        disc(img, Cell::W / 2.0 - 0.5, Cell::H / 2.0 - 0.5, 6.4, rim);
        disc(img, Cell::W / 2.0 - 0.5, Cell::H / 2.0 - 0.5, 5.4, handheld ? dark : kPaper);
        ring(img, Cell::W / 2.0 - 0.5, Cell::H / 2.0 - 0.5, 4.9, 0.7,
             handheld ? hex(0x6a6478) : shade(kPaper, 0.7));
        draw_caption(img, text, Cell::W / 2, 4, handheld ? kPaper : kInk);
    };
    switch (button) {
        case PadButton::A:
            face("A", 0x5fb85a);
            break;
        case PadButton::B:
            face("B", 0xd23749);
            break;
        case PadButton::X:
            face("X", 0x4a7bd0);
            break;
        case PadButton::Y:
            face("Y", 0xe0c040);
            break;
        case PadButton::LeftShoulder:
            pill(handheld ? "L1" : "LB");
            break;
        case PadButton::RightShoulder:
            pill(handheld ? "R1" : "RB");
            break;
        case PadButton::LeftStick:
            stick(handheld ? "L3" : "L");
            break;
        case PadButton::RightStick:
            stick(handheld ? "R3" : "R");
            break;
        case PadButton::Back: {  // the view button: two overlapping windows
            face_button(img, handheld ? dark : kPaper, rim);
            const Rgba ink = handheld ? kPaper : kInk;
            // The frames cover columns 4 to 8 and 7 to 11, and rows 4 to 7 and 6 to 9, so they
            // cross near the middle.
            frame_rect(img, 4, 4, 5, 4, ink);
            frame_rect(img, 7, 6, 5, 4, ink);
            break;
        }
        case PadButton::Start: {  // the menu button: three lines
            face_button(img, handheld ? dark : kPaper, rim);
            const Rgba ink = handheld ? kPaper : kInk;
            for (int y : {4, 6, 8})
                line(img, 5, y, 10, y, ink);
            break;
        }
        // Buttons without a picture get a bare question mark and no body.
        default:
            draw_caption(img, "?", Cell::W / 2, 4, kInk);
            break;
    }
}

void mouse_click_glyph(Image& img) {
    // An 11 x 10 pattern: 'o' is the outline and '+' the left button, painted red to show which
    // one to click. A dot can be inside or outside the body, and the position test below tells the
    // two apart.
    const std::vector<std::string> mouse = {
        "..ooooooo..", ".o+++o...o.", "o++++o....o", "o++++o....o", "ooooooooooo",
        "o.........o", "o.........o", "o.........o", ".o.......o.", "..ooooooo..",
    };
    for (int y = 0; y < static_cast<int>(mouse.size()); ++y)
        for (int x = 0; x < static_cast<int>(mouse[y].size()); ++x) {
            const char c = mouse[y][x];
            if (c == '.') {
                // Inside the body: paper.
                if (y > 0 && y < 9 && x > 0 && x < 10 && !(y == 8 && (x == 1 || x == 9)) &&
                    !(y == 1 && (x == 1 || x == 9)))
                    put(img, 3 + x, 2 + y, kPaper);
                continue;
            }
            // The pattern is placed 3 pixels from the left and 2 from the top of the cell, the
            // same offset as for the paper above.
            put(img, 3 + x, 2 + y, c == 'o' ? kInk : hex(0xd23749));
        }
}

// Takes the first binding of the wanted type in list order. When there is none, out keeps its old
// value, so the caller has to look at the result before using it.
template <typename T>
bool first_binding(const std::vector<engine::InputBinding>& bindings,
                   engine::InputBinding::Type type, T& out) {
    for (const auto& b : bindings) {
        if (b.type != type) continue;
        // Decided at compile time, because the branch for the other type would assign a key code
        // to a pad button, or the reverse. T and type must be chosen to match; nothing here
        // compares them.
        if constexpr (std::is_same_v<T, int>)
            out = b.keycode;
        else
            out = b.pad_button;
        return true;
    }
    return false;
}

// Draws each glyph into a frame of its own and then lays the frames out on the sheet. The numbers
// in the navigation table decide which frame belongs to which action and set.
Image glyph_sheet() {
    const engine::InputMap defaults;  // the default bindings
    std::vector<Image> frames(nav::GLYPH_FRAME_COUNT,
                              Image(nav::GLYPH_FRAME_WIDTH, nav::GLYPH_FRAME_HEIGHT));
    for (const nav::GlyphRow& row : nav::GLYPH_FRAMES) {
        const auto& bindings = defaults.get_bindings(row.action);
        int keycode = 0;
        // An action without a key keeps its keyboard frame as constructed; the same goes for its
        // pad and handheld frames when it has no pad button.
        if (first_binding(bindings, engine::InputBinding::Type::Key, keycode))
            keyboard_glyph(frames[row.frames[nav::GLYPH_SET_KEYBOARD]], keycode);
        engine::PadButton button = engine::PadButton::A;
        if (first_binding(bindings, engine::InputBinding::Type::PadButton, button)) {
            // One binding fills both pad sets: the button is the same and only the style and some
            // captions differ.
            pad_glyph(frames[row.frames[nav::GLYPH_SET_PAD]], button, false);
            pad_glyph(frames[row.frames[nav::GLYPH_SET_HANDHELD]], button, true);
        }
    }
    mouse_click_glyph(frames[nav::MOUSE_CLICK_GLYPH_FRAME]);

    const int columns = nav::GLYPH_SHEET_COLUMNS;
    // Whole-number division counts full rows only, so the frame count has to be a multiple of the
    // columns. With 30 frames in 8 columns there would be 3 rows, and paste would drop the last 6
    // frames as off the sheet.
    const int rows = nav::GLYPH_FRAME_COUNT / columns;
    Image sheet(columns * nav::GLYPH_FRAME_WIDTH, rows * nav::GLYPH_FRAME_HEIGHT);
    // Frames run left to right, then down: with 8 columns, frame 10 lands in column 2 of row 1,
    // counting from 0.
    for (int i = 0; i < nav::GLYPH_FRAME_COUNT; ++i)
        paste(sheet, frames[i], (i % columns) * nav::GLYPH_FRAME_WIDTH,
              (i / columns) * nav::GLYPH_FRAME_HEIGHT);
    return sheet;
}

}  // namespace

// Saves two pointer pictures per size, then the tooltip frame and the glyph sheet. The qualified
// pointer_picture supplies the name to save under and the local one draws the image, so both must
// get the same size and pressed state.
void generate_pointer_and_glyphs(AssetWriter& out) {
    for (int size = 1; size <= nav::POINTER_SIZE_COUNT; ++size)
        for (bool pressed : {false, true})
            out.save_png(nav::pointer_picture(size, pressed), pointer_picture(size, pressed));
    out.save_png(nav::TOOLTIP_FRAME, tooltip_frame());
    out.save_png(nav::INPUT_GLYPH_SHEET, glyph_sheet());
}

}  // namespace asset_gen
