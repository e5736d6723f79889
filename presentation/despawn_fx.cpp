/*
 * Schedules the return on enable and cancels it on disable, so a reused copy gets its full delay.
 */
#include "presentation/despawn_fx.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/pool.hpp"

namespace zen {

void DespawnFx::OnEnable() { Invoke("Despawn", timeDelay, [this] { Despawn(); }); }

void DespawnFx::OnDisable() { CancelInvoke("Despawn"); }

void DespawnFx::Despawn() {
    if (!gameObject().activeInHierarchy()) return;
    // An object the pool has not spawned is only deactivated.
    if (Pool* pool = PoolManager::Find("PoolFx"); pool && pool->IsSpawned(&gameObject()))
        pool->Despawn(&gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace zen
