#pragma once
// The start-up scene's conductor: the company logo, then the headphone panel, then the hand-over to
// the menu with the song library loaded while the screen is black.
#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

namespace zen {

class FadeGroup;

class InitManager : public Component {
public:
    FadeGroup* companyCG = nullptr;
    FadeGroup* headphoneCG = nullptr;

    void Start() override;
    /// 1 s of logo, a 0.5 s cross-fade to the headphone panel, 2.5 s in all after that, then LoadGame.
    Routine ChangePanel();
    /// Loads "Menu" through the scene loader (the song library loads while the screen is black) and
    /// sends "first_scene_init" once per install.
    void LoadGame();
};

}  // namespace zen
