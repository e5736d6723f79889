/*
 * Checks volume fades, the states of the music channel and the sharing of effect channels by
 * running real clips in the fixture's engine. Fades are measured by counting frames until a volume
 * is reached and multiplying by kDt. They all act on the one volume that SoundManager holds, so a
 * test lets a fade finish, or allows for its remaining steps, before it starts the next.
 */
#include "presentation/sound_manager.hpp"

#include "presentation_fixture.hpp"

namespace zen::test {

class SoundManagerTest : public PresentationTest {
protected:
    // Effects get half-second tones that run out within a test, while the music tone of 30 seconds
    // outlasts the frames run here.
    void SetUp() override {
        PresentationTest::SetUp();
        auto* o = GameObject::Create("SoundManager");
        sm = o->AddComponent<SoundManager>();
        for (auto& c : sm->audioList) c = Tone(0.5);
        sm->AddClipToMusicChannel(Tone(30));
    }
    SoundManager* sm = nullptr;
};

// The speed is 1 / time and ignores the distance: 0.5 to 1 with time 2 climbs at 0.5 per second
// and takes 1 second, and 0 to 0.2 takes 0.4.
TEST_F(SoundManagerTest, FadeInRisesAtOneOverTimeWhateverTheRange) {
    struct Case {
        float from, to, time, seconds;
    } cases[] = {{0, 1, 2, 2}, {0.5f, 1, 2, 1}, {0, 0.2f, 2, 0.4f}};
    for (auto c : cases) {
        // From 0.9 a fade that did not jump to its start would reach its target too early (0.2 at
        // once), so the timing below also proves the jump.
        sm->SetVolume(0.9f);
        sm->FadeInVolume(c.from, c.to, c.time);
        EXPECT_GE(sm->volume(), c.from);  // jumps to the start at once
        const int frames = FramesUntil([&] { return sm->volume() >= c.to; });
        EXPECT_NEAR(frames * kDt, c.seconds, 1.5 * kDt) << c.from << "->" << c.to;
        Frames(1);  // let the finished fade see its end before the next case
    }
}

TEST_F(SoundManagerTest, FadeOutFallsAtStartVolumeOverTimeAndStopRestoresFullVolume) {
    // A null clip plays the one already on the channel.
    sm->PlaySong(nullptr, 1, false);
    sm->FadeOutVolume(0.2f, 2);
    const int frames = FramesUntil([&] { return sm->volume() <= 0.2f; });
    // The speed is start volume / time, here 1 / 2 per second, so the 0.8 down to 0.2 takes 1.6
    // seconds.
    EXPECT_NEAR(frames * kDt, 1.6f, 1.5 * kDt);
    Frames(10);
    EXPECT_LE(sm->volume(), 0.2f);
    EXPECT_GT(sm->volume(), 0.2f - 2 * kDt / 2);  // the last step may only go a little below
    sm->StopMusicGame();
    EXPECT_FALSE(sm->musicChannel->isPlaying());
    EXPECT_FLOAT_EQ(sm->volume(), 1.f);
    // Stopping keeps the clip on the channel.
    EXPECT_TRUE(sm->musicChannel->clip());
}

TEST_F(SoundManagerTest, FadesThatNeedNoStepChangeNothingAndFreezeWithTime) {
    sm->SetVolume(0.1f);
    sm->FadeOutVolume(0.2f, 2);
    Frames(3);
    EXPECT_FLOAT_EQ(sm->volume(), 0.1f);
    sm->FadeInVolume(0.6f, 0.4f, 2);  // target below start: jumps to start and ends
    Frames(3);
    EXPECT_FLOAT_EQ(sm->volume(), 0.6f);
    Time::SetTimeScale(0);
    // The jump to the start happens even with time stopped; only the steps wait.
    sm->FadeInVolume(0, 1, 2);
    const float frozen = sm->volume();
    Frames(30);
    EXPECT_FLOAT_EQ(sm->volume(), frozen);
    // The time scale has to be back at 1 before the wait below, or the volume would never move.
    Time::SetTimeScale(1);
    EXPECT_GT(FramesUntil([&] { return sm->volume() >= 1; }), 100);
}

TEST_F(SoundManagerTest, TwoFadesAtOnceBothStepTheSameVolume) {
    sm->SetVolume(1);
    // Both calls come before any frame, so each takes its speed from the full volume of 1.
    sm->FadeOutVolume(0, 1);   // -1 per second
    sm->FadeOutVolume(0, 0.5f);  // -2 per second
    Frames(5);
    EXPECT_NEAR(sm->volume(), 1 - 5 * kDt * 3, 1e-4);  // five steps of each
    Frames(30);
    EXPECT_FLOAT_EQ(sm->volume(), 0.f);
    // A fade-in aimed above what the channel can hold still ends.
    sm->FadeInVolume(0, 5, 1);
    // The volume stops at 1, so waiting for the target of 5 would never succeed.
    EXPECT_NEAR(FramesUntil([&] { return sm->volume() >= 1; }) * kDt, 1.f, 1.5 * kDt);
}

TEST_F(SoundManagerTest, MusicChannelStatesAndClipRules) {
    auto first = sm->musicChannel->clip();
    sm->PauseMusicGame();  // stopped: nothing
    EXPECT_FALSE(sm->musicChannel->isPaused());
    sm->PlaySong(nullptr, 1.5f, false);
    EXPECT_TRUE(sm->musicChannel->isPlaying());
    EXPECT_EQ(sm->musicChannel->clip(), first);
    EXPECT_FLOAT_EQ(sm->musicChannel->pitch(), 1.5f);
    EXPECT_FALSE(sm->musicChannel->loop());
    sm->UnPauseMusicGame();  // playing: nothing
    EXPECT_TRUE(sm->musicChannel->isPlaying());
    Frames(30);
    sm->PauseMusicGame();
    EXPECT_TRUE(sm->musicChannel->isPaused());
    const double at = sm->musicChannel->time();
    Frames(30);
    sm->UnPauseMusicGame();
    EXPECT_TRUE(sm->musicChannel->isPlaying());
    EXPECT_NEAR(sm->musicChannel->time(), at, 0.05);
    Frames(30);  // resumes where it paused, not where the clock would have been
    // Clip time runs at the pitch, so 30 frames move it by one and a half times their length.
    EXPECT_NEAR(sm->musicChannel->time(), at + 30 * kDt * 1.5, 0.05);
    // A null clip stops the channel but does not replace the clip it holds.
    sm->AddClipToMusicChannel(nullptr);
    EXPECT_FALSE(sm->musicChannel->isPlaying());
    EXPECT_EQ(sm->musicChannel->clip(), first);
}

TEST_F(SoundManagerTest, EffectsTakeTheFirstFreeChannelAndDropWhenAllBusy) {
    ASSERT_EQ(sm->fxChannels.size(), 4u);
    sm->PlaySoundFx(AUDIOLIST::claps);
    sm->PlaySoundFx(AUDIOLIST::get_gem);
    EXPECT_TRUE(sm->fxChannels[0]->isPlaying());
    EXPECT_TRUE(sm->fxChannels[1]->isPlaying());
    EXPECT_FALSE(sm->fxChannels[2]->isPlaying());
    EXPECT_EQ(sm->fxChannels[1]->clip(), sm->audioList[int(AUDIOLIST::get_gem)]);
    // Two channels are busy already, so the first two taps fill channels 2 and 3 and the other two
    // are dropped.
    for (int i = 0; i < 4; ++i) sm->PlaySoundFx(AUDIOLIST::btn_tap);
    for (auto& c : sm->fxChannels) EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(sm->fxChannels[3]->clip(), sm->audioList[int(AUDIOLIST::btn_tap)]);
    Frames(40);  // the 0.5 s clips end
    for (auto& c : sm->fxChannels) EXPECT_FALSE(c->isPlaying());
}

}  // namespace zen::test
