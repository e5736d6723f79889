/*
 * Gives a class one shared object that is reached through static calls. The component templates
 * cache a pointer per type T: a call with an empty cache searches the scene, and makes a host
 * object with the component only when the search finds nothing. Their destructors empty the cache,
 * so a later call searches again. The plain template builds its object on the heap instead.
 */
#pragma once
// The singleton bases of the publisher's utility and cross-promotion packages.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "services/foundation/type_name.hpp"

namespace Corvella::Utils {

/// Finds one component of type T or makes "[@TypeName]". `instance()` answers null while the
/// application is not playing (no engine).
template <class T>
class SingletonMono : public zen::Component {
public:
    static T* Instance() {
        if (instance_) return instance_;
        if (!zen::Engine::Exists()) return nullptr;
        instance_ = zen::FindObjectOfType<T>(true);
        if (!instance_) {
            zen::GameObject* host = zen::GameObject::Create("[@" + zen::TypeNameOf<T>() + "]");
            instance_ = host->AddComponent<T>();
        }
        return instance_;
    }
    // Checks the engine before the cache, so even a cached component is not handed out without an
    // engine; Instance() would still return it.
    static T* instance() { return zen::Engine::Exists() ? Instance() : nullptr; }
    static bool IsInstanceValid() { return instance_ != nullptr; }
    ~SingletonMono() override {
        // Freeing a second T leaves the cache alone. Comparing as void* needs no cast down to T,
        // whose part is already destroyed here.
        if (instance_ == static_cast<void*>(this)) instance_ = nullptr;
    }

protected:
    static inline T* instance_ = nullptr;
};

template <class T>
class Singleton {
public:
    static T& Instance() {
        // The local static is built once even if several threads make the first call, and is not
        // deleted at exit.
        static T* i = new T();
        return *i;
    }
    static T* instance() { return &Instance(); }
};

}  // namespace Corvella::Utils

namespace Corvella::CrossPromotion {

template <class T>
using Singleton = Corvella::Utils::Singleton<T>;

/// As Utils::SingletonMono without the playing check.
template <class T>
class SingletonCpro : public zen::Component {
public:
    static T* Instance() {
        if (instance_) return instance_;
        instance_ = zen::FindObjectOfType<T>(true);
        if (!instance_) {
            zen::GameObject* host = zen::GameObject::Create("[@" + zen::TypeNameOf<T>() + "]");
            instance_ = host->AddComponent<T>();
        }
        return instance_;
    }
    static T* instance() { return Instance(); }
    static bool IsInstanceValid() { return instance_ != nullptr; }
    ~SingletonCpro() override {
        if (instance_ == static_cast<void*>(this)) instance_ = nullptr;
    }

protected:
    static inline T* instance_ = nullptr;
};

}  // namespace Corvella::CrossPromotion
