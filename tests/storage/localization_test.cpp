/*
 * Checks the shipped translation table, and the lookup rules on small tab-separated tables made in
 * the tests. The first row names the languages and each later row holds a key and its texts; the
 * chosen language is kept in PlayerPrefs, here an in-memory store. GetRaw reads the cell of a
 * given language, while Get uses the current language and prepares the text for display.
 */
#include "platform/storage/localization.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/storage/player_prefs.hpp"

namespace zen {
namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::OpenInMemory();
        Resources::SetRoots({ZEN_SOURCE_DIR "/resources"});
    }
    void TearDown() override {
        // Roots go back first, so that the Load below replaces the test's table from the usual
        // resources.
        Resources::ResetRoots();
        PlayerPrefs::Close();
        Localization::Load();
    }
};

TEST_F(LocalizationTest, ShippedTableCoversEveryKeyTheGameLooksUpInEveryLanguage) {
    ASSERT_TRUE(Localization::Load());
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "fr", "es", "ar"}));
    for (const char* key : {"NOT_ENOUGH_GEM", "LOCK_SONG", "NOT_HAS_VIDEO_ADS", "UNLOCK_SONG_WITH", "BUY_SUCCESS",
                            "CLAIM", "CLAIMED"}) {
        ASSERT_TRUE(Localization::HasKey(key)) << key;
        for (const auto& lang : Localization::Languages()) {
            const std::string text = Localization::GetRaw(key, lang);
            EXPECT_FALSE(text.empty()) << key << " " << lang;
            // Catches cells where the English text was left untranslated.
            if (lang != "en") EXPECT_NE(text, Localization::GetRaw(key, "en")) << key << " " << lang;
        }
    }
    for (const auto& lang : Localization::Languages()) {
        ASSERT_TRUE(Localization::SetLanguage(lang));
        // The song list replaces {1}; it must survive right-to-left reordering too.
        EXPECT_NE(Localization::Get("UNLOCK_SONG_WITH").find("{1}"), std::string::npos) << lang;
    }
}

TEST_F(LocalizationTest, LanguageChoiceIsStoredAndFallsBackToEnglish) {
    // The doubled backslash puts a backslash and an n into the cell, which Get turns into a line
    // break; a real line break would end the row. ONLY_EN has an empty French cell.
    Localization::LoadFromText("key\ten\tfr\nHELLO\tHello\\nthere\tBonjour\nONLY_EN\tEnglish only\t\n", "test");
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_EQ(Localization::Get("HELLO"), "Hello\nthere");
    EXPECT_TRUE(Localization::SetLanguage("fr"));
    EXPECT_EQ(PlayerPrefs::GetString(Localization::kLanguagePreferenceKey), "fr");
    EXPECT_EQ(Localization::Get("HELLO"), "Bonjour");
    EXPECT_EQ(Localization::Get("ONLY_EN"), "English only");
    EXPECT_FALSE(Localization::SetLanguage("de"));
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");
    // Writing the preference directly bypasses the check in SetLanguage, so CurrentLanguage itself
    // has to reject the unknown code.
    PlayerPrefs::SetString(Localization::kLanguagePreferenceKey, "xx");  // e.g. a language since removed
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

TEST_F(LocalizationTest, MissingKeyAnswersTheKeyWithOneWarning) {
    Localization::LoadFromText("key\ten\nA\ta\n", "test");
    LogCapture log;
    EXPECT_EQ(Localization::Get("NOPE"), "NOPE");
    EXPECT_EQ(Localization::Get("NOPE"), "NOPE");
    // Both lookups fall inside this capture, so the second must stay silent.
    EXPECT_EQ(log.Count("NOPE"), 1);
}

TEST_F(LocalizationTest, RightToLeftTextIsReorderedWithDigitsInReadingOrder) {
    // "collect 25 stars" with the number between two Arabic words.
    Localization::LoadFromText("key\ten\tar\nK\tCollect 25 stars\t\xD8\xA7\xD8\xAC\xD9\x85\xD8\xB9 25 \xD9\x86\xD8\xAC\xD9\x85\xD8\xA9\n",
                               "test");
    ASSERT_TRUE(Localization::SetLanguage("ar"));
    const std::string shown = Localization::Get("K");
    const std::string logical = Localization::GetRaw("K", "ar");
    EXPECT_NE(shown, logical);
    EXPECT_NE(shown.find("25"), std::string::npos);
    // Reversing the text character by character would turn 25 into 52.
    EXPECT_EQ(shown.find("52"), std::string::npos);
    // The word read first (on the right) is drawn last: the visual text ends with the first word's
    // first letter, alef, in its isolated presentation form U+FE8D.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xEF\xBA\x8D");
    ASSERT_TRUE(Localization::SetLanguage("en"));
    EXPECT_EQ(Localization::Get("K"), "Collect 25 stars");
}

}  // namespace
}  // namespace zen
