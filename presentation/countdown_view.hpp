#pragma once
// A big "3, 2, 1" over the game while a wait runs: `count` digits share the wait evenly, so the
// first digit is never above `count` whatever the wait. Every label of the view (the digit and
// its glow) shows the same digit. Used by the revival's resume wait and any other countdown.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace zen {

class GameObject;
class Label;

class CountdownView : public Component {
public:
    /// The labels showing the digit (drawn in list order).
    std::vector<Label*> labels;
    /// Length of the wait, seconds of scaled time.
    float seconds = 3.f;
    /// Digits shown, from `count` down to 1.
    int count = 3;
    /// Count in real time instead (a countdown over a frozen game, such as the pause's resume).
    bool unscaledTime = false;

    /// The digit shown `elapsed` seconds into a wait of `seconds` counted down from `count`.
    static int DigitAt(float elapsed, float seconds, int count);
    /// A centred countdown (digit with a glow behind it) under `canvas`, at `y` canvas units from
    /// the centre, inactive; its root is named `name`.
    static CountdownView* Create(GameObject* canvas, const std::string& name, float seconds, float y);

    int digit() const { return DigitAt(elapsed_, seconds, count); }

    void OnEnable() override;
    void Update() override;

private:
    static constexpr float kPopSeconds = 0.25f;
    void Show();
    float elapsed_ = 0;     // seconds into the wait, scaled
    float popElapsed_ = 0;  // seconds since the digit changed
};

}  // namespace zen
