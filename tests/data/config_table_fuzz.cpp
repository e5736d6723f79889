// libFuzzer target: the catalogue-table parser over arbitrary text, for a record with every kind of field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/config_songs.hpp"
#include "data/enumerations.hpp"
#include "data/sg_config_data_table.hpp"
#include "platform/core/log.hpp"

namespace {

struct Everything {
    bool b = false;
    std::int16_t s = 0;
    std::int32_t i = 0;
    std::int64_t l = 0;
    float f = 0;
    double d = 0;
    zen::DateTime t;
    std::string text;
    zen::TypeAchievement e = zen::TypeAchievement::share;
    // The table learns of the columns through this list. It is built once, on the first call, and
    // handed out by reference.
    static const std::vector<zen::RecordField<Everything>>& Fields() {
        static const std::vector<zen::RecordField<Everything>> f{
            {"b", &Everything::b}, {"s", &Everything::s}, {"i", &Everything::i},       {"l", &Everything::l},
            {"f", &Everything::f}, {"d", &Everything::d}, {"t", &Everything::t},       {"text", &Everything::text},
            {"e", &Everything::e}};
        return f;
    }
};

class EverythingTable : public zen::SGConfigDataTable<Everything> {
public:
    // The fuzz target looks records up by "i" and "f", so those two indexes must stay; the others
    // put bool and string keys through the same code.
    void RebuildIndex() override {
        RebuildIndexByField<bool>("b");
        RebuildIndexByField<std::int32_t>("i");
        RebuildIndexByField<float>("f");
        RebuildIndexByField<std::string>("text");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression runs once, on the first input, and turns the console log off, as
    // malformed rows would otherwise log on nearly every input.
    static bool quiet = (zen::SetConsoleLogEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    EverythingTable t;
    t.LoadFromTextAsset({"fuzz", text});
    for (const auto& r : t.Records()) {
        // Each record that was kept must be found again under its own value.
        if (t.GetRecordByIndex<std::int32_t>("i", r.i) == nullptr) __builtin_trap();
        // NaN is not equal to itself and so cannot be found as a key; r.f == r.f leaves it out.
        if (r.f == r.f && t.GetRecordsByIndex<float>("f", r.f) == nullptr) __builtin_trap();
    }
    zen::ConfigSongs songs;
    songs.LoadFromTextAsset({"fuzz", text});
    return 0;
}
