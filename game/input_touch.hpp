#pragma once
// Turns the first touch (or the primary pointer, Space or Enter on desktops) into one tap event.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace zen {

class InputTouch : public Component {
public:
    static inline Event<> OnTouchScreen;
    void Update() override;
};

}  // namespace zen
