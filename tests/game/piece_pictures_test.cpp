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

}  // namespace
}  // namespace zen::test
