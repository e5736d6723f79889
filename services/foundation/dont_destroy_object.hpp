#pragma once
// Marks its scene object to survive scene changes when it is created.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

class DontDestroyObject : public zen::Component {
public:
    void Awake() override { zen::GameObject::DontDestroyOnLoad(&gameObject()); }
};
