#pragma once
// Draws the frame in the engine's render hook: the main camera's world (every enabled renderer by
// sorting layer and order), then the overlay canvases, through one backend at the render scale,
// shown in the game's view of the output (Screen).
#include <memory>

#include "platform/core/engine_subsystem.hpp"
#include "platform/render/render_backend.hpp"

namespace zen {

class Camera;
class RenderContext;

class RenderSystem : public EngineSubsystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    /// The instance attached to the running engine, or null.
    static RenderSystem* Current();

    RenderBackend& backend() { return *backend_; }
    /// Draws one frame now (OnRender does this every engine frame).
    void RenderFrame();
    /// The world as `camera` sees it, into a frame of fw x fh pixels being drawn through `context`:
    /// every enabled renderer by sorting layer, order, distance and creation. A reflection leaves
    /// out the renderers that show reflections.
    static void DrawWorld(RenderContext& context, Camera& camera, int fw, int fh, bool reflection);
    void OnRender() override;
    int order() const override { return 100; }

    /// Frames drawn so far and draw calls of the last one.
    long framesDrawn() const { return frames_; }
    int lastDrawCalls() const { return drawCalls_; }
    /// False: frames are drawn only through RenderFrame (headless runs that need a picture now and
    /// then). Default true.
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    /// Colour behind everything when there is no camera.
    void SetClearColor(Color c) { clear_ = c; }

private:
    std::unique_ptr<RenderBackend> backend_;
    Color clear_ = Color::Black();
    long frames_ = 0;
    int drawCalls_ = 0;
    bool drawEveryFrame_ = true;
};

}  // namespace zen
