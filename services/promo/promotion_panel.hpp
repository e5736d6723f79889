#pragma once
// A promotion card on screen: full screen for interstitials and rewarded videos (picture, link
// text, a countdown for rewarded ones, a close button), a strip at the bottom for banners.
#include <string>

#include "platform/core/component.hpp"
#include "platform/render/sprite.hpp"

namespace zen {
class Label;
class Button;
}  // namespace zen

namespace Corvella::CrossPromotion {

class PromotionPanel : public zen::Component {
public:
    enum class Kind { Interstitial, Rewarded, Banner };

    static PromotionPanel* Open(Kind kind, const zen::SpritePtr& image, const std::string& link, zen::Transform* parent);

    zen::Label* linkTxt = nullptr;
    zen::Label* countdownTxt = nullptr;
    zen::Button* cardBtn = nullptr;
    zen::Button* closeBtn = nullptr;

    Kind kind() const { return kind_; }

private:
    Kind kind_ = Kind::Interstitial;
};

}  // namespace Corvella::CrossPromotion
