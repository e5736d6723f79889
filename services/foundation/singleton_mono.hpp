#pragma once
// Scene singleton: the one component of type T in the loaded scenes, or a hidden one made on the
// spot. Derived classes that override OnDestroy need not call the base: the cache is also cleared
// when the component is freed.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "services/foundation/type_name.hpp"

namespace zen {

template <class T>
class SingletonMono : public Component {
public:
    static T* Instance() {
        if (instance_) return instance_;
        if (!Engine::Exists()) return nullptr;
        auto all = FindObjectsOfType<T>(true);
        if (!all.empty()) {
            instance_ = all.front();
            if (all.size() > 1) LogError("There is more than one " + TypeNameOf<T>() + " in the scene.");
            return instance_;
        }
        GameObject* host = GameObject::Create(TypeNameOf<T>());
        instance_ = host->AddComponent<T>();
        return instance_;
    }
    static bool IsNull() { return instance_ == nullptr; }
    /// The one component of type T when the loaded scenes hold one; never makes a hidden one.
    static T* Find() {
        if (instance_) return instance_;
        if (!Engine::Exists() || !FindObjectOfType<T>(true)) return nullptr;
        return Instance();
    }

    ~SingletonMono() override {
        if (instance_ == static_cast<void*>(this)) instance_ = nullptr;
    }
    void OnDestroy() override {
        if (instance_ == static_cast<void*>(this)) instance_ = nullptr;
    }
    void OnApplicationQuit() override { instance_ = nullptr; }

protected:
    static inline T* instance_ = nullptr;
};

}  // namespace zen
