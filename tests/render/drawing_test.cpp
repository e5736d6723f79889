// World drawing through the software backend: tint and alpha, mirroring, drawing order, fade
// groups, render scale, screenshots and missing resources.
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/sprites.hpp"
#include "platform/render/text_rasterizer.hpp"
#include "render_fixture.hpp"

namespace zen::test {
namespace {

// Left half red, right half blue, 10 x 10 px at 10 px per unit (1 world unit).
SpritePtr HalfSprite() {
    std::vector<std::uint8_t> px(10 * 10 * 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            std::uint8_t* p = &px[(y * 10 + x) * 4];
            p[0] = x < 5 ? 255 : 0;
            p[2] = x < 5 ? 0 : 255;
            p[3] = 255;
        }
    auto s = Sprites::FromPixels("half", 10, 10, std::move(px), 10.f);
    std::const_pointer_cast<Texture>(s->texture())->SetFilter(TextureFilter::Point);
    return s;
}

SpriteRenderer* AddSprite(SpritePtr s, Vec3 pos, Vec2 size = {}, Color c = Color::White()) {
    auto* o = GameObject::Create("S");
    o->transform().SetPosition(pos);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(s));
    sr->SetSize(size);
    sr->SetColor(c);
    return sr;
}

using DrawingTest = RenderFixture;

TEST_F(DrawingTest, TintAlphaAndStretchedSize) {
    AddCamera();
    // Stretched to 4 x 4 units around the centre (camera shows 10 units = 192 px tall).
    AddSprite(Sprites::White(), {0, 0, 0}, {4, 4}, Color(1, 0, 0, 0.5f));
    Step();
    const Rgb c = Center();
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_EQ(c.g, 0);
    // 2 units from the centre is the edge: 2.2 units away is background.
    const int edge = static_cast<int>(2.2f * 19.2f);
    EXPECT_EQ(Pixel(kW / 2 + edge, kH / 2).r, 0);
    EXPECT_NEAR(Pixel(kW / 2 + edge - 8, kH / 2).r, 128, 2);
}

TEST_F(DrawingTest, TurnedHalfAboutVerticalAxisDrawsMirrored) {
    AddCamera();
    auto* plain = AddSprite(HalfSprite(), {-2, 0, 0}, {2, 2});
    auto* turned = AddSprite(HalfSprite(), {2, 0, 0}, {2, 2});
    turned->transform().SetLocalEulerAngles({0, 180, 0});
    Step();
    const int cy = kH / 2;
    const int plainLeft = kW / 2 - static_cast<int>(2.5f * 19.2f), turnedLeft = kW / 2 + static_cast<int>(1.5f * 19.2f);
    EXPECT_GT(Pixel(plainLeft, cy).r, 200);   // red on the left as drawn
    EXPECT_GT(Pixel(turnedLeft, cy).b, 200);  // mirrored: blue on the left
    turned->transform().SetLocalEulerAngles({0, 0, 0});
    turned->SetFlipX(true);
    Step();
    EXPECT_GT(Pixel(turnedLeft, cy).b, 200);  // flipX mirrors the same way
    (void)plain;
}

TEST_F(DrawingTest, SortingLayerThenOrderThenDepthDecideWhatIsOnTop) {
    AddCamera();
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"later layer wins over order", "Fx", -5, 0, "Default", 10, 0, true},
        {"higher order in the same layer", "Default", 2, 0, "Default", 1, 0, true},
        {"nearer z when layer and order tie", "Default", 0, -1, "Default", 0, 1, true},
        {"created later when all tie", "Default", 0, 0, "Default", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = AddSprite(Sprites::White(), {0, 0, c.zA}, {3, 3}, Color(1, 0, 0));
        auto* b = AddSprite(Sprites::White(), {0, 0, c.zB}, {3, 3}, Color(0, 0, 1));
        a->SetSortingLayerName(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayerName(c.layerB);
        b->SetSortingOrder(c.orderB);
        Step();
        EXPECT_EQ(Center().r > 200, c.aOnTop);
        EXPECT_EQ(Center().b > 200, !c.aOnTop);
        GameObject::Destroy(&a->gameObject());
        GameObject::Destroy(&b->gameObject());
        Step();
    }
}

TEST_F(DrawingTest, CameraPositionAndTiltMoveTheView) {
    Camera* cam = AddCamera();
    cam->transform().SetPosition({3, 1, -10});
    AddSprite(Sprites::White(), {3, 1, 0}, {1, 1}, Color(1, 0, 0));
    AddSprite(Sprites::White(), {5, 1, 0}, {1, 1}, Color(0, 1, 0));
    Step();
    EXPECT_GT(Center().r, 250);
    const int d = static_cast<int>(2 * 19.2f);
    EXPECT_GT(Pixel(kW / 2 + d, kH / 2).g, 250);
    // Turned a quarter to the left, the camera sees what lay to the right below the centre.
    cam->transform().SetLocalEulerAngles({0, 0, 90});
    Step();
    EXPECT_GT(Pixel(kW / 2, kH / 2 + d).g, 250);
    EXPECT_EQ(Pixel(kW / 2 + d, kH / 2).g, 0);
}

TEST_F(DrawingTest, NestedFadeGroupsMultiplyAndInactiveObjectsVanish) {
    AddCamera();
    auto* outer = GameObject::Create("Outer");
    outer->AddComponent<FadeGroup>()->SetAlpha(0.5f);
    auto* inner = GameObject::Create("Inner", outer);
    inner->AddComponent<FadeGroup>()->SetAlpha(0.5f);
    auto* s = AddSprite(Sprites::White(), {0, 0, 0}, {4, 4});
    s->transform().SetParent(&inner->transform());
    Step();
    EXPECT_NEAR(Center().g, 64, 2);
    EXPECT_FLOAT_EQ(FadeGroup::AlphaOf(s->gameObject()), 0.25f);
    inner->SetActive(false);
    Step();
    EXPECT_EQ(Center().g, 0);
}

TEST_F(DrawingTest, RenderScaleDrawsSmallerFrameAndCapturesFullSize) {
    AddCamera();
    AddSprite(Sprites::White(), {0, 0, 0}, {4, 4}, Color(0, 1, 0));
    Screen::SetRenderScale(0.5f);
    Step();
    EXPECT_EQ(software->frameWidth(), kW / 2);
    EXPECT_EQ(software->frameHeight(), kH / 2);
    EXPECT_GT(Center().g, 250);
    const auto file = std::filesystem::path(ZEN_BINARY_DIR) / "tests" / "render_scale_capture.png";
    ASSERT_TRUE(Screenshot::Capture(file));
    // 24-bit RGB at the output size: colour type 2 in the header, full width and height.
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(26);
    in.read(reinterpret_cast<char*>(head.data()), 26);
    const auto be32 = [&](int o) { return head[o] << 24 | head[o + 1] << 16 | head[o + 2] << 8 | head[o + 3]; };
    EXPECT_EQ(be32(16), kW);
    EXPECT_EQ(be32(20), kH);
    EXPECT_EQ(head[24], 8);
    EXPECT_EQ(head[25], 2);
    auto back = PngIO::Load(file);
    ASSERT_TRUE(back);
    // The same file as downloaded bytes makes a sprite of the whole picture.
    std::ifstream bytesIn(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(bytesIn)), std::istreambuf_iterator<char>());
    auto fromBytes = Sprites::FromImageBytes("shot", bytes, {0, 0});
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(fromBytes->rect().width, kW);
    EXPECT_EQ(fromBytes->texture()->PixelAt(kW / 2, kH / 2) & 0xFF00, 0xFF00u);
    const std::uint8_t* mid = &back->rgba[((kH / 2) * kW + kW / 2) * 4];
    EXPECT_GT(mid[1], 250);
    // Out of range scales are clamped to what the quality setting allows.
    Screen::SetRenderScale(0.1f);
    EXPECT_FLOAT_EQ(Screen::renderScale(), 0.3f);
    Screen::SetResolution(Screen::nativeWidth() / 2, Screen::nativeHeight() / 2, true);
    EXPECT_FLOAT_EQ(Screen::renderScale(), 0.5f);
}

TEST_F(DrawingTest, MissingResourcesLogOneLineAndDrawNothing) {
    AddCamera();
    LogCapture log;
    EXPECT_EQ(Sprites::Load("Artwork/NoSuchPicture"), nullptr);
    EXPECT_EQ(Sprites::Load("Artwork/NoSuchPicture"), nullptr);
    EXPECT_EQ(log.Count("Artwork/NoSuchPicture"), 1);
    AddSprite(Sprites::Load("Artwork/NoSuchPicture"), {0, 0, 0}, {4, 4});
    // A file that is not a PNG is refused with its name.
    const auto dir = std::filesystem::path(ZEN_BINARY_DIR) / "tests" / "render_bad_png";
    std::filesystem::create_directories(dir / "Artwork");
    std::ofstream(dir / "Artwork" / "Broken.png") << "not a png";
    Resources::AddOverlay(dir);
    EXPECT_EQ(Sprites::Load("Artwork/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.png"));
    Resources::ResetRoots();
    // A missing font falls back to the system face after one line naming it.
    TextStyle style;
    style.font = "Fonts/NoSuchFont";
    auto a = TextRasterizer::Render(style, "Hi");
    auto b = TextRasterizer::Render(style, "Hi again");
    EXPECT_EQ(log.Count("Fonts/NoSuchFont"), 1);
    EXPECT_TRUE(a->texture);
    // Downloaded bytes that are not a picture.
    EXPECT_EQ(Sprites::FromImageBytes("download", {1, 2, 3}), nullptr);
    EXPECT_TRUE(log.Contains("Not a picture: download"));
    Step();
    EXPECT_EQ(Center().r, 0);
    EXPECT_EQ(Center().g, 0);
    (void)b;
}

}  // namespace
}  // namespace zen::test
