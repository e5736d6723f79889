#pragma once
// The seconds left before a revived run resumes, shown while the controller's resume countdown runs.
#include "platform/core/component.hpp"

namespace zen {

class Label;

class RevivalCountdownView : public Component {
public:
    Label* label = nullptr;
    float seconds = 3.5f;  // the controller's resume wait

    void OnEnable() override { elapsed_ = 0; Show(); }
    void Update() override;

private:
    void Show();
    float elapsed_ = 0;
};

}  // namespace zen
