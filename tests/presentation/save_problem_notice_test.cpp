#include "presentation/save_problem_notice.hpp"

#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/notice_popup.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation_fixture.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen::test {
namespace {

class SaveNotice : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        PlayerPrefs::Open(dir / "prefs.db");
        GameObject::Create("Sound")->AddComponent<SoundManager>();
    }
    void TearDown() override {
        PresentationTest::TearDown();
        PlayerPrefs::OpenInMemory();
    }
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        for (auto* n : FindObjectsOfType<NoticePopup>()) texts.push_back(n->desTxt->text());
        return texts;
    }
    testing::TempFolder dir;
};

TEST_F(SaveNotice, TellsOnceInWhicheverSceneHasACanvasAndRetriesUntilSaved) {
    SaveProblemNotice* notice = SaveProblemNotice::Create();
    EXPECT_EQ(SaveProblemNotice::Create(), notice);
    Frames(3);
    EXPECT_TRUE(Notices().empty());  // nothing wrong, nothing said

    PlayerPrefs::Store().SetWriteFault("the disk is full");
    PlayerPrefs::SetInt("HighScore0", 500);
    Frames(3);
    EXPECT_TRUE(Notices().empty());  // no canvas yet (start-up): the notice waits
    EXPECT_FALSE(notice->told());

    // A passing scene (the start-up scene) with a canvas: still waiting, for a scene that stays.
    SceneManager::Register("Boot", [] { UiBuilder::CreateCanvas("CanvasOverlay"); });
    SceneManager::Register("Stays", [] { UiBuilder::CreateCanvas("CanvasOverlay"); });
    notice->notInScene = "Boot";
    SceneManager::LoadSceneImmediate("Boot");
    Frames(3);
    EXPECT_TRUE(Notices().empty());
    SceneManager::LoadSceneImmediate("Stays");
    Frames(1);
    EXPECT_EQ(Notices(), std::vector<std::string>{SaveProblemNotice::Text("the disk is full")});
    PlayerPrefs::SetInt("HighScore0", 600);
    Frames(int(SaveProblemNotice::kSeconds * 60) + 30);
    EXPECT_TRUE(Notices().empty());  // shown once, gone after its time, not repeated

    // The disk has room again: the next retry saves what waited, without any new write.
    PlayerPrefs::Store().SetWriteFault({});
    Frames(70);
    EXPECT_EQ(PlayerPrefs::Store().pendingWrites(), 0u);
    EXPECT_TRUE(PlayerPrefs::Store().saveProblem().empty());
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir / "prefs.db");
    EXPECT_EQ(PlayerPrefs::GetInt("HighScore0"), 600);
}

}  // namespace
}  // namespace zen::test
