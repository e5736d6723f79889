#pragma once
// The mode panel: normal, middle or both for the next run, preselected from "mode_choose_default";
// its start button runs the continuation it was given.
#include <functional>

#include "platform/core/component.hpp"

namespace zen {

class Button;

class ChooseYourMode : public Component {
public:
    /// The first child of each mode button is its selected mark.
    Button* normalModeBtn = nullptr;
    Button* middleModeBtn = nullptr;
    Button* bothModeBtn = nullptr;
    Button* startBtn = nullptr;

    void Start() override;
    void OnEnable() override;

    /// The start button now runs callback (then its press effect).
    void SetData(std::function<void()> callback);
    void ChooseNormalMode();
    void ChooseMiddleMode();
    void ChooseBothMode();
    /// Shows the mark of the current mode; a mode outside 0..2 leaves the marks as they are.
    void ChooseMode();
};

}  // namespace zen
