/*
 * Tests the tab-separated catalogue tables from the bottom up: the conversion of a single value,
 * then the line rules and indexes of a table, then the real catalogues loaded through
 * ConfigManager. The first two layers use small record types declared here and inline text, so
 * they need no files. The catalogue tests run on DataFixture, which supplies a data folder and the
 * fixture resources. Messages are part of the expected behaviour and are read back through
 * LogCapture.
 */
#include "data/sg_config_data_table.hpp"

#include <gtest/gtest.h>

#include "data/config_achievements.hpp"
#include "data/config_manager.hpp"
#include "data/config_players.hpp"
#include "data/enumerations.hpp"
#include "platform/core/log.hpp"
#include "tests/data/data_fixture.hpp"

namespace zen {
namespace {

// One field of every convertible kind.
struct AllKinds {
    bool flag = false;
    std::int16_t small = 0;
    std::int32_t number = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    DateTime when;
    std::string text;
    // Starts as star, not daily, so the empty-text case below can pass only if the converter
    // really writes daily.
    TypeQuest quest = TypeQuest::star;
    static const std::vector<RecordField<AllKinds>>& Fields() {
        static const std::vector<RecordField<AllKinds>> f{
            {"flag", &AllKinds::flag},       {"small", &AllKinds::small}, {"number", &AllKinds::number},
            {"big", &AllKinds::big},         {"ratio", &AllKinds::ratio}, {"precise", &AllKinds::precise},
            {"when", &AllKinds::when},       {"text", &AllKinds::text},   {"quest", &AllKinds::quest},
        };
        return f;
    }
};

// Finds the field by name and lets the converter write text into r. False means either that the
// text was refused or that no field has that name.
template <class T>
bool Convert(const char* field, std::string_view text, AllKinds& r) {
    for (const auto& f : AllKinds::Fields())
        if (f.name() == field) return ConfigValueConverter::ConvertData(text, f, r);
    return false;
}

TEST(ConfigValueConverter, ConversionRules) {
    struct Case {
        const char* field;
        const char* text;
        bool ok;
        // nullptr in the rows that must be refused, where there is no value to look at.
        std::function<bool(const AllKinds&)> check;
    };
    // The limits come in pairs, the last value that fits and the first that does not: for "big",
    // 9223372036854775807 is accepted and 9223372036854775808 refused. A comma is accepted in a
    // float ("1,234.5" gives 1234.5) but not in an integer. Surrounding spaces are ignored for
    // numbers, flags and enums but kept in text. Empty input is refused for flags and integers,
    // yet valid for text and for enums.
    const Case cases[] = {
        {"flag", "TRUE", true, [](auto& r) { return r.flag; }},
        {"flag", " true ", true, [](auto& r) { return r.flag; }},
        {"flag", "1", true, [](auto& r) { return r.flag; }},
        {"flag", "False", true, [](auto& r) { return !r.flag; }},
        {"flag", "0", true, [](auto& r) { return !r.flag; }},
        {"flag", "yes", false, nullptr},
        {"flag", "", false, nullptr},
        {"small", "-32768", true, [](auto& r) { return r.small == -32768; }},
        {"small", "32768", false, nullptr},
        {"number", " +42 ", true, [](auto& r) { return r.number == 42; }},
        {"number", "-2147483648", true, [](auto& r) { return r.number == INT32_MIN; }},
        {"number", "2147483648", false, nullptr},
        {"number", "4.0", false, nullptr},
        {"number", "1,000", false, nullptr},
        {"number", "", false, nullptr},
        {"big", "9223372036854775807", true, [](auto& r) { return r.big == INT64_MAX; }},
        {"big", "9223372036854775808", false, nullptr},
        {"ratio", "2.5", true, [](auto& r) { return r.ratio == 2.5f; }},
        {"ratio", "1,234.5", true, [](auto& r) { return r.ratio == 1234.5f; }},
        {"ratio", "-1e-2", true, [](auto& r) { return r.ratio == -0.01f; }},
        {"ratio", "abc", false, nullptr},
        {"ratio", "1e40", false, nullptr},
        {"ratio", "NaN", false, nullptr},
        {"precise", "0.1", true, [](auto& r) { return r.precise == 0.1; }},
        {"when", "2026-12-23 15:04:05,120", true,
         [](auto& r) { return r.when == DateTime{2026, 12, 23, 15, 4, 5, 120}; }},
        {"when", "2026-12-23 15:04:05", false, nullptr},
        {"text", "two\\nlines", true, [](auto& r) { return r.text == "two\nlines"; }},
        {"text", "  kept  ", true, [](auto& r) { return r.text == "  kept  "; }},
        {"text", "", true, [](auto& r) { return r.text.empty(); }},
        {"quest", "", true, [](auto& r) { return r.quest == TypeQuest::daily; }},
        {"quest", " STAR ", true, [](auto& r) { return r.quest == TypeQuest::star; }},
        {"quest", "weekly", false, nullptr},
        {"quest", "1", false, nullptr},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so no value written by an earlier case can make a later
        // one pass.
        AllKinds r;
        EXPECT_EQ(Convert<void>(c.field, c.text, r), c.ok) << c.field << " \"" << c.text << "\"";
        // Calling an empty std::function throws, so check is tested before it is used.
        if (c.ok && c.check) {
            EXPECT_TRUE(c.check(r)) << c.field << " \"" << c.text << "\"";
        }
    }
}

struct FiveFields {
    std::int32_t id = 0;
    std::string name;
    std::int32_t diamond = 0;
    bool video = false;
    bool isEnable = false;
    std::vector<int> notMapped;  // a member no column can fill is still not listed as a field
    static const std::vector<RecordField<FiveFields>>& Fields() {
        // Columns are matched to this list by position, not by header text: a later test loads
        // rows under the header "h" alone. The five entries are also the 5 in messages such as
        // "error 4,5".
        static const std::vector<RecordField<FiveFields>> f{{"id", &FiveFields::id},
                                                           {"name", &FiveFields::name},
                                                           {"diamond", &FiveFields::diamond},
                                                           {"video", &FiveFields::video},
                                                           {"isEnable", &FiveFields::isEnable}};
        return f;
    }
};

class FiveTable : public SGConfigDataTable<FiveFields> {
public:
    // "diamond" and "video" are left out of the indexes on purpose of the tests: the lookup by
    // "diamond" below must find no index.
    void RebuildIndex() override {
        RebuildIndexByField<std::int32_t>("id");
        RebuildIndexByField<bool>("isEnable");
        RebuildIndexByField<std::string>("name");
    }
};

TEST(SGConfigDataTable, LineRulesAndMessages) {
    FiveTable t;
    LogCapture log;
    t.LoadFromTextAsset({"Configs/Test",
                         "id\tname\tdiamond\tvideo\tisEnable\r\n"
                         "1\ta\t10\tfalse\ttrue\textra\tcolumns\r\n"  // line 1: extra columns ignored
                         "2\tb\t20\tfalse\r\n"                        // line 2: 4 of 5 columns
                         "\r\n"                                       // line 3: blank
                         "3\tc\tmany\tfalse\ttrue\r"                  // line 4: not a number
                         "1\td\t30\t1\t0\n"});                        // line 5: duplicate id, CR-only before it
    // Bad rows are dropped one by one and do not make the load fail.
    EXPECT_TRUE(t.isLoaded());
    ASSERT_EQ(t.Records().size(), 2u);
    EXPECT_EQ(t.Records()[0].name, "a");
    // A short row reports the columns found and the columns needed, and a blank line counts as one
    // column, hence "1,5". A value that does not convert reports only its line.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Load textasset Configs/Test line 2 error 4,5",
                                        "Load textasset Configs/Test line 3 error 1,5",
                                        "Load textasset Configs/Test line 4 error"}));
    // Same id twice: the earlier row first, both in file order.
    EXPECT_EQ(t.GetRecordByIndex<std::int32_t>("id", 1)->name, "a");
    const auto* both = t.GetRecordsByIndex<std::int32_t>("id", 1);
    ASSERT_TRUE(both);
    ASSERT_EQ(both->size(), 2u);
    EXPECT_EQ((*both)[1]->name, "d");
    EXPECT_EQ(t.GetRecordByIndex<bool>("isEnable", true)->name, "a");
    EXPECT_EQ(t.GetRecordByIndex("name", "d")->id, 1);
    // Absent value, absent index, wrong key type: none.
    EXPECT_EQ(t.GetRecordByIndex<std::int32_t>("id", 7), nullptr);
    // A row with diamond 10 was loaded, but without an index on that field the lookup does not
    // fall back to searching the records.
    EXPECT_EQ(t.GetRecordsByIndex<std::int32_t>("diamond", 10), nullptr);
    // Rows with id 1 exist, so this would find one if true were converted to 1; the key type has
    // to match the type of the index.
    EXPECT_EQ(t.GetRecordByIndex<bool>("id", true), nullptr);
}

TEST(SGConfigDataTable, HeaderOnlyIsLoadedAndEmpty) {
    FiveTable t;
    t.LoadFromTextAsset({"h", "id\tname\tdiamond\tvideo\tisEnable"});
    EXPECT_TRUE(t.isLoaded());
    EXPECT_TRUE(t.Records().empty());
    // The indexes are built even when there are no rows, but a lookup in one answers nullptr, not
    // an empty list.
    EXPECT_TRUE(t.HasIndex("id"));
    EXPECT_EQ(t.GetRecordsByIndex<bool>("isEnable", true), nullptr);
}

TEST(SGConfigDataTable, IndexingAnUnknownFieldIsReported) {
    FiveTable t;
    LogCapture log;
    // Called on a table that was never loaded: the field name and type are checked even when there
    // are no records to index.
    EXPECT_FALSE(t.RebuildIndexByField<std::int32_t>("nope"));
    EXPECT_TRUE(log.Contains("Field [nope] not found"));
    EXPECT_FALSE(t.RebuildIndexByField<float>("id"));  // declared int: a usage error
}

TEST(SGConfigDataTable, LoadingAgainAppendsAndClearEmptiesButKeepsLoaded) {
    FiveTable t;
    const TextAsset asset{"x", "h\n5\te\t1\ttrue\ttrue"};
    t.LoadFromTextAsset(asset);
    // Taken before the second load, to compare the address of the same record afterwards.
    const FiveFields* first = &t.Records()[0];
    t.LoadFromTextAsset(asset);
    ASSERT_EQ(t.Records().size(), 2u);
    EXPECT_EQ(&t.Records()[0], first);  // records do not move when more are appended
    // The index covers the rows of both loads, not just those of the last.
    EXPECT_EQ(t.GetRecordsByIndex<std::int32_t>("id", 5)->size(), 2u);
    t.Clear();
    EXPECT_TRUE(t.Records().empty());
    EXPECT_FALSE(t.HasIndex("id"));
    EXPECT_TRUE(t.isLoaded());
}

// Gives the tests below the fixture resources and an empty data folder, which the tests above do
// without because they pass their text in directly.
class CatalogueTest : public testing::DataFixture {};

TEST_F(CatalogueTest, MissingTableLeavesItEmptyAndNotLoaded) {
    ConfigPlayers t;
    LogCapture log;
    t.LoadFromAssetPath("Configs/NoSuchTable");
    EXPECT_FALSE(t.isLoaded());
    EXPECT_TRUE(log.Contains("not found or not readable"));
    // A table that never loaded answers lookups with nullptr instead of failing.
    EXPECT_EQ(t.GetEnableItems(), nullptr);
}

TEST_F(CatalogueTest, DataFolderFileWinsOverTheResource) {
    WriteDataFile("Configs/ConfigPlayers.txt", "header\n9\tLocal\t1\tfalse\ttrue\n");
    ConfigPlayers t;
    t.LoadFromAssetPath(ConfigPlayers::kResourcePath);
    // The local file replaces the shipped table as a whole; rows of the two are not merged, or
    // there would be more than one record.
    ASSERT_EQ(t.Records().size(), 1u);
    EXPECT_EQ(t.GetPlayerById(9)->name, "Local");
}

TEST_F(CatalogueTest, LoadConfigLocalFillsTheFourCataloguesWithTheirLookups) {
    LogCapture log;
    // Fills the static tables of ConfigManager, which the checks below read through its pointers.
    ConfigManager::LoadConfigLocal();
    // Players: the "lots" row and the three-column row are dropped with their messages.
    EXPECT_TRUE(log.Contains("Load config Configs/ConfigPlayers line 4 error"));
    // Loading by asset path words its messages "Load config", while LoadFromTextAsset uses "Load
    // textasset".
    EXPECT_TRUE(log.Contains("Load config Configs/ConfigPlayers line 5 error 3,5"));
    const auto& players = *ConfigManager::configPlayers;
    ASSERT_EQ(players.Records().size(), 3u);
    EXPECT_EQ(players.GetPlayerById(1)->diamond, 200);
    EXPECT_EQ(players.GetPlayerById(3), nullptr);
    const auto* enabled = players.GetEnableItems();
    ASSERT_TRUE(enabled);
    ASSERT_EQ(enabled->size(), 2u);
    // Rows that share a key keep their file order, so the position in the list can be relied on.
    EXPECT_EQ((*enabled)[1]->name, "Ninja");

    EXPECT_EQ(ConfigManager::configDailyRewards->GetByType(TypeQuest::star)->size(), 2u);
    // Converting a column ignores case (" STAR " gives star above), but this lookup by text does
    // not.
    EXPECT_EQ(ConfigManager::configDailyRewards->GetByType("Star"), nullptr);  // exact text only
    const auto& achievements = *ConfigManager::configAchievements;
    EXPECT_EQ(achievements.GetByType("score")->size(), 2u);
    // A real line break would end the row, so a field carries one as a backslash and n, which the
    // converter turns into a line feed.
    EXPECT_EQ(achievements.GetPlayerById(1)->description, "Score 100\npoints");
    // A valid enum value that no row uses gives nullptr as well.
    EXPECT_EQ(achievements.GetByType(TypeAchievement::revival), nullptr);
    EXPECT_EQ(ConfigManager::configSongs->GetPlayerById(1)->speedPlayerRun2, 19.f);
    EXPECT_TRUE(ConfigManager::configSongsGameplay2->Records().empty());
}

TEST_F(CatalogueTest, NoEnabledRowAnswersNone) {
    ConfigPlayers t;
    // Both rows are disabled, one written "false" and one "0". No row has the key true, so the
    // answer is nullptr and callers must test for it before they loop.
    t.LoadFromTextAsset({"p", "h\n0\ta\t0\tfalse\tfalse\n1\tb\t0\tfalse\t0"});
    EXPECT_EQ(t.Records().size(), 2u);
    EXPECT_EQ(t.GetEnableItems(), nullptr);
}

}  // namespace
}  // namespace zen
