/*
 * Plays promotions from local picture cards and reports each step as an event text through
 * sendEvent. Calls arrive by method name in CallStatic, where InitCpro has to load the cards
 * before a show call can succeed. Open puts a panel up, Update runs the countdown of a rewarded
 * one, and ClosePanel removes it and reports how it ended. A non-null panel_ means a promotion is
 * on screen, and further show calls are then refused.
 */
#include "services/promo/local_cross_promotion_plugin.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/time.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "services/promo/in_house_event_callback.hpp"
#include "services/promo/promotion_panel.hpp"

namespace Corvella::CrossPromotion {
using E = InHouseEventCallback;

void LocalCrossPromotionPlugin::Awake() {
    if (!gameObject().parent()) zen::GameObject::DontDestroyOnLoad(&gameObject());
}

void LocalCrossPromotionPlugin::Send(const std::string& text) {
    if (sendEvent) sendEvent(text);
}

void LocalCrossPromotionPlugin::LoadCards() {
    cards_.clear();
    for (const std::string& path : zen::Resources::ListFolder(kFolder, zen::Resources::kSpriteExtensions)) {
        std::string stem = path;
        // Cuts the extension only if the dot is in the last path part: "Promotions/a.png" becomes
        // "Promotions/a", while a dot in a folder name is left alone.
        if (auto dot = stem.rfind('.'); dot != std::string::npos && stem.find('/', dot) == std::string::npos)
            stem.erase(dot);
        zen::SpritePtr image = zen::Sprites::TryLoad(stem);
        const auto text = zen::Resources::TryLoadText(stem);
        if (!image || !text) continue;  // a card needs both its picture and its link
        // The link is the first line; without a newline find gives npos and the whole text is
        // taken.
        std::string link = text->substr(0, text->find('\n'));
        cards_.push_back({stem.substr(stem.rfind('/') + 1), std::move(image), std::move(link)});
    }
}

// Returns the number of cards for InitCpro, 1 when a promotion opened and 0 otherwise; an unknown
// method throws.
int LocalCrossPromotionPlugin::CallStatic(const std::string& method, const std::vector<std::string>& args) {
    const std::string arg = args.empty() ? std::string() : args.front();
    if (method == "SetAdsId") {
        adsId_ = arg;
        return 0;
    }
    if (method == "InitialAds") {
        key_ = arg;
        return 0;
    }
    if (method == "InitCpro") {
        params_ = arg;
        LoadCards();
        if (cards_.empty()) {
            Send(E::Cpro_init_fail);
            return 0;
        }
        Send(E::Cpro_loaded);
        Send(E::fullads_init);
        Send(E::videoads_init);
        return static_cast<int>(cards_.size());
    }
    if (method == "ShowIntertitialAds" || method == "ShowRewardAds" || method == "ShowBannerAds") {
        // These numbers index the text arrays here and in Open and are cast to
        // PromotionPanel::Kind, so the orders must stay in step.
        const int kind = method == "ShowIntertitialAds" ? 0 : (method == "ShowRewardAds" ? 1 : 2);
        const char* error[] = {E::fullads_error, E::videoads_error, E::Cpro_error};
        if (cards_.empty() || panel_) {
            Send(std::string(error[kind]) + (panel_ ? ": another promotion is on screen" : ": no promotion cards"));
            return 0;
        }
        Open(kind);
        return 1;
    }
    if (method == "SetCurrentBundleId" || method == "SetCurrentAppName" || method == "SetCurrentVersion") return 0;
    throw std::runtime_error("no static method " + method);
}

void LocalCrossPromotionPlugin::Open(int kind) {
    // Cards take turns: with three of them the picks run 0, 1, 2, 0. The caller has already ruled
    // out an empty list, which would make this a modulo by zero.
    const Card& card = cards_[static_cast<std::size_t>(next_++) % cards_.size()];
    panel_ = PromotionPanel::Open(static_cast<PromotionPanel::Kind>(kind), card.image, card.link, &transform());
    panel_->closeBtn->AddListener([this] { ClosePanel(); });
    panel_->cardBtn->AddListener([this] { ClickPanel(); });
    left_ = rewardSeconds;
    ended_ = false;
    const char* shown[] = {E::fullads_show, E::videoads_show, E::bannerads_show};
    Send(shown[kind]);
    zen::LogInfo("Cross promotion: showing " + card.name + " (" + card.link + ")");
}

void LocalCrossPromotionPlugin::Update() {
    // ended_ lets the end text go out once per panel; the panel itself stays until it is closed.
    if (!panel_ || panel_->kind() != PromotionPanel::Kind::Rewarded || ended_) return;
    left_ -= zen::Time::unscaledDeltaTime();
    // Rounding up shows 5 for 4.2 seconds left and 1 for 0.3, so 0 appears only when the time is
    // up.
    if (panel_->countdownTxt)
        panel_->countdownTxt->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.f, left_)))));
    if (left_ <= 0) {
        ended_ = true;
        Send(E::videoads_end);
    }
}

void LocalCrossPromotionPlugin::ClosePanel() {
    if (!panel_) return;
    const PromotionPanel::Kind kind = panel_->kind();
    zen::GameObject::Destroy(&panel_->gameObject());
    // Cleared before the text is sent, so a listener that asks for another promotion at once is
    // not refused.
    panel_ = nullptr;
    switch (kind) {
        case PromotionPanel::Kind::Interstitial: Send(E::fullads_close); break;
        case PromotionPanel::Kind::Rewarded:
            // Only a promotion played to its end is a success; an early close is reported as an error.
            Send(ended_ ? std::string(E::videoads_close) : std::string(E::videoads_error) + ": closed before the end");
            break;
        case PromotionPanel::Kind::Banner: Send(E::bannerads_close); break;
    }
}

void LocalCrossPromotionPlugin::ClickPanel() {
    if (!panel_) return;
    const char* clicked[] = {E::fullads_click, E::videoads_click, E::bannerads_click};
    Send(clicked[static_cast<int>(panel_->kind())]);
}

}  // namespace Corvella::CrossPromotion
