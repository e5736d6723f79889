#pragma once
// The cross-promotion plugin of this build: promotion cards from the resource folder
// "Promotions" (a picture NAME.png and its link text NAME.txt) shown as an interstitial, a
// rewarded video (a countdown; closed early it reports an error, so nothing is granted) or a
// banner, reporting back with the plugin's event texts.
#include <string>
#include <vector>

#include "platform/render/sprite.hpp"
#include "services/foundation/singleton_mono.hpp"
#include "services/promo/cross_promotion_plugin.hpp"

namespace Corvella::CrossPromotion {

class PromotionPanel;

class LocalCrossPromotionPlugin : public zen::SingletonMono<LocalCrossPromotionPlugin>, public CrossPromotionPlugin {
public:
    static constexpr const char* kFolder = "Promotions";

    struct Card {
        std::string name;
        zen::SpritePtr image;
        std::string link;
    };

    /// Seconds a rewarded promotion plays (unscaled).
    float rewardSeconds = 5;

    void Awake() override;
    void Update() override;

    int CallStatic(const std::string& method, const std::vector<std::string>& args) override;

    const std::vector<Card>& cards() const { return cards_; }
    PromotionPanel* panel() const { return panel_; }
    const std::string& adsId() const { return adsId_; }
    /// The start parameters last handed to the plugin.
    const std::string& startParameters() const { return params_; }

    /// The panel's buttons.
    void ClosePanel();
    void ClickPanel();

private:
    void Send(const std::string& text);
    void LoadCards();
    void Open(int kind);

    std::vector<Card> cards_;
    std::string adsId_;
    std::string key_;
    std::string params_;
    PromotionPanel* panel_ = nullptr;
    float left_ = 0;
    bool ended_ = false;
    int next_ = 0;
};

}  // namespace Corvella::CrossPromotion
