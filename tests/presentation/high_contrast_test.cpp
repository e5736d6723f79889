// The high-contrast track against the normal look, drawn headless in every colour set: walls (normal
// layout) and middle tiles (middle layout) must stand out from the background by lightness alone,
// at a contrast ratio of at least 7:1 in grey.
#include <algorithm>
#include <cmath>

#include "data/data_manager.hpp"
#include "game/auto_player.hpp"
#include "game/player_manager.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/wall_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "presentation/change_color_manager.hpp"
#include "services/comfort/comfort_settings.hpp"
#include "game_scene_fixture.hpp"

namespace zen::test {
namespace {

double Linear(std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

/// Relative luminance of the pixel at (x, y), rows from the top.
double Luminance(const FrameCapture& f, int x, int y) {
    const std::uint8_t* p = &f.rgb[(std::size_t(y) * f.width + x) * 3];
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

}  // namespace

class HighContrast : public GameScene {
protected:
    /// Starts "hyperdrive" in `mode` with the automatic player, high contrast on or off.
    void Run(ModeGamePlay mode, bool highContrast) {
        GameSessionOptions so;
        so.song = "hyperdrive";
        so.mode = mode;
        std::string error;
        ASSERT_TRUE(GameSession::Prepare(dir.string(), so, error)) << error;
        DataManager::SetBool(ComfortSettings::HighContrastKey, highContrast);
        ShowRewardedVideoScript::Instance();
        GameSession::LoadGameScene();
        gc = GameSceneBuilder::Current().gameController;
        ASSERT_NE(gc, nullptr);
        ccm = FindObjectOfType<ChangeColorManager>();
        ASSERT_NE(ccm, nullptr);
        for (int i = 0; i < 5; ++i) Step();
        Input::InjectTap();
        Play(240);
    }
    /// Frames with the automatic player tapping.
    void Play(int frames) {
        PlayerManager* pm = FindObjectOfType<PlayerManager>();
        ASSERT_NE(pm, nullptr);
        for (int i = 0; i < frames; ++i) {
            Step();
            if (player.Decide(*gc, *pm, Time::timeAsDouble(), 1.f / 60)) Input::InjectTap();
        }
        ASSERT_FALSE(gc->isGameOver);
    }
    AutoPlayer player;
    /// Contrast ratio between the pieces' pixels and the background's, in grey; 0 while no piece
    /// is in view.
    double Contrast(bool middle) {
        const FrameCapture f = Screenshot::Grab();
        EXPECT_GT(f.width, 0);
        const Camera* cam = Camera::main();
        auto toPixel = [&](Vec3 world) {
            const Vec2 v = cam->WorldToViewportPoint(world);
            return std::pair<int, int>{int(v.x * f.width), int((1 - v.y) * f.height)};
        };
        std::vector<double> piece, background;
        std::vector<std::pair<int, int>> pieceColumns;  // x ranges drawn by pieces
        auto addBox = [&](Vec3 centre, Vec2 size) {
            const auto [x0, y0] = toPixel(centre - Vec3{size.x * 0.3f, size.y * 0.3f, 0});
            const auto [x1, y1] = toPixel(centre + Vec3{size.x * 0.3f, size.y * 0.3f, 0});
            pieceColumns.push_back({std::min(x0, x1) - 30, std::max(x0, x1) + 30});
            for (int y = std::max(0, std::min(y0, y1)); y < std::min(f.height, std::max(y0, y1)); ++y)
                for (int x = std::max(0, std::min(x0, x1)); x < std::min(f.width, std::max(x0, x1)); ++x)
                    piece.push_back(Luminance(f, x, y));
        };
        if (middle) {
            for (TileMiddleController* t : FindObjectsOfType<TileMiddleController>()) {
                const Vec2 v = cam->WorldToViewportPoint(t->transform().position());
                if (t->isPlayerHit || t->isTileFever || v.y < 0.1f || v.y > 0.9f) continue;
                addBox(t->transform().position(), {2.4f, 2.f});
            }
        } else {
            for (WallController* w : WallController::Active()) {
                if (!w->gameObject().activeInHierarchy() || w->isFeverWall || !w->spriteRenderer1) continue;
                const Vec2 size = w->spriteRenderer1->size();
                addBox(w->transform().position() + Vec3{0, size.y / 2, 0}, size);
            }
        }
        // Background: the middle third of the height, away from every piece and the character.
        const int playerX = toPixel(FindObjectOfType<PlayerManager>()->transform().position()).first;
        for (int y = f.height / 3; y < 2 * f.height / 3; y += 2)
            for (int x = 0; x < f.width; x += 2) {
                bool near = std::abs(x - playerX) < 60;
                for (auto [a, b] : pieceColumns) near = near || (x >= a && x <= b);
                if (!near) background.push_back(Luminance(f, x, y));
            }
        if (piece.size() < 200) return 0;
        EXPECT_GT(background.size(), 1000u);
        double mean = 0;
        for (double v : piece) mean += v;
        mean /= std::max<std::size_t>(1, piece.size());
        return (mean + 0.05) / (Median(background) + 0.05);
    }
    /// The contrast of the first frame (within two seconds) that shows a piece.
    double Measure(bool middle) {
        for (int i = 0; i < 120; ++i) {
            if (const double c = Contrast(middle); c > 0) return c;
            Play(1);
        }
        ADD_FAILURE() << "no piece came into view";
        return 0;
    }
    ChangeColorManager* ccm = nullptr;
};

TEST_F(HighContrast, WallsStandOutInEveryColourSet) {
    Run(ModeGamePlay::normal, true);
    for (int set = 0; set < 4; ++set) {
        ccm->ChangeSetColor(set);
        Play(100);  // the walls' cross-fade
        SCOPED_TRACE(testing::Message() << "colour set " << set);
        EXPECT_GE(Measure(false), 7.0);
        Shot(("walls" + std::to_string(set) + ".png").c_str());
    }
}

TEST_F(HighContrast, TilesStandOutInEveryColourSet) {
    Run(ModeGamePlay::middle, true);
    for (int set = 0; set < 4; ++set) {
        ccm->ChangeSetColor(set);
        Play(100);
        SCOPED_TRACE(testing::Message() << "colour set " << set);
        EXPECT_GE(Measure(true), 7.0);
        Shot(("tiles" + std::to_string(set) + ".png").c_str());
    }
}

}  // namespace zen::test
