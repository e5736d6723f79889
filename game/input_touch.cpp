#include "game/input_touch.hpp"

#include "platform/input/input.hpp"

namespace zen {

void InputTouch::Update() {
    // Only the first touch counts: a second finger while the first is down does nothing.
    if (Input::touchCount() > 0) {
        if (Input::GetTouch(0).phase == TouchPhase::Began) OnTouchScreen.Raise();
        return;
    }
    if (Input::TapDown()) OnTouchScreen.Raise();
}

}  // namespace zen
