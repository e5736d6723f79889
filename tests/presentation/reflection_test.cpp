// The reflection probe's picture on glass: a bright square below shows faintly on the glass at its
// mirrored place on the screen and nowhere else on it; the probe renders every frame on high
// quality, every other frame on medium and never on low, where the glass shows nothing.
#include <gtest/gtest.h>

#include <memory>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/reflection_probe.hpp"
#include "platform/render/reflection_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/software_backend.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/sprites.hpp"
#include "platform/storage/player_prefs.hpp"
#include "presentation/real_time_reflect.hpp"

namespace zen::test {
namespace {

struct QualityCase {
    int quality;
    long rendersIn10Frames;
    bool reflectionShows;
};

TEST(Reflection, GlassShowsTheMirroredSceneAsOftenAsTheQualityAsks) {
    const QualityCase cases[] = {{0, 10, true}, {1, 5, true}, {2, 0, false}};
    for (const QualityCase& c : cases) {
        SCOPED_TRACE("quality " + std::to_string(c.quality));
        Screen::Reset();
        Screen::SetOutputSize(108, 192);
        PlayerPrefs::OpenInMemory();
        DataManager::SetInt(SaveTag::QuanlityGamePlay, c.quality);
        Engine engine;
        auto backend = std::make_unique<SoftwareBackend>(108, 192, 1);
        SoftwareBackend* software = backend.get();
        RenderSystem render(std::move(backend));
        engine.AddSubsystem(&render);

        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 2, -10});
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetOrthographicSize(5);  // the view spans y = -3 .. 7
        // A bright square low in the view, and glass (black, so only the reflection lights it)
        // over the upper part, where the square's mirror image (about the view's middle) falls.
        GameObject* square = GameObject::Create("Square");
        square->transform().SetPosition({0, -1, 0});
        square->AddComponent<SpriteRenderer>()->SetSprite(Sprites::White());
        square->GetComponent<SpriteRenderer>()->SetSize({1, 1});
        GameObject* glass = GameObject::Create("Glass");
        glass->transform().SetPosition({0, 5, 0});
        auto* glassPicture = glass->AddComponent<SpriteRenderer>();
        glassPicture->SetSprite(Sprites::White());
        glassPicture->SetSize({2, 4});
        glassPicture->SetColor(Color(0, 0, 0, 1));
        glass->AddComponent<ReflectionRenderer>();
        GameObject* probeObj = GameObject::Create("ReflectionProbe");
        auto* probe = probeObj->AddComponent<ReflectionProbe>();
        probeObj->AddComponent<RealTimeReflect>();

        for (int i = 0; i < 10; ++i) engine.Step(1.f / 60);
        EXPECT_EQ(probe->renders(), c.rendersIn10Frames);
        const Vec3 at = probeObj->transform().position();
        EXPECT_FLOAT_EQ(at.y, -2.f);  // the camera's mirror image below y = 0
        EXPECT_FLOAT_EQ(at.z, -10.f);

        const auto level = [&](Vec2 world) {
            const Vec2 v = camera->WorldToViewportPoint({world.x, world.y, 0});
            const int x = static_cast<int>(v.x * software->frameWidth());
            const int y = static_cast<int>((1 - v.y) * software->frameHeight());
            const std::uint32_t p = software->framePixels()[static_cast<std::size_t>(y) * software->frameWidth() + x];
            return static_cast<int>(p & 0xFF);
        };
        EXPECT_GT(level({0, -1}), 250);  // the square itself
        const int mirrored = level({0, 5}), elsewhere = level({0, 3.5f});
        EXPECT_EQ(elsewhere, 0);
        if (c.reflectionShows) {
            EXPECT_GT(mirrored, 20);   // shows ...
            EXPECT_LT(mirrored, 120);  // ... faintly
        } else {
            EXPECT_EQ(mirrored, 0);
        }
        engine.DestroyAll();
        engine.RemoveSubsystem(&render);
    }
    Screen::Reset();
}

}  // namespace
}  // namespace zen::test
