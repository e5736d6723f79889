// Particles, trails, animators and text layout: the behaviour scenes rely on.
#include <SDL_ttf.h>

#include "platform/core/game_object.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/bidi_text.hpp"
#include "platform/render/font.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/text_rasterizer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "render_fixture.hpp"

namespace zen::test {
namespace {

using EffectsTest = RenderFixture;

ParticleSystem* Emitter() {
    auto* ps = GameObject::Create("P")->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    ps->SetEmissionRate(0);
    ps->SetStartLifetime(1.f);
    ps->SetStartSpeed(2.f);
    return ps;
}

TEST_F(EffectsTest, BurstsRateLifetimeAndStop) {
    auto* ps = Emitter();
    ps->SetLooping(false);
    ps->SetDuration(2.f);
    ps->SetBursts({{0.f, 30}, {0.5f, 10}});
    ps->SetEmissionRate(20);
    ps->Play();
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 30 + 5);
    ps->Simulate(0.5f);  // the second burst, 10 more from the rate; none has lived 1 s yet
    EXPECT_EQ(ps->particleCount(), 30 + 10 + 15);
    ps->Simulate(0.5f);  // the first 35 die
    EXPECT_EQ(ps->particleCount(), 10 + 5 + 5 + 10);
    ps->Stop();
    ps->Simulate(0.5f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isAlive());
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
    ps->SetMaxParticles(5);
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(EffectsTest, PooledEffectReplaysWhenActivatedAgain) {
    auto* o = GameObject::Create("Spark");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->SetEmissionRate(0);
    ps->SetLooping(false);
    ps->SetBursts({{0.f, 12}});
    Step();
    EXPECT_EQ(ps->particleCount(), 12);
    o->SetActive(false);  // given back to the pool
    o->SetActive(true);   // spawned again
    EXPECT_EQ(ps->particleCount(), 0);
    Step();
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(EffectsTest, StartColourPickedBetweenTwoAndKeptForLife) {
    auto* ps = Emitter();
    const Color a(1, 0, 0), b(0, 0, 1);
    ps->SetStartColor(a, b);
    ps->Emit(200);
    bool sawMixed = false;
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.color.r + p.color.b, 1.f, 1e-4);
        if (p.color.r > 0.2f && p.color.r < 0.8f) sawMixed = true;
    }
    EXPECT_TRUE(sawMixed);
    const Color first = ps->particles().front().color;
    ps->SetStartColor(Color(0, 1, 0));  // only new particles take the new colour
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particles().front().color, first);
    ps->Emit(1);
    EXPECT_EQ(ps->particles().back().color, Color(0, 1, 0));
}

TEST_F(EffectsTest, VelocityOverLifetimeZScalesTheSpeed) {
    // Same seed, same directions: only the z multiplier differs.
    auto travelled = [](float z) {
        auto* ps = Emitter();
        ps->SetSeed(3);
        ps->SetVelocityOverLifetimeZ(z);
        ps->Emit(1);
        ps->Simulate(0.5f);
        const float d = ps->particles().front().position.Length();
        GameObject::Destroy(&ps->gameObject());
        return d;
    };
    EXPECT_NEAR(travelled(0), 1.0f, 1e-4);
    EXPECT_NEAR(travelled(50), 2.0f, 1e-4);
}

TEST_F(EffectsTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    auto* local = Emitter();
    auto* world = Emitter();
    world->SetSimulationSpace(SimulationSpace::World);
    local->SetStartSpeed(0.f);
    world->SetStartSpeed(0.f);
    local->Emit(1);
    world->Emit(1);
    local->transform().SetPosition({3, 0, 0});
    world->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(local->particles()[0].position, Vec3(0, 0, 0));  // relative: travels with the emitter
    EXPECT_EQ(world->particles()[0].position, Vec3(0, 0, 0));  // absolute: stays at the old place
    world->Emit(1);
    EXPECT_EQ(world->particles()[1].position, Vec3(3, 0, 0));
}

TEST_F(EffectsTest, TrailDropsPointsAsItMovesAndForgetsOldOnes) {
    auto* o = GameObject::Create("Runner");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetTime(0.25f);
    trail->SetMinVertexDistance(0.1f);
    for (int i = 0; i < 10; ++i) {
        o->transform().SetPosition({i * 0.2f, 0, 0});
        Step();
    }
    EXPECT_EQ(trail->pointCount(), 10);  // one per move of 0.2, all younger than a quarter second
    for (int i = 0; i < 20; ++i) {
        o->transform().SetPosition({2 + i * 0.2f, 0, 0});
        Step();
    }
    EXPECT_LE(trail->pointCount(), 16);  // only a quarter second of points is kept
    Step(30);  // standing still: the points age out
    EXPECT_LE(trail->pointCount(), 1);
    trail->SetEmitting(false);
    o->transform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(EffectsTest, AnimatorTriggersRunTheirClipForItsDuration) {
    auto* o = GameObject::Create("Star");
    auto* anim = o->AddComponent<Animator>();
    std::vector<float> seen;
    anim->AddClip("star_3", 0.1f, [&](GameObject& obj, float t) {
        seen.push_back(t);
        obj.transform().SetLocalScale(Vec3::One() * (1 + t));
    });
    anim->SetTrigger("isShow");  // nothing registered: remembered, harmless
    EXPECT_EQ(anim->lastTrigger(), "isShow");
    EXPECT_FALSE(anim->isPlaying());
    anim->SetTrigger("star_3");
    EXPECT_TRUE(anim->IsPlaying("star_3"));
    Step(10);
    EXPECT_FALSE(anim->IsPlaying("star_3"));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.front(), 0.f);
    EXPECT_FLOAT_EQ(seen.back(), 0.1f);  // the end is always delivered exactly
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.1f);
    // Retriggering restarts from the beginning.
    anim->SetTrigger("star_3");
    Step();
    anim->SetTrigger("star_3");
    EXPECT_FLOAT_EQ(seen.back(), 0.f);
}

TEST(TextLayout, WrappingAlignmentAndRightToLeft) {
    TextStyle style;
    style.pixelSize = 20;
    const auto one = TextRasterizer::Render(style, "one two three four");
    style.wrapWidth = 60;
    const auto wrapped = TextRasterizer::Render(style, "one two three four");
    EXPECT_EQ(one->lineCount, 1);
    EXPECT_GE(wrapped->lineCount, 2);
    EXPECT_LE(wrapped->width, 60);
    EXPECT_GT(wrapped->height, one->height);
    const auto lines = TextRasterizer::Render(style, "a\nb\nc");
    EXPECT_EQ(lines->lineCount, 3);
    // A word longer than the box is broken rather than overflowing it.
    const auto longWord = TextRasterizer::Render(style, "WWWWWWWWWWWWWWWW");
    EXPECT_LE(longWord->width, 60);
    EXPECT_FALSE(TextRasterizer::Render(style, "")->texture);

    EXPECT_EQ(BidiText::ToVisual("Hello, world"), "Hello, world");
    // Hebrew letters come out in reverse (visual) order; digits keep theirs.
    EXPECT_EQ(BidiText::ToVisual("\u05D0\u05D1\u05D2"), "\u05D2\u05D1\u05D0");
    EXPECT_EQ(BidiText::ToVisual("\u05D0 123"), "123 \u05D0");
    EXPECT_TRUE(BidiText::HasRightToLeft("abc \u05D0"));
    EXPECT_FALSE(BidiText::HasRightToLeft("\u041F\u0440\u0438\u0432\u0435\u0442"));
    EXPECT_EQ(BidiText::ToVisual("\xff\xfe bad"), "\xff\xfe bad");
}

// Everything the font draws for a line is in the text's picture, also the marks and dots that lie
// outside the font's own ascent and descent (Arabic at small sizes: yeh's dots, hamza).
TEST(TextLayout, ThePictureHoldsEveryRowTheFontDraws) {
    struct Case { const char* font; const char* text; };
    const Case cases[] = {{"Fonts/DejaVuSans-Bold", "\u0623\u063A\u0646\u064A\u062A\u064A"},
                          {"Fonts/DejaVuSans", "\u0645\u0633\u062A\u0648\u0631\u062F\u0629"},
                          {"Fonts/DejaVuSans-Bold", "MA CHANSON"}};
    const auto ink = [](const std::uint8_t* rgba, int w, int h, int pitch, int alphaAt) {
        long long sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) sum += rgba[y * pitch + x * 4 + alphaAt];
        return sum;
    };
    for (const Case& c : cases) {
        for (int px : {11, 16, 22}) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(px) + " px");
            TextStyle style;
            style.font = c.font;
            style.pixelSize = px;
            const auto image = TextRasterizer::Render(style, c.text);
            ASSERT_TRUE(image->texture);
            auto font = Font::Get(c.font, px);
            ASSERT_TRUE(font);
            SDL_Surface* drawn = TTF_RenderUTF8_Blended(font->handle(), BidiText::ToVisual(c.text).c_str(), {255, 255, 255, 255});
            ASSERT_NE(drawn, nullptr);
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(drawn);
            ASSERT_NE(argb, nullptr);
            SDL_LockSurface(argb);
            const long long expected = ink(static_cast<const std::uint8_t*>(argb->pixels), argb->w, argb->h, argb->pitch,
                                           SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0);
            SDL_UnlockSurface(argb);
            EXPECT_GE(image->height, argb->h);
            SDL_FreeSurface(argb);
            EXPECT_EQ(ink(image->texture->data(), image->width, image->height, image->width * 4, 3), expected);
        }
    }
}

// Layout sizes boxes from Measure and wraps by the widths it measures: both must be those of the
// text as drawn, Arabic letters joined and marks included, or right-to-left screens break lines early
// and size their boxes wrongly.
TEST(TextLayout, MeasureGivesThePicturesSizeAndWrapsByTheDrawnWidth) {
    const std::string arabic = "\u0627\u0633\u062A\u0639\u0631\u0627\u0636 \u0627\u0644\u0623\u063A\u0627\u0646\u064A";
    struct Case { const char* font; int px; std::string text; int wrap; };
    const Case cases[] = {{"Fonts/DejaVuSans-Bold", 11, "\u0623\u063A\u0646\u064A\u062A\u064A", 0},
                          {"Fonts/DejaVuSans", 22, arabic, 0},
                          {"Fonts/DejaVuSans", 16, arabic + " " + arabic + " " + arabic, 120},
                          {"Fonts/DejaVuSans", 16, arabic + "\n" + arabic, 0},
                          {"Fonts/DejaVuSans-Bold", 16, "MA CHANSON", 0},
                          {"Fonts/DejaVuSans", 20, "one two three four", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.px) + " px, wrapped at " + std::to_string(c.wrap));
        TextStyle style;
        style.font = c.font;
        style.pixelSize = c.px;
        style.wrapWidth = c.wrap;
        const auto image = TextRasterizer::Render(style, c.text);
        ASSERT_TRUE(image->texture);
        EXPECT_EQ(TextRasterizer::Measure(style, c.text), std::make_pair(image->width, image->height));
    }
    // A sign set apart by a space does not begin a line: "0 %" moves down whole.
    {
        TextStyle latin;
        latin.pixelSize = 16;
        const int word = TextRasterizer::Measure(latin, "wwwwww").first;
        latin.wrapWidth = TextRasterizer::Measure(latin, "wwwwww 0").first;
        const auto [w, h] = TextRasterizer::Measure(latin, "wwwwww 0 %");
        EXPECT_EQ(w, word) << "the line broke before the sign";
        EXPECT_EQ(TextRasterizer::Render(latin, "wwwwww 0 %")->lineCount, 2);
    }
    // A box exactly as wide as the drawn phrase holds it on one line.
    TextStyle style;
    style.font = "Fonts/DejaVuSans";
    style.pixelSize = 16;
    const int drawn = TextRasterizer::Render(style, arabic)->width;
    style.wrapWidth = drawn;
    EXPECT_EQ(TextRasterizer::Render(style, arabic)->lineCount, 1);
}

}  // namespace
}  // namespace zen::test
