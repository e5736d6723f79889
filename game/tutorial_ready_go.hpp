#pragma once
// Sits on the ready-go display and reports the end of its animation to the controller.
#include "platform/core/component.hpp"

namespace zen {

class TutorialReadyGo : public Component {
public:
    void EndTotorialReadyGo();
};

}  // namespace zen
