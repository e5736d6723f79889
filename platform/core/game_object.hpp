#pragma once
// A scene object: name, tag, layer, active flag, transform and the components attached to it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace zen {

class Component;
class Engine;

class GameObject {
public:
    /// Creates an active object in the current scene (or under `parent`).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// Deferred to the end of the frame; children go with it. Null and repeated calls are harmless.
    static void Destroy(GameObject* object);
    /// Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    /// First active object carrying the tag, or null.
    static GameObject* FindWithTag(std::string_view tag);
    /// First active object with the name, or null.
    static GameObject* Find(std::string_view name);
    /// Live object by id, or null once it is destroyed.
    static GameObject* FromId(std::uint64_t id);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool isDestroyed() const { return destroyPending_; }
    bool persistent() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Searches this object, then its descendants depth first. Inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    GameObject(std::string name, std::uint64_t id);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActive);
    void PropagateActive(bool active);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint64_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// All active components of type T in the loaded scenes, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace zen

#include "platform/core/engine.hpp"

namespace zen {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

// Asked for every component several times a frame: kept inline.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Engine::Get().ForEachComponent([&](Component* c) {
        if (c->isDestroyed()) return;
        if (!includeInactive && !c->isActiveAndEnabled()) return;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    Engine::Get().ForEachComponent([&](Component* c) {
        if (found || c->isDestroyed()) return;
        if (!includeInactive && !c->isActiveAndEnabled()) return;
        found = dynamic_cast<T*>(c);
    });
    return found;
}
}  // namespace zen
