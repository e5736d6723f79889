/*
 * Feeds hand-written values into the static spectrum array and checks how bars, a light, a scaled
 * object and particles answer. Each test sets single bins, runs enough frames for the smoothed
 * values to settle, and compares the result with the formula of the component. Beat reactions are
 * read after one frame, since they jump, and their return to rest after many.
 */
#include "platform/render/render_backend.hpp"
#include "platform/render/light2d.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "presentation/spectrum_kernel.hpp"
#include "presentation/spectrum_light.hpp"
#include "presentation/spectrum_part_start_color.hpp"
#include "presentation/spectrum_part_vel_z.hpp"
#include "presentation/spectrum_size.hpp"
#include "presentation/spectrum_vis.hpp"
#include "presentation/spectrum_vis1.hpp"
#include "presentation_fixture.hpp"

namespace zen::test {

// No kernel here: the tests write the shared spectrum themselves.
class Spectrum : public PresentationTest {
protected:
    // The array is static and would carry bins over from the test before, so every bin goes back
    // to zero.
    void SetUp() override {
        PresentationTest::SetUp();
        SpectrumKernel::spects.assign(SpectrumKernel::kBins, 0.f);
    }
    // The index is not checked; it must lie from 0 to kBins - 1.
    void Bin(int i, float v) { SpectrumKernel::spects[std::size_t(i)] = v; }
};

TEST_F(Spectrum, BarsStretchOnlyTheirAxesAndPulseTheirChannel) {
    auto* row = GameObject::Create("Row");
    for (int i = 0; i < 3; ++i) {
        auto* bar = GameObject::Create("Bar", row);
        bar->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        bar->AddComponent<SpriteRenderer>();
    }
    auto* vis = row->AddComponent<SpectrumVis>();
    vis->stretchAxis = axisStrech::dyAndDz;
    vis->barColor = Color(0.2f, 0.3f, 0.4f, 1);
    vis->currentChannel = channelColour::green;
    // The bar at child index 1 reads bin 1; its neighbour at index 0 reads silence and shrinks to
    // nothing.
    Bin(1, 0.05f);
    Frames(60);
    Transform* b1 = row->transform().GetChild(1);
    EXPECT_FLOAT_EQ(b1->localScale().x, 0.5f);
    // 0.05 × 20 gives a height of 1, reached by smoothing, hence the 60 frames before it.
    EXPECT_NEAR(b1->localScale().y, 0.05f * 20, 1e-3);
    EXPECT_NEAR(b1->localScale().z, 0.05f * 20, 1e-3);
    EXPECT_NEAR(row->transform().GetChild(0)->localScale().y, 0, 1e-3);
    const Color c1 = b1->gameObject().GetComponent<SpriteRenderer>()->color();
    EXPECT_NEAR(c1.g, 0.3f + 0.05f * 12, 1e-4);
    EXPECT_FLOAT_EQ(c1.r, 0.2f);
    // A new set colour keeps the first base of the pulsing channel.
    vis->barColor = Color(0.9f, 0.9f, 0.9f, 1);
    Frames(1);
    // Green stays at 0.3 + 0.05 × 12 = 0.9; taking the new 0.9 as base would aim at 1.5. Red does
    // not pulse and follows the new colour at once.
    EXPECT_NEAR(b1->gameObject().GetComponent<SpriteRenderer>()->color().g, 0.3f + 0.6f, 1e-4);
    EXPECT_FLOAT_EQ(b1->gameObject().GetComponent<SpriteRenderer>()->color().r, 0.9f);
}

TEST_F(Spectrum, EqualisedBarsKeepAHeightInSilence) {
    auto* row = GameObject::Create("Row");
    GameObject::Create("Bar", row);
    row->AddComponent<SpectrumVis1>();
    Frames(60);
    // 20 / 20^0.9 is 20^0.1, about 1.35, so a silent bar stays visible; a full bin gives 20.
    EXPECT_NEAR(row->transform().GetChild(0)->localScale().y, 20.f / std::pow(20.f, 0.9f), 1e-3);
    Bin(0, 1);
    Frames(60);
    EXPECT_NEAR(row->transform().GetChild(0)->localScale().y, 20.f, 1e-3);
}

TEST_F(Spectrum, BeatReadersJumpOnTheBeatAndRelaxBetween) {
    auto* lightObj = GameObject::Create("Light");
    auto* light = lightObj->AddComponent<Light2D>();
    light->SetIntensity(2.5f);
    lightObj->AddComponent<SpectrumLight>();
    auto* sized = GameObject::Create("Sized");
    sized->transform().SetLocalScale({1, 2, 1});
    sized->AddComponent<SpectrumSize>();
    auto* emitter = GameObject::Create("Emitter");
    auto* ps = emitter->AddComponent<ParticleSystem>();
    emitter->AddComponent<SpectrumPartStartColor>();
    emitter->AddComponent<SpectrumPartVelZ>();

    Frames(300);  // silence
    EXPECT_NEAR(light->intensity(), 1.f, 1e-3);  // settles at 1, not at its first value
    EXPECT_EQ(ps->velocityOverLifetimeZ(), 0.f);
    EXPECT_EQ(ps->startColorMin(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(ps->startSize(), 1.f);
    Bin(3, 0.04f);  // 0.04 × 3 ≥ 0.1
    Bin(4, 0.06f);  // 0.06 × 3 ≥ 0.15
    Frames(1);
    // The beat value is 0.06 × 9 = 0.54, below the resting 1, so here the jump makes the light
    // dimmer.
    EXPECT_NEAR(light->intensity(), 0.06f * 3 * 3, 1e-5);
    // The beat scale is the same on all axes, although the object began at 1, 2, 1.
    EXPECT_EQ(sized->transform().localScale(), Vec3(4, 4, 4));
    EXPECT_EQ(ps->velocityOverLifetimeZ(), 50.f);
    EXPECT_EQ(ps->startColorMin(), Color(1, 0, 0, 1));
    EXPECT_EQ(ps->startSize(), 2.f);
    Frames(10);  // a bin that stays on the beat holds the scale
    EXPECT_EQ(sized->transform().localScale(), Vec3(4, 4, 4));
    // Bin 3 keeps its value, so the scale relaxing now shows that it follows bin 4.
    Bin(4, 0.f);
    Frames(120);
    EXPECT_NEAR(sized->transform().localScale().y, 2.f, 1e-3);
}

}  // namespace zen::test
