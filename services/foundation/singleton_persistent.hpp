/*
 * Keeps one component per type T and carries its object across scene changes. Instance() returns
 * the cached pointer, else adopts the only T in the scenes, else builds a new host. Awake does the
 * scene-survival step for each component and then hands over to OnAwake, where a derived class
 * puts its setup.
 */
#pragma once
// A service component that lives across scene changes; duplicates are destroyed.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "services/foundation/type_name.hpp"

namespace zen {

template <class T>
class SingletonPersistent : public Component {
public:
    static T* Instance() {
        if (instance_) return instance_;
        if (!Engine::Exists()) return nullptr;
        auto all = FindObjectsOfType<T>(true);
        if (all.size() == 1) {
            instance_ = all.front();
            instance_->gameObject().SetName(TypeNameOf<T>());
            return instance_;
        }
        // With several copies none is kept: all their objects are destroyed and a fresh one is
        // built below, so state held in the copies is lost.
        if (all.size() > 1) {
            LogError("Class " + TypeNameOf<T>() +
                     " exists multiple times in violation of singleton pattern. Destroying all copies");
            for (T* t : all) {
                t->detached_ = true;  // a copy being destroyed never becomes the instance
                GameObject::Destroy(&t->gameObject());
            }
        }
        GameObject* host = GameObject::Create(TypeNameOf<T>());
        instance_ = host->AddComponent<T>();
        GameObject::DontDestroyOnLoad(host);
        return instance_;
    }
    static void SetInstance(T* value) { instance_ = value; }
    static bool IsNull() { return instance_ == nullptr; }

    /// Keeps the object across scenes, then runs the service's own OnAwake.
    void Awake() final {
        GameObject::DontDestroyOnLoad(&gameObject());
        OnAwake();
    }
    virtual void OnAwake() {}
    ~SingletonPersistent() override {
        // Copies freed after a new instance was cached do not match it and leave it in place.
        if (instance_ == static_cast<void*>(this)) instance_ = nullptr;
    }

protected:
    static inline T* instance_ = nullptr;
    bool detached_ = false;
};

}  // namespace zen
