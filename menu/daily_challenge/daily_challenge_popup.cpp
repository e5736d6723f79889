/*
 * Moves the opener's close callback into callbackWhenClosePopup for BasePopup to run.
 */
#include "menu/daily_challenge/daily_challenge_popup.hpp"

namespace zen {

void DailyChallengePopup::Setup(std::function<void()> callback) { callbackWhenClosePopup = std::move(callback); }

}  // namespace zen
