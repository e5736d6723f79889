/*
 * Schedules the hide on enable and cancels it on disable, so each activation waits the full delay.
 */
#include "presentation/deactive_after_seconds.hpp"

#include "platform/core/game_object.hpp"

namespace zen {

void DeactiveAfterSeconds::OnEnable() { Invoke("Deactive", timeDelay, [this] { Deactive(); }); }

void DeactiveAfterSeconds::OnDisable() { CancelInvoke("Deactive"); }

void DeactiveAfterSeconds::Deactive() { gameObject().SetActive(false); }

}  // namespace zen
