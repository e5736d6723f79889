#include "services/ads/my_app_start.hpp"

#include "platform/core/game_object.hpp"
#include "services/ads/show_rewarded_video_script.hpp"

namespace zen {

void MyAppStart::Awake() {
    ShowRewardedVideoScript* ads = ShowRewardedVideoScript::Instance();
    if (ads && !ads->gameObject().parent()) GameObject::DontDestroyOnLoad(&ads->gameObject());
}

}  // namespace zen
