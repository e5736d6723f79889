/*
 * Calls the effects manager directly, without playing a run, and reads what it leaves in the
 * objects around it. A colour change moves the controller's typeSetColor on, brings the colour
 * manager to the same index, flips the layer for new pieces and spawns a flash from the pool
 * "PoolFx". The layer is reported through a static event, and sounds show up as busy effect
 * channels. Flashes go back to the pool only as frames pass, so the tests either wait for that or
 * compare with an earlier count.
 */
#include "game/game_controller.hpp"
#include "platform/core/pool.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/text_mesh.hpp"
#include "presentation/change_color_manager.hpp"
#include "presentation/fx_game_manager.hpp"
#include "presentation/fx_templates.hpp"
#include "presentation/sound_manager.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "presentation/camera_shake.hpp"
#include "services/comfort/comfort_settings.hpp"
#include "presentation_fixture.hpp"

namespace zen::test {

// Links the controller, colour manager, effects manager and sound manager by hand. The controller
// sits on an inactive object and serves as plain data, so a test may write typeSetColor itself.
class ColourFx : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        auto* o = GameObject::Create("Controller");
        o->SetActive(false);
        gc = o->AddComponent<GameController>();
        ccm = GameObject::Create("Colours")->AddComponent<ChangeColorManager>();
        // Four sets, so the valid indexes are 0 to 3; the tests use 4, -1 and 9 as indexes outside
        // them.
        for (int i = 0; i < 4; ++i) {
            SetColor s;
            s.color = Color(i / 4.f, 0.5f, 1);
            ccm->setColors.push_back(s);
        }
        particles = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
        ccm->particleBackgrounds = {particles};
        fx = GameObject::Create("Fx")->AddComponent<FxGameManager>();
        fx->gameController = gc;
        fx->changeColorManager = ccm;
        // The effects are spawned from registered templates, so this has to come before the first
        // effect call.
        RegisterFxTemplates(*fx);
        sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
        token = ChangeColorManager::OnChangeSetColor.Subscribe([this](int layer) { layers.push_back(layer); });
        Frames(1);
    }
    void TearDown() override {
        // The event is static and outlives the fixture, while the handler holds this; left
        // subscribed, a later change would write to a destroyed vector.
        ChangeColorManager::OnChangeSetColor.Unsubscribe(token);
        PresentationTest::TearDown();
    }
    // Adds up the channels still playing. No frames pass between the fever calls that use it, so a
    // sound started earlier still counts.
    int BusyFx() const {
        int n = 0;
        for (auto& c : sound->fxChannels) n += c->isPlaying();
        return n;
    }
    GameController* gc = nullptr;
    ChangeColorManager* ccm = nullptr;
    ParticleSystem* particles = nullptr;
    FxGameManager* fx = nullptr;
    SoundManager* sound = nullptr;
    std::vector<int> layers;
    EventToken token = 0;
};

TEST_F(ColourFx, FourChangesCycleBackAndFlipTheLayerEachTime) {
    std::vector<int> sets;
    for (int i = 0; i < 4; ++i) {
        fx->ChangeColorGame({0, float(i), 0});
        sets.push_back(gc->typeSetColor);
        EXPECT_EQ(ccm->currentIndexSetColor, gc->typeSetColor);
        EXPECT_EQ(particles->startColorMin(), ccm->setColors[std::size_t(gc->typeSetColor)].colorMinParticleStart);
    }
    // typeSetColor starts at 0, so the fourth change wraps from 3 back to 0.
    EXPECT_EQ(sets, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(layers, (std::vector<int>{0, 1, 0, 1}));  // the layer before each flip
    EXPECT_EQ(ccm->currentIndexObjectSetColor, 0);
    fx->ChangeColorGameFever({0, 0, 0});
    EXPECT_EQ(ccm->currentIndexObjectSetColor, 1);  // odd count: new pieces use the second layer
    // An index just past either end of the list must leave set 0 current.
    ccm->ChangeSetColor(4);
    EXPECT_EQ(ccm->currentIndexSetColor, 0);
    ccm->ChangeSetColor(-1);
    EXPECT_EQ(ccm->currentIndexSetColor, 0);
    // Four normal changes and one fever change make five flashes; calling ChangeSetColor directly
    // spawns none.
    EXPECT_EQ(PoolManager::Get("PoolFx").SpawnedCount(), 5);
    Frames(70);  // every flash went back to the pool
    EXPECT_EQ(PoolManager::Get("PoolFx").SpawnedCount(), 0);
}

// A hit at the side puts the label one unit nearer the centre, -1.5 to -0.5 and 1.5 to 0.5. A hit
// in the centre has no such side and goes to -1.
TEST_F(ColourFx, ComboLabelMovesTowardsTheCentreAndReadsXCombo) {
    const struct {
        Vec3 pos;
        float x;
    } cases[] = {{{-1.5f, 3, 0}, -0.5f}, {{1.5f, 3, 0}, 0.5f}, {{0, 3, 0}, -1.f}};
    for (const auto& c : cases) {
        fx->PerfectTextCombo(c.pos, 12);
        // The label is found by its x alone, and labels of earlier cases may still be there, so
        // the expected x values must all differ.
        GameObject* label = nullptr;
        for (TextMesh* tm : FindObjectsOfType<TextMesh>())
            if (std::abs(tm->transform().position().x - c.x) < 1e-4f) label = &tm->gameObject();
        ASSERT_NE(label, nullptr) << c.pos.x;
        EXPECT_EQ(label->GetComponent<TextMesh>()->text(), "x12");
    }
    fx->FxPerfectMiddle({0, 8, 0}, 3, true);
    bool right = false;
    for (TextMesh* tm : FindObjectsOfType<TextMesh>())
        right |= tm->text() == "x3" && tm->transform().position().x == 2.3f;
    EXPECT_TRUE(right);
}

TEST_F(ColourFx, FeverBannerShowsOncePerEntryAndHitsFollowTheSet) {
    fx->feverTimeObj = GameObject::Create("Fever");
    fx->feverTimeObj->SetActive(false);
    fx->FxFeverTime(true);
    // The second call finds the banner already shown and must not start the sound again.
    fx->FxFeverTime(true);
    EXPECT_TRUE(fx->feverTimeObj->activeSelf());
    EXPECT_EQ(BusyFx(), 1);  // high_score once
    fx->FxFeverTime(false);
    EXPECT_FALSE(fx->feverTimeObj->activeSelf());
    fx->FxFeverTime(true);
    EXPECT_EQ(BusyFx(), 2);  // a new entry plays again
    Pool& pool = PoolManager::Get("PoolFx");
    const int before = pool.SpawnedCount();
    // No set has index 9, so the hit spawns nothing and the count stays; index 2 then adds exactly
    // one effect.
    gc->typeSetColor = 9;
    fx->FxJumpToWall({0, 0, 0});
    EXPECT_EQ(pool.SpawnedCount(), before);
    gc->typeSetColor = 2;
    fx->FxJumpToWall({0, 0, 0});
    EXPECT_EQ(pool.SpawnedCount(), before + 1);
}

TEST_F(ColourFx, ReducedMotionSteadiesFeverFlashesAndTheCamera) {
    struct Host : Component {};
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // The setting is static, so it is set on each pass and switched off again after the loop.
        ComfortSettings::SetReducedMotion(reduced);
        // Fever pieces cycle through the colours they are given: one colour is no strobe.
        EXPECT_EQ(ccm->CrazyTimeColors().size() == 1, reduced);
        fx->ChangeColorGame({0, 0, 0});
        Pool& pool = PoolManager::Get("PoolFx");
        GameObject* flash = nullptr;  // the one spawned now (earlier ones are back in the pool)
        for (Transform* t : pool.transform().children())
            if (pool.IsSpawned(&t->gameObject())) flash = &t->gameObject();
        ASSERT_NE(flash, nullptr);
        EXPECT_FLOAT_EQ(flash->GetComponentInChildren<SpriteRenderer>()->color().a, reduced ? 0.3f : 1.f);
        auto* shaken = GameObject::Create("Shaken");
        shaken->transform().SetPosition({1, 2, 3});
        shaken->AddComponent<Host>()->StartCoroutine(CameraShake::Shake(shaken->transform(), 0.1f));
        Frames(3);
        // After three frames a full shake has moved the object off its start, while with reduced
        // motion it must still be exactly there.
        EXPECT_EQ(shaken->transform().position() == Vec3(1, 2, 3), reduced);
        GameObject::Destroy(shaken);
        // Long enough for the flash to return to the pool, so the next pass finds only its own one
        // spawned.
        Frames(70);
    }
    ComfortSettings::SetReducedMotion(false);
}

}  // namespace zen::test
