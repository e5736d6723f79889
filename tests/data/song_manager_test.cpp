/*
 * Tests how the song library is loaded, checked and used to pick songs. Loading prefers the file
 * in the data folder, falls back to the shipped resource and leaves out songs that cannot be
 * played. The current song is then found through the stored SongId, and GetNewSong combines the
 * library with stored stars, ownership and played flags. Current and new songs are pointers into
 * the manager's list, so they hold only until that list changes.
 */
#include "data/song_manager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "tests/data/data_fixture.hpp"

namespace zen {
namespace {

class SongManagerTest : public testing::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The base set-up runs first, so the manager is created with the test's own store and
        // folder in place.
        sm_ = GameObject::Create("SongManager")->AddComponent<SongManager>();
    }
    void TearDown() override {
        // The manager belongs to the engine, and sm_ is not valid after this.
        engine_.DestroyAll();
        DataFixture::TearDown();
    }
    // Appends one song per entry, with ids counting from 0, so {0, 0, 3} gives ids 0 to 2 where
    // the last needs 3 stars.
    void Library(std::initializer_list<int> starUnlock) {
        int id = 0;
        for (int s : starUnlock) {
            SongRecord r;
            r.id = id++;
            r.nameSongGetFile = "song" + std::to_string(r.id);
            r.starUnlock = s;
            sm_->listSongsData.push_back(r);
        }
    }
    Engine engine_;
    SongManager* sm_ = nullptr;
};

TEST_F(SongManagerTest, LibraryComesFromTheResourceThenFromTheWrittenFile) {
    sm_->LoadSongsDataFromFile();
    ASSERT_EQ(sm_->listSongsData.size(), 3u);
    EXPECT_EQ(sm_->listSongsData[2].nameSongGetFile, "song_gamma");
    EXPECT_EQ(sm_->listSongsData[0].spaceTileBottom, 0.5f);
    // The addresses are compared, because the current song has to be the list's own element and
    // not a copy.
    ASSERT_EQ(sm_->songDataCurrent, &sm_->listSongsData[0]);  // no SongId stored

    WriteDataFile("SongsDataJson.txt", R"([{"id": 0, "nameSongGetFile": "remote_one", "speedPlayerRun": 15, "speedPlayerRun2": 21}])");
    // A second manager starts with an empty list, so the single song below can come only from the
    // file.
    SongManager* next = GameObject::Create("SongManager2")->AddComponent<SongManager>();
    next->LoadSongsFromJson();
    ASSERT_EQ(next->listSongsData.size(), 1u);
    EXPECT_EQ(next->listSongsData[0].nameSongGetFile, "remote_one");
}

TEST_F(SongManagerTest, UnusableSongsFileFallsBackToTheShippedLibrary) {
    // This stands for a download that saved an error page in place of the library.
    WriteDataFile("SongsDataJson.txt", "<html>proxy error</html>");
    LogCapture log;
    sm_->LoadSongsFromJson();
    EXPECT_EQ(sm_->listSongsData.size(), 3u);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(SongManagerTest, CurrentSongFollowsSongIdAndStaysInsideTheLibrary) {
    Library({0, 0, 0, 0, 0, 0, 0, 0});
    DataManager::SetInt(SaveTag::SongId, 7);
    sm_->GetDataSongCurrent();
    ASSERT_TRUE(sm_->songDataCurrent);
    EXPECT_EQ(sm_->songDataCurrent->id, 7);
    // Ids run from 0 to 7, so 8 is the first value past the end and -1 lies just below the start.
    for (int bad : {8, -1}) {
        DataManager::SetInt(SaveTag::SongId, bad);
        LogCapture log;
        sm_->GetDataSongCurrent();
        EXPECT_EQ(sm_->songDataCurrent, &sm_->listSongsData.front()) << bad;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_EQ(DataManager::GetInt(SaveTag::SongId, 0), bad);  // the stored choice is left alone
    }
}

TEST_F(SongManagerTest, EmptyLibraryIsReportedOnceAndLeavesNoCurrentSong) {
    LogCapture log;
    sm_->GetDataSongCurrent();
    sm_->GetDataSongCurrent();
    EXPECT_EQ(sm_->songDataCurrent, nullptr);
    // Two calls but one message: the manager remembers that it has already reported the empty
    // library.
    EXPECT_EQ(log.Count("The song library is empty"), 1);
    EXPECT_EQ(sm_->GetNewSong(), nullptr);
}

TEST_F(SongManagerTest, NewSongIsTheFirstUnlockedUnplayedOne) {
    Library({0, 0, 3, 10});
    // Nothing played, no stars: the first song with starUnlock 0.
    EXPECT_EQ(sm_->GetNewSong()->id, 0);
    // isNewSong counts as true while nothing is stored, so writing false is what marks a song as
    // played.
    DataManager::SetBool(SaveTag::Key(SaveTag::isNewSong, 0), false);
    EXPECT_EQ(sm_->GetNewSong()->id, 1);
    DataManager::SetBool(SaveTag::Key(SaveTag::isNewSong, 1), false);
    EXPECT_EQ(sm_->GetNewSong(), nullptr);  // 2 and 3 are locked
    // Bought with diamonds before having the stars.
    DataManager::SetBool(SaveTag::Key(SaveTag::IsSongOwner, 3), true);
    // Ownership opens song 3 although the total is 0 and it asks for 10 stars.
    EXPECT_EQ(sm_->GetNewSong()->id, 3);
    // Enough stars for song 2, which comes first.
    DataManager::SetInt(SaveTag::Key(SaveTag::Star, 0), 3);
    // The 3 stars earned on song 0 make the total, which meets the 3 that song 2 asks for; song 3
    // still qualifies but comes later.
    EXPECT_EQ(sm_->GetNewSong()->id, 2);
}

TEST(ValidateSongsJson, AcceptsOnlyAUsableLibrary) {
    // Ids must match the positions: 0 and 1 pass, while a list starting at 1 or jumping from 0 to
    // 2 is refused. The name has to be a non-empty string.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {R"([{"id": 0, "nameSongGetFile": "a"}, {"id": 1, "nameSongGetFile": "b"}])", true},
        {"[]", false},
        {"", false},
        {"{\"id\": 0}", false},
        {R"([{"id": 1, "nameSongGetFile": "a"}])", false},
        {R"([{"id": 0, "nameSongGetFile": "a"}, {"id": 2, "nameSongGetFile": "b"}])", false},
        {R"([{"id": 0, "nameSongGetFile": ""}])", false},
        {R"([{"id": 0}])", false},
        {R"([{"id": "0", "nameSongGetFile": "a"}])", false},
        {R"([{"id": 0, "nameSongGetFile": 5}])", false},
        {R"([[0]])", false},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(SongManager::ValidateSongsJson(c.text, &reason), c.ok) << c.text;
        // The reason stays empty exactly when the text is accepted.
        EXPECT_EQ(reason.empty(), c.ok) << c.text;
    }
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

// Songs no run can be played with are left out, each with a warning naming the song and field; the
// others keep their ids, and the stored SongId still finds its song.
TEST_F(SongManagerTest, UnplayableSongsAreLeftOutByName) {
    // One field is overwritten per case; the message holds the value in the short form the warning
    // prints, such as 1e+09.
    struct Case {
        const char* field;
        double value;
        const char* message;
    };
    const Case cases[] = {
        {"speedPlayerRun", 0, "speedPlayerRun is 0"},
        {"speedPlayerRun2", -3, "speedPlayerRun2 is -3"},
        {"speedPlayerRun", 5000, "speedPlayerRun is 5000"},
        {"spaceTileTop", -1e30, "spaceTileTop is -1e+30"},
        {"timeOffsetPerfect", 1e9, "timeOffsetPerfect is 1e+09"},
    };
    for (const auto& [field, value, message] : cases) {
        nlohmann::json songs = nlohmann::json::array();
        for (const char* name : {"first", "broken", "third"}) {
            // The array's size before the push serves as the id, which gives 0, 1 and 2.
            nlohmann::json song = {{"id", songs.size()}, {"nameSongGetFile", name}, {"speedPlayerRun", 14},
                                   {"speedPlayerRun2", 20}, {"spaceTileTop", 1}, {"spaceTileBottom", 0.5}};
            // The other values were set just above, so this field is the sole cause of the
            // refusal.
            if (std::string(name) == "broken") song[field] = value;
            songs.push_back(song);
        }
        WriteDataFile("SongsDataJson.txt", songs.dump());
        // The same manager serves all five cases, so the songs of the previous one must go before
        // the next load.
        sm_->listSongsData.clear();
        DataManager::SetInt(SaveTag::SongId, 2);
        LogCapture log;
        sm_->LoadSongsDataFromFile();
        ASSERT_EQ(sm_->listSongsData.size(), 2u) << field;
        EXPECT_EQ(sm_->listSongsData[1].nameSongGetFile, "third");
        // With song 1 gone, id 2 sits at index 1. Using SongId as an index would run past the end
        // of the list.
        EXPECT_EQ(sm_->songDataCurrent, &sm_->listSongsData[1]);  // SongId 2 is still "third"
        const auto warnings = log.Texts(LogLevel::Warning);
        // The text of the first warning is read next, so its presence has to be certain.
        ASSERT_EQ(warnings.size(), 1u) << field;
        EXPECT_NE(warnings[0].find("Song 1 (broken)"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(message), std::string::npos) << warnings[0];
    }
}

}  // namespace
}  // namespace zen
