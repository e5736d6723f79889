// Without a display the window refuses to open with a message that says how to run headless; the
// headless host draws in memory at the requested size and records the default native size.
#include <cstdlib>

#include "platform/render/render_host.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "render_fixture.hpp"

namespace zen::test {
namespace {

TEST(RenderHostTest, NoDisplayIsReportedPlainly) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // what CI and headless machines look like
    Engine engine;
    RenderHostOptions o;
    std::string error;
    auto host = RenderHost::Create(engine, o, &error);
    EXPECT_EQ(host, nullptr);
    EXPECT_NE(error.find("No display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(Window::kNoDisplayExitCode, 2);
}

TEST(RenderHostTest, HeadlessHostDrawsInMemory) {
    Engine engine;
    RenderHostOptions o;
    o.headless = true;
    o.width = 90;
    o.height = 160;
    o.renderScale = 0.5f;
    std::string error;
    auto host = RenderHost::Create(engine, o, &error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_TRUE(host->headless());
    EXPECT_EQ(Screen::nativeWidth(), 1080);
    EXPECT_EQ(Screen::nativeHeight(), 1920);
    EXPECT_TRUE(host->PumpEvents());
    engine.Step(1.f / 60.f);
    EXPECT_EQ(host->renderSystem().framesDrawn(), 1);
    EXPECT_EQ(host->backend().frameWidth(), 45);
    EXPECT_EQ(Screen::width(), 90);
    host.reset();
    Screen::Reset();
}

}  // namespace
}  // namespace zen::test
