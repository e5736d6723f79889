#include "services/ads/show_rewarded_video_script.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/render/sprites.hpp"
#include "platform/storage/installation_settings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "services/foundation/service_script_hooks.hpp"

namespace zen {

namespace {
InstallationSettingRegistration kVideoAds("video_ads", "yes",
                                          "whether the local ad provider has a rewarded video ready (yes/no)");

// `ads rewarded yes|no`, `ads watch|close|fail` in a scripted run.
std::string AdsHook(const std::vector<std::string>& words) {
    if (words.size() == 2 && words[0] == "rewarded" && (words[1] == "yes" || words[1] == "no")) {
        ShowRewardedVideoScript::SetAvailabilityOverride(words[1] == "yes");
        return {};
    }
    if (words.size() != 1 || (words[0] != "watch" && words[0] != "close" && words[0] != "fail"))
        return "ads takes rewarded yes|no, watch, close or fail";
    ShowRewardedVideoScript* ads = Engine::Exists() && !ShowRewardedVideoScript::IsNull()
                                       ? ShowRewardedVideoScript::Instance()
                                       : nullptr;
    if (!ads || !ads->isShowing()) return "no rewarded video is open";
    if (words[0] == "watch") ads->FinishVideo();
    else if (words[0] == "close") ads->CloseVideo();
    else ads->FailVideo("scripted show failure");
    return {};
}
const bool kAdsHook = ServiceScriptHooks::Register("ads", AdsHook);
}  // namespace

void ShowRewardedVideoScript::SetAvailabilityOverride(std::optional<bool> available) {
    availabilityOverride_ = available;
    if (Engine::Exists()) Instance();
}

void ShowRewardedVideoScript::Awake() {
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void ShowRewardedVideoScript::Start() { RewardedVideoAvailabilityChangedEvent(isRewardedVideoAvailable()); }

void ShowRewardedVideoScript::OnDestroy() {
    if (overlay_) Time::SetTimeScale(timeScaleBefore_);  // never leave the game frozen
    overlay_ = nullptr;
    SingletonMono<ShowRewardedVideoScript>::OnDestroy();
}

bool ShowRewardedVideoScript::isRewardedVideoAvailable() const {
    if (overlay_) return false;  // one video at a time
    if (availabilityOverride_) return *availabilityOverride_;
    const std::string v = InstallationSettings::Get("video_ads");
    return v == "yes" || v == "true" || v == "1";
}

void ShowRewardedVideoScript::ShowRewardedVideoButtonClicked(std::function<void()> onReward) {
    LogInfo("ShowRewardedVideoButtonClicked");
    if (!isRewardedVideoAvailable() || !gameObject().activeInHierarchy()) {
        LogInfo("no rewarded video available");
        return;
    }
    if (onReward) OnRewardAdsSuccesful = std::move(onReward);
    float seconds = autoWatch ? autoWatchSeconds : videoSeconds;
    if (nextVideoSeconds >= 0) seconds = nextVideoSeconds;
    nextVideoSeconds = -1;
    video_ = StartCoroutine(PlayVideo(seconds));
}

void ShowRewardedVideoScript::BuildOverlay() {
    Canvas* canvas = UiBuilder::CreateCanvas("RewardedVideo", 900);
    canvas->gameObject().SetTag("Untagged");
    canvas->gameObject().transform().SetParent(&transform(), false);
    overlay_ = &canvas->gameObject();
    GameObject* panel = UiBuilder::CreatePanel("Backdrop", overlay_);
    auto* bg = panel->AddComponent<Image>();
    bg->SetSprite(Sprites::White());
    bg->SetColor(Color(0.03f, 0.02f, 0.08f, 0.96f));
    UiBuilder::CreateLabel("Title", panel, "Rewarded video", 70, {0.5f, 0.5f}, {0, 260}, {900, 100},
                           Color(0.7f, 0.8f, 1, 1));
    countdown_ = UiBuilder::CreateLabel("Countdown", panel, "", 260, {0.5f, 0.5f}, {0, 0}, {600, 300},
                                        Color::White());
    UiBuilder::CreateLabel("Hint", panel, "Watch to the end for your reward", 44, {0.5f, 0.5f}, {0, -230},
                           {900, 80}, Color(1, 1, 1, 0.7f));
    Button* close = UiBuilder::CreateButton("Close", panel, "X", {1, 1}, {-90, -110}, {120, 120},
                                            Color(1, 1, 1, 0.25f));
    close->AddListener([this] { CloseVideo(); });
}

Routine ShowRewardedVideoScript::PlayVideo(float seconds) {
    BuildOverlay();
    timeScaleBefore_ = Time::timeScale();
    Time::SetTimeScale(0);
    RewardedVideoAdOpenedEvent();
    RewardedVideoAdStartedEvent();
    float left = seconds;
    while (left > 0) {
        if (countdown_) countdown_->SetText(std::to_string(static_cast<int>(std::ceil(left))));
        co_await NextFrame();  // resumes on frames whatever the time scale
        left -= Time::unscaledDeltaTime();
    }
    CompleteVideo();
}

void ShowRewardedVideoScript::CompleteVideo() {
    RewardedVideoAdEndedEvent();
    // The game runs again before the reward, as it would when the ad hands control back.
    EndVideo();
    RewardedVideoAdRewardedEvent(rewardName, rewardAmount);
    RewardedVideoAdClosedEvent();
}

void ShowRewardedVideoScript::EndVideo() {
    GameObject::Destroy(overlay_);
    overlay_ = nullptr;
    countdown_ = nullptr;
    Time::SetTimeScale(timeScaleBefore_);
}

void ShowRewardedVideoScript::CloseVideo() {
    if (!overlay_) return;
    StopCoroutine(video_);
    EndVideo();
    RewardedVideoAdClosedEvent();
}

void ShowRewardedVideoScript::FinishVideo() {
    if (!overlay_) return;
    StopCoroutine(video_);
    CompleteVideo();
}

void ShowRewardedVideoScript::FailVideo(const std::string& description) {
    if (!overlay_) return;
    StopCoroutine(video_);
    EndVideo();
    RewardedVideoAdShowFailedEvent(0, description);
}

void ShowRewardedVideoScript::RewardedVideoAdOpenedEvent() { LogInfo("Rewarded video opened"); }
void ShowRewardedVideoScript::RewardedVideoAdClosedEvent() { LogInfo("Rewarded video closed"); }
void ShowRewardedVideoScript::RewardedVideoAvailabilityChangedEvent(bool available) {
    LogInfo(std::string("Rewarded video availability: ") + (available ? "true" : "false"));
}
void ShowRewardedVideoScript::RewardedVideoAdStartedEvent() { LogInfo("Rewarded video started"); }
void ShowRewardedVideoScript::RewardedVideoAdEndedEvent() { LogInfo("Rewarded video ended"); }
void ShowRewardedVideoScript::RewardedVideoAdRewardedEvent(const std::string& name, int amount) {
    LogInfo("Rewarded video reward: " + std::to_string(amount) + " " + name);
    userTotalCredits += amount;
    if (OnRewardAdsSuccesful) OnRewardAdsSuccesful();
}
void ShowRewardedVideoScript::RewardedVideoAdShowFailedEvent(int code, const std::string& description) {
    LogWarning("Rewarded video show failed: " + std::to_string(code) + " " + description);
}
void ShowRewardedVideoScript::RewardedVideoAdClickedEvent(const std::string& placement) {
    LogInfo("Rewarded video clicked: " + placement);
}

}  // namespace zen
