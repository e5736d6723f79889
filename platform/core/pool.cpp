/*
 * Hands out copies of templates and takes them back for reuse, with a registry that finds pools by
 * name. A copy is entered in entries_ when it is made and then moves between spawned and the idle
 * list of its template's bucket: Spawn takes from that list or falls back on Make, Despawn and
 * DespawnAll put it back. The spawned flag, spawnedCount_ and the idle lists must change together.
 * The registry holds plain pointers, so a pool's OnDestroy takes it out.
 */
#include "platform/core/pool.hpp"

#include <map>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/templates.hpp"

namespace zen {
namespace {
std::map<std::string, Pool*, std::less<>>& Pools() {
    static std::map<std::string, Pool*, std::less<>> pools;
    return pools;
}
}  // namespace

Pool& PoolManager::Get(std::string_view name) {
    if (Pool* p = Find(name)) return *p;
    GameObject* root = GameObject::Create(std::string(name));
    Pool* pool = root->AddComponent<Pool>();
    Pools()[std::string(name)] = pool;
    return *pool;
}

Pool* PoolManager::Find(std::string_view name) {
    auto it = Pools().find(name);
    return it == Pools().end() ? nullptr : it->second;
}

// Matches by pointer, not by name, because the object may have been renamed since the pool was
// registered. erase returns the next iterator, so the loop advances once per entry either way.
void PoolManager::Forget(Pool* pool) {
    for (auto it = Pools().begin(); it != Pools().end();)
        it = it->second == pool ? Pools().erase(it) : std::next(it);
}

const std::string& Pool::poolName() const { return gameObject().name(); }

void Pool::OnDestroy() { PoolManager::Forget(this); }

GameObject* Pool::Make(const std::string& path) {
    // Built inactive inside one batch, so the copy's first Awake/OnEnable happen when it is spawned
    // at its real place.
    Engine::Get().BeginBuild();
    GameObject* o = Templates::Instantiate(path, &gameObject());
    if (o) o->SetActive(false);
    // The batch must be closed on failure too, so the null test comes after this.
    Engine::Get().EndBuild();
    if (!o) return nullptr;
    o->SetName(o->name() + " (" + std::to_string(++serial_) + ")");
    entries_[o] = {path, false};
    return o;
}

Pool::Bucket& Pool::BucketFor(std::string_view path) {
    auto it = buckets_.find(path);  // no allocation once the bucket exists
    if (it != buckets_.end()) return it->second;
    return buckets_[std::string(path)];
}

GameObject* Pool::Spawn(std::string_view templatePath, Vec3 position, Vec3 eulerAngles) {
    // Stays valid while Make runs: an unordered_map keeps its elements in place when it grows.
    auto& bucket = BucketFor(templatePath);
    GameObject* o = nullptr;
    while (!bucket.idle.empty() && !o) {
        o = bucket.idle.back();
        bucket.idle.pop_back();
        if (!GameObject::FromId(o->id())) o = nullptr;  // destroyed behind our back
    }
    if (!o) {
        o = Make(std::string(templatePath));
        if (!o) return nullptr;
    }
    auto& entry = entries_[o];
    entry.spawned = true;
    ++spawnedCount_;
    // Placed before activation, so code run on enabling sees the final position and rotation.
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(eulerAngles);
    o->SetActive(true);
    return o;
}

void Pool::Despawn(GameObject* object) {
    if (!object) return;
    auto it = entries_.find(object);
    if (it == entries_.end()) {
        LogWarning("Pool " + poolName() + ": " + object->name() + " does not belong to this pool");
        return;
    }
    if (!it->second.spawned) return;
    // Cleared before SetActive, so a nested Despawn of this object returns early instead of
    // counting and listing it twice.
    it->second.spawned = false;
    --spawnedCount_;
    object->SetActive(false);
    BucketFor(it->second.templatePath).idle.push_back(object);
}

void Pool::DespawnAll() {
    for (auto& [obj, entry] : entries_) {
        if (!entry.spawned) continue;
        entry.spawned = false;
        --spawnedCount_;
        const_cast<GameObject*>(obj)->SetActive(false);
        BucketFor(entry.templatePath).idle.push_back(const_cast<GameObject*>(obj));
    }
}

void Pool::Preload(std::string_view templatePath, int count) {
    auto& bucket = BucketFor(templatePath);
    bucket.idle.reserve(bucket.idle.size() + static_cast<std::size_t>(count) + 8);
    // The count is a total, not an addition: with 3 idle and a count of 5, two copies are made.
    while (static_cast<int>(bucket.idle.size()) < count) {
        GameObject* o = Make(std::string(templatePath));
        if (!o) return;
        o->SetActive(false);
        bucket.idle.push_back(o);
    }
}

bool Pool::IsSpawned(const GameObject* object) const {
    auto it = entries_.find(object);
    return it != entries_.end() && it->second.spawned;
}

// Uses find instead of BucketFor, so asking about an unused template adds no bucket.
int Pool::IdleCount(std::string_view templatePath) const {
    auto it = buckets_.find(templatePath);
    return it == buckets_.end() ? 0 : static_cast<int>(it->second.idle.size());
}

}  // namespace zen
