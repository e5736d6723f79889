/*
 * Maps resource paths onto files by searching an ordered list of roots, which is shared by the
 * whole program and filled with the defaults on first use. FindFile does the search for the
 * loaders and Exists; ListFolder walks the same roots itself. Both turn down paths that fail
 * IsSafeRelative and skip files that lead outside their root through a link. Changed roots take
 * effect at the next lookup, since no result is cached.
 */
#include "platform/core/resources.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/bounded_file.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resource_roots.hpp"

namespace zen {
namespace fs = std::filesystem;

namespace {
std::vector<fs::path> DefaultRoots() { return ResourceRoots::ForThisProcess(); }
std::vector<fs::path>& RootList() {
    static std::vector<fs::path> roots = DefaultRoots();
    return roots;
}
}  // namespace

void Resources::SetRoots(std::vector<fs::path> roots) { RootList() = std::move(roots); }
// The newest overlay goes to the very front, so it wins over overlays added earlier.
void Resources::AddOverlay(const fs::path& dir) { RootList().insert(RootList().begin(), dir); }
void Resources::AddFallback(const fs::path& dir) {
    auto& roots = RootList();
    // Compared as paths, without asking the disk: `a/b` and `a/./b` count as two roots.
    if (std::find(roots.begin(), roots.end(), dir) == roots.end()) roots.push_back(dir);
}
const std::vector<fs::path>& Resources::Roots() { return RootList(); }
void Resources::ResetRoots() { RootList() = DefaultRoots(); }

// Judges the text alone, without touching the disk. Whole components are compared, so `a..b`
// passes while `Songs/../x` is refused.
bool Resources::IsSafeRelative(std::string_view path) {
    if (path.empty()) return false;
    fs::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || path.front() == '/' || path.front() == '\\') return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafeRelative(path)) return std::nullopt;
    std::error_code ec;
    // A link inside a root may point anywhere: only what stays under its root counts as a resource.
    const auto usable = [&](const fs::path& candidate, const fs::path& root) {
        if (!fs::is_regular_file(candidate, ec)) return false;
        if (BoundedFile::IsInside(candidate, root)) return true;
        LogWarning("Resource " + candidate.string() + " leads outside " + root.string() + "; ignored");
        return false;
    };
    // Roots are the outer loop, so an earlier root wins whatever the extension: with .txt listed
    // before .json, P.json in the first root still beats P.txt in the second.
    for (const auto& root : RootList()) {
        for (const auto& ext : extensions) {
            // Appended, not replaced, so a dot inside the name survives: `Songs/a.b` becomes
            // `Songs/a.b.txt`.
            fs::path candidate = root / (std::string(path) + ext);
            if (usable(candidate, root)) return candidate;
        }
        // A path that already carries its extension.
        fs::path exact = root / std::string(path);
        if (usable(exact, root)) {
            const std::string ext = exact.extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) return exact;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::TryLoadText(std::string_view path, std::string* reason) {
    auto file = FindFile(path, kTextExtensions);
    if (!file) {
        if (reason) *reason = "not found";
        return std::nullopt;
    }
    std::string why;
    // Only the first match is tried; when it is refused, later roots are not searched.
    auto text = BoundedFile::Read(*file, BoundedFile::kMaxTextBytes, &why);
    if (!text) {
        LogError("Cannot read resource " + file->string() + ": " + why);
        if (reason) *reason = file->string() + " is not readable: " + why;
    }
    return text;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto text = TryLoadText(path);
    if (!text) LogError("Resource not found: " + std::string(path));
    return text;
}

bool Resources::Exists(std::string_view path, const std::vector<std::string>& extensions) {
    return FindFile(path, extensions).has_value();
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, const std::vector<std::string>& extensions) {
    // The set sorts and merges: a.txt and a.json, or the same name in two roots, give one entry.
    std::set<std::string> names;
    if (!IsSafeRelative(folder)) return {};
    std::error_code ec;
    for (const auto& root : RootList()) {
        fs::path dir = root / std::string(folder);
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file() || !BoundedFile::IsInside(entry.path(), root)) continue;
            const std::string ext = entry.path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
            names.insert(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace zen
