/*
 * Records a frame's quads and triangles as commands and rasterises them on the CPU when the frame
 * ends. BeginFrame sets the size and empties the lists, DrawQuad and DrawTriangles append to them,
 * and EndFrame splits the rows into one band per thread. Each band goes through the commands in
 * recorded order, so overlapping shapes blend the same way for any thread count, and bands write
 * separate rows, so drawing needs no lock. Commands borrow their textures, which must stay alive
 * and unchanged until EndFrame returns. The finished picture is swapped into front_, where
 * ReadLastFrame finds it.
 */
#include "platform/render/software_backend.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/frame_compositor.hpp"
#include "platform/render/texture.hpp"

namespace zen {
namespace {

// Red goes into the low byte and the top byte stays 0, as in the whole frame buffer. Nothing is
// masked, so each channel must already lie in 0..255.
inline std::uint32_t Pack(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// Replaces the division by two shifts, exact for inputs in 0..255: 200 * 128 gives t = 25728, then
// (25728 + 100) >> 8 = 100, and 255 * 255 gives 255.
inline int Mul255(int a, int b) {  // a * b / 255, rounded
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// One recorded draw. Vertices and indices are held as offsets because the shared vectors may
// reallocate while recording goes on. Quads read their texture through pm; triangles leave pm null
// and read texture->data().
struct Cmd {
    const Texture* texture;
    const std::uint32_t* pm;  // premultiplied pixels, taken on the main thread
    BlendMode blend;
    ClipRect clip;  // always set (full frame when none)
    int first;      // index into vertices_
    int count;      // vertices (4 for quads) or indices (triangles)
    int firstIndex;
    bool quad;
    int yMin, yMax;  // rows touched, inclusive
};

// Samples a texture at texel coordinates (u, v in pixels, 16.16 fixed point) into r, g, b, a.
struct Sampler {
    const std::uint8_t* data;
    int w, h;
    bool bilinear;

    inline void Sample(int fu, int fv, int& r, int& g, int& b, int& a) const {
        if (!bilinear) {
            // The shift rounds down for negative coordinates too, and the clamp repeats the edge
            // texel for anything outside the texture.
            int x = fu >> 16, y = fv >> 16;
            x = x < 0 ? 0 : (x >= w ? w - 1 : x);
            y = y < 0 ? 0 : (y >= h ? h - 1 : y);
            const std::uint8_t* p = data + (static_cast<std::size_t>(y) * w + x) * 4;
            r = p[0];
            g = p[1];
            b = p[2];
            a = p[3];
            return;
        }
        // Texel n has its centre at n + 0.5, so half a texel comes off first: u = 3.0 becomes 2.5,
        // which gives x0 = 2 and fx = 128, an even mix of texels 2 and 3.
        fu -= 1 << 15;  // texel centres
        fv -= 1 << 15;
        int x0 = fu >> 16, y0 = fv >> 16;
        const int fx = (fu >> 8) & 0xFF, fy = (fv >> 8) & 0xFF;
        int x1 = x0 + 1, y1 = y0 + 1;
        x0 = x0 < 0 ? 0 : (x0 >= w ? w - 1 : x0);
        x1 = x1 < 0 ? 0 : (x1 >= w ? w - 1 : x1);
        y0 = y0 < 0 ? 0 : (y0 >= h ? h - 1 : y0);
        y1 = y1 < 0 ? 0 : (y1 >= h ? h - 1 : y1);
        const std::uint8_t* p00 = data + (static_cast<std::size_t>(y0) * w + x0) * 4;
        const std::uint8_t* p10 = data + (static_cast<std::size_t>(y0) * w + x1) * 4;
        const std::uint8_t* p01 = data + (static_cast<std::size_t>(y1) * w + x0) * 4;
        const std::uint8_t* p11 = data + (static_cast<std::size_t>(y1) * w + x1) * 4;
        // The four weights add up to 256 * 256 = 65536, which is why the alpha sum is brought back
        // to 0..255 by a shift of 16.
        const int w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
        // Weight colour by alpha so transparent texels do not bleed their colour into edges.
        const int a00 = p00[3] * w00, a10 = p10[3] * w10, a01 = p01[3] * w01, a11 = p11[3] * w11;
        const int asum = a00 + a10 + a01 + a11;
        a = asum >> 16;
        if (asum == 0) {
            r = g = b = 0;
            return;
        }
        // Dividing by the alpha sum gives straight colour again: an opaque red texel mixed evenly
        // with a transparent one keeps r = 255 while a drops to 127. The products need 64 bits, as
        // 255 * 255 * 65536 is beyond a 32-bit int.
        r = static_cast<int>((static_cast<long long>(p00[0]) * a00 + static_cast<long long>(p10[0]) * a10 +
                              static_cast<long long>(p01[0]) * a01 + static_cast<long long>(p11[0]) * a11) / asum);
        g = static_cast<int>((static_cast<long long>(p00[1]) * a00 + static_cast<long long>(p10[1]) * a10 +
                              static_cast<long long>(p01[1]) * a01 + static_cast<long long>(p11[1]) * a11) / asum);
        b = static_cast<int>((static_cast<long long>(p00[2]) * a00 + static_cast<long long>(p10[2]) * a10 +
                              static_cast<long long>(p01[2]) * a01 + static_cast<long long>(p11[2]) * a11) / asum);
    }
};

// Takes straight, not premultiplied, colour and serves the triangles; quads use BlendPm. Additive
// mode scales the source by alpha and caps the sum: 200 + Mul255(200, 128) = 300 is stored as 255.
inline void Blend(std::uint32_t& dst, int r, int g, int b, int a, BlendMode mode) {
    if (a <= 0) return;
    const int dr = dst & 0xFF, dg = (dst >> 8) & 0xFF, db = (dst >> 16) & 0xFF;
    if (mode == BlendMode::Additive) {
        dst = Pack(std::min(255, dr + Mul255(r, a)), std::min(255, dg + Mul255(g, a)), std::min(255, db + Mul255(b, a)));
        return;
    }
    if (a >= 255) {
        dst = Pack(r, g, b);
        return;
    }
    const int ia = 255 - a;
    dst = Pack(Mul255(r, a) + Mul255(dr, ia), Mul255(g, a) + Mul255(dg, ia), Mul255(b, a) + Mul255(db, ia));
}

// Packed-lane arithmetic on 0xAABBGGRR words: two 8-bit channels per 16-bit lane.
inline std::uint32_t ScaleLanes(std::uint32_t p, std::uint32_t s /* 0..256 */) {
    // Red and blue each have eight free bits above them, so both can be scaled in one
    // multiplication: at most 255 * 256 = 65280, which fits 16 bits and cannot carry into the
    // neighbour.
    const std::uint32_t rb = (((p & 0x00FF00FFu) * s) >> 8) & 0x00FF00FFu;
    // Green and alpha are shifted down for the multiplication; the product's upper byte is then
    // already in their final place, so a mask is enough and no shift back is needed.
    const std::uint32_t ag = (((p >> 8) & 0x00FF00FFu) * s) & 0xFF00FF00u;
    return rb | ag;
}

inline std::uint32_t LerpLanes(std::uint32_t a, std::uint32_t b, std::uint32_t t /* 0..256 */) {
    // The two weights add up to 256, so a lane stays within 255 * 256. With a = 0, b = 200 and t =
    // 64 a channel becomes 12800 >> 8 = 50.
    const std::uint32_t it = 256 - t;
    const std::uint32_t rb = ((((a & 0x00FF00FFu) * it) + ((b & 0x00FF00FFu) * t)) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * it) + (((b >> 8) & 0x00FF00FFu) * t)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied texture reads, 16.16 texel coordinates.
struct PmSampler {
    const std::uint32_t* px;
    int w, h;
    bool bilinear;

    // Coordinates outside the texture are clamped to the nearest edge texel, so callers may pass
    // any position.
    inline std::uint32_t At(int x, int y) const {
        x = x < 0 ? 0 : (x >= w ? w - 1 : x);
        y = y < 0 ? 0 : (y >= h ? h - 1 : y);
        return px[static_cast<std::size_t>(y) * w + x];
    }
    inline std::uint32_t Sample(int fu, int fv) const {
        if (!bilinear) return At(fu >> 16, fv >> 16);
        fu -= 1 << 15;
        fv -= 1 << 15;
        const int x0 = fu >> 16, y0 = fv >> 16;
        const std::uint32_t tx = static_cast<std::uint32_t>((fu >> 8) & 0xFF), ty = static_cast<std::uint32_t>((fv >> 8) & 0xFF);
        std::uint32_t p00, p10, p01, p11;
        // Away from the borders the four neighbours are read directly; at a border each goes
        // through At, since r0[1] or r0[w] could lie outside the pixels.
        if (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h) {
            const std::uint32_t* r0 = px + static_cast<std::size_t>(y0) * w + x0;
            p00 = r0[0];
            p10 = r0[1];
            p01 = r0[w];
            p11 = r0[w + 1];
        } else {
            p00 = At(x0, y0);
            p10 = At(x0 + 1, y0);
            p01 = At(x0, y0 + 1);
            p11 = At(x0 + 1, y0 + 1);
        }
        // Four clear texels give 0, which Span takes as nothing to draw, so the three
        // interpolations are saved.
        if ((p00 | p10 | p01 | p11) == 0) return 0;
        // Premultiplied colours can be interpolated as they are: a transparent texel already
        // counts for nothing, so the alpha weighting and division of Sampler are not needed.
        return LerpLanes(LerpLanes(p00, p10, tx), LerpLanes(p01, p11, tx), ty);
    }
};

// Source over destination; src is premultiplied 0xAABBGGRR.
inline void BlendPm(std::uint32_t& dst, std::uint32_t src, BlendMode mode) {
    const std::uint32_t a = src >> 24;
    if (mode == BlendMode::Additive) {
        // Alpha is already contained in the colours, so the sum does not look at it, and a source
        // without colour changes nothing.
        if ((src & 0x00FFFFFFu) == 0) return;
        const std::uint32_t r = std::min(255u, (dst & 0xFF) + (src & 0xFF));
        const std::uint32_t g = std::min(255u, ((dst >> 8) & 0xFF) + ((src >> 8) & 0xFF));
        const std::uint32_t b = std::min(255u, ((dst >> 16) & 0xFF) + ((src >> 16) & 0xFF));
        dst = r | (g << 8) | (b << 16);
        return;
    }
    if (a == 0) return;
    if (a == 255) {
        dst = src & 0x00FFFFFFu;
        return;
    }
    // The term a >> 7 adds 1 from 128 upwards, stretching alpha to 0..256. Adding whole words
    // relies on each source colour being no larger than its alpha: for a = 64 the frame keeps at
    // most 255 * 192 >> 8 = 191, and 64 + 191 = 255 does not carry into the next channel.
    dst = ((src & 0x00FFFFFFu) + ScaleLanes(dst, 256 - a - (a >> 7))) & 0x00FFFFFFu;
}

// One row of a textured quad, specialised so the inner loop has no per-pixel branching on the
// sampling, tint or blend mode.
struct SpanArgs {
    std::uint32_t* row;
    // First and last pixel to draw, both inclusive, counted from row.
    int k0, k1;
    // Texel coordinates at pixel k0, not at row[0], and their change per pixel, in 16.16 fixed
    // point.
    int fu, fv, dfu, dfv;
    std::uint32_t aScale, rS, gS, bS;
};
using SpanFn = void (*)(const PmSampler&, const SpanArgs&);

// Opaque stands for a white tint at full alpha, which leaves the texel as it is. White without
// Opaque scales all four channels by the one alpha factor; the remaining case tints each colour
// channel as well.
template <bool Bilinear, bool Opaque, bool White, bool Additive>
void Span(const PmSampler& smp, const SpanArgs& a) {
    int fu = a.fu, fv = a.fv;
    const BlendMode mode = Additive ? BlendMode::Additive : BlendMode::Alpha;
    for (int k = a.k0; k <= a.k1; ++k, fu += a.dfu, fv += a.dfv) {
        std::uint32_t p = Bilinear ? smp.Sample(fu, fv) : smp.At(fu >> 16, fv >> 16);
        if (p == 0) continue;
        if constexpr (!Opaque) {
            if constexpr (White) {
                p = ScaleLanes(p, a.aScale);
            } else {
                // Colours take both the tint and the alpha factor while alpha takes just the
                // latter, so the result stays premultiplied. Red 200 with rS = 256 and aScale =
                // 129 becomes 200 * 129 >> 8 = 100.
                const std::uint32_t r = ((p & 0xFF) * a.rS >> 8) * a.aScale >> 8;
                const std::uint32_t g = (((p >> 8) & 0xFF) * a.gS >> 8) * a.aScale >> 8;
                const std::uint32_t b = (((p >> 16) & 0xFF) * a.bS >> 8) * a.aScale >> 8;
                const std::uint32_t al = (p >> 24) * a.aScale >> 8;
                p = r | (g << 8) | (b << 16) | (al << 24);
            }
        }
        BlendPm(a.row[k], p, mode);
    }
}

#if defined(__SSE2__)
// Bilinear rows with SSE2: the four texels are unpacked to 16-bit lanes, blended with 7-bit weights
// (so signed products stay in range), tinted and composited one pixel per step without per-channel
// scalar work. `tint` holds the lane factors 0..256 (colour times alpha for r, g, b; alpha for a).
template <bool Additive>
void SpanBilinearSse(const PmSampler& smp, const SpanArgs& a) {
    const __m128i zero = _mm_setzero_si128();
    const auto f = [&](std::uint32_t c) { return static_cast<short>((c * a.aScale) >> 8); };
    // _mm_set_epi16 lists the highest lane first, so red ends up in lane 0, matching the low byte
    // of a pixel. The four zero lanes at the top clear what the horizontal blend leaves there.
    const __m128i tint = _mm_set_epi16(0, 0, 0, 0, static_cast<short>(a.aScale), f(a.bS), f(a.gS), f(a.rS));
    const __m128i k256 = _mm_set1_epi16(256);
    // The half-texel shift to texel centres is made once for the row; the steps per pixel are not
    // affected by it.
    int fu = a.fu - (1 << 15), fv = a.fv - (1 << 15);
    const int w = smp.w, h = smp.h;
    for (int k = a.k0; k <= a.k1; ++k, fu += a.dfu, fv += a.dfv) {
        const int x0 = fu >> 16, y0 = fv >> 16;
        __m128i top, bot;
        if (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h) {
            const std::uint32_t* r0 = smp.px + static_cast<std::size_t>(y0) * w + x0;
            // Each load takes 8 bytes, two neighbouring texels, which is why x0 + 1 has to lie
            // inside the row.
            const __m128i t8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0));
            const __m128i b8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + w));
            // A mask of 0xFFFF means that all 16 bytes, thus all four texels, are zero and the
            // pixel stays as it is.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_unpacklo_epi64(t8, b8), zero)) == 0xFFFF) continue;
            top = _mm_unpacklo_epi8(t8, zero);
            bot = _mm_unpacklo_epi8(b8, zero);
        } else {
            const std::uint32_t p00 = smp.At(x0, y0), p10 = smp.At(x0 + 1, y0), p01 = smp.At(x0, y0 + 1),
                                p11 = smp.At(x0 + 1, y0 + 1);
            if ((p00 | p10 | p01 | p11) == 0) continue;
            top = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p10), static_cast<int>(p00)), zero);
            bot = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p11), static_cast<int>(p01)), zero);
        }
        // Shifting by 9 keeps the top seven bits of the fraction. The largest product is then 255
        // * 127 = 32385, within a signed 16-bit lane; eight bits would reach 65025.
        const __m128i ty = _mm_set1_epi16(static_cast<short>((fv >> 9) & 0x7F));
        const __m128i tx = _mm_set1_epi16(static_cast<short>((fu >> 9) & 0x7F));
        // Blends both columns vertically at once: the left texel of the result sits in the lower
        // four lanes, the right one in the upper four. The next two lines move the right one down
        // and blend horizontally.
        const __m128i v = _mm_add_epi16(top, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(bot, top), ty), 7));
        const __m128i hi = _mm_srli_si128(v, 8);
        __m128i px = _mm_add_epi16(v, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(hi, v), tx), 7));
        // The product can reach 255 * 256 = 65280, which is negative as a signed lane, so the
        // shift has to be the logical one.
        px = _mm_srli_epi16(_mm_mullo_epi16(px, tint), 8);
        std::uint32_t& dst = a.row[k];
        __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst)), zero);
        if constexpr (Additive) {
            d = _mm_add_epi16(d, px);
        } else {
            const __m128i al = _mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3));
            // The same frame weight as in BlendPm, 256 - a - (a >> 7), computed per lane.
            const __m128i ia = _mm_sub_epi16(k256, _mm_add_epi16(al, _mm_srli_epi16(al, 7)));
            d = _mm_add_epi16(px, _mm_srli_epi16(_mm_mullo_epi16(d, ia), 8));
        }
        // An additive lane can hold up to 510 here; the saturating pack caps it at 255. The mask
        // keeps the top byte of the frame buffer at 0.
        dst = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(d, zero))) & 0x00FFFFFFu;
    }
}
#endif

// With SSE2 both tint flags are ignored for bilinear rows, because that routine multiplies by the
// tint lanes in any case and a factor of 256 changes nothing.
template <bool Bilinear, bool Additive>
SpanFn PickTint(bool opaqueWhite, bool white) {
#if defined(__SSE2__)
    if constexpr (Bilinear) return &SpanBilinearSse<Additive>;
#endif
    if (opaqueWhite) return &Span<Bilinear, true, true, Additive>;
    if (white) return &Span<Bilinear, false, true, Additive>;
    return &Span<Bilinear, false, false, Additive>;
}

SpanFn PickSpan(bool bilinear, bool opaqueWhite, bool white, bool additive) {
    if (bilinear) return additive ? PickTint<true, true>(opaqueWhite, white) : PickTint<true, false>(opaqueWhite, white);
    return additive ? PickTint<false, true>(opaqueWhite, white) : PickTint<false, false>(opaqueWhite, white);
}

}  // namespace

// The recorded frame together with the threads that draw it. Workers sleep while commands are
// recorded; from the moment Run raises generation until pending is back at 0 they read the lists
// and write to back, so nothing else may change those in between.
struct SoftwareBackend::Impl {
    // Frame being recorded.
    std::vector<std::uint32_t> back;
    int w = 0, h = 0;
    std::uint32_t clear = 0;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    std::vector<Cmd> cmds;

    // Workers drawing bands of rows.
    int threads = 1;
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake, done;
    // Number of the present run. Each worker compares it with the last one it saw, so a run is
    // neither missed nor drawn twice, and a spurious wake-up goes back to sleep. Guarded by mutex,
    // like pending and quit.
    long generation = 0;
    int pending = 0;
    bool quit = false;

    void RasterBand(int y0, int y1);
    void DrawQuadBand(const Cmd& c, int y0, int y1);
    void DrawTriangle(const Cmd& c, const Vertex2D& a, const Vertex2D& b, const Vertex2D& v, int y0, int y1);

    void WorkerLoop(int band) {
        long seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return quit || generation != seen; });
                if (quit) return;
                seen = generation;
            }
            // The lock has been released by now, so the bands are drawn in parallel.
            RunBand(band);
            {
                std::lock_guard lock(mutex);
                // Decrementing under the mutex also makes this worker's pixels visible to the
                // thread waiting in Run.
                if (--pending == 0) done.notify_one();
            }
        }
    }
    void RunBand(int band) {
        // Rounded up so that no row is left over: 10 rows on 4 threads give bands of 3, 3, 3 and
        // 1. With 5 rows the bands are 2, 2 and 1, and the fourth starts at row 6, past the end,
        // and draws nothing.
        const int rows = (h + threads - 1) / threads;
        const int y0 = band * rows, y1 = std::min(h, y0 + rows);
        if (y0 < y1) RasterBand(y0, y1);
    }
    void Run() {
        if (threads <= 1) {
            RunBand(0);
            return;
        }
        {
            std::lock_guard lock(mutex);
            // The calling thread draws band 0 itself, so it waits for one fewer than threads. The
            // count is set under the same lock as generation, before a worker can wake and
            // decrement it.
            pending = threads - 1;
            ++generation;
        }
        wake.notify_all();
        RunBand(0);
        std::unique_lock lock(mutex);
        // EndFrame swaps the buffer right after this, so every band has to be finished first.
        done.wait(lock, [&] { return pending == 0; });
    }
};

void SoftwareBackend::Impl::RasterBand(int y0, int y1) {
    // Each band clears its own rows, so the clearing is shared among the threads and comes before
    // that band's first command.
    std::fill(back.begin() + static_cast<std::ptrdiff_t>(y0) * w, back.begin() + static_cast<std::ptrdiff_t>(y1) * w, clear);
    for (const Cmd& c : cmds) {
        // yMax is inclusive and y1 exclusive, hence the different comparisons.
        if (c.yMax < y0 || c.yMin >= y1) continue;
        const int cy0 = std::max(y0, c.clip.y), cy1 = std::min(y1, c.clip.y + c.clip.height);
        if (cy0 >= cy1) continue;
        if (c.quad) {
            DrawQuadBand(c, cy0, cy1);
        } else {
            for (int i = 0; i + 2 < c.count; i += 3) {
                const int* ix = &indices[c.firstIndex + i];
                // Indices count from the start of their own mesh, so c.first is added to reach the
                // shared vertex list.
                DrawTriangle(c, vertices[c.first + ix[0]], vertices[c.first + ix[1]], vertices[c.first + ix[2]], cy0, cy1);
            }
        }
    }
}

// A parallelogram with one colour: per row, the span where both parallelogram coordinates lie in
// 0..1, then texture coordinates stepped along the row.
void SoftwareBackend::Impl::DrawQuadBand(const Cmd& c, int y0, int y1) {
    const Vertex2D* v = &vertices[c.first];
    // Corners 0, 1 and 3 describe the shape completely; corner 2 follows from them, since DrawQuad
    // lets just parallelograms through to here.
    const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y;  // s axis (top edge)
    const float fx = v[3].x - v[0].x, fy = v[3].y - v[0].y;  // t axis (left edge)
    const float det = ex * fy - ey * fx;
    // A quad squeezed to a line covers no area and would divide by zero below.
    if (std::fabs(det) < 1e-6f) return;
    const float inv = 1.f / det;
    // s = ( fy*(px-x0) - fx*(py-y0)) * inv ; t = (-ey*(px-x0) + ex*(py-y0)) * inv
    const float dsdx = fy * inv, dtdx = -ey * inv;
    const float dsdy = -fx * inv, dtdy = ex * inv;
    const int xl = std::max(0, c.clip.x), xr = std::min(w, c.clip.x + c.clip.width);
    const int cr = v[0].r, cg = v[0].g, cb = v[0].b, ca = v[0].a;

    PmSampler smp{nullptr, 0, 0, false};
    float du_s = 0, du_t = 0, dv_s = 0, dv_t = 0, u0 = 0, v0 = 0;
    if (c.texture && c.texture->width() > 0) {
        smp = {c.pm, c.texture->width(), c.texture->height(), c.texture->filter() == TextureFilter::Bilinear};
        const float tw = static_cast<float>(c.texture->width()), th = static_cast<float>(c.texture->height());
        // From here texture coordinates are counted in texels and expressed as a start at corner 0
        // plus a change along s and one along t.
        u0 = v[0].u * tw;
        v0 = v[0].v * th;
        du_s = (v[1].u - v[0].u) * tw;
        dv_s = (v[1].v - v[0].v) * th;
        du_t = (v[3].u - v[0].u) * tw;
        dv_t = (v[3].v - v[0].v) * th;
    }
    const bool textured = smp.px != nullptr;
    // The tint as a premultiplied colour (untextured quads) and as lane factors (textured).
    const std::uint32_t tintPm = static_cast<std::uint32_t>(Mul255(cr, ca)) | (static_cast<std::uint32_t>(Mul255(cg, ca)) << 8) |
                                 (static_cast<std::uint32_t>(Mul255(cb, ca)) << 16) | (static_cast<std::uint32_t>(ca) << 24);
    const bool whiteTint = cr == 255 && cg == 255 && cb == 255;
    // Stretches 0..255 to 0..256 so that a shift by 8 can replace the division: 255 becomes 256
    // and leaves a channel unchanged, 128 becomes 129, and 127 stays 127.
    const std::uint32_t aScale = static_cast<std::uint32_t>(ca + (ca >> 7));  // 0..256
    const std::uint32_t rS = static_cast<std::uint32_t>(cr + (cr >> 7)), gS = static_cast<std::uint32_t>(cg + (cg >> 7)),
                        bS = static_cast<std::uint32_t>(cb + (cb >> 7));

    SpanFn span = PickSpan(smp.bilinear, whiteTint && aScale == 256, whiteTint, c.blend == BlendMode::Additive);
    for (int y = y0; y < y1; ++y) {
        // Positions are taken at pixel centres, relative to corner 0.
        const float py = y + 0.5f - v[0].y;
        const float px0 = xl + 0.5f - v[0].x;
        // s and t at the row's first pixel, then per pixel.
        const float s0 = dsdx * px0 + dsdy * py;
        const float t0 = dtdx * px0 + dtdy * py;
        // Solve 0 <= s0 + dsdx*k <= 1 and the same for t for the pixel step k.
        float kmin = 0, kmax = static_cast<float>(xr - xl - 1);
        auto limit = [&](float a0, float da) {
            // This coordinate does not change along the row, as with t in an upright rectangle, so
            // the row is wholly inside or wholly outside. A kmax of -1 is below any kmin and
            // empties it.
            if (std::fabs(da) < 1e-9f) {
                if (a0 < 0 || a0 > 1) kmax = -1;
                return;
            }
            float k0 = (0 - a0) / da, k1 = (1 - a0) / da;
            // In a mirrored or turned quad the coordinate may fall along the row, which swaps
            // entry and exit.
            if (k0 > k1) std::swap(k0, k1);
            kmin = std::max(kmin, k0);
            kmax = std::min(kmax, k1);
        };
        limit(s0, dsdx);
        limit(t0, dtdx);
        if (kmax < kmin) continue;
        // The small tolerance keeps a pixel whose centre lies on the edge but was pushed off by
        // rounding: 10.00002 still starts at 10. It cannot carry k0 below 0 or k1 past the last
        // pixel of the clip.
        const int k0 = static_cast<int>(std::ceil(kmin - 1e-4f));
        const int k1 = static_cast<int>(std::floor(kmax + 1e-4f));
        if (k1 < k0) continue;
        std::uint32_t* row = &back[static_cast<std::size_t>(y) * w + xl];
        if (!textured) {
            for (int k = k0; k <= k1; ++k) BlendPm(row[k], tintPm, c.blend);
            continue;
        }
        float s = s0 + dsdx * k0, t = t0 + dtdx * k0;
        const float uf = u0 + du_s * s + du_t * t, vf = v0 + dv_s * s + dv_t * t;
        // Coordinates are evaluated at k0 and then stepped with integer additions. A 64-texel
        // texture across 32 pixels has du_s = 64 and dsdx = 1/32, so the step is 2 texels, or
        // 131072.
        SpanArgs a{row, k0, k1, static_cast<int>(uf * 65536.f), static_cast<int>(vf * 65536.f),
                   static_cast<int>((du_s * dsdx + du_t * dtdx) * 65536.f),
                   static_cast<int>((dv_s * dsdx + dv_t * dtdx) * 65536.f), aScale, rS, gS, bS};
        span(smp, a);
    }
}

// Edge-function triangle with interpolated colour and texture coordinates.
void SoftwareBackend::Impl::DrawTriangle(const Cmd& c, const Vertex2D& a, const Vertex2D& b, const Vertex2D& v,
                                         int y0, int y1) {
    // Twice the signed area. The sign is carried on through inv, so the weights come out positive
    // inside the triangle for either winding.
    const float area = (b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x);
    if (std::fabs(area) < 1e-6f) return;
    const float inv = 1.f / area;
    // The bounding box is cut to the clip and the frame here, and below to the rows of this band,
    // so every write stays inside the rows this thread owns.
    const int minX = std::max({c.clip.x, 0, static_cast<int>(std::floor(std::min({a.x, b.x, v.x})))});
    const int maxX = std::min({c.clip.x + c.clip.width - 1, w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, v.x})))});
    const int minY = std::max(y0, static_cast<int>(std::floor(std::min({a.y, b.y, v.y}))));
    const int maxY = std::min(y1 - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, v.y}))));
    if (minX > maxX || minY > maxY) return;
    Sampler smp{nullptr, 0, 0, false};
    float tw = 0, th = 0;
    if (c.texture && c.texture->width() > 0) {
        smp = {c.texture->data(), c.texture->width(), c.texture->height(),
               c.texture->filter() == TextureFilter::Bilinear};
        tw = static_cast<float>(c.texture->width());
        th = static_cast<float>(c.texture->height());
    }
    for (int y = minY; y <= maxY; ++y) {
        const float py = y + 0.5f;
        std::uint32_t* row = &back[static_cast<std::size_t>(y) * w];
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f;
            // Barycentric weights of b and v; a gets the rest.
            const float wb = ((px - a.x) * (v.y - a.y) - (py - a.y) * (v.x - a.x)) * inv;
            const float wv = ((b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x)) * inv;
            const float wa = 1.f - wb - wv;
            if (wa < 0 || wb < 0 || wv < 0) continue;
            int r = static_cast<int>(a.r * wa + b.r * wb + v.r * wv + 0.5f);
            int g = static_cast<int>(a.g * wa + b.g * wb + v.g * wv + 0.5f);
            int bl = static_cast<int>(a.b * wa + b.b * wb + v.b * wv + 0.5f);
            int al = static_cast<int>(a.a * wa + b.a * wb + v.a * wv + 0.5f);
            // The texture is read as straight colour, so colour and alpha are tinted separately
            // and the multiplication by alpha is left to Blend.
            if (smp.data) {
                const float u = (a.u * wa + b.u * wb + v.u * wv) * tw;
                const float vv = (a.v * wa + b.v * wb + v.v * wv) * th;
                int tr, tg, tb, ta;
                smp.Sample(static_cast<int>(u * 65536.f), static_cast<int>(vv * 65536.f), tr, tg, tb, ta);
                r = Mul255(r, tr);
                g = Mul255(g, tg);
                bl = Mul255(bl, tb);
                al = Mul255(al, ta);
            }
            Blend(row[x], r, g, bl, al, c.blend);
        }
    }
}

SoftwareBackend::SoftwareBackend(int outputWidth, int outputHeight, int threads)
    : impl_(std::make_unique<Impl>()), outW_(std::max(1, outputWidth)), outH_(std::max(1, outputHeight)) {
    // Zero or less asks for the hardware's thread count. That may be reported as 0 when unknown,
    // which the clamp turns into 1.
    int n = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    impl_->threads = std::clamp(n, 1, 8);
    // threads is final before the first worker starts, because RunBand derives the band height
    // from it. Workers take bands 1 and up, so a single thread starts none.
    for (int i = 1; i < impl_->threads; ++i) impl_->workers.emplace_back([this, i] { impl_->WorkerLoop(i); });
}

SoftwareBackend::~SoftwareBackend() {
    {
        // Setting quit under the mutex means a worker just about to wait cannot miss it. The joins
        // must finish before impl_ is freed, since the workers use it.
        std::lock_guard lock(impl_->mutex);
        impl_->quit = true;
    }
    impl_->wake.notify_all();
    for (auto& t : impl_->workers) t.join();
}

void SoftwareBackend::SetOutputSize(int width, int height) {
    outW_ = std::max(1, width);
    outH_ = std::max(1, height);
}

void SoftwareBackend::BeginFrame(int width, int height, Color clear) {
    impl_->w = std::max(1, width);
    impl_->h = std::max(1, height);
    frameW_ = impl_->w;
    frameH_ = impl_->h;
    // Pixels of the previous use may remain; RasterBand fills each row with the clear colour
    // before it draws.
    impl_->back.resize(static_cast<std::size_t>(impl_->w) * impl_->h);
    auto ch = [](float f) { return static_cast<int>(std::lround(Clamp01(f) * 255)); };
    impl_->clear = Pack(ch(clear.r), ch(clear.g), ch(clear.b));
    impl_->vertices.clear();
    impl_->indices.clear();
    impl_->cmds.clear();
}

// Cuts the clip to the frame, or returns the whole frame for null: x = -10 with width 30 becomes x
// = 0 with width 20. A clip wholly outside comes back with size 0, which the callers drop.
static ClipRect FullOr(const ClipRect* clip, int w, int h) {
    ClipRect full{0, 0, w, h};
    if (!clip) return full;
    const int x0 = std::max(0, clip->x), y0 = std::max(0, clip->y);
    const int x1 = std::min(w, clip->x + clip->width), y1 = std::min(h, clip->y + clip->height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftwareBackend::DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], BlendMode blend,
                               const ClipRect* clip) {
    const Vertex2D& a = corners[0];
    const bool oneColor = [&] {
        for (int i = 1; i < 4; ++i)
            if (corners[i].r != a.r || corners[i].g != a.g || corners[i].b != a.b || corners[i].a != a.a) return false;
        return true;
    }();
    // The diagonals of a parallelogram share their midpoint, so corners 0 + 2 equal 1 + 3: x
    // values 0, 4, 5, 1 give 0 + 5 - 4 - 1 = 0. A hundredth of a pixel is allowed for rounding.
    const float px = corners[0].x + corners[2].x - corners[1].x - corners[3].x;
    const float py = corners[0].y + corners[2].y - corners[1].y - corners[3].y;
    const bool parallelogram = std::fabs(px) < 0.01f && std::fabs(py) < 0.01f;
    // A colour gradient or any other shape needs per-pixel interpolation, so it takes the triangle
    // path.
    if (!oneColor || !parallelogram) {
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        DrawTriangles(texture, corners, 4, idx, 6, blend, clip);
        return;
    }
    // Alpha scales the colours in both blend modes, so a tint with alpha 0 cannot change the
    // frame.
    if (a.a == 0) return;
    const std::uint32_t* pm = texture && texture->width() > 0 ? texture->premultiplied().data() : nullptr;
    float ymin = corners[0].y, ymax = corners[0].y;
    for (const auto& c : corners) {
        ymin = std::min(ymin, c.y);
        ymax = std::max(ymax, c.y);
    }
    Cmd cmd{texture, pm, blend, FullOr(clip, impl_->w, impl_->h), static_cast<int>(impl_->vertices.size()), 4, 0, true,
            static_cast<int>(std::floor(ymin)), static_cast<int>(std::ceil(ymax))};
    // Quads outside the frame's rows or with an empty clip are dropped now, so the bands do not
    // have to look at them.
    if (cmd.clip.width <= 0 || cmd.clip.height <= 0 || cmd.yMax < 0 || cmd.yMin >= impl_->h) return;
    impl_->vertices.insert(impl_->vertices.end(), corners, corners + 4);
    impl_->cmds.push_back(cmd);
}

void SoftwareBackend::DrawTriangles(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                                    const int* indices, int indexCount, BlendMode blend, const ClipRect* clip) {
    if (vertexCount <= 0 || indexCount < 3) return;
    // The range covers all vertices, even those no index uses; at worst the command is looked at
    // by a band it does not touch.
    float ymin = vertices[0].y, ymax = vertices[0].y;
    for (int i = 0; i < vertexCount; ++i) {
        ymin = std::min(ymin, vertices[i].y);
        ymax = std::max(ymax, vertices[i].y);
    }
    Cmd cmd{texture, nullptr, blend, FullOr(clip, impl_->w, impl_->h), static_cast<int>(impl_->vertices.size()),
            indexCount - indexCount % 3, static_cast<int>(impl_->indices.size()), false,
            static_cast<int>(std::floor(ymin)), static_cast<int>(std::ceil(ymax))};
    if (cmd.clip.width <= 0 || cmd.clip.height <= 0 || cmd.yMax < 0 || cmd.yMin >= impl_->h) return;
    // Checked before anything is appended, so a rejected mesh leaves the lists as they were.
    // Indices past the last whole triangle are neither checked nor stored.
    for (int i = 0; i < cmd.count; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;  // malformed mesh: draw nothing
    impl_->vertices.insert(impl_->vertices.end(), vertices, vertices + vertexCount);
    impl_->indices.insert(impl_->indices.end(), indices, indices + cmd.count);
    impl_->cmds.push_back(cmd);
}

void SoftwareBackend::EndFrame(const ClipRect& view) {
    impl_->Run();
    frameW_ = impl_->w;
    frameH_ = impl_->h;
    // The swap hands over the finished picture without a copy, and the old front buffer becomes
    // the storage for the next frame, brought to the same size below.
    front_.swap(impl_->back);
    impl_->back.resize(front_.size());
    view_ = view;
    hasFrame_ = true;
}

bool SoftwareBackend::ReadLastFrame(FrameCapture& out) {
    if (!hasFrame_) return false;
    // Frame words are unpacked to three bytes per pixel, red first; the unused top byte is
    // dropped.
    std::vector<std::uint8_t> rgb(front_.size() * 3);
    for (std::size_t i = 0; i < front_.size(); ++i) {
        const std::uint32_t p = front_[i];
        rgb[i * 3] = p & 0xFF;
        rgb[i * 3 + 1] = (p >> 8) & 0xFF;
        rgb[i * 3 + 2] = (p >> 16) & 0xFF;
    }
    // The view is the one given to EndFrame, while the output size is the present one, so a
    // SetOutputSize after the frame already shows in the capture.
    FrameCompositor::Compose(rgb, frameW_, frameH_, view_, outW_, outH_, out);
    return true;
}

}  // namespace zen
