/*
 * Counts scaled game time since the last enable and shows what is left as whole seconds.
 */
#include "presentation/revival_countdown_view.hpp"

#include <cmath>
#include <string>

#include "platform/core/time.hpp"
#include "platform/ui/label.hpp"

namespace zen {

void RevivalCountdownView::Update() {
    elapsed_ += Time::deltaTime();
    Show();
}

void RevivalCountdownView::Show() {
    if (!label) return;
    // Rounded up: 3.5 shows 4, 2.9 shows 3, and zero becomes "GO!".
    const int left = static_cast<int>(std::ceil(std::max(0.f, seconds - elapsed_)));
    label->SetText(left > 0 ? std::to_string(left) : "GO!");
}

}  // namespace zen
