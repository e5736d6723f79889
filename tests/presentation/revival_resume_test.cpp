// The picture of a revived run while it waits to go on: the countdown reads 3, 2, 1 with nothing
// behind its digits, the character's trail does not streak from where it died to the centre line,
// and the wall it lands on adds nothing where a track wall already stands.
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/player_manager.hpp"
#include "game/wall_controller.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/ui/label.hpp"
#include "game_scene_fixture.hpp"

namespace zen::test {
namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive, frame pixels
    bool empty() const { return right < 0; }
    void Add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

class RevivalResume : public GameScene {
protected:
    /// Dies past the first tile and watches the offered video; returns when the resume countdown shows.
    void DieAndRevive() {
        ShowRewardedVideoScript::SetAvailabilityOverride(true);
        ShowRewardedVideoScript::autoWatchSeconds = 0.2f;
        ShowRewardedVideoScript::autoWatch = true;
        Start("hyperdrive");
        Play(kHyperdriveTaps, 40, [&] { return gc->isGameOver; });
        ASSERT_TRUE(gc->isGameOver);
        ASSERT_TRUE(gc->isNotTileFirst);
        for (int i = 0; i < 600 && !gc->countdownRevivalObj->activeSelf(); ++i) Step();
        ASSERT_TRUE(gc->countdownRevivalObj->activeSelf());
        ShowRewardedVideoScript::autoWatch = false;
    }
    Vec2 OnFrame(const FrameCapture& f, Vec2 world) const {
        const Vec2 v = Camera::main()->WorldToViewportPoint({world.x, world.y, 0});
        return {v.x * f.width, (1 - v.y) * f.height};
    }
};

TEST_F(RevivalResume, CountdownReadsThreeTwoOneWithNothingBehindItsDigits) {
    DieAndRevive();
    GameObject* view = gc->countdownRevivalObj;
    TrailRenderer* trail = gc->playermanager->trailRenderer;
    ASSERT_NE(trail, nullptr);
    std::vector<std::string> shown;
    bool checkedPicture = false;
    const double revived = Time::timeAsDouble();
    while (view->activeSelf() && Time::timeAsDouble() - revived < 5) {
        // The character waits on the centre line: its trail is at most the point where it stands.
        EXPECT_LE(trail->pointCount(), 1) << "at " << Time::timeAsDouble() - revived << " s";
        std::vector<std::string> texts;
        for (Label* l : view->GetComponentsInChildren<Label>()) texts.push_back(l->text());
        ASSERT_GE(texts.size(), 2u);  // the digit and its glow
        for (const std::string& t : texts) EXPECT_EQ(t, texts.front());
        if (shown.empty() || shown.back() != texts.back()) shown.push_back(texts.back());  // the digit is drawn last

        // Once "1" has popped in: every pixel of the glow lies next to the digit's own (the glow
        // is the digit again, a few pixels off), none in the empty space beside the "1".
        if (!checkedPicture && texts.back() == "1" && Time::timeAsDouble() - revived > 3.0) {
            checkedPicture = true;
            auto [with, without] =
                WithAndWithout([&](bool on) { view->GetComponent<FadeGroup>()->SetAlpha(on ? 1.f : 0.f); });
            std::vector<std::uint8_t> digit(with.rgb.size() / 3, 0);
            std::vector<std::pair<int, int>> glow;
            for (int y = 0; y < with.height; ++y)
                for (int x = 0; x < with.width; ++x) {
                    if (Difference(with, without, x, y) < 24) continue;
                    const std::uint8_t* a = Pixel(with, x, y);
                    if (std::min({a[0], a[1], a[2]}) > 200) digit[static_cast<std::size_t>(y) * with.width + x] = 1;
                    else if (a[0] - a[1] > 60 && a[2] - a[1] > 60) glow.emplace_back(x, y);
                }
            ASSERT_GT(glow.size(), 50u);
            constexpr int kNear = 5;  // the glow's offset and soft edge, frame pixels
            int astray = 0;
            for (auto [x, y] : glow) {
                bool near = false;
                for (int dy = -kNear; dy <= kNear && !near; ++dy)
                    for (int dx = -kNear; dx <= kNear && !near; ++dx) {
                        const int u = x + dx, v = y + dy;
                        near = u >= 0 && v >= 0 && u < with.width && v < with.height &&
                               digit[static_cast<std::size_t>(v) * with.width + u];
                    }
                astray += !near;
            }
            EXPECT_EQ(astray, 0) << "glow pixels away from the digit: another digit behind it";
        }
        Step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_TRUE(checkedPicture);
    EXPECT_NEAR(Time::timeAsDouble() - revived, GameController::kRevivalResumeSeconds, 0.05);
}

TEST_F(RevivalResume, ReviveWallIsDrawnOnlyWhereNoTrackWallStands) {
    DieAndRevive();
    GameObject* revive = gc->wallRevivalObj;
    ASSERT_TRUE(revive->activeSelf());
    const Bounds2D r = revive->GetComponent<BoxCollider2D>()->bounds();
    std::vector<Bounds2D> beside;  // track walls on the revival wall's side
    for (WallController* w : FindObjectsOfType<WallController>()) {
        const Bounds2D b = w->solidBox->bounds();
        if (b.max.x >= r.min.x && b.min.x <= r.max.x) beside.push_back(b);
    }
    auto [with, without] = WithAndWithout([&](bool on) { revive->SetActive(on); });
    const Vec2 topLeft = OnFrame(with, {r.min.x, r.max.y}), bottomRight = OnFrame(with, {r.max.x, r.min.y});
    int coveredRows = 0, openRows = 0, openRowsDrawn = 0, worstCovered = 0;
    for (int y = std::max(0, int(topLeft.y) + 2); y < std::min(with.height, int(bottomRight.y) - 2); ++y) {
        // Rows within two pixels of a track wall's end are neither: the picture edges blend there.
        const float worldY = r.max.y - (y + 0.5f - topLeft.y) / (bottomRight.y - topLeft.y) * (r.max.y - r.min.y);
        const float margin = 2.5f * (r.max.y - r.min.y) / (bottomRight.y - topLeft.y);
        bool covered = false, edge = false;
        for (const Bounds2D& b : beside) {
            covered |= worldY >= b.min.y && worldY <= b.max.y;
            edge |= std::abs(worldY - b.min.y) < margin || std::abs(worldY - b.max.y) < margin;
        }
        if (edge) continue;
        int rowWorst = 0;
        for (int x = std::max(0, int(topLeft.x) + 1); x < std::min(with.width, int(bottomRight.x) - 1); ++x) {
            rowWorst = std::max(rowWorst, Difference(with, without, x, y));
        }
        if (covered) {
            ++coveredRows;
            worstCovered = std::max(worstCovered, rowWorst);
        } else {
            ++openRows;
            openRowsDrawn += rowWorst > 40;
        }
    }
    // This run's death leaves a track wall over part of the revival wall and open track below it.
    ASSERT_GT(coveredRows, 20);
    ASSERT_GT(openRows, 20);
    EXPECT_LE(worstCovered, 3) << "the revival wall lightens the track wall it overlaps";
    EXPECT_EQ(openRowsDrawn, openRows) << "the revival wall is invisible where no track wall stands";
}

}  // namespace
}  // namespace zen::test
