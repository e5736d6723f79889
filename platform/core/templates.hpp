#pragma once
// Object templates: C++ builder functions registered under a resource path
// ("Prefabs/Popup/NoticePopup"). Instantiating builds the object inside a build batch, so Awake
// sees the values the builder set.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class GameObject;

class Templates {
public:
    /// The builder creates and returns the root object (active or not).
    using Builder = std::function<GameObject*()>;
    static void Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    /// The new object, parented under `parent` when given; null with an error line when unknown.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    static std::vector<std::string> Paths();
    static void Unregister(std::string_view path);
};

}  // namespace zen
