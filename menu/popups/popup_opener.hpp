#pragma once
// Opens a menu popup from its resource path under a parent (the overlay canvas), through the
// popup loader. A popup whose root is already up under that parent is not opened a second time
// (two presses in one frame open one popup).
#include <string>

namespace zen {

class GameObject;
class Transform;

class PopupOpener {
public:
    /// The new popup's root; null when one of that name is already open (and not fading out) or
    /// the resource is unknown.
    static GameObject* Open(const std::string& resourcePath, Transform* parent);
    /// The open popup of that resource under parent, or null.
    static GameObject* FindOpen(const std::string& resourcePath, Transform* parent);
};

}  // namespace zen
