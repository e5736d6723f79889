#pragma once
// Stretches a picture once so that it covers the camera's view exactly.
#include "platform/core/component.hpp"

namespace zen {

class ResizeBackgroundSize : public Component {
public:
    void Start() override;
};

}  // namespace zen
