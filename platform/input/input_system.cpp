#include "platform/input/input_system.hpp"

#include "platform/input/input.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace zen {

void InputSystem::OnFrameBegin() {
    Input::BeginFrame();
    UiEventSystem::Process();
}

}  // namespace zen
