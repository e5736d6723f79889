/*
 * Runs the follow camera, the scrolling background and the camera shake for a set number of frames
 * and compares the transforms they leave with worked numbers. The camera and the background react
 * to the static events OnGameStarted and OnGameEnded, which the tests raise themselves once a few
 * frames have let the new components start. Scroll speed and layout are read from a controller on
 * an inactive object and can be changed between frames. The shake keeps its intensity in static
 * state, so one shake passes it on to the next.
 */
#include "game/game_controller.hpp"
#include "presentation/camera_shake.hpp"
#include "presentation/main_camera_manager.hpp"
#include "presentation/scroll_background.hpp"
#include "presentation_fixture.hpp"

namespace zen::test {

using CameraBackground = PresentationTest;

/// A controller that is never activated: the tests only read its speeds and layout.
GameController* ParkedController(float normalSpeed, float middleSpeed, int layout) {
    // The object is made inactive before the component is added; the other way round the
    // controller would be added to an active object.
    auto* o = GameObject::Create("Controller");
    o->SetActive(false);
    auto* gc = o->AddComponent<GameController>();
    gc->speedPlayerModeNormal = normalSpeed;
    gc->speedPlayerModeMiddle = middleSpeed;
    gc->tileModeGameplay = static_cast<TileModeGameplay>(layout);
    return gc;
}

TEST_F(CameraBackground, CameraFollowsOnlyBetweenStartAndEnd) {
    auto* player = GameObject::Create("Player");
    player->SetTag("Player");
    auto* rig = GameObject::Create("Rig");
    rig->transform().SetPosition({0, 5.5f, -10});
    auto* cam = rig->AddComponent<MainCameraManager>();
    Frames(3);  // finds the player by tag
    player->transform().SetPosition({1, 4, 0});
    Frames(10);
    EXPECT_EQ(rig->transform().position(), Vec3(0, 5.5f, -10));  // before the first tap
    GameController::OnGameStarted.Raise();
    Frames(60);
    // The rig keeps its starting height of 5.5 over the player, so 4 + 5.5 = 9.5. Only y follows:
    // the player stands at x 1, yet the rig stays at x 0 and z -10.
    EXPECT_NEAR(rig->transform().position().y, 4 + 5.5f, 1e-3);
    EXPECT_FLOAT_EQ(rig->transform().position().x, 0);
    EXPECT_FLOAT_EQ(rig->transform().position().z, -10);
    GameController::OnGameEnded.Raise();
    player->transform().SetPosition({0, 50, 0});
    Frames(10);
    // The player is now at 50, so a rig that still followed would have left 9.5 within these ten
    // frames.
    EXPECT_NEAR(rig->transform().position().y, 9.5f, 1e-3);
    EXPECT_TRUE(cam->stopFollow);
}

TEST_F(CameraBackground, SmoothDampSettlesWithoutOvershootInAboutFourSmoothTimes) {
    float y = 0, v = 0;
    int frames = 0;
    // The velocity v is carried from call to call and has to start at 0. The cap of 1000 frames
    // ends the loop if y does not settle, and the time check below then fails.
    while (std::abs(10 - y) > 0.01f && frames < 1000) {
        y = MainCameraManager::SmoothDamp(y, 10, v, 0.05f, kDt);
        EXPECT_LE(y, 10.f);
        ++frames;
    }
    EXPECT_LT(frames * kDt, 0.5f);
    EXPECT_EQ(MainCameraManager::SmoothDamp(3, 3, v, 0.05f, 0), 3.f);  // no frame time: no NaN
}

TEST_F(CameraBackground, BackgroundWrapsOnlyPastTheLimitAndScrollsByLayout) {
    auto* gc = ParkedController(6, 3, 0);
    auto* parent = GameObject::Create("Scroll");
    auto* pic = GameObject::Create("Picture", parent);
    auto* sb = pic->AddComponent<ScrollBackground>();
    sb->gameController = gc;
    sb->groundHorizontalLength = 1.f;
    Frames(1);
    EXPECT_FALSE(sb->isScroll);
    GameController::OnGameStarted.Raise();
    Frames(9);  // 6 u/s for 0.15 s
    EXPECT_NEAR(pic->transform().localPosition().y, -0.9f, 1e-4);
    // Exactly at the limit: no jump; just past it: jump to posY in the same frame.
    pic->transform().SetLocalPosition({0.5f, -1.f, 3});
    sb->isScroll = true;
    // With speed 0 the frame leaves y at exactly -1, minus groundHorizontalLength, so the check
    // sees the comparison alone.
    gc->speedPlayerModeNormal = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(pic->transform().localPosition().y, -1.f);
    // One frame moves 0.06 / 60 = 0.001, so y reaches -1.001 and wraps. The jump keeps x at 0.5
    // but sets z from 3 to 0.
    gc->speedPlayerModeNormal = 0.06f;
    Frames(1);
    EXPECT_EQ(pic->transform().localPosition(), Vec3(0.5f, 21.07f, 0));
    // Middle layout uses the middle speed; any other layout does not move but still wraps.
    gc->tileModeGameplay = TileModeGameplay::middle;
    pic->transform().SetLocalPosition({0, 0, 0});
    Frames(6);
    EXPECT_NEAR(pic->transform().localPosition().y, -0.3f, 1e-4);
    gc->tileModeGameplay = static_cast<TileModeGameplay>(7);  // no such layout
    pic->transform().SetLocalPosition({0, -2, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(pic->transform().localPosition().y, 21.07f);
    GameController::OnGameEnded.Raise();
    EXPECT_FALSE(sb->isScroll);
}

TEST_F(CameraBackground, ShakeRotationRoundTripsThroughItsQuaternion) {
    for (Vec3 e : {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{-40, 170, 5}, Vec3{0, 180, 0}}) {
        const Vec3 back = Quat::FromEuler(e).ToEuler();
        // Matrices are compared because different angles can describe one rotation: (0, 180, 0)
        // turns an object just as (180, 0, 180) does.
        const Mat4 a = Mat4::TRS({}, e, Vec3::One()), b = Mat4::TRS({}, back, Vec3::One());
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(CameraBackground, ShakeDecaysOverFiftyFramesAndKeepsItsLastOffset) {
    struct Host : Component {};
    auto* o = GameObject::Create("Shaken");
    auto* host = o->AddComponent<Host>();
    o->transform().SetPosition({1, 2, 3});
    host->StartCoroutine(CameraShake::Shake(o->transform(), 0.1f));
    // StartCoroutine runs the first step at once, before a frame passes, hence the 1 added. Fifty
    // steps from 0.1 mean a decay of about 0.002 a step.
    int frames = 1 + FramesUntil([] { return CameraShake::shakeIntensity <= 0; }, 200);
    EXPECT_NEAR(frames, 50, 1);
    EXPECT_LE(Distance(o->transform().position(), {1, 2, 3}), 0.1f);
    // A later start takes over the shared origin and intensity.
    auto* other = GameObject::Create("Other");
    other->AddComponent<Host>()->StartCoroutine(CameraShake::ShakeRotate(other->transform(), 0.05f));
    EXPECT_NEAR(CameraShake::shakeIntensity, 0.05f - CameraShake::shakeDecay, 1e-6);
    // The first shake was centred on (1, 2, 3); the object that only rotates must not be pulled
    // there.
    EXPECT_EQ(other->transform().position(), Vec3(0, 0, 0));
}

}  // namespace zen::test
