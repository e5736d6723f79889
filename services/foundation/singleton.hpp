#pragma once
// Plain lazily created object, never released.
namespace zen {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T* instance = new T();
        return *instance;
    }

protected:
    Singleton() = default;
};

}  // namespace zen
