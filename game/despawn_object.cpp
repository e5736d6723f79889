/*
 * Returns track pieces to their pool once they leave this trigger zone.
 */
#include "game/despawn_object.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/pool.hpp"
#include "platform/physics/collider2d.hpp"

namespace zen {

void DespawnObject::OnTriggerExit2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (!o.activeInHierarchy()) return;
    if (o.CompareTag("Point") || o.CompareTag("wallLeft") || o.CompareTag("wallRight") || o.CompareTag("tileMiddle") ||
        o.CompareTag("tileMiddleFever")) {
        Pool& pool = PoolManager::Get("Pool");
        // A tag does not prove that this pool spawned the object, so the pool is asked first.
        if (pool.IsSpawned(&o)) pool.Despawn(&o);
    }
}

}  // namespace zen
