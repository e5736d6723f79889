// The menu's import screen: a dropped file is imported while the menu keeps running and joins the
// song list with its mark; a bad typed path says why and changes nothing.
#include "menu/song_import/import_song_popup.hpp"
#include "menu/song_import/remove_song_popup.hpp"

#include <chrono>
#include <filesystem>
#include <thread>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "menu/song_list/song_cell_view.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/scroll_list.hpp"
#include "tests/menu/menu_scene_fixture.hpp"

namespace zen::test {
namespace {
namespace fs = std::filesystem;

class ImportSongScreen : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        DataManager::SetBool(SaveTag::ViewTutorial, true);
        OpenMenu();
    }
    ImportSongPopup* Open() {
        Click(FindButton("importSongBtn"));
        Frames(1);
        GameObject* root = GameObject::Find("ImportSongPopup");
        return root ? root->GetComponent<ImportSongPopup>() : nullptr;
    }
    /// The import runs on a worker thread: frames go on (a few milliseconds apart) until it is done.
    bool WaitForImport(ImportSongPopup* screen) {
        Frames(1);  // the frame that takes the drop or the key and starts the import
        for (int i = 0; i < 12000 && screen->importing(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frames(1);
        }
        return !screen->importing();
    }
    /// Imports a shipped song's music through the screen, then closes the screen.
    bool ImportAndClose() {
        auto music = Resources::FindFile("Songs/lofidawn", Resources::kAudioExtensions);
        ImportSongPopup* screen = music ? Open() : nullptr;
        if (!screen) return false;
        Input::InjectDroppedFile(music->string());
        const bool done = WaitForImport(screen);
        screen->Hide();
        return done;
    }
    SongCellView* Row(int dataIndex) {
        ScrollList* list = songs()->scroller;
        list->JumpToDataIndex(dataIndex);
        Frames(1);
        GameObject* cell = list->CellAt(dataIndex);
        return cell ? cell->GetComponent<SongCellView>() : nullptr;
    }
};

TEST_F(ImportSongScreen, ADroppedFileJoinsTheSongListWithItsMark) {
    const std::size_t before = SongManager::Instance()->listSongsData.size();
    auto music = Resources::FindFile("Songs/lofidawn", Resources::kAudioExtensions);
    ASSERT_TRUE(music.has_value());
    ImportSongPopup* screen = Open();
    ASSERT_NE(screen, nullptr);
    Input::InjectDroppedFile(music->string());
    Frames(1);
    EXPECT_TRUE(screen->importing());
    ASSERT_TRUE(WaitForImport(screen));
    const auto& library = SongManager::Instance()->listSongsData;
    ASSERT_EQ(library.size(), before + 1);
    EXPECT_EQ(library.back().nameSongGetFile, "lofidawn_2");
    EXPECT_EQ(library.back().id, static_cast<int>(before));
    EXPECT_TRUE(fs::is_regular_file(AppPaths::PersistentDataPath() / "ImportedSongs/Beats/lofidawn_2.txt"));
    EXPECT_NE(TextOf("statusTxt").find("lofidawn_2"), std::string::npos) << TextOf("statusTxt");
    SongCellView* mine = Row(library.back().id);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->nameSongTxt->text(), "lofidawn");
    EXPECT_TRUE(mine->importedObj->activeSelf());
    EXPECT_EQ(library.back().author, "Imported");
    EXPECT_EQ(mine->authorTxt->text(), "Imported");
    SongCellView* shipped = Row(0);
    ASSERT_NE(shipped, nullptr);
    EXPECT_FALSE(shipped->importedObj->activeSelf());
    // The import's author is a word shown in the player's language; a shipped song's is a name.
    ASSERT_TRUE(Localization::SetLanguage("fr"));
    Frames(1);
    mine = Row(library.back().id);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->authorTxt->text(), "Importée");
    // Rows are reused as the list scrolls: back at the top, in yet another language, every row in
    // view shows its own song's author.
    ASSERT_NE(Row(0), nullptr);
    ASSERT_TRUE(Localization::SetLanguage("es"));
    Frames(1);
    int rows = 0;
    for (std::size_t i = 0; i < library.size(); ++i) {
        GameObject* cell = songs()->scroller->CellAt(static_cast<int>(i));
        if (!cell) continue;
        ++rows;
        EXPECT_EQ(cell->GetComponent<SongCellView>()->authorTxt->text(),
                  i + 1 == library.size() ? "Importada" : library[i].author) << library[i].nameSongGetFile;
    }
    EXPECT_GT(rows, 3);
    Localization::SetLanguage("en");
}

// The mark's picture as drawn (marks above and dots below included) lies under the disc, clear of
// it and of the row's texts, and inside the row: in every language, at a small and a full-size
// scale. Rows showing shipped songs again get the full disc back.
TEST_F(ImportSongScreen, TheMarkSitsUnderItsDiscInsideTheRowInEveryLanguage) {
    ASSERT_TRUE(ImportAndClose());
    Frames(2);
    const int id = SongManager::Instance()->listSongsData.back().id;
    const auto rectOf = [](const GameObject* o) { return o->GetComponent<RectTransform>()->CanvasRect(); };
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    SongCellView* shipped = Row(0);
    ASSERT_NE(shipped, nullptr);
    const Rect fullDisc = rectOf(shipped->artWorkObj);
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        Screen::SetOutputSize(width, height);
        for (const char* language : {"en", "fr", "es", "ar"}) {
            ASSERT_TRUE(Localization::SetLanguage(language));
            Frames(1);
            SongCellView* mine = Row(id);
            ASSERT_NE(mine, nullptr);
            Frames(1);
            const float scale = mine->gameObject().GetComponent<RectTransform>()->canvas()->frameScaleFactor();
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(scale) + " frame pixels per unit");
            auto* mark = mine->importedObj->GetComponent<Label>();
            ASSERT_TRUE(mine->importedObj->activeInHierarchy());
            const Rect ink = mark->PictureRect(rectOf(mine->importedObj), scale);
            const Rect disc = rectOf(mine->artWorkObj), row = rectOf(&mine->gameObject());
            ASSERT_GT(ink.height, 0.f);
            EXPECT_LE(ink.y + ink.height, disc.y);  // below the disc's whole square
            EXPECT_NEAR(ink.center().x, disc.center().x, 1.f);
            EXPECT_GE(ink.y, row.y);
            EXPECT_GE(ink.x, row.x);
            // A long word keeps within the column of the full disc.
            EXPECT_GE(ink.x, disc.center().x - fullDisc.width / 2);
            EXPECT_LE(ink.x + ink.width, disc.center().x + fullDisc.width / 2);
            for (const Label* text : {mine->nameSongTxt, mine->authorTxt})
                EXPECT_FALSE(overlap(ink, text->PictureRect(rectOf(&text->gameObject()), scale))) << text->text();
            EXPECT_FALSE(overlap(ink, rectOf(&mine->starTf->gameObject())));
            EXPECT_GT(disc.width, fullDisc.width * 0.6f);
        }
    }
    // Back at the top every row shows a shipped song with the full disc, the reused ones included.
    ASSERT_NE(Row(0), nullptr);
    int rows = 0;
    for (int i = 0; i < id; ++i) {
        GameObject* cell = songs()->scroller->CellAt(i);
        if (!cell) continue;
        ++rows;
        const Rect disc = rectOf(cell->GetComponent<SongCellView>()->artWorkObj);
        EXPECT_FLOAT_EQ(disc.width, fullDisc.width) << i;
        EXPECT_FLOAT_EQ(disc.center().y - rectOf(cell).center().y, fullDisc.center().y - rectOf(&shipped->gameObject()).center().y) << i;
    }
    EXPECT_GT(rows, 3);
    Localization::SetLanguage("en");
}

TEST_F(ImportSongScreen, RemovingThePlayingImportMakesTheSongBeforeItCurrent) {
    ASSERT_TRUE(ImportAndClose());
    Seconds(0.5f);
    SongManager* manager = SongManager::Instance();
    const int id = manager->listSongsData.back().id, before = manager->listSongsData[manager->listSongsData.size() - 2].id;
    SongCellView* mine = Row(static_cast<int>(manager->listSongsData.size()) - 1);
    ASSERT_NE(mine, nullptr);
    Click(mine->playSongsBtn);  // its preview plays: it is the current song
    Frames(2);
    ASSERT_EQ(manager->songDataCurrent->id, id);
    ASSERT_TRUE(mine->removeSongBtn->gameObject().activeSelf());
    Click(mine->removeSongBtn);
    Frames(1);
    GameObject* root = GameObject::Find("RemoveSongPopup");
    ASSERT_NE(root, nullptr);
    auto* ask = root->GetComponent<RemoveSongPopup>();
    EXPECT_NE(ask->desTxt->text().find("lofidawn"), std::string::npos) << ask->desTxt->text();
    Click(ask->removeBtn);
    Frames(2);
    EXPECT_EQ(manager->listSongsData.back().id, before);
    ASSERT_NE(manager->songDataCurrent, nullptr);
    EXPECT_EQ(manager->songDataCurrent->id, before);
    EXPECT_EQ(DataManager::GetInt(SaveTag::SongId, -1), before);
    EXPECT_EQ(songs()->listSongs.size(), manager->listSongsData.size());
    EXPECT_FALSE(fs::exists(AppPaths::PersistentDataPath() / "ImportedSongs/Songs/lofidawn_2.ogg"));
}

TEST_F(ImportSongScreen, ABadTypedPathSaysWhyAndChangesNothing) {
    const std::size_t before = SongManager::Instance()->listSongsData.size();
    ImportSongPopup* screen = Open();
    ASSERT_NE(screen, nullptr);
    Input::InjectText("/no/such/song.ogx");
    Frames(1);
    Input::InjectKey(KeyCode::Backspace);
    Frames(2);
    EXPECT_EQ(screen->path(), "/no/such/song.og");
    Input::InjectKey(KeyCode::Return);
    ASSERT_TRUE(WaitForImport(screen));
    Frames(1);
    EXPECT_NE(TextOf("statusTxt").find("not a regular file"), std::string::npos) << TextOf("statusTxt");
    EXPECT_EQ(SongManager::Instance()->listSongsData.size(), before);
    EXPECT_FALSE(fs::exists(AppPaths::PersistentDataPath() / "SongsDataJson.txt"));
}

}  // namespace
}  // namespace zen::test
