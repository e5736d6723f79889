// Every kind of track piece is drawn over its solid box: one frame per piece, rendered with the
// software backend on a black background, and the rows and columns its picture lights compared
// with the rows and columns its box covers on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/game_scene_builder.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/track_surface.hpp"
#include "game/wall_boss.hpp"
#include "game/wall_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/tween.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/software_backend.hpp"
#include "platform/render/sorting_layers.hpp"

namespace zen::test {
namespace {

struct PixelSpan {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;  // inclusive, frame pixels
    bool empty() const { return right < 0; }
};

class PiecePictures : public ::testing::Test {
protected:
    static constexpr int kW = 270, kH = 480;  // 24 pixels per world unit with the game's camera

    void SetUp() override {
        Tweens::Clear();
        Screen::Reset();
        Screen::SetOutputSize(kW, kH);
        SortingLayers::Reset();
        engine = std::make_unique<Engine>();
        physics = std::make_unique<PhysicsWorld>();
        auto backend = std::make_unique<SoftwareBackend>(kW, kH, 2);
        software = backend.get();
        render = std::make_unique<RenderSystem>(std::move(backend));
        engine->AddSubsystem(render.get());
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 5, -10});
        camera = eye->AddComponent<Camera>();
        camera->SetOrthographicSize(GameSceneBuilder::kCameraHalfHeight);
        camera->SetBackgroundColor(Color::Black());
        GameSceneBuilder::RegisterTemplates();
    }
    void TearDown() override {
        engine->DestroyAll();
        engine->RemoveSubsystem(render.get());
        render.reset();
        physics.reset();
        engine.reset();
        Tweens::Clear();
        Screen::Reset();
    }

    /// Pixels of the last frame brighter than the background.
    PixelSpan Lit() const {
        PixelSpan s;
        const auto& px = software->framePixels();
        for (int y = 0; y < software->frameHeight(); ++y)
            for (int x = 0; x < software->frameWidth(); ++x) {
                const std::uint32_t p = px[static_cast<std::size_t>(y) * software->frameWidth() + x];
                const int level = std::max({int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)});
                if (level <= 8) continue;
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
                s.top = std::min(s.top, y);
                s.bottom = std::max(s.bottom, y);
            }
        return s;
    }
    /// Mean level (r + g + b) / 3 of frame row `y` over columns x0..x1 (exclusive).
    float RowLevel(int y, int x0, int x1) const {
        const auto& px = software->framePixels();
        float sum = 0;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = px[static_cast<std::size_t>(y) * software->frameWidth() + x];
            sum += static_cast<float>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3.f;
        }
        return sum / static_cast<float>(x1 - x0);
    }
    /// A world point in frame pixels (origin top-left, fractional).
    Vec2 OnFrame(Vec2 world) const {
        const Vec2 v = camera->WorldToViewportPoint({world.x, world.y, 0});
        return {v.x * software->frameWidth(), (1 - v.y) * software->frameHeight()};
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<RenderSystem> render;
    SoftwareBackend* software = nullptr;
    Camera* camera = nullptr;
};

struct PieceCase {
    const char* name;
    const char* templatePath;
    bool left;  // right-hand pieces are turned about the vertical axis
    /// How far the picture may reach past the box on each side, world units: walls are drawn a
    /// little wider than they are solid; a fever tile is a narrow picture inside a wide trigger.
    float sideReach;
};

TEST_F(PiecePictures, EveryPieceIsDrawnOverItsBox) {
    constexpr float kHeight = 8.f;
    const PieceCase cases[] = {
        {"wall", "Prefabs/Track/Wall", true, 0.15f},
        {"right wall", "Prefabs/Track/Wall", false, 0.15f},
        {"fever wall", "Prefabs/Track/WallFever", true, 0.15f},
        {"boss wall", "Prefabs/Track/WallBoss", false, 0.15f},
        {"fever tile", "Prefabs/Track/TileMiddleFever", true, 0.f},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* piece = Templates::Instantiate(c.templatePath);
        ASSERT_NE(piece, nullptr);
        piece->transform().SetPosition({0.5f, 0, 0});
        piece->transform().SetLocalEulerAngles({0, c.left ? 0.f : 180.f, 0});
        BoxCollider2D* box = nullptr;
        if (auto* w = piece->GetComponent<WallController>()) {
            w->SetHeight(kHeight, 2, 1.7f);
            box = w->solidBox;
        } else if (auto* b = piece->GetComponent<WallBoss>()) {
            b->SetHeight(kHeight, 2, 1.7f);
            box = b->solidBox;
        } else if (auto* t = piece->GetComponent<TileMiddleController>()) {
            t->SetHeight(kHeight, 1);
            box = t->solidBox;
        }
        ASSERT_NE(box, nullptr);
        piece->SetActive(true);
        engine->Step(1.f / 60);

        const Bounds2D b = box->bounds();
        ASSERT_NEAR(b.min.y, 0.f, 1e-4f);  // the box stands on the piece's foot
        const Vec2 topLeft = OnFrame({b.min.x, b.max.y});
        const Vec2 bottomRight = OnFrame({b.max.x, b.min.y});
        const PixelSpan lit = Lit();
        ASSERT_FALSE(lit.empty());
        // Rows: from the box's top to its foot, within a pixel.
        EXPECT_NEAR(lit.top, topLeft.y, 1.5f);
        EXPECT_NEAR(lit.bottom + 1, bottomRight.y, 1.5f);
        // Columns: centred on the box, at most sideReach wider on either side, and (for the solid
        // walls) close to the box's faces, so the character rests against what it sees.
        const float pxPerUnit = software->frameWidth() / (2 * camera->orthographicSize() * camera->aspect());
        const float reach = c.sideReach * pxPerUnit + 1.5f;
        EXPECT_NEAR((lit.left + lit.right + 1) / 2.f, (topLeft.x + bottomRight.x) / 2, 1.5f);
        EXPECT_GE(lit.left, topLeft.x - reach);
        EXPECT_LE(lit.right + 1, bottomRight.x + reach);
        if (c.sideReach > 0) {
            EXPECT_LE(lit.left, topLeft.x + 1.5f);
            EXPECT_GE(lit.right + 1, bottomRight.x - 1.5f);
        }
        GameObject::Destroy(piece);
        engine->Step(1.f / 60);
    }
}

struct OverlapCase {
    const char* name;
    const char* lower;  // template of the piece below
    const char* upper;
};

// Two pieces on one side overlap by two units, as consecutive walls of quick beats do (and a boss
// wall with the wall beside it): on screen the column is one surface, with no lighter band where
// the translucent layers of both would add up, and no seam where the pieces meet.
TEST_F(PiecePictures, OverlappingPiecesInOneColumnReadAsOneSurface) {
    const OverlapCase cases[] = {
        {"wall over wall", "Prefabs/Track/Wall", "Prefabs/Track/Wall"},
        {"wall over boss wall", "Prefabs/Track/WallBoss", "Prefabs/Track/Wall"},
        {"fever wall over wall", "Prefabs/Track/Wall", "Prefabs/Track/WallFever"},
    };
    GameObject::Create("TrackSurface")->AddComponent<TrackSurface>();
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* lower = Templates::Instantiate(c.lower);
        GameObject* upper = Templates::Instantiate(c.upper);
        ASSERT_TRUE(lower && upper);
        // Overlap from 2 to 4.03: the lower piece ends inside a pixel row.
        const float lowerFoot = -2, upperFoot = 2, h = 6;
        lower->transform().SetPosition({0, lowerFoot, 0});
        upper->transform().SetPosition({0, upperFoot, 0});
        for (GameObject* o : {lower, upper}) {
            const float height = o == lower ? h + 0.03f : h;
            if (auto* w = o->GetComponent<WallController>()) w->SetHeight(height, 2, 1.7f);
            if (auto* b = o->GetComponent<WallBoss>()) b->SetHeight(height, 2, 1.7f);
            o->SetActive(true);
        }
        engine->Step(1.f / 60);

        const int x0 = static_cast<int>(OnFrame({-0.4f, 0}).x), x1 = static_cast<int>(OnFrame({0.4f, 0}).x);
        const auto row = [&](float worldY) { return static_cast<int>(OnFrame({0, worldY}).y); };
        // The band both pieces cover looks like the lower piece alone just below it ...
        const float lowerAlone = RowLevel(row(1.5f), x0, x1);
        const float overlap = RowLevel(row(3.f), x0, x1);
        EXPECT_GT(lowerAlone, 10.f);
        EXPECT_NEAR(overlap, lowerAlone, 2.f);
        // ... and from the lower piece's foot to the upper one's top no row stands out: pieces of
        // one look give one even column.
        if (std::string(c.lower) == c.upper) {
            for (int y = row(upperFoot + h - 0.5f); y <= row(lowerFoot + 0.5f); ++y)
                EXPECT_NEAR(RowLevel(y, x0, x1), lowerAlone, 2.f) << "row " << y;
        }
        GameObject::Destroy(lower);
        GameObject::Destroy(upper);
        engine->Step(1.f / 60);
    }
}

}  // namespace
}  // namespace zen::test
