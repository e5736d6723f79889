// The texts of the game scene's screens: every caption of the panels, banners, tap-to-start screen
// and tutorial comes from the localisation table in each of its four languages (only the values a
// run fills in are not looked up), and the results' NEW BEST badge shows nothing but its caption.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "presentation/countdown_view.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "presentation/game_over_manager.hpp"
#include "presentation/localize_text.hpp"
#include "game_scene_fixture.hpp"

namespace zen::test {
namespace {

class SceneTexts : public GameScene {
protected:
    void StartIn(const std::string& language) {
        GameSessionOptions so;
        so.song = "hyperdrive";
        std::string error;
        ASSERT_TRUE(GameSession::Prepare(dir.string(), so, error)) << error;
        ASSERT_TRUE(Localization::SetLanguage(language));
        ShowRewardedVideoScript::SetAvailabilityOverride(false);
        GameSession::LoadGameScene();
        gc = GameSceneBuilder::Current().gameController;
        ASSERT_NE(gc, nullptr);
        Step();
    }
    void TearDown() override {
        Localization::SetLanguage("en");
        GameScene::TearDown();
    }
};

TEST_F(SceneTexts, EveryCaptionComesFromTheTableInEachLanguage) {
    // What a run fills in: scores, counts, song names, the countdown digits.
    const std::set<std::string> values{"scoreTxt",   "songNameTxt", "perfectTxt",       "maxComboTxt",
                                       "nameSongTxt", "countDownTimeTxt", "highScorePreviousTxt"};
    // Words that a language writes as English does.
    const std::set<std::pair<std::string, std::string>> sameWord{{"fr", "RESULT_SCORE"}, {"fr", "RESULT_COMBO"},
                                                                 {"es", "RESULT_COMBO"}};
    for (const std::string lang : {"en", "fr", "es", "ar"}) {
        SCOPED_TRACE(lang);
        StartIn(lang);
        GameObject* canvas = GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        int captions = 0;
        for (Label* label : canvas->GetComponentsInChildren<Label>(true)) {
            const std::string& name = label->gameObject().name();
            // Countdown digits (the revival's, the pause's resume) are numbers, not captions.
            if (values.count(name) || label->transform().parent()->gameObject().GetComponent<CountdownView>())
                continue;
            // Shown as the player would see it: every screen it belongs to opened.
            for (GameObject* o = &label->gameObject(); o && o != canvas; o = o->parent())
                if (!o->activeSelf()) o->SetActive(true);
            auto* lt = label->gameObject().GetComponent<LocalizeText>();
            ASSERT_NE(lt, nullptr) << name << " \"" << label->text() << "\" is fixed text";
            const std::string text = Localization::GetRaw(lt->key, lang);
            EXPECT_FALSE(text.empty()) << lt->key;
            EXPECT_EQ(label->text(), text) << name;
            if (lang != "en" && !sameWord.count({lang, lt->key})) {
                EXPECT_NE(text, Localization::GetRaw(lt->key, "en")) << lt->key << " is English";
            }
            ++captions;
        }
        EXPECT_GE(captions, 25);
        TearDown();
        SetUp();
    }
}

TEST_F(SceneTexts, NewBestBadgeShowsOnlyItsCaption) {
    StartIn("en");
    GameObject* badge = gc->uiGameOverObj->GetComponent<GameOverManager>()->newScoreObj;
    ASSERT_NE(badge, nullptr);
    for (GameObject* o = badge; o; o = o->parent()) o->SetActive(true);
    for (int i = 0; i < 40; ++i) Step();  // the badge's pop has settled
    Label* caption = badge->GetComponentInChildren<Label>();
    Image* tag = badge->GetComponent<Image>();
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(tag, nullptr);
    // The tag picture alone: the frame with the caption hidden, against the frame without the tag.
    caption->SetEnabled(false);
    const auto [with, without] = WithAndWithout([&](bool on) { tag->SetEnabled(on); });
    int left = with.width, right = -1, top = with.height, bottom = -1;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            if (Difference(with, without, x, y) < 40) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GT(right - left, 60);
    // Inside the tag's outline, where the caption goes: only the tag's colour, no strokes of letters.
    int ink = 0;
    const int w = right - left, h = bottom - top;
    for (int y = top + h / 4; y <= bottom - h / 4; ++y)
        for (int x = left + w / 5; x <= right - w / 5; ++x) {
            const std::uint8_t* p = Pixel(with, x, y);
            ink += std::min({p[0], p[1], p[2]}) > 150;
        }
    EXPECT_EQ(ink, 0) << "the tag picture has lines of its own where the caption is drawn";
}

}  // namespace
}  // namespace zen::test
