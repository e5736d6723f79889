// What `--song` accepts and how the library is listed for the player.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "app/song_lookup.hpp"
#include "data/song_record.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen::test {
namespace {

std::deque<SongRecord> Library() {
    std::deque<SongRecord> l;
    auto add = [&](const char* file, const char* name) {
        SongRecord s;
        s.id = int(l.size());
        s.nameSongGetFile = file;
        s.displaySong = name;
        l.push_back(s);
    };
    add("lofidawn", "Lo-fi Dawn");
    add("neonmile", "Neon Mile");
    add("echo", "Echo");      // a file name that is another song's display name
    add("my_echo", "echo");   // an import named like that song
    add("twin_a", "Twins");
    add("twin_b", "TWINS");
    add("1", "One");          // a file name that reads as another song's id
    return l;
}

TEST(SongLookup, FindsByIdFileNameOrDisplayNameAndSaysWhyNot) {
    const auto library = Library();
    struct Case {
        const char* text;
        int id;            // -1: none
        const char* why;   // part of the reason when none
    } cases[] = {
        {"0", 0, ""},
        {"neonmile", 1, ""},
        {"NEONMILE", 1, ""},
        {"Neon Mile", 1, ""},
        {"neon mile", 1, ""},
        {"Lo-fi Dawn", 0, ""},
        {"echo", 2, ""},          // the exact file name wins over the other song's display name
        {"ECHO", -1, "several songs are called that: 2 (echo) 3 (my_echo)"},
        {"twins", -1, "several songs are called that: 4 (twin_a) 5 (twin_b)"},
        {"1", 1, ""},             // an id wins over a file name ...
        {"one", 6, ""},           // ... and the name finds that song
        {"99", -1, "no song"},
        {"-1", -1, "no song"},
        {"", -1, "no song"},
        {"Neon", -1, "no song"},  // no prefixes
        {" neonmile", -1, "no song"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        std::string why;
        const SongRecord* s = SongLookup::Find(library, c.text, &why);
        if (c.id < 0) {
            EXPECT_EQ(s, nullptr);
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        } else {
            ASSERT_NE(s, nullptr) << why;
            EXPECT_EQ(s->id, c.id);
        }
    }
}

TEST(SongLookup, ListsEverySongWithItsImportMark) {
    zen::testing::TempFolder data;
    std::filesystem::create_directories(data / "ImportedSongs/Beats");
    std::ofstream(data.path() / "ImportedSongs/Beats/my_echo.txt") << "0.5\n";
    auto library = Library();
    library[1].displaySong = "Neon\x1b[2J Mile";  // control bytes from a songs file reach no terminal raw
    const std::string table = SongLookup::Table(library, data.path());
    EXPECT_EQ(table,
              "id  file      name\n"
              " 0  lofidawn  Lo-fi Dawn\n"
              " 1  neonmile  Neon\\x1B[2J Mile\n"
              " 2  echo      Echo\n"
              " 3  my_echo   echo  (imported)\n"
              " 4  twin_a    Twins\n"
              " 5  twin_b    TWINS\n"
              " 6  1         One\n");
    EXPECT_EQ(SongLookup::Summary({}), "empty");
    EXPECT_EQ(SongLookup::Summary(Library()).substr(0, 40), "0 lofidawn (Lo-fi Dawn), 1 neonmile (Neo");
}

}  // namespace
}  // namespace zen::test
