// The screen before the first tap: the song's name, and a soft loop of the song's opening seconds
// that is heard only while the screen waits and stops when the run starts.
#include <cmath>
#include <numeric>

#include "data/game_manager.hpp"
#include "data/song_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/tap_to_start_screen.hpp"
#include "services/comfort/comfort_settings.hpp"
#include "presentation_fixture.hpp"

namespace zen::test {
namespace {

class TapToStart : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        GameManager::Instance()->stageScreen = StageScreen::loading;
        sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        // A 440 Hz song of 20 s on the music channel, as the song list leaves it.
        std::vector<float> s(std::size_t(20 * 48000));
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * 3.14159265f * 440.f * float(i) / 48000.f);
        sound->AddClipToMusicChannel(AudioClip::FromSamples("song", 48000, 1, std::move(s)));
        songs = GameObject::Create("SongManager")->AddComponent<SongManager>();
        songs->listSongsData.push_back({});
        songs->listSongsData.back().displaySong = "Neon Mile";
        songs->songDataCurrent = &songs->listSongsData.back();
        GameObject* canvas = &UiBuilder::CreateCanvas("Canvas")->gameObject();
        GameObject* panel = UiBuilder::CreatePanel("tapTutorialCg", canvas);
        screen = panel->AddComponent<TapToStartScreen>();
        screen->songNameTxt = UiBuilder::CreateLabel("songNameTxt", panel, "", 60, {0.5f, 0.5f}, {0, 0}, {900, 100});
    }
    /// Loudness of what the speaker plays now (sum of the spectrum).
    float Heard() const {
        std::vector<float> bins(AudioSystem::kSpectrumBins);
        audio->GetSpectrumData(bins);
        return std::accumulate(bins.begin(), bins.end(), 0.f);
    }
    SoundManager* sound = nullptr;
    SongManager* songs = nullptr;
    TapToStartScreen* screen = nullptr;
};

TEST_F(TapToStart, NamesTheSongAndLoopsItsIntroSoftlyUntilTheRunStarts) {
    Frames(3);  // the chart is read: the screen waits for the tap
    EXPECT_EQ(screen->songNameTxt->text(), "Neon Mile");
    GameManager::Instance()->stageScreen = StageScreen::tapToStart;
    Frames(int(screen->startDelay * 60) - 2);
    EXPECT_FALSE(screen->playing()) << "a tap at once hears nothing";
    EXPECT_EQ(Heard(), 0.f);

    // Fades in to a soft level, never louder, and goes back to the song's start at the loop's end.
    Frames(4);
    ASSERT_TRUE(screen->playing());
    AudioSource* voice = screen->introSource;
    float loudest = 0, latest = 0;
    bool wrapped = false;
    for (int f = 0; f < int((screen->loopSeconds + 2) * 60); ++f) {
        Frames(1);
        ASSERT_TRUE(screen->playing());
        loudest = std::max(loudest, voice->volume());
        if (voice->time() + 1.f < latest) wrapped = true;
        latest = voice->time();
        EXPECT_LE(voice->time(), screen->loopSeconds + 0.05f);
    }
    EXPECT_NEAR(loudest, screen->introVolume, 0.01f);
    EXPECT_TRUE(wrapped);
    EXPECT_GT(Heard(), 0.f);
    EXPECT_FALSE(sound->musicChannel->isPlaying()) << "the run's own music channel stays for the run";

    // The first tap: gone within a quarter second, and it stays gone.
    GameManager::Instance()->stageScreen = StageScreen::inGame;
    Frames(int(screen->stopFadeSeconds * 60) + 2);
    EXPECT_FALSE(screen->playing());
    Frames(30);
    EXPECT_FALSE(screen->playing());
    EXPECT_EQ(Heard(), 0.f);
}

TEST_F(TapToStart, FollowsTheMusicVolumeSetting) {
    ComfortSettings::SetMusicVolumePercent(50);
    GameManager::Instance()->stageScreen = StageScreen::tapToStart;
    Frames(int((screen->startDelay + 3) * 60));
    ASSERT_TRUE(screen->playing());
    EXPECT_NEAR(screen->introSource->volume(), screen->introVolume * 0.5f, 0.01f);
}

TEST_F(TapToStart, ATapBeforeTheLoopBeginsKeepsItSilent) {
    GameManager::Instance()->stageScreen = StageScreen::tapToStart;
    Frames(2);
    GameManager::Instance()->stageScreen = StageScreen::inGame;
    Frames(120);
    EXPECT_FALSE(screen->playing());
}

}  // namespace
}  // namespace zen::test
