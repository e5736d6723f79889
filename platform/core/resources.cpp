#include "platform/core/resources.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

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
void Resources::AddOverlay(const fs::path& dir) { RootList().insert(RootList().begin(), dir); }
void Resources::AddFallback(const fs::path& dir) {
    auto& roots = RootList();
    if (std::find(roots.begin(), roots.end(), dir) == roots.end()) roots.push_back(dir);
}
const std::vector<fs::path>& Resources::Roots() { return RootList(); }
void Resources::ResetRoots() { RootList() = DefaultRoots(); }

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
    for (const auto& root : RootList()) {
        for (const auto& ext : extensions) {
            fs::path candidate = root / (std::string(path) + ext);
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
        // A path that already carries its extension.
        fs::path exact = root / std::string(path);
        if (fs::is_regular_file(exact, ec)) {
            const std::string ext = exact.extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) return exact;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::TryLoadText(std::string_view path) {
    auto file = FindFile(path, kTextExtensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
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
    std::set<std::string> names;
    if (!IsSafeRelative(folder)) return {};
    std::error_code ec;
    for (const auto& root : RootList()) {
        fs::path dir = root / std::string(folder);
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
            names.insert(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace zen
