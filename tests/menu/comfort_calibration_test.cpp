// The comfort page of the settings popup and the latency calibration screen: the estimate from
// taps, the screen fed with synthetic taps, the check page, and the choices reaching the sound,
// the input layer and the judging at once.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "game/tap_timing.hpp"
#include "menu/calibration/calibration_popup.hpp"
#include "menu/calibration/calibration_scene_builder.hpp"
#include "menu/calibration/tap_offset_estimate.hpp"
#include "menu/settings/comfort_panel.hpp"
#include "platform/audio/audio_channel.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/comfort_applier.hpp"
#include "presentation/sound_manager.hpp"
#include "services/comfort/comfort_settings.hpp"
#include "tests/menu/menu_scene_fixture.hpp"

namespace zen::test {

namespace {
/// n taps spread evenly over ±20 ms, in a shuffled order (milliseconds).
std::vector<double> Jitter(int n, unsigned seed) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(-20 + 40.0 * i / (n - 1));
    std::shuffle(v.begin(), v.end(), std::mt19937(seed));
    return v;
}
}  // namespace

TEST(TapOffsetEstimateTest, MedianAfterDroppingOutliers) {
    std::vector<double> latency80;
    for (double j : Jitter(14, 5)) latency80.push_back(80 + j);
    latency80.push_back(290);   // a beat heard late and tapped on the next thought
    latency80.push_back(-240);  // a tap on the wrong click
    const struct {
        const char* what;
        std::vector<double> offsets;
        bool ok;
        double offset, tolerance;
        int dropped;
    } cases[] = {
        {"80 ms, jittered, two outliers", latency80, true, 80, 5, 2},
        {"even count takes the middle pair", {10, 20, 30, 40}, true, 25, 1e-9, 0},
        {"identical taps keep every tap", {50, 50, 50, 51}, true, 50, 1e-9, 0},
        {"beyond the limit is clamped", {420, 430, 440}, true, 300, 1e-9, 0},
        {"no taps", {}, false, 0, 1e-9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = TapOffsetEstimate::FromOffsets(c.offsets, 300);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_NEAR(r.offsetMs, c.offset, c.tolerance);
        EXPECT_EQ(r.dropped, c.dropped);
    }
    const auto r = TapOffsetEstimate::FromOffsets(latency80, 300);
    EXPECT_GT(r.spreadMs, 5);  // uniform ±20 ms: about 11.5
    EXPECT_LT(r.spreadMs, 16);
}

class ComfortScreens : public MenuSceneTest {
protected:
    /// The label of a button (its first child).
    static std::string LabelOf(const std::string& button) {
        Button* b = FindButton(button);
        Label* l = b ? b->gameObject().GetComponentInChildren<Label>() : nullptr;
        return l ? l->text() : "<no label on " + button + ">";
    }
    void SetUp() override {
        MenuSceneTest::SetUp();
        ComfortApplier::Install();
    }
    void TearDown() override {
        MenuSceneTest::TearDown();
        Input::SetTapKeys(Input::DefaultTapKeys());
        TapTiming::SetInputOffsetSeconds(0);
    }
    void OpenComfort() {
        DataManager::SetBool(SaveTag::ViewTutorial, true);
        OpenMenu();
        Click(FindButton("settingBtn"));
        Frames(2);
        Click(FindButton("comfortBtn"));
        Frames(15);
    }
    /// The table's text for `key` in `language`, its "{1}" replaced.
    static std::string Table(const char* key, const char* language, const std::string& parameter = {}) {
        std::string text = Localization::GetRaw(key, language);
        if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, parameter);
        return text;
    }
    /// Largest |sample| the speaker played over the last `seconds` (the output's first channel).
    float RecentPeak(double seconds) const {
        std::vector<float> out(static_cast<std::size_t>(seconds * audio->sampleRate()));
        audio->mixer().CopyOutput(static_cast<std::int64_t>(std::floor(audio->device().speakerFrame())), out);
        float peak = 0;
        for (float x : out) peak = std::max(peak, std::abs(x));
        return peak;
    }
    CalibrationPopup* OpenCalibration() {
        OpenComfort();
        Click(FindButton("calibrateBtn"));
        Frames(2);
        return FindObjectOfType<CalibrationPopup>();
    }
};

TEST_F(ComfortScreens, CalibrationRecoversAnInjectedLatency) {
    CalibrationPopup* screen = OpenCalibration();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->page(), CalibrationPopup::Page::Taps);
    // A tap through the input layer during the count-in does not count.
    Input::InjectTap();
    Frames(2);
    EXPECT_EQ(screen->tapsCounted(), 0);

    // The player hears every click 80 ms late and taps with ±20 ms of jitter; two taps go astray.
    const std::vector<double> jitter = Jitter(CalibrationPopup::kTapsWanted, 11);
    // The first one through the input layer, stamped between two frames: it counts at its instant.
    {
        const double at = screen->ClickTime(CalibrationPopup::kCountIn) + 0.080 + jitter[0] / 1000;
        const double toUnscaled = Time::unscaledTimeAsDouble() - Time::timeAsDouble();
        ASSERT_GT(FramesUntil([&] { return Time::timeAsDouble() + kDt >= at; }), 0);
        Input::InjectTapAt(at + toUnscaled);
        Frames(1);
        ASSERT_EQ(screen->tapsCounted(), 1);
        EXPECT_NEAR(screen->tapOffsetsMs()[0], 80 + jitter[0], 0.01);  // not the frame's time
    }
    for (int i = 1; i < CalibrationPopup::kTapsWanted; ++i) {
        const int click = CalibrationPopup::kCountIn + i;
        double at = screen->ClickTime(click) + 0.080 + jitter[static_cast<std::size_t>(i)] / 1000;
        if (i == 5) at = screen->ClickTime(click) + 0.270;
        if (i == 11) at = screen->ClickTime(click) - 0.200;
        screen->RegisterTap(at);
        if (i == 3) screen->RegisterTap(at + 0.05);  // a double tap on one click counts once
    }
    ASSERT_EQ(screen->page(), CalibrationPopup::Page::Result);
    EXPECT_EQ(screen->estimate().dropped, 2);
    EXPECT_NEAR(ComfortSettings::InputOffsetMs(), 80, 5);
    EXPECT_NEAR(TapTiming::InputOffsetSeconds(), ComfortSettings::InputOffsetMs() / 1000, 1e-6);
    EXPECT_GT(ComfortSettings::InputSpreadMs(), 5);
    const std::string shown = "+" + std::to_string(std::lround(ComfortSettings::InputOffsetMs())) + " ms ± ";
    EXPECT_NE(TextOf("resultTxt").find(shown), std::string::npos) << TextOf("resultTxt");
    EXPECT_NE(TextOf("bufferLatencyTxt").find("ms"), std::string::npos);

    // The check page judges a tap 80 ms after a click as on time.
    Click(FindButton("checkBtn"));
    Frames(1);
    ASSERT_EQ(screen->page(), CalibrationPopup::Page::Check);
    screen->RegisterTap(screen->ClickTime(3) + ComfortSettings::InputOffsetMs() / 1000 + 0.004);
    EXPECT_EQ(TextOf("checkTxt"), "Late by 4 ms");
    screen->RegisterTap(screen->ClickTime(5) + ComfortSettings::InputOffsetMs() / 1000 - 0.030);
    EXPECT_EQ(TextOf("checkTxt"), "Early by 30 ms");
    screen->RegisterTap(screen->ClickTime(6) + ComfortSettings::InputOffsetMs() / 1000 - 0.0003);
    EXPECT_EQ(TextOf("checkTxt"), "On time");

    // The comfort page shows the stored offset.
    Click(FindButton("doneBtn"));
    Seconds(0.5f);
    EXPECT_EQ(FindObjectOfType<CalibrationPopup>(), nullptr);
    FindObjectOfType<ComfortPanel>()->Refresh();
    EXPECT_NE(LabelOf("calibrateBtn").find("ms"), std::string::npos) << LabelOf("calibrateBtn");
}

TEST_F(ComfortScreens, ClicksAreHeardOnTheirTimesWhateverTheOutputLatency) {
    // 80 ms between the mix and the speaker: the sound system allows for it, so a click is heard at
    // its time on the game clock and the player's offset measures only what it does not know.
    audio.reset();
    AudioOptions o;
    o.headless = true;
    o.latencyMs = 80;
    audio = std::make_unique<AudioSystem>(o);
    CalibrationPopup* screen = OpenCalibration();
    ASSERT_NE(screen, nullptr);
    for (int k : {2, 6, 11}) {
        ASSERT_GT(FramesUntil([&] { return Time::timeAsDouble() >= screen->ClickTime(k); }), 0);
        const double late = Time::timeAsDouble() - screen->ClickTime(k);  // within a frame
        EXPECT_NEAR(screen->clickTrack().audibleTime(), CalibrationPopup::kLeadIn + k * CalibrationPopup::kInterval + late,
                    0.002)
            << "click " << k;
    }
    EXPECT_NEAR(screen->outputLatencyMs(), 80, 20);
}

TEST_F(ComfortScreens, LatenciesAreShownApartAsEachDeviceKnowsThem) {
    // The simulated device knows its queue; SDL reports only what the mixer has handed it, so the
    // device's own share is unknown there; with no sound output nothing is known. One language each.
    const struct {
        const char* what;
        const char* language;
        bool sdl, noOutput;
        double queueMs, jitterMs;
        double bufferMs, bufferTolerance;  // bufferMs < 0: any value the device estimates
        const char* deviceText;            // the table key, with its parameter when known
        const char* deviceParameter;
    } cases[] = {
        {"headless, no queue", "en", false, false, 0, 0, 0, 1, "CALIBRATION_DEVICE", "0 ms"},
        {"headless, 80 ms queue, jittered pulls", "fr", false, false, 80, 10, 5, 2, "CALIBRATION_DEVICE", "80 ms"},
        {"SDL, dummy driver", "es", true, false, 0, 0, -1, 0, "CALIBRATION_DEVICE_UNKNOWN", nullptr},
        {"no sound output", "ar", false, true, 0, 0, -1, 0, "CALIBRATION_DEVICE_UNKNOWN", nullptr},
    };
    const char* driverBefore = std::getenv("SDL_AUDIODRIVER");
    const std::string savedDriver = driverBefore ? driverBefore : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        audio.reset();
        if (!c.noOutput) {
            AudioOptions o;
            o.headless = !c.sdl;
            o.latencyMs = c.queueMs;
            o.jitterMs = c.jitterMs;
            if (c.sdl) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            audio = std::make_unique<AudioSystem>(o);
            ASSERT_EQ(audio->headless(), !c.sdl);
        }
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        CalibrationPopup* screen = OpenCalibration();
        ASSERT_NE(screen, nullptr);
        Seconds(1.2f);
        const double buffer = screen->bufferLatencyMs();
        if (c.noOutput) {
            EXPECT_TRUE(std::isnan(buffer));
            EXPECT_EQ(TextOf("bufferLatencyTxt"), Table("CALIBRATION_BUFFER_UNKNOWN", c.language));
        } else {
            if (c.bufferMs >= 0) EXPECT_NEAR(buffer, c.bufferMs, c.bufferTolerance);
            else EXPECT_GE(buffer, 0);
            // The two shares add up to what the sound system allows for.
            const double device = std::isnan(screen->deviceLatencyMs()) ? 0 : screen->deviceLatencyMs();
            EXPECT_NEAR(buffer + device, screen->outputLatencyMs(), 0.01);
            // The table's sentence around a whole number of milliseconds (refreshed twice a second).
            const std::string shown = TextOf("bufferLatencyTxt"), frame = Table("CALIBRATION_BUFFER", c.language, "\x01");
            const std::string before = frame.substr(0, frame.find('\x01')), after = frame.substr(frame.find('\x01') + 1);
            ASSERT_TRUE(shown.starts_with(before) && shown.ends_with(after) && shown.size() > frame.size()) << shown;
            const std::string figure = shown.substr(before.size(), shown.size() - before.size() - after.size());
            ASSERT_TRUE(figure.ends_with(" ms")) << figure;
            const double ms = std::stod(figure);
            EXPECT_GE(ms, 0);
            if (c.bufferMs >= 0) EXPECT_NEAR(ms, buffer, 1);
        }
        EXPECT_EQ(TextOf("deviceLatencyTxt"), Table(c.deviceText, c.language, c.deviceParameter ? c.deviceParameter : ""));
        EXPECT_EQ(std::isnan(screen->deviceLatencyMs()), c.deviceParameter == nullptr);
        TearDown();
        SetUp();
    }
    Localization::SetLanguage("en");
    if (driverBefore) ::setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(ComfortScreens, ClickTrackFollowsTheEffectsVolume) {
    // The speaker's peak over click 2 (the window holds no other click): level 1 is the clip's own.
    float peak[3] = {};
    const int levels[3] = {100, 50, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(levels[i]);
        ComfortSettings::SetEffectsVolumePercent(levels[i]);
        CalibrationPopup* screen = OpenCalibration();
        ASSERT_NE(screen, nullptr);
        ASSERT_GT(FramesUntil([&] { return Time::timeAsDouble() >= screen->ClickTime(2) + 0.25; }), 0);
        peak[i] = RecentPeak(0.4);
        EXPECT_EQ(screen->clicksMuted(), levels[i] == 0);
        EXPECT_EQ(TextOf("instructionTxt"), Table(levels[i] ? "CALIBRATION_TAP" : "CALIBRATION_MUTED", "en"));
        if (levels[i] == 0) {
            // Nothing is asked of the player: taps do not count and the silent track never ends the page.
            screen->RegisterTap(screen->ClickTime(CalibrationPopup::kCountIn));
            EXPECT_EQ(screen->tapsCounted(), 0);
            Seconds(static_cast<float>((CalibrationPopup::kClicks + 1) * CalibrationPopup::kInterval));
            EXPECT_EQ(screen->page(), CalibrationPopup::Page::Taps);
            EXPECT_EQ(TextOf("instructionTxt"), Table("CALIBRATION_MUTED", "en"));
            // Raised while the screen is open: the count-in starts again, and the clicks sound.
            ComfortSettings::SetEffectsVolumePercent(50);
            EXPECT_EQ(TextOf("instructionTxt"), Table("CALIBRATION_TAP", "en"));
            EXPECT_GT(screen->ClickTime(0), Time::timeAsDouble());
            ASSERT_GT(FramesUntil([&] { return Time::timeAsDouble() >= screen->ClickTime(2) + 0.25; }), 0);
            EXPECT_NEAR(RecentPeak(0.4), peak[1], peak[1] * 0.01);
            // Muted again: the screen's own button brings back the level from before the mute,
            // on the comfort page behind it too, and the taps count again.
            ComfortSettings::SetEffectsVolumePercent(0);
            EXPECT_EQ(TextOf("instructionTxt"), Table("CALIBRATION_MUTED", "en"));
            ASSERT_TRUE(screen->unmuteClicksBtn->gameObject().activeInHierarchy());
            Click(screen->unmuteClicksBtn);
            EXPECT_EQ(ComfortSettings::EffectsVolumePercent(), 50);
            EXPECT_EQ(TextOf("effectsVolumeTxt"), "50 %");
            EXPECT_FALSE(screen->unmuteClicksBtn->gameObject().activeSelf());
            EXPECT_EQ(TextOf("instructionTxt"), Table("CALIBRATION_TAP", "en"));
            ASSERT_GT(FramesUntil([&] { return Time::timeAsDouble() >= screen->ClickTime(2) + 0.25; }), 0);
            EXPECT_NEAR(RecentPeak(0.4), peak[1], peak[1] * 0.01);
            screen->RegisterTap(screen->ClickTime(CalibrationPopup::kCountIn));
            EXPECT_EQ(screen->tapsCounted(), 1);
        } else {
            EXPECT_FALSE(screen->unmuteClicksBtn->gameObject().activeSelf());
        }
        TearDown();
        SetUp();
    }
    EXPECT_GT(peak[0], 0.5f);
    EXPECT_NEAR(peak[1], peak[0] * 0.5f, peak[0] * 0.01f);
    EXPECT_EQ(peak[2], 0.f);
}

TEST_F(ComfortScreens, ScreenAloneTurnsMutedClicksBackOn) {
    // The screen as `zentrova calibrate` opens it, with no settings behind it, muted from 70 %.
    ComfortSettings::SetEffectsVolumePercent(70);
    ComfortSettings::SetEffectsVolumePercent(0);
    LongLived();
    MenuSceneBuilder::RegisterTemplates();
    SceneManager::Register("Calibration", &CalibrationSceneBuilder::BuildScene);
    SceneManager::LoadSceneImmediate("Calibration");
    Frames(2);
    auto* screen = FindObjectOfType<CalibrationPopup>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(GameObject::Find("comfortObj"), nullptr);
    Button* unmute = FindButton("unmuteClicksBtn");
    ASSERT_EQ(unmute, screen->unmuteClicksBtn);

    // On both muted pages the button is shown and overlaps no other shown button or text.
    auto overlapping = [&] {
        const Rect b = unmute->gameObject().GetComponent<RectTransform>()->CanvasRect();
        std::vector<std::string> hits;
        for (RectTransform* rt : screen->gameObject().GetComponentsInChildren<RectTransform>()) {
            GameObject& o = rt->gameObject();
            if (o.GetComponentInParent<Button>() == unmute) continue;  // the button and its label
            auto* l = o.GetComponent<Label>();
            if (!o.GetComponent<Button>() && !(l && !l->text().empty())) continue;
            const Rect r = rt->CanvasRect();
            if (r.x < b.x + b.width && b.x < r.x + r.width && r.y < b.y + b.height && b.y < r.y + r.height)
                hits.push_back(o.name());
        }
        return hits;
    };
    screen->StartCheckPage();
    EXPECT_EQ(TextOf("instructionTxt"), Table("CALIBRATION_CHECK_MUTED", "en"));
    ASSERT_TRUE(unmute->gameObject().activeInHierarchy());
    EXPECT_TRUE(screen->retryBtn->gameObject().activeInHierarchy());
    EXPECT_EQ(overlapping(), std::vector<std::string>{});
    screen->StartTapPage();
    EXPECT_EQ(TextOf("instructionTxt"), Table("CALIBRATION_MUTED", "en"));
    ASSERT_TRUE(unmute->gameObject().activeInHierarchy());
    EXPECT_EQ(overlapping(), std::vector<std::string>{});

    Click(unmute);
    EXPECT_EQ(ComfortSettings::EffectsVolumePercent(), 70);
    EXPECT_EQ(DataManager::GetInt(ComfortSettings::EffectsVolumeKey, -1), 70);
    EXPECT_FALSE(unmute->gameObject().activeSelf());
    EXPECT_FALSE(screen->clicksMuted());
    // The count-in starts again, heard at 70 %, and a tap through the input layer counts.
    ASSERT_GT(FramesUntil([&] { return Time::timeAsDouble() >= screen->ClickTime(2) + 0.25; }), 0);
    EXPECT_GT(RecentPeak(0.4), 0.5f * 0.7f);
    ASSERT_GT(FramesUntil([&] { return Time::timeAsDouble() >= screen->ClickTime(CalibrationPopup::kCountIn); }), 0);
    Input::InjectTap();
    Frames(1);
    EXPECT_EQ(screen->tapsCounted(), 1);
    EXPECT_EQ(TextOf("countTxt"), "1 / 16");
}

TEST_F(ComfortScreens, TooFewTapsStoreNothing) {
    CalibrationPopup* screen = OpenCalibration();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 5; ++i) screen->RegisterTap(screen->ClickTime(CalibrationPopup::kCountIn + i) + 0.05);
    Seconds(static_cast<float>(CalibrationPopup::kLeadIn + (CalibrationPopup::kClicks + 1) * CalibrationPopup::kInterval));
    EXPECT_EQ(screen->page(), CalibrationPopup::Page::Result);
    EXPECT_FALSE(DataManager::HasKey(ComfortSettings::InputOffsetKey));
    EXPECT_FALSE(screen->checkBtn->gameObject().activeSelf());
}

TEST_F(ComfortScreens, CheckPageFlashesOnThePerfectMoment) {
    ComfortSettings::SetInputOffset(100, 8);
    CalibrationPopup* screen = OpenCalibration();
    ASSERT_NE(screen, nullptr);
    screen->StartCheckPage();
    auto* flash = GameObject::Find("flashImg")->GetComponent<Image>();
    const double perfect = screen->ClickTime(2) + 0.100;
    float before = 0, after = 0;
    while (Time::timeAsDouble() < perfect + 0.05) {
        Frames(1);
        const double t = Time::timeAsDouble();
        if (t < perfect - 0.02 && t > screen->ClickTime(1) + 0.3) before = std::max(before, flash->color().a);
        if (t >= perfect && t < perfect + 0.05) after = std::max(after, flash->color().a);
    }
    EXPECT_EQ(before, 0.f);
    EXPECT_GT(after, 0.5f);
}

TEST_F(ComfortScreens, ChoicesApplyAtOnceAndAreStored) {
    OpenComfort();
    SoundManager* sound = SoundManager::Instance();
    Click(FindButton("musicDownBtn"));
    Click(FindButton("musicDownBtn"));
    Click(FindButton("effectsDownBtn"));
    EXPECT_EQ(TextOf("musicVolumeTxt"), "80 %");
    EXPECT_EQ(TextOf("effectsVolumeTxt"), "90 %");
    EXPECT_EQ(DataManager::GetInt(ComfortSettings::MusicVolumeKey, -1), 80);
    EXPECT_FLOAT_EQ(sound->musicChannel->gain(), 0.8f);
    for (auto& fx : sound->fxChannels) EXPECT_FLOAT_EQ(fx->gain(), 0.9f);
    for (int i = 0; i < 12; ++i) Click(FindButton("effectsUpBtn"));
    EXPECT_EQ(TextOf("effectsVolumeTxt"), "100 %");

    Click(FindButton("reducedMotionBtn"));
    Click(FindButton("highContrastBtn"));
    EXPECT_TRUE(ComfortSettings::ReducedMotion());
    EXPECT_TRUE(ComfortSettings::HighContrast());
    EXPECT_EQ(LabelOf("reducedMotionBtn"), "Reduced motion: on");

    // Tap keys: pressed keys are collected until the button is pressed again; reserved keys are not.
    Click(FindButton("tapKeysBtn"));
    Input::InjectKey(KeyCode::F);
    Input::InjectFrameBreak();
    Input::InjectKey(KeyCode::Escape);
    Input::InjectFrameBreak();
    Input::InjectKey(KeyCode::J);
    Frames(6);
    EXPECT_EQ(LabelOf("tapKeysBtn"), "Press keys, then here: F + J");
    Click(FindButton("tapKeysBtn"));
    EXPECT_EQ(LabelOf("tapKeysBtn"), "Tap keys: F + J");
    EXPECT_EQ(DataManager::GetString(ComfortSettings::TapKeysKey, ""), "f,j");
    EXPECT_EQ(Input::tapKeys(), (std::vector<KeyCode>{KeyCode::F, KeyCode::J}));
    // Pressing twice with no key in between keeps the keys.
    Click(FindButton("tapKeysBtn"));
    Click(FindButton("tapKeysBtn"));
    EXPECT_EQ(ComfortSettings::TapKeysLabel(), "F + J");
}

}  // namespace zen::test
