#pragma once
// A backend that takes part in every frame (input, physics, audio, rendering).
namespace zen {

class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
    /// Start of the frame, before fixed steps: input polling, main-thread completions.
    virtual void OnFrameBegin() {}
    /// One physics step of `dt` scaled seconds, after every FixedUpdate.
    virtual void OnFixedStep(float dt) {}
    /// After LateUpdate, before rendering (audio scheduling, spectrum refresh).
    virtual void OnAfterUpdate() {}
    virtual void OnRender() {}
    /// After the end-of-frame routines.
    virtual void OnFrameEnd() {}
    /// Lower runs first within a hook.
    virtual int order() const { return 0; }
};

}  // namespace zen
