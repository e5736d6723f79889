/*
 * Builds the list of generated pictures for a game: walls, tiles, characters, song discs,
 * backgrounds and interface icons. Each entry pairs a path and a purpose with a drawing function,
 * so building the list paints nothing; a picture comes into being when its function is called. The
 * helpers compose signed-distance shapes, negative inside, onto a Canvas, where later calls paint
 * over earlier ones and glows therefore usually come first. Variation comes from hashing ids,
 * seeds and names instead of a random generator. The drawing functions outlive the call that makes
 * them, so they hold their inputs by value.
 */
#include "tools/artgen/art_book.hpp"

#include <algorithm>
#include <cmath>

#include "tools/artgen/shapes.hpp"

namespace zen::tools {

namespace {

constexpr float kPi = 3.14159265f;

// The name becomes part of sprite paths and purposes and also seeds the set's background, so
// renaming a set moves its files and rearranges its stars.
struct ColourSet {
    const char* name;
    Rgba colour;
};
// Order matters: other code picks entries by index. Index 0 colours the progress fill and one icon
// wall, 1 the lock, 2 the tick mark, and 3 the play button and the pink badges. Append new sets at
// the end to keep those colours.
const ColourSet kSets[] = {{"blue", Rgba::Hex(0x2FA8FF)},
                           {"yellow", Rgba::Hex(0xFFC93C)},
                           {"green", Rgba::Hex(0x35F28A)},
                           {"pink", Rgba::Hex(0xFF4FD2)}};
const Rgba kWhite{1, 1, 1, 1};
const Rgba kNight = Rgba::Hex(0x0B0E1A);

// Converts hue, saturation and value to RGB with three clamped triangle waves. Hue counts in turns
// and wraps, so -0.25 becomes 0.75 and callers may pass sums above 1. Worked case: h = 0 gives r =
// 2, g = 0, b = -2, clamped to 1, 0, 0, which is red; with s = 0.85 the two low channels rise to
// 0.15 * v.
Rgba Hue(float h, float s = 0.85f, float v = 1.0f, float a = 1.0f) {
    h = h - std::floor(h);
    float r = std::abs(h * 6 - 3) - 1, g = 2 - std::abs(h * 6 - 2), b = 2 - std::abs(h * 6 - 4);
    auto f = [&](float c) { return v * (1 - s + s * std::clamp(c, 0.0f, 1.0f)); };
    return {f(r), f(g), f(b), a};
}

// Reproducible hash for per-item variation.
unsigned Mix(unsigned long long x) {
    // Shifting before and after the multiplication folds high bits into the low ones, which are
    // the ones that survive the cast to unsigned and the modulo in the callers.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return static_cast<unsigned>(x);
}
// Gives a value from 0 to 0.9999 in steps of 1/10000, never 1, so scaling by 5 and truncating
// yields 0 to 4. One seed supplies many independent-looking numbers through different salts; a
// caller must keep its salt ranges apart, or two properties of an item will move together.
// Changing the factor or the modulus alters all pictures that draw on it.
float Unit(unsigned long long seed, int salt) { return (Mix(seed * 131 + static_cast<unsigned>(salt)) % 10000) / 10000.0f; }

// ---- walls and tiles ------------------------------------------------------------------------------
// Wall pictures are stretched to the wall's height, so they vary across the width only.
Canvas WallLayer(Rgba c) {
    Canvas k(64, 256);
    const float cx = 32;
    // The half-height of 200 runs far past the 256-pixel picture, so neither end of the box shows
    // and the wall can be stretched without caps. The other full-height strips use the same trick.
    k.Fill(Shapes::Box(cx, 128, 26, 200, 0), [&](float x, float) {
        // t is 0 on the centre line and 1 at the body's sides, and squaring it keeps the middle
        // dark and lifts the rims late: brightness is 0.25 in the centre, about 0.39 halfway (t =
        // 0.5) and 0.80 at the side.
        float t = std::abs(x - cx) / 26.0f;
        return c.Scaled(0.25f + 0.55f * t * t).WithAlpha(0.92f);
    });
    // The two neon edges sit 23 pixels either side of the centre, just inside the body's
    // half-width of 26. Glow goes down before the bright core so that it does not wash the core
    // out.
    for (float ex : {9.0f, 55.0f}) {
        auto line = Shapes::Box(ex, 128, 1.5f, 200, 0);
        k.Glow(line, c, 4, 0.8f);
        k.Fill(line, c.Mix(kWhite, 0.6f));
    }
    return k;
}

Canvas WallGlass() {
    Canvas k(64, 256);
    k.Fill(Shapes::Box(32, 128, 26, 200, 0), kWhite.WithAlpha(0.10f));
    k.Fill(Shapes::Box(19, 128, 3, 200, 0), kWhite.WithAlpha(0.35f));
    k.Fill(Shapes::Box(26, 128, 1, 200, 0), kWhite.WithAlpha(0.2f));
    return k;
}

Canvas LightStrip(Rgba c) {
    Canvas k(32, 256);
    auto core = Shapes::Box(16, 128, 2, 200, 0);
    k.Glow(core, c, 5, 0.9f);
    k.Fill(core, c.Mix(kWhite, 0.7f));
    return k;
}

Canvas Rainbow(int w, int h, float alpha) {
    Canvas k(w, h);
    // The hue makes one full turn over the height, so top and bottom meet in the same red. The
    // cubic falloff leaves opacity almost flat across the middle and lowers it towards the sides,
    // down to half of alpha at the picture's border.
    k.Fill(Shapes::Box(w / 2.0f, h / 2.0f, w / 2.0f - 2, h, 0), [&](float x, float y) {
        float edge = 1.0f - std::pow(std::abs(x - w / 2.0f) / (w / 2.0f), 3.0f);
        return Hue(y / h, 0.8f, 1.0f, alpha * (0.5f + 0.5f * edge));
    });
    return k;
}

Canvas TileMiddle(bool hit) {
    Canvas k(64, 128);
    // The corner radius equals the half-width of 14, which turns the box into a capsule. Both
    // states share this outline and differ just in glow and fill strength, so swapping one sprite
    // for the other causes no jump.
    auto body = Shapes::Box(32, 64, 14, 52, 14);
    k.Glow(body, kWhite, hit ? 9.0f : 5.0f, hit ? 0.9f : 0.5f);
    k.Fill(body, kWhite.WithAlpha(hit ? 0.75f : 0.28f));
    k.Stroke(body, 3, kWhite);
    k.Fill(Shapes::Box(26, 48, 3, 26, 3), kWhite.WithAlpha(0.5f));
    return k;
}

Canvas FeverTileBorder(bool hit) {
    Canvas k(64, 256);
    for (float ex : {6.0f, 58.0f}) {
        auto line = Shapes::Box(ex, 128, 2, 200, 0);
        k.Glow(line, kWhite, hit ? 7.0f : 4.0f, 0.9f);
        k.Fill(line, kWhite);
    }
    return k;
}

// ---- shared pieces ---------------------------------------------------------------------------------
Canvas Diamond(int size) {
    Canvas k(size, size);
    const float s = size / 64.0f, cx = size / 2.0f;
    // Coordinates are written for a 64-unit grid and scaled here, so the same numbers serve any
    // size. Glow radius and stroke width are multiplied by s as well to keep the proportions.
    auto P = [&](float x, float y) { return std::make_pair(x * s, y * s); };
    auto outline = Shapes::Polygon({P(14, 22), P(22, 12), P(42, 12), P(50, 22), P(32, 54)});
    const Rgba cyan = Rgba::Hex(0x66F0FF);
    k.Glow(outline, cyan, 5 * s, 0.8f);
    k.Fill(outline, cyan.Scaled(0.7f));
    // The facets are stacked from large to small: the pavilion first, then its lighter middle,
    // then the table highlight. The white outline comes last so that it covers the seams where the
    // facets meet the edge.
    k.Fill(Shapes::Polygon({P(14, 22), P(50, 22), P(32, 54)}), cyan);
    k.Fill(Shapes::Polygon({P(22, 22), P(42, 22), P(32, 54)}), cyan.Mix(kWhite, 0.5f));
    k.Fill(Shapes::Polygon({P(22, 12), P(32, 22), P(42, 12)}), kWhite.WithAlpha(0.85f));
    k.Stroke(outline, 1.5f * s, kWhite);
    (void)cx;
    return k;
}

// The application's icon for desktop menus: a night square with a blue and a pink wall and the
// character dashing between them, drawn at each size the icon theme asks for.
Canvas AppIcon(int size) {
    Canvas k(size, size);
    const float s = size / 64.0f;
    // All measures are on a 64-unit grid times s. The gradient divides by size instead, so it runs
    // from night at the top to violet at the bottom whatever the resolution.
    k.Fill(Shapes::Box(32 * s, 32 * s, 30 * s, 30 * s, 12 * s), [&](float, float y) {
        return kNight.Mix(Rgba::Hex(0x2A1B5E), std::clamp(y / size, 0.0f, 1.0f));
    });
    const Rgba blue = kSets[0].colour, pink = kSets[3].colour;
    auto left = Shapes::Box(13 * s, 32 * s, 4 * s, 22 * s, 1.5f * s);
    auto right = Shapes::Box(51 * s, 32 * s, 4 * s, 22 * s, 1.5f * s);
    k.Glow(left, blue, 3 * s, 0.7f);
    k.Fill(left, blue);
    k.Glow(right, pink, 3 * s, 0.7f);
    k.Fill(right, pink);
    // The half-transparent trail is painted before the white body, so the body hides its upper end
    // and the streak seems to come out from behind it.
    auto trail = Shapes::Segment(19 * s, 40 * s, 34 * s, 30 * s, 3.2f * s);
    k.Fill(trail, blue.Mix(pink, 0.5f).WithAlpha(0.55f));
    auto body = Shapes::Circle(38 * s, 27 * s, 7.5f * s);
    k.Glow(body, kWhite, 3 * s, 0.6f);
    k.Fill(body, kWhite);
    return k;
}

Canvas StarIcon(int size, bool full) {
    Canvas k(size, size);
    const float c = size / 2.0f;
    // Small enough that the glow has faded out before the picture's edges.
    auto star = Shapes::Star(c, c * 1.05f, size * 0.34f, size * 0.155f, 5);
    const Rgba gold = Rgba::Hex(0xFFD34D);
    if (full) {
        k.Glow(star, gold, size * 0.045f, 0.8f);
        // The white share falls with height and reaches zero at 60 percent of the picture. The
        // star's top tip lies near y = 0.185 * size, so it gets about 41 percent white, while the
        // lower points stay pure gold.
        k.Fill(star, [&](float, float y) { return gold.Mix(kWhite, std::clamp(0.6f - y / size, 0.0f, 1.0f)); });
        k.Stroke(star, size * 0.04f, kWhite.WithAlpha(0.9f));
    } else {
        k.Fill(star, kWhite.WithAlpha(0.12f));
        k.Stroke(star, size * 0.05f, kWhite.WithAlpha(0.55f));
    }
    return k;
}

Canvas Spark(Rgba c, int rays) {
    Canvas k(64, 64);
    // A star with a tiny inner radius (5 against 30) reads as thin rays. The white disc of the
    // same radius 5 then covers the hub where they join.
    auto star = Shapes::Star(32, 32, 30, 5, rays);
    k.Glow(Shapes::Circle(32, 32, 4), c, 10, 0.9f);
    k.Fill(star, c.Mix(kWhite, 0.3f));
    k.Fill(Shapes::Circle(32, 32, 5), kWhite);
    return k;
}

Canvas RainbowSpark() {
    Canvas k(64, 64);
    // Eight rays stand 45 degrees apart and each takes the hue i / 8, so the colours go round the
    // wheel once and no two rays share one. The white hub is drawn last to hide the overlapping
    // ray ends.
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        auto ray = Shapes::Segment(32, 32, 32 + 28 * std::cos(a), 32 + 28 * std::sin(a), 2.5f);
        k.Glow(ray, Hue(i / 8.0f), 4, 0.6f);
        k.Fill(ray, Hue(i / 8.0f, 0.6f));
    }
    k.Fill(Shapes::Circle(32, 32, 6), kWhite);
    return k;
}

// Interface icons: white line art on transparent ground, tinted by the interface where needed.
Canvas Icon(const std::function<void(Canvas&, const Rgba&)>& draw) {
    Canvas k(64, 64);
    // The callback runs at once on the local canvas, so it must not keep the reference after it
    // returns. An empty std::function would throw here, when the picture is drawn, not when it is
    // listed.
    draw(k, kWhite);
    return k;
}

Canvas Pill(int w, int h, Rgba c, float glass) {
    Canvas k(w, h);
    // The corner radius equals the half-height, which makes the ends fully round. Height must
    // exceed 12 for the body to have any size, and width must exceed height for the highlight
    // below to have a positive length: at 256 by 96 its half-width is 128 - 48 = 80.
    auto body = Shapes::Box(w / 2.0f, h / 2.0f, w / 2.0f - 6, h / 2.0f - 6, h / 2.0f - 6);
    k.Glow(body, c, 1.5f, 0.6f);  // faded out within the 6-pixel margin, so no square edge shows
    k.Fill(body, [&](float, float y) { return c.Scaled(0.35f + 0.3f * (1 - y / h)).WithAlpha(glass); });
    k.Fill(Shapes::Box(w / 2.0f, h * 0.3f, w / 2.0f - h * 0.5f, h * 0.08f, h * 0.08f), kWhite.WithAlpha(0.25f));
    k.Stroke(body, 2.5f, c.Mix(kWhite, 0.5f));
    return k;
}

// Letters for the small badges, drawn as strokes on a 0..1 box.
void Letter(Canvas& k, char ch, float x, float y, float w, float h, float t, Rgba c) {
    // Maps a stroke from the unit box to canvas pixels. The thickness t is in pixels and is not
    // scaled by w or h, so strokes reach slightly beyond the box given by the caller.
    auto S = [&](float ax, float ay, float bx, float by) {
        k.Fill(Shapes::Segment(x + ax * w, y + ay * h, x + bx * w, y + by * h, t), c);
    };
    // Just the letters of the word NEW have strokes. Another character draws nothing and raises no
    // error, so a new caption needs its letters added here first.
    switch (ch) {
        case 'N': S(0, 1, 0, 0); S(0, 0, 1, 1); S(1, 1, 1, 0); break;
        case 'E': S(0, 0, 0, 1); S(0, 0, 1, 0); S(0, 0.5f, 0.8f, 0.5f); S(0, 1, 1, 1); break;
        case 'W': S(0, 0, 0.25f, 1); S(0.25f, 1, 0.5f, 0.35f); S(0.5f, 0.35f, 0.75f, 1); S(0.75f, 1, 1, 0); break;
        default: break;
    }
}

// ---- characters -----------------------------------------------------------------------------------
const unsigned kPlayerColours[] = {0xFF8A2A, 0x3CE6FF, 0xA66BFF, 0xFF7AD9, 0x48FFA8,
                                   0xFF4040, 0xBDEBFF, 0xFFD34D, 0x2AD4C0, 0xE85CFF};

// The cast to unsigned keeps the index inside the table even for a negative id. Colours repeat
// after ten characters, and the 10 must stay equal to the table's length.
Rgba PlayerColour(int id) { return Rgba::Hex(kPlayerColours[static_cast<unsigned>(id) % 10]); }

// Picks the silhouette by the last digit of the id, so ids ten apart share both shape and colour.
// The result is a distance function that outlives this call, which is why the lambda holds its
// triangle by value. Id 3 yields an upright square that DrawBody replaces with a turned one, and
// id 7 is a smaller circle to leave room for its ring.
Sdf BodyShape(int id, float cx, float cy, float r) {
    switch (id % 10) {
        case 0: return Shapes::Circle(cx, cy, r);
        case 1: return Shapes::Box(cx, cy, r * 0.85f, r * 0.85f, r * 0.3f);
        case 2: return Shapes::Regular(cx, cy, r, 6, kPi / 6);
        case 3: return Shapes::Box(cx, cy, r * 0.72f, r * 0.72f, r * 0.12f) ;
        case 4: {
            auto tri = Shapes::Regular(cx, cy + r * 0.15f, r * 0.95f, 3);
            return [tri](float x, float y) { return tri(x, y) + 0.0f; };
        }
        case 5: return Shapes::Star(cx, cy, r, r * 0.62f, 5);
        case 6: return Shapes::Regular(cx, cy, r, 8, kPi / 8);
        case 7: return Shapes::Circle(cx, cy, r * 0.8f);
        case 8: return Shapes::Regular(cx, cy, r, 5);
        default:
            return Shapes::Union(Shapes::Circle(cx - r * 0.35f, cy, r * 0.65f),
                                 Shapes::Union(Shapes::Circle(cx + r * 0.35f, cy, r * 0.65f),
                                               Shapes::Circle(cx, cy - r * 0.35f, r * 0.6f)));
    }
}

// Paints glow, shaded body, outline and face in that order, all in proportions of r, so one
// routine serves the menu picture, the game sprite and the boss. The colour argument counts only
// when angry is set; otherwise the id decides.
void DrawBody(Canvas& k, int id, float cx, float cy, float r, bool angry = false, Rgba colour = {}) {
    Rgba c = angry ? colour : PlayerColour(id);
    Sdf body = BodyShape(id, cx, cy, r);
    if (id % 10 == 3) {
        // the diamond-shaped character: the square turned by 45 degrees
        auto sq = Shapes::Box(0, 0, r * 0.72f, r * 0.72f, r * 0.12f);
        // Rotates the sample point instead of the shape. A point straight to the right at distance
        // d lands at u = 0.7071 d, v = -0.7071 d, on the square's diagonal, so the corners end up
        // pointing left, right, up and down. The centre is subtracted first because sq is built
        // around the origin.
        body = [sq, cx, cy](float x, float y) {
            float u = (x - cx + y - cy) * 0.7071f, v = (y - cy - (x - cx)) * 0.7071f;
            return sq(u, v);
        };
    }
    k.Glow(body, c, r * 0.18f, 0.8f);
    k.Fill(body, [&](float x, float y) {
        // t runs from 0 at the top of the body to 1 at its bottom, which lights it from above: the
        // top has 35 percent white at full brightness, the bottom the plain colour at 55 percent.
        float t = std::clamp((y - (cy - r)) / (2 * r), 0.0f, 1.0f);
        return c.Mix(kWhite, 0.35f * (1 - t)).Scaled(0.55f + 0.45f * (1 - t)).WithAlpha(0.95f);
    });
    k.Stroke(body, r * 0.06f, c.Mix(kWhite, 0.6f));
    // Dividing x by 1.6 and y by 0.45 flattens a circle of 0.75 r into an ellipse reaching 1.2 r
    // sideways and about 0.34 r up and down. At the largest use, r = 40, that is 48 pixels from
    // the centre, inside the 128-pixel picture.
    if (id % 10 == 7 && !angry)  // the planet: a ring around the body
        k.Stroke([&](float x, float y) { return std::hypot((x - cx) / 1.6f, (y - cy) / 0.45f) - r * 0.75f; },
                 r * 0.06f, c.Mix(kWhite, 0.7f));
    // eyes
    const float ex = r * 0.3f, ey = cy - r * 0.08f, er = r * 0.16f;
    // s mirrors the eye positions, but the pupil's shift is not mirrored, so both eyes look the
    // same way, slightly right and down. The angry brows do mirror: their inner ends sit lower
    // than the outer ones, which gives the frown.
    for (float s : {-1.0f, 1.0f}) {
        k.Fill(Shapes::Circle(cx + s * ex, ey, er), kWhite);
        k.Fill(Shapes::Circle(cx + s * ex + r * 0.04f, ey + r * 0.03f, er * 0.55f), kNight);
        if (angry)
            k.Fill(Shapes::Segment(cx + s * (ex + er), ey - er * 1.6f, cx + s * (ex - er * 1.2f), ey - er * 0.6f,
                                   r * 0.05f),
                   kNight);
    }
    k.Fill(Shapes::Box(cx - r * 0.12f, cy - r * 0.45f, r * 0.22f, r * 0.06f, r * 0.06f), kWhite.WithAlpha(0.45f));
}

// The id sets the spoke count, 3 to 7 in a cycle of five, and a starting angle of 0.3 radians per
// id, so wheels with equal counts still differ. For example, id 7 has 3 + 2 = 5 spokes. The white
// hub covers the point where they meet.
Canvas Wheel(int id, Rgba c) {
    Canvas k(64, 64);
    const int spokes = 3 + id % 5;
    k.Glow(Shapes::Ring(32, 32, 24, 4), c, 4, 0.6f);
    k.Fill(Shapes::Ring(32, 32, 24, 4), c.Mix(kWhite, 0.3f));
    for (int i = 0; i < spokes; ++i) {
        float a = i * 2 * kPi / spokes + id * 0.3f;
        k.Fill(Shapes::Segment(32, 32, 32 + 21 * std::cos(a), 32 + 21 * std::sin(a), 2), c.Scaled(0.8f));
    }
    k.Fill(Shapes::Circle(32, 32, 6), kWhite);
    return k;
}

// Five kinds of headgear repeat by id. The gold used for the crown and the halo is mixed half and
// half with the character's colour, so these still differ between characters.
Canvas Crown(int id, Rgba c) {
    Canvas k(64, 48);
    const Rgba gold = c.Mix(Rgba::Hex(0xFFD34D), 0.5f);
    switch (id % 5) {
        case 0: {  // classic crown with points
            int n = 3 + id % 3;
            std::vector<std::pair<float, float>> pts{{8, 40}};
            // Even points are tips at y = 6 and odd ones valleys at y = 22, evenly spaced from x =
            // 8 to 56. With id 0, n is 3, giving seven points 8 pixels apart: tips at 8, 24, 40
            // and 56, valleys at 16, 32 and 48. So n counts the valleys, and there is one more
            // tip.
            for (int i = 0; i <= 2 * n; ++i) pts.emplace_back(8 + 48.0f * i / (2 * n), i % 2 ? 22.0f : 6.0f);
            pts.emplace_back(56, 40);
            auto crown = Shapes::Polygon(pts);
            k.Glow(crown, gold, 3, 0.7f);
            k.Fill(crown, gold);
            k.Stroke(crown, 1.5f, kWhite);
            break;
        }
        case 1: {  // halo
            // Scaling y by 1 / 0.35 squashes a circle of radius 22 to about 7.7 pixels in height,
            // which looks like a ring seen from a low angle. Taking the absolute value turns the
            // filled ellipse into a band around its line.
            auto halo = [](float x, float y) { return std::abs(std::hypot((x - 32) / 1.0f, (y - 24) / 0.35f) - 22) - 2.5f; };
            k.Glow(halo, gold, 4, 0.9f);
            k.Fill(halo, kWhite);
            break;
        }
        case 2: {  // two horns
            for (float s : {-1.0f, 1.0f}) {
                auto horn = Shapes::Polygon({{32 + s * 8, 44}, {32 + s * 26, 4}, {32 + s * 20, 44}});
                k.Glow(horn, c, 3, 0.7f);
                k.Fill(horn, c.Mix(kWhite, 0.4f));
            }
            break;
        }
        case 3: {  // antenna with a glowing tip
            k.Fill(Shapes::Segment(32, 44, 32, 14, 2), c.Mix(kWhite, 0.5f));
            k.Glow(Shapes::Circle(32, 10, 6), c, 5, 1.0f);
            k.Fill(Shapes::Circle(32, 10, 6), kWhite);
            break;
        }
        default: {  // flame
            auto flame = Shapes::Union(Shapes::Circle(32, 32, 11), Shapes::Polygon({{21, 30}, {32, 2}, {43, 30}}));
            k.Glow(flame, Rgba::Hex(0xFF7A1A), 4, 0.9f);
            k.Fill(flame, [](float, float y) { return Rgba::Hex(0xFF5A1A).Mix(Rgba::Hex(0xFFE36B), 1 - y / 48); });
            break;
        }
    }
    return k;
}

// Shards start at even angles and get a jitter of up to half a radian, so the burst looks
// irregular yet is the same on each run for a given id.
Canvas Death(int id, Rgba c) {
    Canvas k(128, 128);
    const int shards = 7 + id % 4;
    for (int i = 0; i < shards; ++i) {
        float a = i * 2 * kPi / shards + Unit(static_cast<unsigned long long>(id), i) * 0.5f;
        // The salts i, i + 50 and i + 90 stay apart because there are at most ten shards. The
        // inner radius is below 28 and the length below 36, so a tip stays under 64 pixels from
        // the centre and inside the picture.
        float r0 = 18 + 10 * Unit(static_cast<unsigned long long>(id), i + 50), r1 = r0 + 22 + 14 * Unit(id, i + 90);
        float w = 6;
        auto shard = Shapes::Polygon({{64 + r0 * std::cos(a - 0.12f), 64 + r0 * std::sin(a - 0.12f)},
                                      {64 + r1 * std::cos(a), 64 + r1 * std::sin(a)},
                                      {64 + r0 * std::cos(a + 0.12f), 64 + r0 * std::sin(a + 0.12f)},
                                      {64 + (r0 - w) * std::cos(a), 64 + (r0 - w) * std::sin(a)}});
        k.Glow(shard, c, 4, 0.7f);
        k.Fill(shard, c.Mix(kWhite, 0.4f));
    }
    k.Glow(Shapes::Circle(64, 64, 8), kWhite, 12, 0.8f);
    return k;
}

Canvas Trail(Rgba c) {
    Canvas k(16, 64);
    k.Fill(Shapes::Box(8, 32, 6, 32, 0), [&](float x, float y) {
        // Opacity is the product of a lengthwise fade, full at the top and zero at the bottom, and
        // a sideways fade from the centre line, so the strip has no hard edge at its tail.
        float t = 1 - y / 64;
        float edge = 1 - std::abs(x - 8) / 8;
        return c.Mix(kWhite, 0.3f * t).WithAlpha(t * edge);
    });
    return k;
}

// Assembles the whole character in depth order: wheel behind, body over it, crown on top. At a
// scale of 0.75 the 64-pixel wheel and crown become 48 wide, and x = 40 centres them on the body
// at 64.
Canvas PlayerPicture(int id) {
    Canvas k(128, 128);
    Rgba c = PlayerColour(id);
    k.Draw(Wheel(id, c), 40, 76, 0.75f);
    DrawBody(k, id, 64, 64, 34);
    k.Draw(Crown(id, c), 40, 6, 0.75f);
    return k;
}

// Draws the body without wheel or crown, which are separate sprites, and so can use a larger
// radius than the combined picture: 40 instead of 34.
Canvas PlayerBody(int id) {
    Canvas k(128, 128);
    DrawBody(k, id, 64, 64, 40);
    return k;
}

Canvas Boss(bool wheelOnly) {
    const Rgba red = Rgba::Hex(0xFF2D55);
    // The wheel alone comes back as a 64 by 64 canvas, while the body below is 128 by 128. Id 7
    // merely selects five spokes and a starting angle.
    if (wheelOnly) return Wheel(7, red);
    Canvas k(128, 128);
    auto spikes = Shapes::Star(64, 64, 58, 38, 12);
    k.Glow(spikes, red, 6, 0.7f);
    k.Fill(spikes, red.Scaled(0.45f));
    // Id 0 gives the round body; the angry flag swaps in the red and adds the brows. The dark
    // spikes, painted earlier, stay visible around it because they reach 58 pixels out against the
    // body's 36.
    DrawBody(k, 0, 64, 64, 36, true, red);
    return k;
}

Canvas StoreCard(int id) {
    Canvas k(128, 160);
    Rgba c = PlayerColour(id);
    auto card = Shapes::Box(64, 80, 58, 74, 14);
    k.Fill(card, [&](float, float y) { return kNight.Mix(c.Scaled(0.4f), 0.5f * (1 - y / 160)).WithAlpha(0.9f); });
    k.Stroke(card, 2.5f, c.Mix(kWhite, 0.4f));
    k.Glow(Shapes::Circle(64, 70, 30), c, 18, 0.35f);
    // The 128-pixel picture shrinks to 96, and an offset of 16 centres it on the 128-wide card.
    // The halo under it must be drawn first, or it would veil the character.
    k.Draw(PlayerPicture(id), 16, 22, 0.75f);
    k.Fill(Shapes::Box(64, 140, 40, 7, 7), c.Scaled(0.6f).WithAlpha(0.8f));
    return k;
}

// ---- song artwork -----------------------------------------------------------------------------------
Canvas ArtworkDisc(const SongArt& s) {
    Canvas k(256, 256);
    // The second hue lies between 0.25 and 0.55 of a turn from the first, so the two colours can't
    // come out alike. The sum may exceed 1, which Hue wraps.
    const float h0 = Unit(s.seed, 1), h1 = h0 + 0.25f + 0.3f * Unit(s.seed, 2);
    const Rgba a = Hue(h0, 0.85f, 1.0f), b = Hue(h1, 0.9f, 0.9f);
    auto disc = Shapes::Circle(128, 128, 124);
    k.Fill(disc, [&](float x, float y) {
        float r = std::hypot(x - 128, y - 128) / 124;
        // atan2 jumps by a full turn on the left side of the disc. Passing the angle through a
        // sine makes both sides of that jump equal, so the colour blend closes smoothly.
        float ang = 0.5f + 0.5f * std::sin(std::atan2(y - 128, x - 128) + 2 * kPi * h0);  // no seam
        Rgba base = kNight.Mix(a.Mix(b, ang), 0.35f + 0.4f * r);
        // About fourteen ripples fit between the centre and the rim (90 radians divided by 2 pi).
        // They dim the base by at most 15 percent, enough to suggest record grooves without hiding
        // the colours.
        float groove = 0.5f + 0.5f * std::sin(r * 90);
        return base.Scaled(0.85f + 0.15f * groove);
    });
    // a motif that differs per style
    const unsigned kind = Mix(std::hash<std::string>{}(s.style)) % 5;
    // The count goes from 3 to 7, since Unit stays below 1. The star adds two more points, and the
    // ring and the wave ignore the count.
    const int n = 3 + static_cast<int>(Unit(s.seed, 3) * 5);
    const float rot = Unit(s.seed, 4) * kPi;
    Sdf motif;
    switch (kind) {
        case 0: motif = Shapes::Star(128, 128, 84, 40, n + 2, rot); break;
        case 1: motif = Shapes::Ring(128, 128, 70, 9); break;
        case 2: motif = Shapes::Regular(128, 128, 82, n, rot); break;
        case 3:
            // A band 16 pixels thick along a sine curve. The added term grows beyond radius 100
            // and so narrows the band until it closes at about 108, before the disc's rim at 124.
            motif = [=](float x, float y) {
                float wave = 14 * std::sin((x - 128) / 18.0f + rot);
                return std::abs(y - 128 - wave) - 8 + std::max(0.0f, std::hypot(x - 128, y - 128) - 100);
            };
            break;
        default: {
            // Dots sit on a circle of radius 60. The first is larger, 26 against 20, so the
            // rotation shows; the loop starts at 1 because that dot is already in the union.
            Sdf u = Shapes::Circle(128 + 60 * std::cos(rot), 128 + 60 * std::sin(rot), 26);
            for (int i = 1; i < n; ++i) {
                float ang = rot + i * 2 * kPi / n;
                u = Shapes::Union(u, Shapes::Circle(128 + 60 * std::cos(ang), 128 + 60 * std::sin(ang), 20));
            }
            motif = u;
        }
    }
    k.Glow(motif, a, 8, 0.8f);
    k.Stroke(motif, 4, a.Mix(kWhite, 0.5f));
    k.Fill(motif, b.WithAlpha(0.35f));
    k.Stroke(disc, 3, a.Mix(kWhite, 0.3f));
    // centre label and spindle hole
    k.Fill(Shapes::Circle(128, 128, 30), a.Mix(b, 0.5f).Scaled(0.8f));
    k.Stroke(Shapes::Circle(128, 128, 30), 2, kWhite.WithAlpha(0.8f));
    k.Fill(Shapes::Circle(128, 128, 6), kNight);
    // glass highlight
    k.Fill(Shapes::Intersect(disc, Shapes::Circle(86, 70, 70)), kWhite.WithAlpha(0.07f));
    return k;
}

Canvas MenuDisc(Rgba rim) {
    Canvas k(256, 256);
    auto d = Shapes::Circle(128, 128, 124);
    k.Glow(d, rim, 6, 0.5f);
    k.Fill(d, [](float x, float y) {
        float r = std::hypot(x - 128, y - 128);
        // Faint grooves about 7 pixels apart, varying the brightness between 0.8 and 1.0. The base
        // colour is fixed, so themes differ in the rim and its glow.
        return Rgba::Hex(0x15182A).Scaled(0.8f + 0.2f * (0.5f + 0.5f * std::sin(r * 0.9f)));
    });
    k.Stroke(d, 3, rim);
    k.Stroke(Shapes::Circle(128, 128, 80), 2, kWhite.WithAlpha(0.25f));
    return k;
}

// ---- backgrounds -----------------------------------------------------------------------------------
Canvas Background(Rgba c, unsigned long long seed) {
    Canvas k(256, 512);
    // The gradient goes from 15 percent of the dimmed set colour at the top to 65 percent at the
    // bottom, keeping the upper part close to night.
    k.Fill(Shapes::Everywhere(), [&](float, float y) { return kNight.Mix(c.Scaled(0.35f), 0.15f + 0.5f * (y / 512)); });
    for (int i = 0; i < 12; ++i) {
        float x = 10 + i * 21.3f;
        k.Fill(Shapes::Box(x, 256, 0.5f, 300, 0), c.WithAlpha(0.08f));
    }
    for (int i = 0; i < 24; ++i) {
        float y = i * 22.0f;
        k.Fill(Shapes::Box(128, y, 200, 0.5f, 0), c.WithAlpha(0.06f));
    }
    // Forty glowing dots take x, y and radius from salts 100 apart, so the three ranges never
    // overlap and the values look unrelated. The same seed gives the same sky each time.
    for (int i = 0; i < 40; ++i) {
        float x = Unit(seed, i) * 256, y = Unit(seed, i + 100) * 512, r = 0.8f + 1.8f * Unit(seed, i + 200);
        k.Glow(Shapes::Circle(x, y, r), c.Mix(kWhite, 0.5f), 2.5f, 0.5f);
    }
    return k;
}

}  // namespace

// Both lists are taken by value and moved in, so a caller that passes temporaries or moved vectors
// pays for no extra copy.
ArtBook::ArtBook(std::vector<SongArt> songs, std::vector<PlayerArt> players)
    : songs_(std::move(songs)), players_(std::move(players)) {}

// Builds a fresh list on each call, in a fixed order. Paths derive from set names, character ids
// and song files and are not checked for duplicates, so those inputs have to be unique.
std::vector<SpriteSpec> ArtBook::Sprites() const {
    std::vector<SpriteSpec> v;
    // Takes the key last so that most entries can leave it out, but stores it before the drawing
    // function, in the order SpriteSpec expects. The reference capture is fine here because add
    // itself is never stored; the draw callbacks passed in are, and must own what they use.
    auto add = [&](std::string path, std::string purpose, std::function<Canvas()> draw, std::string key = {}) {
        v.push_back({std::move(path), std::move(purpose), std::move(key), std::move(draw)});
    };

    for (const auto& set : kSets) {
        std::string n = set.name;
        Rgba c = set.colour;
        add("Walls/wall_" + n, "wall colour layer of the " + n + " set (both cross-fading layers use it; stretched to the wall height)",
            [c] { return WallLayer(c); });
        add("Walls/light_" + n, "light strip of a wall in the " + n + " set", [c] { return LightStrip(c); });
        add("Effects/spark_" + n, "hit spark when the player lands on a wall in the " + n + " set",
            [c] { return Spark(c, 4); });
        // Hashing the set's name gives each background its own star pattern. Both c and n are
        // copied, since the loop variables are gone by the time the picture is drawn.
        add("Backgrounds/bg_" + n, "game background picture of the " + n + " set", [c, n] {
            return Background(c, std::hash<std::string>{}(n));
        });
    }
    add("Walls/wall_glass", "glass layer over every wall", [] { return WallGlass(); });
    add("Walls/light_strip", "white light strip (tinted at run time)", [] { return LightStrip(kWhite); });
    add("Walls/wall_fever", "rainbow layer of the fever wall", [] { return Rainbow(32, 256, 0.95f); });
    add("Walls/wall_fever_base", "dark glass body of the fever wall", [] { return WallLayer(Rgba::Hex(0xB8C4FF)); });
    add("Walls/wall_boss_a", "boss wall, first colour layer", [] { return WallLayer(Rgba::Hex(0xFF2D55)); });
    add("Walls/wall_boss_b", "boss wall, second colour layer", [] { return WallLayer(Rgba::Hex(0x9B4DFF)); });
    // Paints a translucent dark red body first and lays the ordinary glass over it at full scale,
    // so the boss wall follows later changes to WallGlass.
    add("Walls/wall_boss_glass", "boss wall glass background", [] {
        Canvas k = WallGlass();
        Canvas r(64, 256);
        r.Fill(Shapes::Box(32, 128, 26, 200, 0), Rgba::Hex(0x3A0012, 0.6f));
        r.Draw(k, 0, 0, 1);
        return r;
    });
    add("Tiles/tile_middle", "middle-layout tile, not yet touched (white, tinted with the set's tile colour)",
        [] { return TileMiddle(false); });
    add("Tiles/tile_middle_hit", "middle-layout tile after the player crossed it", [] { return TileMiddle(true); });
    add("Tiles/tile_fever", "fever tile background (rainbow glass, stretched)", [] { return Rainbow(64, 256, 0.45f); });
    add("Tiles/tile_fever_border", "fever tile border", [] { return FeverTileBorder(false); });
    add("Tiles/tile_fever_hit", "fever tile border after it was touched", [] { return FeverTileBorder(true); });
    add("Items/diamond", "diamond pickup on the track", [] { return Diamond(64); });
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
        add("Icons/zentrova_" + std::to_string(size), "application icon for desktop menus, " +
            std::to_string(size) + " px", [size] { return AppIcon(size); });

    // Each character yields seven sprites that share its key. The colour is worked out once here
    // for the parts that need it; the others derive it from the id when they draw.
    for (const auto& p : players_) {
        const int id = p.id;
        const std::string base = "Players/player" + std::to_string(id);
        Rgba c = PlayerColour(id);
        add(base, "picture of character " + std::to_string(id) + " (" + p.name + "): store, daily challenge reward, menus",
            [id] { return PlayerPicture(id); }, p.key);
        add(base + "_body", "character " + std::to_string(id) + " body sprite in the game", [id] { return PlayerBody(id); }, p.key);
        add(base + "_wheel", "character " + std::to_string(id) + " wheel (spins while climbing)", [id, c] { return Wheel(id, c); }, p.key);
        add(base + "_crown", "character " + std::to_string(id) + " crown", [id, c] { return Crown(id, c); }, p.key);
        add(base + "_death", "character " + std::to_string(id) + " death effect", [id, c] { return Death(id, c); }, p.key);
        add(base + "_trail", "character " + std::to_string(id) + " trail (its trail colour)", [c] { return Trail(c); }, p.key);
        add("Store/player_" + std::to_string(id), "store card of character " + std::to_string(id),
            [id] { return StoreCard(id); }, p.key);
    }
    add("Players/boss", "the boss character", [] { return Boss(false); });
    add("Players/boss_wheel", "the boss's wheel", [] { return Boss(true); });

    // The lambda copies the whole song record, so drawing still works after this ArtBook is gone.
    for (const auto& s : songs_) {
        add("Artwork/" + s.file, "artwork disc of the song " + s.file, [s] { return ArtworkDisc(s); }, s.key);
    }
    add("Backgrounds/bg_menu", "menu background", [] { return Background(Rgba::Hex(0x7A4DFF), 99); });

    add("Effects/puff", "jump puff (white, tinted with the set colour)", [] {
        Canvas k(64, 64);
        // Three overlapping soft discs form the cloud. The init-captures copy the coordinates
        // under the same names because C++17 does not allow a structured binding to be captured
        // directly.
        for (auto [x, y, r] : {std::tuple{24.0f, 36.0f, 14.0f}, {38.0f, 30.0f, 16.0f}, {32.0f, 42.0f, 12.0f}})
            k.Fill(Shapes::Circle(x, y, r), [x = x, y = y, r = r](float px, float py) {
                return kWhite.WithAlpha(0.55f * (1 - std::hypot(px - x, py - y) / r));
            });
        return k;
    });
    add("Effects/spark_boss", "spark where the boss lands on a wall", [] { return Spark(Rgba::Hex(0xFF2D55), 6); });
    add("Effects/spark_crazy", "spark on a fever wall", [] { return RainbowSpark(); });
    add("Effects/flash", "colour-change flash (white, tinted with the new set colour)", [] {
        Canvas k(128, 128);
        k.Fill(Shapes::Circle(64, 64, 62), [](float x, float y) {
            float t = std::hypot(x - 64, y - 64) / 62;
            // Squaring the falloff makes the light drop quickly near the centre and fade gently at
            // the rim: halfway out, opacity is 0.25 instead of 0.5.
            return kWhite.WithAlpha((1 - t) * (1 - t));
        });
        return k;
    });
    add("Effects/flash_fever", "colour-change flash that starts fever", [] {
        Canvas k(128, 128);
        k.Fill(Shapes::Ring(64, 64, 48, 12), [](float x, float y) {
            // Maps the angle to 0 to 1 turns. Hue treats both ends as the same colour, so the
            // rainbow ring closes without a visible joint.
            return Hue(std::atan2(y - 64, x - 64) / (2 * kPi) + 0.5f, 0.8f, 1.0f, 0.9f);
        });
        k.Glow(Shapes::Ring(64, 64, 48, 4), kWhite, 8, 0.5f);
        return k;
    });
    add("Effects/burst", "burst of a picked-up diamond or a middle-layout perfect", [] {
        Canvas k(128, 128);
        // Twelve rays 30 degrees apart alternate between thick and thin, which gives the burst a
        // rhythm. They end 58 pixels from the centre, leaving room for their width within the 64
        // available.
        for (int i = 0; i < 12; ++i) {
            float a = i * kPi / 6;
            auto ray = Shapes::Segment(64 + 14 * std::cos(a), 64 + 14 * std::sin(a), 64 + 58 * std::cos(a),
                                       64 + 58 * std::sin(a), i % 2 ? 1.5f : 3.0f);
            k.Glow(ray, Rgba::Hex(0x66F0FF), 4, 0.6f);
            k.Fill(ray, kWhite);
        }
        return k;
    });
    add("Effects/ring", "expanding ring of a perfect hit", [] {
        Canvas k(128, 128);
        k.Glow(Shapes::Ring(64, 64, 52, 3), kWhite, 6, 0.8f);
        k.Fill(Shapes::Ring(64, 64, 52, 3), kWhite);
        return k;
    });
    add("Effects/particle", "soft dot for background particles", [] {
        Canvas k(16, 16);
        k.Fill(Shapes::Circle(8, 8, 7.5f), [](float x, float y) {
            // Clamping at zero matters for edge samples a little beyond radius 7.5, where the
            // falloff would otherwise give a negative opacity.
            return kWhite.WithAlpha(std::max(0.0f, 1 - std::hypot(x - 8, y - 8) / 7.5f));
        });
        return k;
    });

    // interface
    add("UI/button_round", "round glass button", [] {
        Canvas k(128, 128);
        // A radius of 53 leaves 11 pixels to the border, about four times the glow radius of 2.8.
        auto b = Shapes::Circle(64, 64, 53);
        k.Glow(b, Rgba::Hex(0x66F0FF), 2.8f, 0.6f);  // faded out before the picture's edge
        k.Fill(b, [](float, float y) { return Rgba::Hex(0x1B2450).Mix(Rgba::Hex(0x3A4A9A), 1 - y / 128).WithAlpha(0.9f); });
        k.Stroke(b, 3, Rgba::Hex(0x9CF6FF));
        k.Fill(Shapes::Intersect(b, Shapes::Circle(50, 36, 40)), kWhite.WithAlpha(0.12f));
        return k;
    });
    add("UI/button_wide", "wide glass button", [] { return Pill(256, 96, Rgba::Hex(0x66F0FF), 0.85f); });
    add("UI/button_play", "big pink play button", [] { return Pill(256, 96, kSets[3].colour, 0.9f); });
    add("UI/button_small", "small glass button", [] { return Pill(160, 64, Rgba::Hex(0x9B8CFF), 0.85f); });
    add("UI/panel", "popup panel (glass; 9-slice with 32 px borders)", [] {
        Canvas k(256, 256);
        auto p = Shapes::Box(128, 128, 120, 120, 28);
        k.Glow(p, Rgba::Hex(0x7A4DFF), 6, 0.5f);
        k.Fill(p, Rgba::Hex(0x121735, 0.92f));
        k.Stroke(p, 3, Rgba::Hex(0x9B8CFF));
        return k;
    });
    add("UI/panel_row", "list row background", [] {
        Canvas k(256, 64);
        auto p = Shapes::Box(128, 32, 122, 26, 14);
        k.Fill(p, Rgba::Hex(0x1A2148, 0.85f));
        k.Stroke(p, 2, kWhite.WithAlpha(0.35f));
        return k;
    });
    add("UI/star_full", "earned star", [] { return StarIcon(64, true); });
    add("UI/star_empty", "empty star slot", [] { return StarIcon(64, false); });
    add("UI/lock", "lock of a locked song", [] {
        Canvas k(64, 64);
        // The shackle is a ring with its lower part cut away from y = 28 down, exactly where the
        // lock's body begins, so the two join without a gap.
        k.Stroke(Shapes::Subtract(Shapes::Ring(32, 26, 13, 2.5f), Shapes::Box(32, 36, 20, 8)), 1, kWhite);
        k.Fill(Shapes::Subtract(Shapes::Ring(32, 26, 13, 2.5f), Shapes::Box(32, 36, 20, 8)), kWhite);
        auto body = Shapes::Box(32, 42, 18, 14, 4);
        k.Glow(body, kSets[1].colour, 4, 0.5f);
        k.Fill(body, kSets[1].colour);
        k.Fill(Shapes::Circle(32, 40, 4), kNight);
        k.Fill(Shapes::Box(32, 46, 1.5f, 5), kNight);
        return k;
    });
    add("UI/badge_new", "new-song tag", [] {
        Canvas k = Pill(96, 48, kSets[3].colour, 0.95f);
        // The letters are 12 wide on a 17-pixel step, so they cover x = 24 to 70 and leave 5
        // pixels between them. Their height from 17 to 31 is centred on the 48-pixel tag.
        for (int i = 0; i < 3; ++i) Letter(k, "NEW"[i], 24 + i * 17.0f, 17, 12, 14, 1.8f, kWhite);
        return k;
    });
    add("UI/badge_best", "new-best badge of the results (a blank pink tag; the caption is a label)", [] {
        // The glow stays inside the picture: the body keeps a margin of four glow radii.
        Canvas k(128, 64);
        const Rgba c = kSets[3].colour;
        // Half-sizes of 48 and 16 in a 128 by 64 picture leave 16 pixels on each side, four times
        // the glow radius of 4. Raising the glow means shrinking the body too.
        auto body = Shapes::Box(64, 32, 48, 16, 16);
        k.Glow(body, c, 4, 0.6f);
        k.Fill(body, [&](float, float y) { return c.Scaled(0.35f + 0.3f * (1 - y / 64)).WithAlpha(0.95f); });
        k.Stroke(body, 2.5f, c.Mix(kWhite, 0.5f));
        return k;
    });
    add("UI/badge_dot", "notification badge", [] {
        Canvas k(32, 32);
        k.Glow(Shapes::Circle(16, 16, 10), Rgba::Hex(0xFF2D55), 3, 0.8f);
        k.Fill(Shapes::Circle(16, 16, 10), Rgba::Hex(0xFF2D55));
        k.Stroke(Shapes::Circle(16, 16, 10), 2, kWhite);
        return k;
    });
    add("UI/badge_video", "unlock-by-video badge", [] {
        Canvas k(64, 64);
        auto box = Shapes::Box(32, 32, 26, 20, 7);
        k.Fill(box, Rgba::Hex(0x35F28A, 0.9f));
        k.Fill(Shapes::Polygon({{26, 22}, {44, 32}, {26, 42}}), kNight);
        return k;
    });
    add("UI/badge_diamond", "unlock-by-diamonds badge", [] {
        Canvas k(64, 64);
        k.Fill(Shapes::Circle(32, 32, 28), Rgba::Hex(0x1B2450, 0.9f));
        k.Stroke(Shapes::Circle(32, 32, 28), 2, Rgba::Hex(0x66F0FF));
        // Scaled by 0.625 the 64-pixel gem becomes 40, and an offset of 12 on both axes centres it
        // in the badge.
        k.Draw(Diamond(64), 12, 12, 0.625f);
        return k;
    });
    add("UI/badge_plate", "plate under a locked store card that holds its price or video badge", [] {
        Canvas k(160, 56);
        auto p = Shapes::Box(80, 28, 76, 24, 22);
        k.Fill(p, Rgba::Hex(0x1B2450, 0.95f));
        k.Stroke(p, 2, Rgba::Hex(0x66F0FF));
        return k;
    });
    add("UI/store_selected", "frame of the selected store card", [] {
        Canvas k(160, 192);
        // The frame measures 128 by 160, the size of a StoreCard picture, with 16 pixels around it
        // for the halo. The strokes go from wide and faint to narrow and solid; the reverse order
        // would tint the crisp line.
        auto frame = Shapes::Box(80, 96, 64, 80, 14);
        // a halo of widening, fainter strokes: light around the card only, none over it
        k.Stroke(frame, 14, Rgba::Hex(0x66F0FF, 0.15f));
        k.Stroke(frame, 9, Rgba::Hex(0x66F0FF, 0.35f));
        k.Stroke(frame, 5, Rgba::Hex(0x9CF6FF));
        return k;
    });
    add("UI/check_box", "empty tick box of a challenge", [] {
        Canvas k(64, 64);
        auto box = Shapes::Box(32, 32, 24, 24, 7);
        k.Fill(box, Rgba::Hex(0x1B2450, 0.8f));
        k.Stroke(box, 3, kWhite.WithAlpha(0.55f));
        return k;
    });
    add("UI/disc", "menu disc (record; the current artwork sits in its middle)", [] { return MenuDisc(Rgba::Hex(0x9B8CFF)); });
    for (const auto& set : kSets) {
        Rgba c = set.colour;
        // The names are char pointers, so one operand has to become a std::string before + can
        // join the pieces.
        add(std::string("UI/disc_") + set.name, std::string("menu disc of the ") + set.name + " menu theme",
            [c] { return MenuDisc(c); });
    }
    add("UI/progress_track", "progress bar track", [] {
        Canvas k(256, 24);
        auto b = Shapes::Box(128, 12, 124, 8, 8);
        k.Fill(b, kWhite.WithAlpha(0.15f));
        k.Stroke(b, 1.5f, kWhite.WithAlpha(0.5f));
        return k;
    });
    add("UI/progress_fill", "progress bar fill", [] {
        Canvas k(256, 24);
        // Two pixels smaller than the track on each side, so the track's outline stays visible
        // around the fill. The gradient is tied to the full picture width: the right end is pink
        // only when the bar is shown whole.
        auto b = Shapes::Box(128, 12, 122, 6, 6);
        k.Glow(b, kSets[0].colour, 3, 0.6f);
        k.Fill(b, [](float x, float) { return kSets[0].colour.Mix(kSets[3].colour, x / 256); });
        return k;
    });
    add("UI/hand", "tutorial hand", [] {
        Canvas k(96, 96);
        auto hand = Shapes::Union(Shapes::Box(40, 34, 7, 24, 7), Shapes::Box(50, 64, 22, 20, 10));
        k.Glow(hand, kWhite, 5, 0.5f);
        k.Fill(hand, kWhite.WithAlpha(0.9f));
        k.Stroke(hand, 2, Rgba::Hex(0x66F0FF));
        return k;
    });

    // Shared line width of the icons. Ring and segment shapes take half of it, which makes them
    // match strokes drawn at full width. The lambdas copy it because they run after this function
    // has returned.
    const float t = 3.5f;
    // Wraps a line-art callback into a sprite entry. Just d is copied into the stored function;
    // add is reached by reference, which holds because icon is used only within this function.
    auto icon = [&](std::string name, std::string purpose, std::function<void(Canvas&, const Rgba&)> d) {
        add("UI/icon_" + name, purpose, [d] { return Icon(d); });
    };
    icon("play", "play", [](Canvas& k, const Rgba& c) { k.Fill(Shapes::Polygon({{22, 14}, {50, 32}, {22, 50}}), c); });
    icon("stop", "stop preview", [](Canvas& k, const Rgba& c) { k.Fill(Shapes::Box(32, 32, 15, 15, 3), c); });
    icon("pause", "pause", [](Canvas& k, const Rgba& c) {
        k.Fill(Shapes::Box(23, 32, 6, 17, 2), c);
        k.Fill(Shapes::Box(41, 32, 6, 17, 2), c);
    });
    icon("home", "home", [t](Canvas& k, const Rgba& c) {
        k.Stroke(Shapes::Polygon({{12, 30}, {32, 12}, {52, 30}, {46, 30}, {46, 52}, {18, 52}, {18, 30}}), t, c);
    });
    icon("replay", "replay", [t](Canvas& k, const Rgba& c) {
        // The box removes the ring's upper right part to open the loop, and the arrowhead is then
        // placed in that gap.
        k.Fill(Shapes::Subtract(Shapes::Ring(32, 34, 16, t / 2), Shapes::Box(44, 18, 8, 10)), c);
        k.Fill(Shapes::Polygon({{40, 10}, {52, 18}, {40, 26}}), c);
    });
    icon("settings", "settings", [t](Canvas& k, const Rgba& c) {
        k.Fill(Shapes::Subtract(Shapes::Star(32, 32, 22, 16, 8), Shapes::Circle(32, 32, 8)), c);
        (void)t;
    });
    icon("store", "character store", [t](Canvas& k, const Rgba& c) {
        k.Stroke(Shapes::Box(32, 38, 16, 14, 3), t, c);
        // Cutting the ring below y = 24 leaves an arch that ends at the bag's top edge, also at y
        // = 24, and serves as its handle.
        k.Fill(Shapes::Subtract(Shapes::Ring(32, 24, 9, t / 2), Shapes::Box(32, 32, 12, 8)), c);
    });
    icon("trophy", "achievements", [t](Canvas& k, const Rgba& c) {
        // Intersecting the circle with a box that starts at y = 8 slices off the top, which gives
        // the cup a flat rim and a round bottom.
        k.Fill(Shapes::Intersect(Shapes::Circle(32, 20, 16), Shapes::Box(32, 22, 16, 14)), c);
        k.Fill(Shapes::Box(32, 42, 3, 6), c);
        k.Fill(Shapes::Box(32, 50, 11, 3, 1), c);
        k.Stroke(Shapes::Ring(16, 22, 6, 0.1f), t * 0.6f, c);
        k.Stroke(Shapes::Ring(48, 22, 6, 0.1f), t * 0.6f, c);
    });
    icon("calendar", "daily challenges", [t](Canvas& k, const Rgba& c) {
        k.Stroke(Shapes::Box(32, 36, 20, 17, 4), t, c);
        k.Fill(Shapes::Box(32, 24, 20, 4), c);
        for (int i = 0; i < 3; ++i) k.Fill(Shapes::Box(22 + i * 10.0f, 40, 3, 3), c);
    });
    icon("heart", "hearts", [](Canvas& k, const Rgba& c) {
        auto h = Shapes::Union(Shapes::Union(Shapes::Circle(24, 26, 11), Shapes::Circle(40, 26, 11)),
                               Shapes::Polygon({{14, 31}, {50, 31}, {32, 52}}));
        // Uses its own red with a tenth of the passed colour. The diamond and tick icons also
        // bring their own colours, so tinting them would shift those hues instead of colouring
        // white.
        k.Fill(h, Rgba::Hex(0xFF4F7A).Mix(c, 0.1f));
    });
    icon("diamond", "diamond counter", [](Canvas& k, const Rgba&) { k.Draw(Diamond(64), 0, 0, 1); });
    icon("video", "rewarded video", [t](Canvas& k, const Rgba& c) {
        k.Stroke(Shapes::Box(28, 32, 16, 12, 3), t, c);
        k.Fill(Shapes::Polygon({{46, 32}, {56, 22}, {56, 42}}), c);
    });
    icon("share", "share", [t](Canvas& k, const Rgba& c) {
        for (auto [x, y] : {std::pair{18.0f, 32.0f}, {44.0f, 18.0f}, {44.0f, 46.0f}}) k.Fill(Shapes::Circle(x, y, 6), c);
        k.Fill(Shapes::Segment(18, 32, 44, 18, t / 2), c);
        k.Fill(Shapes::Segment(18, 32, 44, 46, t / 2), c);
    });
    icon("leaderboard", "leaderboard", [](Canvas& k, const Rgba& c) {
        // Centre plus half-height comes to 52 for all three bars (42 + 10, 34 + 18, 46 + 6), so
        // they stand on one baseline. Keep that sum when changing a height.
        k.Fill(Shapes::Box(18, 42, 6, 10, 1), c);
        k.Fill(Shapes::Box(32, 34, 6, 18, 1), c);
        k.Fill(Shapes::Box(46, 46, 6, 6, 1), c);
    });
    icon("close", "close", [t](Canvas& k, const Rgba& c) {
        k.Fill(Shapes::Segment(18, 18, 46, 46, t / 2 + 0.5f), c);
        k.Fill(Shapes::Segment(46, 18, 18, 46, t / 2 + 0.5f), c);
    });
    icon("check", "tick mark", [t](Canvas& k, const Rgba&) {
        k.Fill(Shapes::Segment(16, 34, 28, 46, t / 2 + 1), kSets[2].colour);
        k.Fill(Shapes::Segment(28, 46, 50, 18, t / 2 + 1), kSets[2].colour);
    });
    icon("gift", "daily rewards", [t](Canvas& k, const Rgba& c) {
        k.Stroke(Shapes::Box(32, 40, 17, 13, 2), t, c);
        k.Fill(Shapes::Box(32, 25, 20, 4, 1), c);
        k.Fill(Shapes::Box(32, 40, 2, 13), c);
        // Mirrored circles 7 pixels either side of the centre overlap in the middle and form the
        // two loops of the bow above the lid.
        for (float s : {-1.0f, 1.0f}) k.Stroke(Shapes::Circle(32 + s * 7, 15, 5.5f), t * 0.8f, c);  // the bow
    });
    icon("headphones", "headphone hint of the start-up screen", [t](Canvas& k, const Rgba& c) {
        // The band: the upper half of a ring; the ear cups below its ends.
        k.Fill(Shapes::Intersect(Shapes::Ring(32, 36, 19, t / 2), Shapes::Box(32, 24, 24, 12)), c);
        k.Fill(Shapes::Box(13, 40, 5, 9, 3), c);
        k.Fill(Shapes::Box(51, 40, 5, 9, 3), c);
    });
    icon("copy", "copy to the clipboard", [t](Canvas& k, const Rgba& c) {
        k.Stroke(Shapes::Box(36, 36, 12, 14, 2), t * 0.8f, c);
        k.Stroke(Shapes::Box(28, 28, 12, 14, 2), t * 0.8f, c);
    });
    icon("folder", "open a folder", [t](Canvas& k, const Rgba& c) {
        k.Stroke(Shapes::Box(32, 36, 20, 14, 3), t * 0.8f, c);
        k.Fill(Shapes::Box(22, 20, 9, 4, 2), c);
    });
    icon("back", "back", [t](Canvas& k, const Rgba& c) {
        k.Fill(Shapes::Segment(16, 32, 48, 32, t / 2), c);
        k.Fill(Shapes::Segment(16, 32, 30, 18, t / 2), c);
        k.Fill(Shapes::Segment(16, 32, 30, 46, t / 2), c);
    });
    return v;
}

}  // namespace zen::tools
