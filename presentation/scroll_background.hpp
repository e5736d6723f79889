#pragma once
// One picture of the endless background: scrolls down at the player's climbing speed during a
// run and jumps back up once it has gone far enough below its parent.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace zen {

class GameController;

class ScrollBackground : public Component {
public:
    bool isScroll = false;
    float groundHorizontalLength = 0;  // world units below the parent's origin before the jump
    float posY = 21.07f;               // local height the picture jumps back to
    GameController* gameController = nullptr;  // the scene's controller when left empty

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnStarted() { isScroll = true; }
    void OnFinished() { isScroll = false; }
    void RepositionBackground();

private:
    EventToken started_ = 0, ended_ = 0;
};

}  // namespace zen
