/*
 * Pairs each generated output with a small stamp file that holds the key it was built from. A
 * caller asks IsCurrent first, and on false writes the new content with WriteFileAtomic and then
 * records the key with Write. That order matters: a run stopped between the two leaves an old or
 * absent stamp, so the output is built again. RemoveStale reads the same stamps to tell a tool's
 * own leftovers from other files.
 */
#include "tools/common/content_stamp.hpp"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zen::tools {

std::uint64_t ContentStamp::Hash(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    // Reading as unsigned char keeps bytes above 127 from being sign-extended, which would change
    // the hash where char is signed.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string ContentStamp::HexHash(std::string_view bytes) {
    // Sixteen zero-padded hex digits plus the terminator, so the text has the same length for
    // small hashes too.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(Hash(bytes)));
    return buf;
}

std::filesystem::path ContentStamp::StampPath(const std::filesystem::path& output) {
    // Stamps live in one hidden folder beside the outputs so the resource folders stay clean.
    auto p = output;
    return p.parent_path() / ".stamps" / (p.filename().string() + ".stamp");
}

bool ContentStamp::IsCurrent(const std::filesystem::path& output, const std::string& key) {
    // With an error code, a failed lookup counts as "not there" and leads to a rebuild instead of
    // an exception.
    std::error_code ec;
    if (!std::filesystem::exists(output, ec)) return false;
    auto stamp = StampPath(output);
    if (!std::filesystem::exists(stamp, ec)) return false;
    return ReadFile(stamp) == key;
}

void ContentStamp::Write(const std::filesystem::path& output, const std::string& key) {
    WriteFileAtomic(StampPath(output), key);
}

void ContentStamp::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::create_directories(path.parent_path());
    std::ostringstream tmpName;
    tmpName << path.filename().string() << ".tmp" << std::hash<std::thread::id>{}(std::this_thread::get_id())
            << "_" << counter++;
    // The temporary file sits in the target's own folder so that the rename stays within one file
    // system.
    auto tmp = path.parent_path() / tmpName.str();
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("write failed: " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

int ContentStamp::RemoveStale(const std::filesystem::path& root, const std::string& extension,
                              const std::string& toolPrefix, const std::set<std::filesystem::path>& keep) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return 0;
    // Collected first and deleted afterwards, so the directory is not changed while it is being
    // walked.
    std::vector<std::filesystem::path> stale;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
        const auto& p = e.path();
        if (!e.is_regular_file() || p.extension() != extension || keep.count(p)) continue;
        if (p.parent_path().filename() == ".stamps") continue;
        auto stamp = StampPath(p);
        if (!std::filesystem::exists(stamp, ec)) continue;
        if (ReadFile(stamp).rfind(toolPrefix, 0) == 0) stale.push_back(p);
    }
    for (const auto& p : stale) {
        std::filesystem::remove(p, ec);
        std::filesystem::remove(StampPath(p), ec);
    }
    return static_cast<int>(stale.size());
}

std::string ContentStamp::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace zen::tools
