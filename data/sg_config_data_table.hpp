#pragma once
// A catalogue read from a tab-separated text table: a header line, then one record per line whose
// columns fill the record's mapped fields in order (TDataRecord::Fields()). Bad lines are dropped
// with a log line naming the table and the data-line number; indexes map a field's value to the
// records holding it, in file order.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/config_value_converter.hpp"
#include "data/isg_config_data_table.hpp"
#include "data/text_asset.hpp"
#include "platform/core/bounded_file.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/record_field.hpp"
#include "platform/storage/text_fields.hpp"

namespace zen {

template <class TDataRecord>
class SGConfigDataTable : public ISGConfigDataTable {
public:
    using Record = TDataRecord;
    using RecordList = std::vector<const TDataRecord*>;

    /// Value -> records with that value, in file order. Keys: bool, int, float or text.
    template <class TIndex>
    class IndexField {
    public:
        const RecordList* Find(const TIndex& value) const {
            auto it = map_.find(value);
            return it == map_.end() || it->second.empty() ? nullptr : &it->second;
        }
        void Add(const TIndex& value, const TDataRecord* record) { map_[value].push_back(record); }
        std::size_t size() const { return map_.size(); }

    private:
        std::map<TIndex, RecordList, std::less<>> map_;
    };

    SGConfigDataTable() {
        for (const auto& f : TDataRecord::Fields())
            if (f.serialized()) fields_.push_back(&f);
    }
    ~SGConfigDataTable() override = default;

    /// Data-folder file path + ".txt" if present, else the text resource at `path`. Appends.
    void LoadFromAssetPath(std::string_view path) override {
        if (fields_.empty()) return;
        std::optional<std::string> text;
        if (Resources::IsSafeRelative(path)) {
            const auto file = AppPaths::PersistentDataPath() / (std::string(path) + ".txt");
            std::error_code ec;
            if (std::filesystem::exists(file, ec) || std::filesystem::is_symlink(file, ec)) {
                std::string why;
                text = BoundedFile::Read(file, BoundedFile::kMaxTextBytes, &why, AppPaths::PersistentDataPath());
                if (!text) LogError("Load config " + file.string() + " is not readable (" + why + ")");
            }
        }
        if (!text) text = Resources::TryLoadText(path);
        if (!text) {
            LogError("Load config " + std::string(path) + " not found or not readable");
            return;
        }
        Parse(*text, "Load config " + std::string(path));
    }

    /// The same parse over an already loaded text resource; messages name the resource.
    void LoadFromTextAsset(const TextAsset& asset) {
        if (fields_.empty()) return;
        Parse(asset.text, "Load textasset " + asset.name);
    }

    /// Empties records and indexes; isLoaded is left as it is.
    void Clear() override {
        indexes_.clear();
        records_.clear();
    }

    virtual void RebuildIndex() {}

    /// Builds (or replaces) the index of a field whose declared type is exactly TIndex.
    template <class TIndex>
    bool RebuildIndexByField(std::string_view fieldName) {
        static_assert(std::is_same_v<TIndex, bool> || std::is_same_v<TIndex, std::int32_t> ||
                          std::is_same_v<TIndex, float> || std::is_same_v<TIndex, std::string>,
                      "index keys are bool, int, float or text");
        const RecordField<TDataRecord>* field = nullptr;
        for (const auto& f : TDataRecord::Fields())
            if (f.name() == fieldName) field = &f;
        if (!field) {
            LogError("Field [" + std::string(fieldName) + "] not found");
            return false;
        }
        if (field->valueType() != std::type_index(typeid(TIndex))) {
            LogError("Field [" + std::string(fieldName) + "] is not of the index key type");
            return false;
        }
        IndexField<TIndex> index;
        for (const auto& r : records_) index.Add(*field->template Get<TIndex>(r), &r);
        indexes_.insert_or_assign(std::string(fieldName), AnyIndex(std::move(index)));
        return true;
    }

    /// First record, in file order, whose field equals the value; null when none (or no index).
    template <class TIndex>
    const TDataRecord* GetRecordByIndex(std::string_view fieldName, const TIndex& value) const {
        const RecordList* list = GetRecordsByIndex<TIndex>(fieldName, value);
        return list ? list->front() : nullptr;
    }

    /// Every record whose field equals the value, in file order (the index's own list); null when none.
    template <class TIndex>
    const RecordList* GetRecordsByIndex(std::string_view fieldName, const TIndex& value) const {
        auto it = indexes_.find(fieldName);
        if (it == indexes_.end()) return nullptr;
        const auto* index = std::get_if<IndexField<TIndex>>(&it->second);
        if (!index) {
            LogError("Index [" + std::string(fieldName) + "] was built with another key type");
            return nullptr;
        }
        return index->Find(value);
    }
    const RecordList* GetRecordsByIndex(std::string_view fieldName, const char* value) const {
        return GetRecordsByIndex<std::string>(fieldName, std::string(value));
    }
    const TDataRecord* GetRecordByIndex(std::string_view fieldName, const char* value) const {
        return GetRecordByIndex<std::string>(fieldName, std::string(value));
    }

    const std::deque<TDataRecord>& Records() const { return records_; }
    bool isLoaded() const { return isLoaded_; }
    const std::vector<const RecordField<TDataRecord>*>& fields() const { return fields_; }
    bool HasIndex(std::string_view fieldName) const { return indexes_.find(fieldName) != indexes_.end(); }

protected:
    /// Steps shared by both loads: header skipped, one record per further line.
    void Parse(std::string_view text, const std::string& prefix) {
        std::size_t pos = 0;
        NextLine(text, pos);  // header
        int lineNumber = 1;
        std::string_view line;
        const std::size_t need = fields_.size();
        while (pos < text.size()) {
            line = NextLine(text, pos);
            const auto columns = TextFields::Split(line, '\t');
            if (columns.size() < need) {
                LogError(prefix + " line " + std::to_string(lineNumber) + " error " + std::to_string(columns.size()) +
                         "," + std::to_string(need));
            } else {
                TDataRecord record{};
                bool ok = true;
                for (std::size_t i = 0; i < need && ok; ++i)
                    ok = ConfigValueConverter::ConvertData(columns[i], *fields_[i], record);
                if (ok)
                    records_.push_back(std::move(record));
                else
                    LogError(prefix + " line " + std::to_string(lineNumber) + " error");
            }
            ++lineNumber;
        }
        RebuildIndex();
        isLoaded_ = true;
    }

private:
    using AnyIndex = std::variant<IndexField<bool>, IndexField<std::int32_t>, IndexField<float>,
                                  IndexField<std::string>>;

    // A line ends at LF, CR or CR LF; a terminator at the very end opens no further line.
    static std::string_view NextLine(std::string_view text, std::size_t& pos) {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
        std::string_view line = text.substr(start, pos - start);
        if (pos < text.size()) {
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            ++pos;
        }
        return line;
    }

    std::deque<TDataRecord> records_;
    std::map<std::string, AnyIndex, std::less<>> indexes_;
    std::vector<const RecordField<TDataRecord>*> fields_;
    bool isLoaded_ = false;
};

}  // namespace zen
