// Frame-exact input: injected taps, keys and touches become "down this frame" for exactly one
// frame, touches keep their phases, and positions convert to canvas and world units.
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_builder.hpp"
#include "render_fixture.hpp"

namespace zen::test {
namespace {

using InputTest = RenderFixture;

TEST_F(InputTest, TapIsDownForOneFrameThenUp) {
    Input::InjectTap({10, 20});
    EXPECT_FALSE(Input::PointerDown());  // applied at the start of the next frame
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::TapDown());
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(7));  // unknown buttons are simply never down
}

TEST_F(InputTest, KeysThatCountAsATapAndTheBackKey) {
    struct Case {
        KeyCode key;
        bool tap, back;
    };
    const Case cases[] = {{KeyCode::Space, true, false},  {KeyCode::Return, true, false},
                          {KeyCode::Escape, false, true}, {KeyCode::Back, false, true},
                          {KeyCode::F11, false, false},   {KeyCode::A, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Input::InjectKey(c.key);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_EQ(Input::TapDown(), c.tap);
        EXPECT_EQ(Input::BackKeyDown(), c.back);
        Step();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::TapDown());
    }
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    Input::InjectTouch(3, {50, 60}, TouchPhase::Began);
    Input::InjectTouch(3, {50, 60}, TouchPhase::Ended);  // a touch shorter than a frame
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::TapDown());
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);  // the release is not lost
    EXPECT_TRUE(Input::PointerUp());
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::InjectTouch(1, {10, 10}, TouchPhase::Began);
    Step();
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(1, {15, 12}, TouchPhase::Moved);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 2));
    EXPECT_EQ(Input::PointerScreenPosition(), Vec2(15, 12));
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch, no crash
}

TEST_F(InputTest, PointerInCanvasAndWorldUnits) {
    AddCamera(5);
    auto* canvas = UiBuilder::CreateCanvas();
    Step();
    Input::InjectPointerMove({kW / 2.f, kH / 2.f});
    Step();
    const Vec3 world = Input::PointerWorldPosition();
    EXPECT_NEAR(world.x, 0, 1e-4);
    EXPECT_NEAR(world.y, 0, 1e-4);
    const Vec2 c = Input::PointerCanvasPosition(canvas);
    EXPECT_NEAR(c.x, 540, 1e-3);
    EXPECT_NEAR(c.y, 960, 1e-3);
    Input::InjectPointerMove({0, static_cast<float>(kH)});  // top-left corner of the screen
    Step();
    EXPECT_NEAR(Input::PointerWorldPosition().y, 5, 1e-4);
    EXPECT_NEAR(Input::PointerWorldPosition().x, -5.f * kW / kH, 1e-4);
}

}  // namespace
}  // namespace zen::test
