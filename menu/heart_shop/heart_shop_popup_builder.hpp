#pragma once
// The template "Prefabs/Popup/HeartShopPopup": counters, the one-heart offer and the refill offer.
namespace zen {

class GameObject;

class HeartShopPopupBuilder {
public:
    static GameObject* Build();
};

}  // namespace zen
