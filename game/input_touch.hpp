#pragma once
// Turns the first touch (or the primary pointer, Space or Enter on desktops) into one tap event.
// A tap that carries its instant is raised in the physics step that starts at that instant (the
// engine breaks a step there), so the dash is judged and starts where the character was when the
// player tapped; a tap without one is raised in the frame's update, as made at the frame's time.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace zen {

class InputTouch : public Component {
public:
    static inline Event<> OnTouchScreen;
    void FixedUpdate() override;
    void Update() override;

private:
    static bool TapThisFrame();
    long raisedFrame_ = -1;
};

}  // namespace zen
