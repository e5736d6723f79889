#pragma once
// The zone below the view: track pieces that leave it have been passed and go back to "Pool".
#include "platform/core/component.hpp"

namespace zen {

class DespawnObject : public Component {
public:
    void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace zen
