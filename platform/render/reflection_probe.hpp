#pragma once
// A reflection probe in the flat world: asked to render, it draws the scene as the main camera
// sees it at a reduced size and keeps the picture mirrored top to bottom - what a mirror plane
// shows to the camera's mirror image below it. Glass surfaces (ReflectionRenderer) show the part
// of that picture behind them. The render runs in the frame's render step, just before the
// frame itself, so the picture matches what the frame shows.
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/texture.hpp"

namespace zen {

class Camera;
class SoftwareBackend;

class ReflectionProbe : public Component {
public:
    /// The probe's picture measures 1 / divisor of the game's frame on each side.
    static constexpr int kDivisor = 4;

    ReflectionProbe();
    ~ReflectionProbe() override;

    /// Asks for a render in this frame's render step.
    void RenderProbe() { pending_ = true; }
    /// Renders done so far.
    long renders() const { return renders_; }
    /// The mirrored picture (rows bottom of the scene first); null before the first render or
    /// while the probe is switched off.
    const Texture* texture() const { return shown_ ? texture_.get() : nullptr; }
    /// Off: glass shows no reflection (a render already asked for is dropped).
    void SetShown(bool on) { shown_ = on; }
    bool shown() const { return shown_; }

    /// The probe glass surfaces show: the first enabled one, or null.
    static ReflectionProbe* Current();
    /// Renders every probe that was asked to (render system, once per frame).
    static void RenderPending(Camera& camera);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Render(Camera& camera);

    std::unique_ptr<SoftwareBackend> backend_;
    TexturePtr texture_;
    bool pending_ = false;
    bool shown_ = true;
    long renders_ = 0;
};

}  // namespace zen
