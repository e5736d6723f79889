// The game's portrait view in windows of any shape, rendered headless: the view keeps its aspect
// ratio, centred, with nothing drawn on the bars beside it; the world it shows and the walls in it
// stay put when the window changes during a run; and the quality levels draw the frame at sizes
// measured against the 1080 x 1920 reference, whatever the window.
#include <algorithm>
#include <cmath>

#include "game/wall_controller.hpp"
#include "game_fixture.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/software_backend.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace zen::test {
namespace {

class WindowShapes : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Screen::Reset();
        Screen::SetViewAspect(Screen::kPortraitAspect);
        auto backend = std::make_unique<SoftwareBackend>(540, 960, 2);
        software = backend.get();
        render = std::make_unique<RenderSystem>(std::move(backend));
        engine->AddSubsystem(render.get());
    }
    void TearDown() override {
        engine->DestroyAll();
        engine->RemoveSubsystem(render.get());
        render.reset();
        GameSceneTest::TearDown();
        Screen::Reset();
    }
    /// Runs the scene on a chart of quick beats until walls stand on both sides of the view.
    void StartRun(int quality) {
        PlayerPrefs::SetInt(SaveTag::QuanlityGamePlay, quality);
        WriteChart(Plain(60, 0.4f));
        ASSERT_NE(Load(static_cast<int>(ModeGamePlay::normal)), nullptr);
        Tap();
        Frames(90);
        ASSERT_FALSE(WallController::Active().empty());
    }
    std::unique_ptr<RenderSystem> render;
    SoftwareBackend* software = nullptr;
};

struct Shape {
    int width, height;
};

TEST_F(WindowShapes, PortraitViewIsLetterboxedAndAdaptsAtOnceWhenTheWindowChanges) {
    StartRun(1);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vec2 worldView = camera->viewSize();
    EXPECT_NEAR(worldView.x / worldView.y, Screen::kPortraitAspect, 1e-3f);
    GameObject* background = GameObject::Find("Background");
    ASSERT_NE(background, nullptr);
    auto* bgPicture = background->GetComponent<SpriteRenderer>();

    const Shape shapes[] = {{540, 960}, {1280, 720}, {1280, 1024}, {400, 1200}, {1920, 1080}, {300, 300}, {541, 961}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        software->SetOutputSize(s.width, s.height);
        Frames(1);  // the very next frame follows the new window

        // The view: the largest 9:16 rectangle that fits, centred, touching two opposite sides.
        const int vw = Screen::width(), vh = Screen::height(), vx = Screen::viewX(), vy = Screen::viewY();
        EXPECT_NEAR(static_cast<float>(vw) / vh, Screen::kPortraitAspect, 1.f / vh + 1e-3f);
        EXPECT_TRUE(vw == s.width || vh == s.height);
        EXPECT_LE(vw, s.width);
        EXPECT_LE(vh, s.height);
        EXPECT_LE(std::abs(2 * vx + vw - s.width), 1);
        EXPECT_LE(std::abs(2 * vy + vh - s.height), 1);
        EXPECT_EQ(software->lastView().x, vx);
        EXPECT_EQ(software->lastView().width, vw);

        // The world shown is the same in every window: the camera's view, the background that
        // covers it (not stretched to the window), and every wall inside it.
        EXPECT_NEAR(camera->viewSize().x, worldView.x, 1e-3f);
        EXPECT_NEAR(camera->viewSize().y, worldView.y, 1e-3f);
        const Vec2 bgSize = bgPicture->boundsSize();
        EXPECT_NEAR(bgSize.x / bgSize.y, worldView.x / worldView.y, 1e-3f);
        EXPECT_GE(bgSize.y, worldView.y - 1e-3f);
        for (WallController* wall : WallController::Active()) {
            const float x = camera->WorldToViewportPoint(wall->transform().position()).x;
            if (wall->typeTile == TypeTile::normal) {
                EXPECT_GT(x, 0.f);
                EXPECT_LT(x, 1.f);
            }
        }

        // Nothing of the game reaches the bars: every pixel outside the view is black.
        FrameCapture shot;
        ASSERT_TRUE(software->ReadLastFrame(shot));
        ASSERT_EQ(shot.width, s.width);
        ASSERT_EQ(shot.height, s.height);
        long lit = 0, litInView = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const std::uint8_t* p = &shot.rgb[(static_cast<std::size_t>(y) * s.width + x) * 3];
                const bool dark = p[0] == 0 && p[1] == 0 && p[2] == 0;
                const bool inView = x >= vx && x < vx + vw && y >= vy && y < vy + vh;
                if (!dark && !inView) ++lit;
                if (!dark && inView) ++litInView;
            }
        EXPECT_EQ(lit, 0);
        EXPECT_GT(litInView, static_cast<long>(vw) * vh / 2);  // the picture itself is there
    }
}

struct QualityCase {
    int quality;
    int frameWidth, frameHeight;
};

TEST_F(WindowShapes, QualityLevelsDrawAtTheirReferenceSizeInAnyWindow) {
    // medium is the default window's own size (drawn 1:1), high supersamples it, low is coarser;
    // a stored value outside 0..2 draws the full reference size.
    const QualityCase cases[] = {{0, 864, 1536}, {1, 540, 960}, {2, 324, 576}, {5, 1080, 1920}};
    for (const QualityCase& c : cases) {
        SCOPED_TRACE("quality " + std::to_string(c.quality));
        PlayerPrefs::SetInt(SaveTag::QuanlityGamePlay, c.quality);
        WriteChart(Plain(20));
        ASSERT_NE(Load(static_cast<int>(ModeGamePlay::normal)), nullptr);
        for (const Shape& s : {Shape{540, 960}, Shape{1280, 720}}) {
            software->SetOutputSize(s.width, s.height);
            Frames(1);
            EXPECT_EQ(software->frameWidth(), c.frameWidth);
            EXPECT_EQ(software->frameHeight(), c.frameHeight);
        }
        software->SetOutputSize(540, 960);
    }
}

TEST(ScreenFrame, AFrameThatMustNotSupersampleIsNeverLargerThanTheView) {
    Screen::Reset();
    Screen::SetViewAspect(Screen::kPortraitAspect);
    const Shape windows[] = {{540, 960}, {300, 300}, {1920, 1080}, {1280, 2400}};
    const int expectedHeight[] = {960, 300, 1080, 1536};  // 0.8 of the reference, at most the view
    for (int i = 0; i < 4; ++i) {
        Screen::SetOutputSize(windows[i].width, windows[i].height);
        Screen::SetResolution(864, 1536, true, false);
        EXPECT_EQ(Screen::frameHeight(), expectedHeight[i]) << windows[i].width << " x " << windows[i].height;
        Screen::SetResolution(864, 1536, true);
        EXPECT_EQ(Screen::frameHeight(), 1536);
    }
    Screen::Reset();
}

}  // namespace
}  // namespace zen::test
