/*
 * Turns elapsed time into a digit and rewrites the labels only when that digit changes, with a pop
 * in scale each time. Activation restarts the wait through OnEnable. When the wait is over the
 * view stays on 1 until something else hides it.
 */
#include "presentation/countdown_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "services/comfort/comfort_settings.hpp"

namespace zen {

// For 3 seconds and 3 digits a step is 1 second: elapsed 0 gives 3, 1 gives 2, and 3.5 is clamped
// to 1. The small subtraction stops rounding error at a boundary from holding the old digit.
int CountdownView::DigitAt(float elapsed, float seconds, int count) {
    if (count < 1) return 0;
    if (seconds <= 0) return 1;
    const float step = seconds / static_cast<float>(count);
    const int left = static_cast<int>(std::ceil((seconds - elapsed) / step - 1e-4f));
    return std::clamp(left, 1, count);
}

CountdownView* CountdownView::Create(GameObject* canvas, const std::string& name, float seconds, float y) {
    constexpr float kSize = 220;
    const Vec2 box{600, kSize * 1.4f};
    GameObject* root = UiBuilder::CreateBox(name, canvas, {0.5f, 0.5f}, {0, y}, box);
    root->AddComponent<FadeGroup>()->SetBlocksRaycasts(false);
    Label* glow = UiBuilder::CreateLabel("Glow", root, "", kSize, {0.5f, 0.5f}, {4, -4}, box,
                                         Color(0.9f, 0.2f, 0.8f, 0.6f));
    glow->SetFont("Fonts/DejaVuSans-Bold");
    Label* digit = UiBuilder::CreateLabel("Text", root, "", kSize, {0.5f, 0.5f}, {0, 0}, box, Color::White());
    digit->SetFont("Fonts/DejaVuSans-Bold");
    auto* view = root->AddComponent<CountdownView>();
    view->labels = {glow, digit};
    view->seconds = seconds;
    // Needs the labels and seconds set above.
    view->Show();
    root->SetActive(false);
    return view;
}

void CountdownView::OnEnable() {
    elapsed_ = 0;
    Show();
}

void CountdownView::Update() {
    const int before = digit();
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    elapsed_ += dt;
    popElapsed_ += dt;
    // Show also resets popElapsed_, so the new digit starts at full pop size.
    if (digit() != before) Show();
    // Each digit pops in, from 1.35 times its size back to 1 over a quarter second; with reduced
    // motion it just appears.
    const float u = ComfortSettings::ReducedMotion() ? 1.f : std::min(1.f, popElapsed_ / kPopSeconds);
    // Eases out: halfway through, the scale is 1 + 0.35 * 0.25 = 1.0875.
    const float s = 1 + 0.35f * (1 - u) * (1 - u);
    transform().SetLocalScale({s, s, 1});
}

void CountdownView::Show() {
    const std::string text = std::to_string(digit());
    for (Label* l : labels)
        if (l) l->SetText(text);
    popElapsed_ = 0;
}

}  // namespace zen
