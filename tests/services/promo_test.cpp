/*
 * Follows promotion requests from the helper to a plugin and their results back to the caller.
 * Initialize creates the provider and asks for the advertising id; once that has arrived, the
 * plugin is started through static calls by method name. Tests that check these calls register a
 * recording plugin before the helper starts. Results come back as event texts, which complete the
 * waiting request of the same kind. The test that registers no plugin uses the local one, which
 * shows cards from a resource folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/png_io.hpp"
#include "platform/storage/advertising_id.hpp"
#include "platform/ui/button.hpp"
#include "services/foundation/developer_commands.hpp"
#include "services/promo/cross_promotion_plugin.hpp"
#include "services/promo/cross_promotion_plugins.hpp"
#include "services/promo/in_house_cross_promotion_android.hpp"
#include "services/promo/in_house_cross_promotion_helper.hpp"
#include "services/promo/local_cross_promotion_plugin.hpp"
#include "services/promo/promotion_panel.hpp"
#include "services_fixture.hpp"

namespace zen::test {
namespace {
using namespace Corvella::CrossPromotion;

// Notes each call as its method name, with the first argument in brackets if there is one; further
// arguments are not noted. A call without arguments appears as the bare name, such as
// "ShowBannerAds".
class RecordingPlugin : public CrossPromotionPlugin {
public:
    std::vector<std::string> calls;
    int CallStatic(const std::string& method, const std::vector<std::string>& args) override {
        calls.push_back(method + (args.empty() ? "" : "(" + args.front() + ")"));
        return 0;
    }
};

class Promo : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The key has to be in the settings before a test starts the helper, which passes it on to
        // the plugin.
        Settings(R"({"cross_promotion_key": "cpk-0123456789abcdef"})");
    }
    void TearDown() override {
        // The registered plugin is a local of the test body, so its address is taken out of the
        // registry before the base class takes the rest down. The limit flag and the resource
        // roots are static as well and would carry over into the next test.
        CrossPromotionPlugins::Register(InHouseCrossPromotionAndroid::PackageClassName, nullptr);
        AdvertisingId::SetLimited(false);
        Resources::ResetRoots();
        ServicesTest::TearDown();
    }
    InHouseCrossPromotionHelper* Started() {
        auto* helper = InHouseCrossPromotionHelper::Instance();
        helper->Initialize();
        Frames(2);  // the advertising id answers on the next frame
        return helper;
    }
};

TEST_F(Promo, InitializeTwiceMakesOneProviderAndStartsItWithTwelveFieldsAndAMaskedKey) {
    RecordingPlugin plugin;
    CrossPromotionPlugins::Register(InHouseCrossPromotionAndroid::PackageClassName, &plugin);
    // Opened before Started, so the lines logged during start-up are covered by the key check at
    // the end.
    LogCapture log;
    auto* helper = Started();
    InHouseCrossPromotionProvider* first = helper->GetAdsProvider("Crosspromotion");
    helper->Initialize();
    Frames(2);
    EXPECT_EQ(helper->adsProvidersMap.size(), 1u);
    // The lookup name and the provider's own Name differ in one capital letter, so one cannot
    // stand in for the other.
    EXPECT_EQ(helper->GetAdsProvider("Crosspromotion"), first);
    ASSERT_EQ(helper->interstitialProviders.size(), 1u);
    EXPECT_EQ(first->Name(), "CrossPromotion");

    // Twelve fields have eleven semicolons between them, and the closing three bring the count to
    // 14.
    const std::string params = helper->BuildStartParameters();
    ASSERT_GE(params.size(), 3u);
    EXPECT_EQ(params.substr(params.size() - 3), ";;;");
    std::vector<std::string> fields;
    // Cuts at each semicolon, so empty fields count too. The first closing semicolon ends the
    // twelfth field; without the limit of 12 the other two would add two empty ones.
    for (std::size_t at = 0, next; (next = params.find(';', at)) != std::string::npos && fields.size() < 12; at = next + 1)
        fields.push_back(params.substr(at, next - at));
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(std::count(params.begin(), params.end(), ';'), 14);
    EXPECT_EQ(fields[0], AdvertisingId::Get());
    EXPECT_EQ(fields[4], "cpk-0123456789abcdef");
    EXPECT_EQ(fields[5], "True");
    // The plugin was started once, with the id and the key, and the key never reached the log.
    const std::vector<std::string> calls{"InitCpro(" + params + ")", "SetAdsId(" + AdvertisingId::Get() + ")",
                                         "InitialAds(cpk-0123456789abcdef)"};
    // Compares the whole list, so a second start caused by the second Initialize would show up as
    // extra calls. The order counts as well: parameters, then the id, then the key.
    EXPECT_EQ(plugin.calls, calls);
    // The key has twenty characters, and the last four stay readable, which leaves sixteen
    // asterisks.
    EXPECT_TRUE(log.Contains("****************cdef"));
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
    EXPECT_TRUE(helper->IsAdsProviderInitialized("Crosspromotion"));
}

TEST_F(Promo, WithoutAnAdvertisingIdTheClientStaysUnstarted) {
    RecordingPlugin plugin;
    CrossPromotionPlugins::Register(InHouseCrossPromotionAndroid::PackageClassName, &plugin);
    // Set before Started, because the id is asked for during Initialize. Without an id not even
    // the first start call reaches the plugin.
    AdvertisingId::SetLimited(true);
    auto* helper = Started();
    EXPECT_TRUE(plugin.calls.empty());
    EXPECT_FALSE(helper->IsAdsProviderInitialized("Crosspromotion"));
}

TEST_F(Promo, EventTextsCompleteTheRequestOfTheirKindOnce) {
    RecordingPlugin plugin;
    CrossPromotionPlugins::Register(InHouseCrossPromotionAndroid::PackageClassName, &plugin);
    auto* helper = Started();
    std::vector<std::string> done;
    // The returned callback copies the kind but refers to the list, so the list must outlive the
    // requests. "video+" stands for a success and "video-" for a failure.
    auto record = [&](const char* kind) { return [&done, kind](bool ok) { done.push_back(std::string(kind) + (ok ? "+" : "-")); }; };

    LogCapture log;
    helper->LogEvent("videoads_error: no fill");  // nothing pending: nothing at all
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_TRUE(done.empty());

    // The first matching text settles the request and later ones find nothing waiting: an error
    // followed by an end stays one failure. For a full-screen ad a close alone is a success, and
    // an error text counts with or without a colon. Each case settles its own request, so the next
    // starts with none open.
    const struct {
        const char* kind;
        std::vector<std::string> texts;
        std::vector<std::string> expected;
    } cases[] = {
        {"video", {"videoads_end", "videoads_close"}, {"video+"}},
        {"video", {"videoads_error: timeout", "videoads_end"}, {"video-"}},
        {"full", {"fullads_close", "fullads_end"}, {"full+"}},
        {"full", {"fullads_error 3"}, {"full-"}},
    };
    for (const auto& c : cases) {
        done.clear();
        if (std::string(c.kind) == "video") {
            helper->ShowRewardVideoAds(record("video"));
        } else {
            helper->ShowIntertitialAds(record("full"));
        }
        for (const std::string& t : c.texts) helper->LogEvent(t);
        EXPECT_EQ(done, c.expected) << c.texts.front();
    }
    EXPECT_TRUE(log.Contains("ad request failed to load: videoads_error: timeout"));
    EXPECT_EQ(plugin.calls.back(), "ShowIntertitialAds");
}

TEST_F(Promo, TheLocalPluginShowsCardsFromTheFolderAndOnlyAFullyWatchedOneSucceeds) {
    const auto folder = dir / "overlay" / "Promotions";
    std::filesystem::create_directories(folder);
    // A small valid picture is enough for a card: 8 x 8 pixels of four bytes each. The text file
    // with the same base name supplies the card's link, read without its line break. Both files
    // are in place before the helper starts.
    RgbaImage img;
    img.width = img.height = 8;
    img.rgba.assign(8 * 8 * 4, 200);
    ASSERT_TRUE(PngIO::SaveRgba(folder / "skyhop.png", img));
    std::ofstream(folder / "skyhop.txt") << "Sky Hop: jump between clouds\n";
    Resources::AddOverlay(dir / "overlay");
    auto* helper = Started();
    auto* plugin = LocalCrossPromotionPlugin::Instance();
    ASSERT_EQ(plugin->cards().size(), 1u);
    EXPECT_EQ(plugin->cards()[0].link, "Sky Hop: jump between clouds");
    // Short enough for forty frames to reach it, while ten fall short.
    plugin->rewardSeconds = 0.5f;

    std::vector<bool> results;
    helper->ShowRewardVideoAds([&](bool ok) { results.push_back(ok); });
    ASSERT_NE(plugin->panel(), nullptr);
    Frames(10);
    // Closing a reward card before its time is up reports a failure, yet the next request can
    // follow at once.
    plugin->panel()->closeBtn->Invoke();  // early
    helper->ShowRewardVideoAds([&](bool ok) { results.push_back(ok); });
    Frames(40);
    plugin->panel()->closeBtn->Invoke();
    // A full-screen card has no time to wait out, so closing it straight away is a success.
    helper->ShowIntertitialAds([&](bool ok) { results.push_back(ok); });
    plugin->panel()->closeBtn->Invoke();
    EXPECT_EQ(results, (std::vector<bool>{false, true, true}));
    // No frame is stepped after the last click, so the plugin lets go of the panel during the
    // click itself.
    EXPECT_EQ(plugin->panel(), nullptr);
}

TEST_F(Promo, TheDeveloperConsoleSwitchesTheClientOnAndResetsTheAdvertisingId) {
    RecordingPlugin plugin;
    CrossPromotionPlugins::Register(InHouseCrossPromotionAndroid::PackageClassName, &plugin);
    // An unknown command gives an empty result instead of a text, which is why the reset reply
    // below is asserted before it is read.
    EXPECT_FALSE(DeveloperCommands::Run("nosuch"));
    const std::string before = AdvertisingId::Get();
    EXPECT_EQ(DeveloperCommands::Run("adid"), "advertising id " + before);
    const auto reset = DeveloperCommands::Run("adid reset");
    ASSERT_TRUE(reset);
    EXPECT_NE(AdvertisingId::Get(), before);
    EXPECT_EQ(*reset, "new advertising id " + AdvertisingId::Get());
    // Starts the client without Started, so the frames for the advertising id have to be stepped
    // here.
    EXPECT_EQ(DeveloperCommands::Run("promo init"), "cross promotion switched on");
    Frames(2);
    EXPECT_TRUE(InHouseCrossPromotionHelper::Instance()->IsAdsProviderInitialized("Crosspromotion"));
    EXPECT_EQ(DeveloperCommands::Run("promo show banner"), "asked for a banner");
    EXPECT_EQ(plugin.calls.back(), "ShowBannerAds");
}

}  // namespace
}  // namespace zen::test
