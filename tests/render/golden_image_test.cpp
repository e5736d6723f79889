// The demo scene drawn headless at 270 x 480 matches the stored picture within a small tolerance, and
// the SDL renderer's drawing path draws the same picture as the software rasteriser.
// Set ZEN_UPDATE_GOLDEN=1 to rewrite the stored picture after an intended change.
#include <cstdlib>

#include "platform/render/png_io.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/render/sdl_backend.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_demo_scene.hpp"
#include "render_fixture.hpp"

namespace zen::test {
namespace {

constexpr int W = 270, H = 480;

// The demo scene after 45 frames with a tap on "Play" at frame 10, drawn by `backend`.
FrameCapture DrawDemo(std::unique_ptr<RenderBackend> backend) {
    Screen::Reset();
    Screen::SetOutputSize(W, H);
    SortingLayers::Reset();
    Input::Reset();
    UiEventSystem::Reset();
    FrameCapture shot;
    {
        Engine engine;
        InputSystem input;
        RenderSystem render(std::move(backend));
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
        shot = Screenshot::Grab();
        engine.DestroyAll();
        engine.RemoveSubsystem(&render);
        engine.RemoveSubsystem(&input);
    }
    Screen::Reset();
    return shot;
}

struct Difference {
    double mean = 0;   // mean channel difference
    int pixels = 0;    // pixels with a channel off by more than 40
};

Difference Compare(const std::vector<std::uint8_t>& rgb, const std::vector<std::uint8_t>& other, int otherChannels) {
    Difference d;
    long long sum = 0;
    for (int i = 0; i < W * H; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int v = std::abs(rgb[i * 3 + c] - other[i * otherChannels + c]);
            sum += v;
            worst = std::max(worst, v);
        }
        if (worst > 40) ++d.pixels;
    }
    d.mean = static_cast<double>(sum) / (W * H * 3);
    return d;
}

TEST(GoldenImage, DemoSceneMatchesStoredPicture) {
    const FrameCapture shot = DrawDemo(std::make_unique<SoftwareBackend>(W, H));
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
    const Difference d = Compare(shot.rgb, stored->rgba, 4);
    EXPECT_LT(d.mean, 1.5);
    EXPECT_LT(d.pixels, W * H / 200);
    if (HasFailure()) {
        const auto out = std::filesystem::path(ZEN_BINARY_DIR) / "tests" / "demo_ui_270x480_actual.png";
        PngIO::SaveRgb(out, W, H, shot.rgb);
        ADD_FAILURE() << "actual picture written to " << out;
    }
}

// Blocks of 6 x 6 pixels whose mean colour differs by more than 48 in a channel: texture filtering
// differs between renderers at edges (SDL's own software path samples the nearest texel, so tiny
// particles come out a little different); a missing, moved or mis-coloured button (about 50 blocks)
// shows here.
int DifferingBlocks(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    constexpr int B = 6;
    int blocks = 0;
    for (int by = 0; by < H / B; ++by)
        for (int bx = 0; bx < W / B; ++bx) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                int sa = 0, sb = 0;
                for (int y = by * B; y < by * B + B; ++y)
                    for (int x = bx * B; x < bx * B + B; ++x) {
                        sa += a[(y * W + x) * 3 + c];
                        sb += b[(y * W + x) * 3 + c];
                    }
                worst = std::max(worst, std::abs(sa - sb) / (B * B));
            }
            if (worst > 48) ++blocks;
        }
    return blocks;
}

TEST(GoldenImage, SdlRendererDrawsTheSamePicture) {
    auto sdl = SdlBackend::CreateOffscreen(W, H);
    ASSERT_TRUE(sdl->ok());
    const FrameCapture gpuPath = DrawDemo(std::move(sdl));
    const FrameCapture software = DrawDemo(std::make_unique<SoftwareBackend>(W, H));
    ASSERT_EQ(gpuPath.width, W);
    ASSERT_EQ(gpuPath.height, H);
    const Difference d = Compare(software.rgb, gpuPath.rgb, 3);
    EXPECT_LT(d.mean, 3.0);
    const int blocks = DifferingBlocks(software.rgb, gpuPath.rgb);
    EXPECT_LT(blocks, 40) << "of " << (W / 6) * (H / 6) << " blocks";
    if (HasFailure()) {
        const auto dir = std::filesystem::path(ZEN_BINARY_DIR) / "tests";
        PngIO::SaveRgb(dir / "demo_sdl_path.png", W, H, gpuPath.rgb);
        PngIO::SaveRgb(dir / "demo_software_path.png", W, H, software.rgb);
        ADD_FAILURE() << "both pictures written to " << dir;
    }
}

}  // namespace
}  // namespace zen::test
