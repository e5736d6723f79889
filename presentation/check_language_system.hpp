#pragma once
// Placed in each scene: on its first frame it applies the language of its language setter, so
// every scene opens in the player's language.
#include "platform/core/component.hpp"

namespace zen {

class SetLanguage;

class CheckLanguageSystem : public Component {
public:
    SetLanguage* setLanguage = nullptr;

    void Start() override;
};

}  // namespace zen
