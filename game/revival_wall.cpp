/*
 * Fills the stretches of one side of the track that no active wall covers with wall pictures.
 * Place collects the heights covered by walls near x, Gaps turns them into the open stretches, and
 * each stretch is given to one entry of pieces.
 */
#include "game/revival_wall.hpp"

#include <algorithm>

#include "game/track_palette.hpp"
#include "game/wall_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace zen {

std::vector<std::pair<float, float>> RevivalWall::Gaps(float from, float to, std::vector<std::pair<float, float>> covered) {
    // Sorting by lower end lets one upward pass handle overlaps. From 0 to 10 with (6,8), (2,4),
    // (3,5) covered, the gaps are (0,2), (5,6) and (8,10).
    std::sort(covered.begin(), covered.end());
    std::vector<std::pair<float, float>> gaps;
    float start = from;
    for (const auto& [lo, hi] : covered) {
        if (lo > start) gaps.emplace_back(start, std::min(lo, to));
        // Taking the maximum keeps a short wall inside a taller one from moving the start back
        // down.
        start = std::max(start, hi);
        if (start >= to) break;
    }
    if (start < to) gaps.emplace_back(start, to);
    // Slivers thinner than a pixel or two are not worth a picture.
    std::erase_if(gaps, [](const auto& g) { return g.second - g.first < 0.05f; });
    return gaps;
}

void RevivalWall::Place(float x, float h) {
    transform().SetPosition({x, h, 0});
    const float from = h - reachBelow, to = h + reachAbove;
    std::vector<std::pair<float, float>> covered;
    const float halfWidth = pictureWidth / 2;
    for (WallController* w : FindObjectsOfType<WallController>()) {
        if (!w->solidBox || !w->gameObject().activeInHierarchy()) continue;
        const Bounds2D b = w->solidBox->bounds();
        if (b.max.x < x - halfWidth || b.min.x > x + halfWidth) continue;  // another side of the track
        covered.emplace_back(b.min.y, b.max.y);
    }
    const auto gaps = Gaps(from, to, std::move(covered));
    const SpritePtr wall = TrackPalette::Current().GetSpriteWall();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto [layer, glass] = pieces[i];
        const bool shown = i < gaps.size();
        for (SpriteRenderer* sr : {layer, glass}) {
            if (!sr) continue;
            sr->gameObject().SetActive(shown);
            // A hidden piece has no gap at its index, so it must stop before gaps[i] is read.
            if (!shown) continue;
            const float len = gaps[i].second - gaps[i].first;
            sr->SetSize({pictureWidth, len});
            // Heights are turned into offsets from h: with h 10, a gap from 4 to 8 is centred at
            // -4.
            sr->transform().SetLocalPosition({0, (gaps[i].first + gaps[i].second) / 2 - h, 0});
        }
        if (shown && layer && wall) layer->SetSprite(wall);
    }
}

}  // namespace zen
