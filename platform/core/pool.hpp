#pragma once
// Named object pools: copies of templates are spawned (activated) and given back (deactivated)
// instead of created and destroyed. A pool lives on a root object of the scene named after it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace zen {

class Pool : public Component {
public:
    /// A copy of the template at a world position and rotation, active, parented to the pool.
    /// Null (with an error line) when the template is unknown.
    GameObject* Spawn(std::string_view templatePath, Vec3 position, Vec3 eulerAngles = {});
    /// Deactivates the copy and keeps it for reuse. Giving back twice, or an object that is not
    /// ours, is ignored (with a warning for the latter).
    void Despawn(GameObject* object);
    void DespawnAll();
    /// Makes sure `count` idle copies exist.
    void Preload(std::string_view templatePath, int count);
    bool IsSpawned(const GameObject* object) const;
    int SpawnedCount() const { return spawnedCount_; }
    int IdleCount(std::string_view templatePath) const;

    const std::string& poolName() const;
    void OnDestroy() override;

private:
    struct Entry {
        std::string templatePath;
        bool spawned = false;
    };
    struct Bucket {
        std::vector<GameObject*> idle;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    GameObject* Make(const std::string& path);
    Bucket& BucketFor(std::string_view path);
    std::unordered_map<std::string, Bucket, StringHash, std::equal_to<>> buckets_;
    std::unordered_map<const GameObject*, Entry> entries_;
    int spawnedCount_ = 0;
    std::uint64_t serial_ = 0;
};

class PoolManager {
public:
    /// The pool of that name; made (on a new root object) when none exists yet.
    static Pool& Get(std::string_view name);
    static Pool* Find(std::string_view name);
    static void Forget(Pool* pool);
};

}  // namespace zen
