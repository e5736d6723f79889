#pragma once
// The full-screen "clip" of the local ad provider: a card of the game's own art that moves while
// it plays (the artwork turns, the character bounces, a progress bar fills), a countdown, a hint,
// and a close button. It animates on unscaled time, since the game clock is frozen under it.
#include <functional>
#include <string>

#include "platform/core/component.hpp"

namespace zen {

class Label;
class Image;
class Button;
class RectTransform;

class AdVideoCard : public Component {
public:
    enum class Kind { RewardedVideo, Interstitial };

    /// Builds the card on its own top-most canvas under `parent` (may be null).
    static AdVideoCard* Open(Kind kind, float seconds, Transform* parent);

    Label* titleTxt = nullptr;
    Label* countdownTxt = nullptr;
    Label* hintTxt = nullptr;
    Button* closeBtn = nullptr;
    Image* artworkImg = nullptr;
    Image* playerImg = nullptr;
    Image* progressImg = nullptr;

    /// Seconds still to play (shown rounded up; the bar fills as they run out).
    void SetSecondsLeft(float seconds);
    Kind kind() const { return kind_; }

    void Update() override;

private:
    Kind kind_ = Kind::RewardedVideo;
    float total_ = 1;
    float clock_ = 0;
    RectTransform* playerRect_ = nullptr;
    float playerBaseY_ = 0;
};

}  // namespace zen
