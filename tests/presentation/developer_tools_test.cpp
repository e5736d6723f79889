// The developer tools: F1 opens the console only when its object is shown, the commands do what
// they say, and the overlays read real figures.
#include <gtest/gtest.h>

#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "platform/input/input_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "presentation/developer_tools/audio_overlay.hpp"
#include "presentation/developer_tools/channel_level.hpp"
#include "presentation/developer_tools/developer_console.hpp"
#include "presentation/developer_tools/developer_tools.hpp"
#include "presentation/developer_tools/frame_time_overlay.hpp"
#include "presentation/sound_manager.hpp"
#include "tests/presentation/presentation_fixture.hpp"

namespace zen {
namespace {

// Adds keyboard input to the presentation fixture. The engine is handed the address of the input
// member, so that member has to live for as long as the engine steps.
class DeveloperTools : public test::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        engine->AddSubsystem(&input);  // keys and typed text reach Input each frame
    }
    InputSystem input;
};

TEST_F(DeveloperTools, F1OpensTheConsoleAndTypedCommandsRun) {
    // The zen:: is needed: inside these tests the plain name DeveloperTools means the fixture
    // class.
    GameObject* root = zen::DeveloperTools::Build();
    auto* console = root->GetComponent<DeveloperConsole>();
    Frames(1);
    EXPECT_FALSE(console->isOpen());
    Input::InjectKey(KeyCode::F1);
    Frames(2);
    ASSERT_TRUE(console->isOpen());
    Input::InjectText("fps");
    // The text gets a frame of its own, so that it is in the input line before Return runs the
    // command.
    Frames(1);
    Input::InjectKey(KeyCode::Return);
    Frames(2);
    EXPECT_TRUE(console->fpsOverlay->activeSelf());
    EXPECT_NE(console->outputText->text().find("frame-time overlay on"), std::string::npos);
    // Hidden, as in normal play, the console does not answer F1.
    Input::InjectKey(KeyCode::F1);
    Frames(2);
    root->SetActive(false);
    Input::InjectKey(KeyCode::F1);
    Frames(2);
    EXPECT_FALSE(console->isOpen());
}

TEST_F(DeveloperTools, CommandsStoreQualityAndToggleOverlays) {
    GameObject* root = zen::DeveloperTools::Build();
    auto* console = root->GetComponent<DeveloperConsole>();
    // A known screen size makes the effect of the quality command measurable: low must bring the
    // width below 1000.
    GameManager::ScreenWidth = 1000;
    GameManager::ScreenHeight = 2000;
    struct Case {
        const char* line;
        const char* says;
    };
    // The lines run in order on one console. "audio" appears twice and ends switched off, "fps"
    // appears once and stays on, and the checks after the loop rely on that.
    const Case cases[] = {
        {"help", "quality high|medium|low"},
        {"quality low", "quality low: render scale"},
        {"quality ultra", "unknown command"},
        {"audio", "audio overlay on"},
        {"audio", "audio overlay off"},
        {"fps", "frame-time overlay on"},
    };
    for (const Case& c : cases) EXPECT_NE(console->Execute(c.line).find(c.says), std::string::npos) << c.line;
    // The default of -1 is no valid quality, so a match shows that a value was stored. It also
    // shows that the rejected "quality ultra" did not overwrite it.
    EXPECT_EQ(DataManager::GetInt(SaveTag::QuanlityGamePlay, -1), static_cast<int>(QuanlityGamePlay::low));
    EXPECT_LT(Screen::width(), 1000);  // applied at once, not at the next game
    EXPECT_FALSE(console->audioOverlay->activeSelf());
    EXPECT_TRUE(console->fpsOverlay->activeSelf());
}

TEST_F(DeveloperTools, OverlaysShowFrameTimesAndChannelLevels) {
    FrameTimeStats stats;
    // Two frames of 120 are 1.7 percent, more than the one percent above the 99th percentile, so
    // P99 reads 40 while the median stays 10.
    for (int i = 0; i < 118; ++i) stats.Add(10);
    stats.Add(40);
    stats.Add(40);  // two slow frames of 120 reach the 99th percentile
    EXPECT_FLOAT_EQ(stats.MedianMs(), 10);
    EXPECT_FLOAT_EQ(stats.P99Ms(), 40);
    // The rate is frames over total time: 120 frames in 1260 ms give about 95.2 fps, not the 100
    // the median alone would suggest.
    EXPECT_NEAR(stats.Fps(), 1000.f * 120 / (118 * 10 + 80), 0.01);
    // More than 120 new values push out both 40s, so P99 falls to 20.
    for (int i = 0; i < 200; ++i) stats.Add(20);  // only the last 120 count
    EXPECT_FLOAT_EQ(stats.P99Ms(), 20);

    GameObject* root = zen::DeveloperTools::Build();
    auto* console = root->GetComponent<DeveloperConsole>();
    console->Execute("audio");
    console->Execute("fps");
    auto* sound = SoundManager::Instance();
    sound->AddClipToMusicChannel(Tone(5));  // a constant 0.25 signal
    sound->PlayMusic();
    // Gives the music time to play and the overlays time to measure it before their figures are
    // read.
    Frames(30);
    auto* overlay = console->audioOverlay->GetComponent<AudioOverlay>();
    // The level is measured after the volume is applied, so it is 0.25 times the volume and not
    // the clip's own 0.25.
    EXPECT_NEAR(overlay->channelLevel(0), 0.25f * sound->volume(), 0.01);
    EXPECT_EQ(overlay->channelLevel(1), 0.f);  // effect channels are silent
    EXPECT_NEAR(overlay->channelMeters[0]->fillAmount(), ChannelLevel::MeterFill(overlay->channelLevel(0)), 1e-4);
    // A level of 0.25 is 20 * log10(0.25) = -12.04 dB, shown as -12. The text therefore also
    // depends on the volume being at or very near 1.
    EXPECT_NE(overlay->channelTexts[0]->text().find("music -12 dB"), std::string::npos) << overlay->channelTexts[0]->text();
    auto* fps = console->fpsOverlay->GetComponent<FrameTimeOverlay>();
    // The fixture steps 60 frames a second, and 1000 / 60 = 16.7 ms.
    EXPECT_NE(fps->fpsText->text().find("60 fps  median 16.7 ms"), std::string::npos) << fps->fpsText->text();
}

}  // namespace
}  // namespace zen
