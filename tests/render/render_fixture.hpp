#pragma once
// A fresh engine with the software renderer and the input system attached, drawing a small frame
// in memory; helpers read pixels of the last frame and step frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/software_backend.hpp"
#include "platform/render/sorting_layers.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace zen::test {

struct Rgb {
    int r, g, b;
};

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kW = 108, kH = 192;

    void SetUp() override {
        Screen::Reset();
        Screen::SetOutputSize(kW, kH);
        SortingLayers::Reset();
        Input::Reset();
        UiEventSystem::Reset();
        auto backend = std::make_unique<SoftwareBackend>(kW, kH, 2);
        software = backend.get();
        render = std::make_unique<RenderSystem>(std::move(backend));
        engine.AddSubsystem(&input);
        engine.AddSubsystem(render.get());
    }
    void TearDown() override {
        engine.DestroyAll();
        engine.RemoveSubsystem(render.get());
        engine.RemoveSubsystem(&input);
        Screen::Reset();
        Input::Reset();
    }

    /// A camera at the origin showing 10 x (10 * aspect) world units, black background.
    Camera* AddCamera(float halfHeight = 5) {
        auto* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition({0, 0, -10});
        auto* c = o->AddComponent<Camera>();
        c->SetOrthographicSize(halfHeight);
        c->SetBackgroundColor(Color::Black());
        return c;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.f / 60.f);
    }

    /// Pixel of the last frame in frame coordinates (origin top-left).
    Rgb Pixel(int x, int y) const {
        const auto& px = software->framePixels();
        const std::uint32_t p = px.at(static_cast<std::size_t>(y) * software->frameWidth() + x);
        return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
    }
    Rgb Center() const { return Pixel(software->frameWidth() / 2, software->frameHeight() / 2); }

    Engine engine;
    InputSystem input;
    std::unique_ptr<RenderSystem> render;
    SoftwareBackend* software = nullptr;
};

}  // namespace zen::test
