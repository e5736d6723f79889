#include "platform/input/input_system.hpp"

#include <cmath>

#include "platform/core/engine.hpp"

#include "platform/input/input.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace zen {

void InputSystem::OnFrameBegin() {
    Input::BeginFrame();
    // A stamped tap ends a physics step at its instant, so it is judged where the character was then.
    if (const double at = Input::TapDownTime(); !std::isnan(at) && Engine::Exists()) Engine::Get().BreakStepAt(at);
    UiEventSystem::Process();
}

}  // namespace zen
