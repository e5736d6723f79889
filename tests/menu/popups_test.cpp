// The settings popup and its quality chooser, the language panel, the links, the tutorial popup.
#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "menu/settings/setting_popup.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/external_links.hpp"
#include "tests/menu/menu_scene_fixture.hpp"

namespace zen::test {

class Popups : public MenuSceneTest {
protected:
    void OpenSettings() {
        // Without this flag the menu opens with the tutorial popup, which would be in the list of
        // open popups the tests compare.
        DataManager::SetBool(SaveTag::ViewTutorial, true);
        OpenMenu();
        Click(FindButton("settingBtn"));
        Frames(2);
    }
};

TEST_F(Popups, QualityChooserStoresRelabelsAndCloses) {
    // The stored numbers run 0 for High, 1 for Medium and 2 for Low, so they do not follow the
    // order of the cases below.
    DataManager::SetInt(SaveTag::QuanlityGamePlay, 1);
    OpenSettings();
    Button* quality = FindButton("quanlityBtn");
    // Reads the text anew on each call, so one lambda serves before and after every relabel.
    auto label = [&] { return quality->transform().GetChild(0)->gameObject().GetComponent<Label>()->text(); };
    EXPECT_EQ(label(), "Quanlity: Medium");
    const struct {
        const char* button;
        int stored;
        const char* text;
    } cases[] = {{"lowBtn", 2, "Quanlity: Low"}, {"highBtn", 0, "Quanlity: High"}, {"mediumBtn", 1, "Quanlity: Medium"}};
    // The cases move the stored value from 1 to 2, 0 and back to 1, so each press has to change
    // it. Ending on Medium also gives the label that the check with 7 expects to find unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Click(quality);
        Frames(2);
        ASSERT_EQ(OpenPopups(), (std::vector<std::string>{"SettingPopup", "SettingQuanlityPopup"}));
        Click(FindButton(c.button));
        Click(FindButton(c.button));  // a second press while it fades out changes nothing
        EXPECT_EQ(DataManager::GetInt(SaveTag::QuanlityGamePlay, -1), c.stored);
        EXPECT_EQ(label(), c.text);
        // The chooser has to finish fading out before the list of popups is compared and the next
        // pass opens it again.
        Seconds(0.5f);
        EXPECT_EQ(OpenPopups(), std::vector<std::string>{"SettingPopup"});
    }
    // A value that is no quality leaves the label as it is.
    DataManager::SetInt(SaveTag::QuanlityGamePlay, 7);
    // Called by hand because 7 was written straight to the saved data and not through a chooser
    // button.
    FindObjectOfType<SettingPopup>()->RefreshUIQuanlity();
    EXPECT_EQ(label(), "Quanlity: Medium");
}

TEST_F(Popups, LanguagePanelRelabelsTheMenuLive) {
    OpenSettings();
    const std::string english = TextOf("captionTxt");
    EXPECT_EQ(english, "Characters");
    Click(FindButton("languageBtn"));
    Seconds(0.3f);
    ASSERT_TRUE(GameObject::Find("changeLanguageObj"));
    Click(FindButton("lang_fr"));
    Frames(1);
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");
    EXPECT_EQ(TextOf("captionTxt"), "Personnages");
    Click(FindButton("lang_ar"));
    Frames(1);
    EXPECT_EQ(TextOf("captionTxt"), "الشخصيات");  // reading order: labels lay it out right to left
    Click(FindButton("closeLanguageBtn"));
    Seconds(0.3f);
    EXPECT_FALSE(GameObject::Find("changeLanguageObj"));
    // The next scene opens in the chosen language.
    SceneManager::LoadSceneImmediate("Menu");
    Frames(2);
    EXPECT_EQ(TextOf("captionTxt"), "الشخصيات");
}

TEST_F(Popups, LinksOpenOnlyWebAndStoreAddresses) {
    // The history is reached through static calls, so older entries would upset the count of three
    // and the indexes below.
    ExternalLinks::ClearHistory();
    OpenSettings();
    Click(FindButton("reviewBtn"));
    Click(FindButton("policyBtn"));
    Click(FindButton("facebookGroupBtn"));
    ASSERT_EQ(ExternalLinks::history().size(), 3u);
    EXPECT_EQ(ExternalLinks::history()[0], "url market://details?id=com.zentrova.game");
    // Clicks are recorded in order, each entry being the word "url", a space and the address.
    EXPECT_EQ(ExternalLinks::history()[1].rfind("url https://", 0), 0u);
    // The scheme matches in either case, a market address passes for details but not for search,
    // and a missing host, a space or a line break is refused.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://a.example/x", true}, {"HTTP://a.example", true}, {"market://details?id=a.b", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"https://a.example/ x", false},
        {"https://", false},          {"market://search?q=x", false}, {"https://a.example/\n--x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ExternalLinks::IsAllowedUrl(c.url), c.allowed) << c.url;
    EXPECT_FALSE(ExternalLinks::OpenURL("file:///etc/passwd"));
    // The refused address adds no entry, so the count is still the three from the buttons.
    EXPECT_EQ(ExternalLinks::history().size(), 3u);
}

TEST_F(Popups, TutorialOkStartsTheCurrentSongOnce) {
    OpenMenu();
    ASSERT_EQ(OpenPopups(), std::vector<std::string>{"TutorialPopup"});
    // Fetched once so that both clicks reach the same button, even though the first one already
    // starts the run.
    Button* ok = FindButton("closeBtn");
    Click(ok);
    Click(ok);
    EXPECT_TRUE(DataManager::GetBool(SaveTag::ViewTutorial, false));
    EXPECT_EQ(CountEvent("click_ok_tutorial"), 1);
    // Waits for both conditions, since the game scene may be built while the loader is still busy.
    // The limit is 600 frames.
    FramesUntil([&] { return gameScenesBuilt > 0 && !SceneLoaderAsync::Instance()->isLoading(); }, 600);
    EXPECT_EQ(gameScenesBuilt, 1);
    EXPECT_EQ(CountEvent("PlaySong"), 1);
    EXPECT_EQ(GameManager::Instance()->modeGamePlay, ModeGamePlay::normal);
}

}  // namespace zen::test
