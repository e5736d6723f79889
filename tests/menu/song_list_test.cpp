// The song list: rows and their locks, buying with diamonds, previews, the mode rules and the
// start of a run through the scene loader.
#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "menu/disc/change_color_menu.hpp"
#include "menu/disc/disc_menu.hpp"
#include "menu/mode_choice/choose_your_mode.hpp"
#include "menu/song_list/song_cell_view.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scroll_list.hpp"
#include "presentation/notice_popup.hpp"
#include "tests/menu/menu_scene_fixture.hpp"

namespace zen::test {

class SongList : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        DataManager::SetBool(SaveTag::ViewTutorial, true);
        LongLived();
    }
    SongCellView* Row(int dataIndex) {
        ScrollList* list = songs()->scroller;
        list->JumpToDataIndex(dataIndex);
        Frames(1);
        GameObject* cell = list->CellAt(dataIndex);
        return cell ? cell->GetComponent<SongCellView>() : nullptr;
    }
    const SongRecord& Song(int id) { return SongManager::Instance()->listSongsData.at(static_cast<std::size_t>(id)); }
    std::string NoticeText() {
        for (NoticePopup* n : FindObjectsOfType<NoticePopup>())
            if (n->desTxt) return n->desTxt->text();
        return {};
    }
    /// Preview completed (the music loaded and started).
    void WaitForPreview(int count) {
        FramesUntil([&] { return songs()->previewsCompleted >= count; }, 600);
    }
    /// Presses a song's play button and, if the panel comes, its start button; then waits until the
    /// stand-in game scene is loaded.
    bool PlayFromRow(int id, int pickMode = -1) {
        SongCellView* row = Row(id);
        if (!row) return false;
        Click(row->playGameBtn);
        Frames(20);
        const bool panel = songs()->chooseYourModeObj->activeInHierarchy();
        if (panel) {
            auto* mode = songs()->chooseYourModeObj->GetComponent<ChooseYourMode>();
            if (pickMode == 1) Click(mode->normalModeBtn);
            if (pickMode == 2) Click(mode->middleModeBtn);
            Click(mode->startBtn);
        }
        FramesUntil([&] { return gameScenesBuilt > 0 && !SceneLoaderAsync::Instance()->isLoading(); }, 600);
        return panel;
    }
};

TEST_F(SongList, RowsShowLocksStarsAndTags) {
    // Songs 3 and 4 need 4 and 6 stars; song 5 needs 9 but is bought.
    DataManager::SetInt(SaveTag::Key(SaveTag::Star, 0), 3);
    DataManager::SetInt(SaveTag::Key(SaveTag::Star, 1), 1);
    DataManager::SetInt(SaveTag::Key(SaveTag::HighScore, 1), 987);
    DataManager::SetBool(SaveTag::Key(SaveTag::isNewSong, 1), false);
    DataManager::SetBool(SaveTag::Key(SaveTag::IsSongOwner, 5), true);
    ASSERT_EQ(Song(3).starUnlock, 4);
    ASSERT_EQ(Song(4).starUnlock, 6);
    OpenMenu();
    EXPECT_EQ(songs()->TotalStar, 4);
    const struct {
        int id;
        bool unlocked;
        bool isNew;
        int stars;
    } cases[] = {
        {0, true, true, 3}, {1, true, false, 1}, {3, true, true, 0},  // 4 stars unlock exactly 4
        {4, false, false, 0}, {5, true, true, 0},                      // bought
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SongCellView* row = Row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->nameSongTxt->text(), Song(c.id).displaySong);
        EXPECT_EQ(row->playGameBtn->gameObject().activeSelf(), c.unlocked);
        EXPECT_EQ(row->lockSongObj->activeSelf(), !c.unlocked);
        EXPECT_EQ(row->starTf->gameObject().activeSelf(), c.unlocked);
        EXPECT_EQ(row->newObj->activeSelf(), c.isNew);
        for (int n = 1; n <= 5; ++n) {
            Transform* slot = row->starTf->GetChild(n - 1);
            EXPECT_EQ(slot->GetChild(1)->gameObject().activeSelf(), n <= c.stars) << "slot " << n;
            EXPECT_EQ(slot->GetChild(0)->gameObject().activeSelf(), n > c.stars) << "slot " << n;
        }
        if (!c.unlocked) {
            EXPECT_EQ(row->lockStarTxt->text(), "Collect 6 stars to unlock");
            EXPECT_EQ(row->diamondPriceTxt->text(), std::to_string(Song(c.id).diamondUnlock));
        }
    }
    EXPECT_EQ(Row(1)->highScoreTxt->text(), "987");
    // However long the list, only the rows in view exist.
    EXPECT_LT(songs()->scroller->createdCellCount(), 10);
}

TEST_F(SongList, BuyingNeedsTheWholePriceAndUnlocksTheRow) {
    const int price = Song(4).diamondUnlock;
    DataManager::SetInt(SaveTag::Diamond, price - 1);
    OpenMenu();
    SongCellView* row = Row(4);
    ASSERT_TRUE(row->lockSongObj->activeSelf());
    Click(row->buySongWithDiamondBtn);
    EXPECT_EQ(NoticeText(), "Not enough diamonds!");
    EXPECT_EQ(DataManager::GetInt(SaveTag::Diamond, 0), price - 1);
    EXPECT_TRUE(row->lockSongObj->activeSelf());

    DataManager::SetInt(SaveTag::Diamond, price);
    Seconds(2.f);
    LogCapture log;
    Click(row->buySongWithDiamondBtn);
    EXPECT_EQ(DataManager::GetInt(SaveTag::Diamond, -1), 0);
    EXPECT_TRUE(DataManager::GetBool(SaveTag::Key(SaveTag::IsSongOwner, 4), false));
    EXPECT_FALSE(row->lockSongObj->activeSelf());
    EXPECT_TRUE(row->playGameBtn->gameObject().activeSelf());
    EXPECT_EQ(NoticeText(), "Purchase successful!");
    EXPECT_EQ(TextOf("diamondTxt"), "0");
    EXPECT_TRUE(log.Contains("Buy song with diamond success!!!"));
    EXPECT_EQ(songs()->TotalStar, 0);  // buying gives no stars
}

TEST_F(SongList, PreviewPlaysTheSongPulsesTheDiscAndMovesTheHighlight) {
    DataManager::SetInt(SaveTag::SongId, 6);
    OpenMenu();
    // The list opens with the current song in the second row.
    ScrollList* list = songs()->scroller;
    EXPECT_NEAR(list->scrollPosition(), list->RowTop(5) - list->spacing(), 1.f);
    WaitForPreview(1);  // the automatic preview of the last session's song
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound->musicChannel->clip());
    EXPECT_TRUE(sound->musicChannel->isPlaying());
    auto* themes = FindObjectOfType<ChangeColorMenu>();
    const int themeAfterFirst = themes->currentIndexSetColor;

    SongCellView* row = Row(2);
    Click(row->playSongsBtn);
    EXPECT_EQ(DataManager::GetInt(SaveTag::SongId, -1), 2);
    WaitForPreview(2);
    EXPECT_EQ(sound->musicChannel->clip()->name().find(Song(2).nameSongGetFile) != std::string::npos, true);
    // Whether its quick-start head played first or not, the whole song ends up on the channel.
    ASSERT_GT(FramesUntil([&] { return sound->musicChannel->clip()->length() > 60; }, 300), 0);
    EXPECT_TRUE(sound->musicChannel->isPlaying());
    EXPECT_EQ(themes->currentIndexSetColor, (themeAfterFirst + 1) % 4);
    EXPECT_TRUE(row->stopObj->activeSelf());
    EXPECT_FALSE(row->playObj->activeSelf());
    EXPECT_TRUE(Tweens::IsTweening(&row->artWorkObj->transform()));
    EXPECT_EQ(row->selectImages[0]->color(), row->selectedColor);
    SongCellView* other = Row(6);
    EXPECT_FALSE(Tweens::IsTweening(&other->artWorkObj->transform()));
    EXPECT_EQ(other->selectImages[0]->color(), other->unselectColor);

    // The disc pulses on the chart's beats: as many pulses as beats passed.
    auto* disc = FindObjectOfType<DiscMenu>();
    ASSERT_FALSE(disc->beatsArray.empty());
    const int before = disc->pulses;
    const float horizon = disc->beatsArray.front() + 4.f;
    Seconds(horizon);
    int expected = 0;
    for (float b : disc->beatsArray) expected += b <= horizon + disc->offsetTime ? 1 : 0;
    EXPECT_NEAR(disc->pulses - before, expected, 1);
}

// With a song left out before it (a removed import), the menu opens with the current song's row
// second from the top, found by its place in the list rather than by its id.
TEST_F(SongList, TheMenuOpensAtTheCurrentSongsRowWhenAnEarlierSongIsLeftOut) {
    SongManager* sm = SongManager::Instance();
    ASSERT_TRUE(sm->RemoveSong(3));
    DataManager::SetInt(SaveTag::SongId, 10);  // row 9
    sm->GetDataSongCurrent();
    ASSERT_EQ(sm->songDataCurrent, &Song(9));
    OpenMenu();
    ScrollList* list = songs()->scroller;
    EXPECT_NEAR(list->scrollPosition(), list->RowTop(8), songs()->songCellHeight / 2);
}

TEST_F(SongList, OnlyTheLatestPreviewStartsItsMusic) {
    OpenMenu();
    WaitForPreview(1);
    Click(Row(1)->playSongsBtn);
    Click(Row(2)->playSongsBtn);  // before the first has loaded
    WaitForPreview(2);
    Seconds(0.5f);
    EXPECT_EQ(songs()->previewsCompleted, 2);
    EXPECT_NE(SoundManager::Instance()->musicChannel->clip()->name().find(Song(2).nameSongGetFile), std::string::npos);
    EXPECT_EQ(SongManager::Instance()->songDataCurrent->id, 2);
}

TEST_F(SongList, ModesFollowTheDistinctSongsPlayed) {
    // Each run: the song, the mode picked on the panel (if it comes), whether the panel comes, the mode.
    const struct {
        int song;
        int pick;
        bool panel;
        ModeGamePlay mode;
    } runs[] = {
        {0, -1, false, ModeGamePlay::normal},  // first song
        {1, -1, false, ModeGamePlay::middle},  // second distinct song
        {0, 1, true, ModeGamePlay::middle},    // a replay: the panel, but the count stays 2
        {2, 1, true, ModeGamePlay::normal},    // a third song: the panel's choice
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.song);
        gameScenesBuilt = 0;
        OpenMenu();
        WaitForPreview(1);
        EXPECT_EQ(PlayFromRow(r.song, r.pick), r.panel);
        ASSERT_EQ(gameScenesBuilt, 1);
        EXPECT_EQ(GameManager::Instance()->modeGamePlay, r.mode);
        EXPECT_EQ(SongManager::Instance()->songDataCurrent->id, r.song);
        EXPECT_TRUE(DataManager::GetBool(SaveTag::Key(SaveTag::CountSongs, r.song), false));
        // The music waits on the channel for the game to start it.
        SoundManager* sound = SoundManager::Instance();
        ASSERT_TRUE(sound->musicChannel->clip());
        EXPECT_FALSE(sound->musicChannel->isPlaying());
    }
    EXPECT_EQ(CountEvent("PlaySong"), 4);
    EXPECT_EQ(AnalyticsTracker::Client().sent().back().name, "PlaySong");
    EXPECT_EQ(CountEvent("mode_1"), 2);
}

TEST_F(SongList, WithoutAutomaticModesNoPanelAndTheMainMode) {
    DataManager::SetBool(SaveTag::auto_change_mode, false);
    DataManager::SetInt(SaveTag::mode_main, 2);
    for (int id : {0, 1, 2}) DataManager::SetBool(SaveTag::Key(SaveTag::CountSongs, id), true);
    OpenMenu();
    WaitForPreview(1);
    EXPECT_FALSE(PlayFromRow(2));
    EXPECT_EQ(gameScenesBuilt, 1);
    EXPECT_EQ(GameManager::Instance()->modeGamePlay, ModeGamePlay::middle);
}

TEST_F(SongList, TheDiscRefusesALockedCurrentSong) {
    DataManager::SetInt(SaveTag::SongId, 9);
    OpenMenu();
    WaitForPreview(1);
    Click(songs()->playGameInDiscBtn);
    EXPECT_EQ(NoticeText(), "This song is locked");
    Seconds(1.f);
    EXPECT_EQ(gameScenesBuilt, 0);
    EXPECT_FALSE(songs()->isStartingGame());
}

TEST_F(SongList, AnEmptyLibraryShowsAnEmptyList) {
    LongLived();
    SongManager::Instance()->listSongsData.clear();
    SongManager::Instance()->songDataCurrent = nullptr;
    OpenMenu();
    Seconds(1.f);
    EXPECT_EQ(songs()->scroller->numberOfCells(), 0);
    EXPECT_TRUE(GameObject::Find("emptyListTxt"));
    Click(songs()->playGameInDiscBtn);
    Seconds(0.5f);
    EXPECT_EQ(gameScenesBuilt, 0);
}

}  // namespace zen::test
