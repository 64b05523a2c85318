// The wheel of the two Wheel of Fortune cards: one sheet of frames, each turned one twentieth of a
// turn further. The wheel has four coloured quarters, each marked with what it pays: north a chip
// diamond, west a sword, south a shield, east a small wheel. The pointer stays at the top, so
// frame f shows quarter f / 5 under it (north, west, south, east).

#include <cmath>

#include "game/widgets/card_widget_assets.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace widgets = game::card_widget_assets;

namespace {

constexpr int S = widgets::WHEEL_OF_FORTUNE_SIZE;
constexpr int FRAMES = widgets::WHEEL_OF_FORTUNE_FRAMES;
constexpr double kPi = 3.14159265358979323846;
constexpr double C = (S - 1) / 2.0;
constexpr double RADIUS = 15.0;

// Degrees clockwise from the top, for the screen point (x, y).
double screen_angle(double x, double y) {
    double a = std::atan2(x - C, -(y - C)) * 180.0 / kPi;
    return a < 0 ? a + 360.0 : a;
}

// The screen point at `angle` degrees clockwise from the top, `r` from the centre.
void polar(double angle, double r, double& x, double& y) {
    const double rad = angle * kPi / 180.0;
    x = C + std::sin(rad) * r;
    y = C - std::cos(rad) * r;
}

const Rgba kQuarter[4] = {palette::gold, palette::red, palette::blue, palette::green};

void draw_mark(Image& img, int quarter, double cx, double cy) {
    const int x = static_cast<int>(std::lround(cx));
    const int y = static_cast<int>(std::lround(cy));
    switch (quarter) {
        case 0:  // chips
            draw_suit(img, Suit::Diamonds, x - 3, y - 3, 7, 7, palette::paper_light);
            break;
        case 1:  // damage: a sword with its guard
            line(img, x - 2, y + 2, x + 2, y - 2, palette::paper_light);
            line(img, x - 3, y + 1, x - 1, y + 3, palette::paper_light);
            put(img, x - 3, y + 3, palette::paper_light);
            break;
        case 2:  // shield
            draw_suit(img, Suit::Spades, x - 3, y - 3, 7, 7, palette::paper_light);
            break;
        default:  // another wheel
            ring(img, cx, cy, 2.6, 1.0, palette::paper_light);
            put(img, x, y, palette::paper_light);
            break;
    }
}

Image wheel_frame(int frame) {
    Image img(S, S, engine::Color(0, 0, 0, 0));
    // The wheel's own angle that lies under the pointer: the middle of step `frame`.
    const double turn = frame * 360.0 / FRAMES + 180.0 / FRAMES;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const double d = std::hypot(x - C, y - C);
            if (d > RADIUS) continue;
            double a = std::fmod(screen_angle(x, y) + turn, 360.0);
            const int quarter = static_cast<int>(a / 90.0) % 4;
            const int step = static_cast<int>(a / (360.0 / FRAMES));
            Rgba c = shade(kQuarter[quarter], step % 2 ? 0.82 : 1.0);
            if (d > RADIUS - 2.0)
                c = palette::ink;
            else if (d > RADIUS - 3.0)
                c = palette::gold_light;
            put(img, x, y, c);
        }
    // Spokes between the steps, then the marks in the middle of each quarter.
    for (int step = 0; step < FRAMES; ++step) {
        double x0, y0, x1, y1;
        const double a = step * 360.0 / FRAMES - turn;
        polar(a, 3.0, x0, y0);
        polar(a, RADIUS - 3.0, x1, y1);
        line(img, static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
             static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)),
             with_alpha(palette::ink, 90), true);
    }
    for (int quarter = 0; quarter < 4; ++quarter) {
        double mx, my;
        polar(quarter * 90.0 + 45.0 - turn, RADIUS - 7.5, mx, my);
        draw_mark(img, quarter, mx, my);
    }
    disc(img, C, C, 2.6, palette::gold);
    ring(img, C, C, 2.6, 1.0, palette::ink);
    // The pointer: a small gold wedge over the rim at the top, pointing in.
    for (int row = 0; row < 4; ++row)
        for (int dx = -(3 - row); dx <= 3 - row; ++dx)
            put(img, static_cast<int>(C) + dx, row,
                row == 0 || std::abs(dx) == 3 - row ? palette::ink : palette::gold_light);
    return img;
}

}  // namespace

void generate_wheel_of_fortune(AssetWriter& out) {
    Image sheet(S * FRAMES, S, engine::Color(0, 0, 0, 0));
    for (int f = 0; f < FRAMES; ++f)
        paste(sheet, wheel_frame(f), f * S, 0);
    out.save_png(widgets::WHEEL_OF_FORTUNE_SHEET, sheet);
}

}  // namespace asset_gen
