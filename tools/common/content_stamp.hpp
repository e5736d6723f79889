// Decides whether a generated file is up to date: every output carries a stamp file holding a hash of
// its inputs (description text plus the tool's source hash), so a rebuild regenerates only what changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace zen::tools {

class ContentStamp {
public:
    // 64-bit FNV-1a; stable across platforms and builds, which is all a cache key needs.
    static std::uint64_t Hash(std::string_view bytes, std::uint64_t seed = 1469598103934665603ull);
    static std::string HexHash(std::string_view bytes);

    // True when `output` exists and its stamp records exactly `key`.
    static bool IsCurrent(const std::filesystem::path& output, const std::string& key);
    // Records `key` for `output` (after the output itself has been written).
    static void Write(const std::filesystem::path& output, const std::string& key);

    // Writes a whole file through a temporary name and a rename, so a reader (or a second build
    // sharing the content folder) never sees half a file. Throws std::runtime_error on failure.
    static void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    static std::string ReadFile(const std::filesystem::path& path);

    // Deletes files under `root` with extension `extension` whose stamp starts with `toolPrefix` but
    // which are not in `keep` (outputs of a renamed or removed description), with their stamps.
    // Returns how many were removed. Files the tool did not stamp are never touched.
    static int RemoveStale(const std::filesystem::path& root, const std::string& extension,
                           const std::string& toolPrefix, const std::set<std::filesystem::path>& keep);

private:
    static std::filesystem::path StampPath(const std::filesystem::path& output);
};

}  // namespace zen::tools
