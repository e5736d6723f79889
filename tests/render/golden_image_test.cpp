// The demo scene drawn headless at 270 x 480 matches the stored picture within a small tolerance.
// Set ZEN_UPDATE_GOLDEN=1 to rewrite the stored picture after an intended change.
#include <cstdlib>

#include "platform/render/png_io.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_demo_scene.hpp"
#include "render_fixture.hpp"

namespace zen::test {
namespace {

TEST(GoldenImage, DemoSceneMatchesStoredPicture) {
    constexpr int W = 270, H = 480;
    Screen::Reset();
    Screen::SetOutputSize(W, H);
    SortingLayers::Reset();
    Input::Reset();
    UiEventSystem::Reset();
    Engine engine;
    InputSystem input;
    RenderSystem render(std::make_unique<SoftwareBackend>(W, H));
    engine.AddSubsystem(&input);
    engine.AddSubsystem(&render);

    UiDemoScene::Build();
    for (int f = 0; f < 45; ++f) {
        if (f == 10) {
            auto* rt = GameObject::Find("Play")->GetComponent<RectTransform>();
            Input::InjectTap(rt->canvas()->CanvasToScreen(rt->CanvasRect().center()));
        }
        engine.Step(1.f / 60.f);
    }
    const FrameCapture shot = Screenshot::Grab();
    ASSERT_EQ(shot.width, W);
    ASSERT_EQ(shot.height, H);

    const auto golden = std::filesystem::path(ZEN_SOURCE_DIR) / "tests/render/golden/demo_ui_270x480.png";
    if (std::getenv("ZEN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(PngIO::SaveRgb(golden, W, H, shot.rgb));
        GTEST_SKIP() << "golden picture rewritten";
    }
    auto stored = PngIO::Load(golden);
    ASSERT_TRUE(stored) << golden;
    ASSERT_EQ(stored->width, W);
    ASSERT_EQ(stored->height, H);
    long long sum = 0;
    int differing = 0;
    for (int i = 0; i < W * H; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(shot.rgb[i * 3 + c] - stored->rgba[i * 4 + c]);
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 40) ++differing;
    }
    const double mean = static_cast<double>(sum) / (W * H * 3);
    EXPECT_LT(mean, 1.5) << "mean channel difference";
    EXPECT_LT(differing, W * H / 200) << "pixels differing by more than 40";
    if (HasFailure()) {
        const auto out = std::filesystem::path(ZEN_BINARY_DIR) / "tests" / "demo_ui_270x480_actual.png";
        PngIO::SaveRgb(out, W, H, shot.rgb);
        ADD_FAILURE() << "actual picture written to " << out;
    }
    engine.DestroyAll();
    engine.RemoveSubsystem(&render);
    engine.RemoveSubsystem(&input);
    Screen::Reset();
}

}  // namespace
}  // namespace zen::test
