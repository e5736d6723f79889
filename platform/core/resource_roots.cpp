#include "platform/core/resource_roots.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace zen {
namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

void AddIfFolder(std::vector<fs::path>& roots, const fs::path& p) {
    if (p.empty() || !IsFolder(p)) return;
    fs::path clean = p.lexically_normal();
    if (std::find(roots.begin(), roots.end(), clean) == roots.end()) roots.push_back(clean);
}

// One installation's place: generated content first, then the committed resources.
void AddShare(std::vector<fs::path>& roots, const fs::path& share) {
    const fs::path base = share / ResourceRoots::kShareFolder;
    AddIfFolder(roots, base / "content");
    AddIfFolder(roots, base / "resources");
}

// A build tree lists its folders in a small text file; a line is a path, blank lines are skipped.
bool AddBuildTree(std::vector<fs::path>& roots, const fs::path& folder) {
    const fs::path list = folder / ResourceRoots::kBuildTreeFile;
    std::error_code ec;
    if (!fs::is_regular_file(list, ec) || fs::file_size(list, ec) > 64 * 1024) return false;
    std::ifstream in(list);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        AddIfFolder(roots, fs::path(line));
        any = true;
    }
    return any;
}

}  // namespace

fs::path ResourceRoots::BinaryFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path();
}

std::vector<fs::path> ResourceRoots::Find(const fs::path& binaryFolder, const std::string& xdgDataDirs) {
    std::vector<fs::path> roots;
    if (!binaryFolder.empty()) {
        // Test and benchmark programs sit one folder below the build tree's top.
        if (!AddBuildTree(roots, binaryFolder)) AddBuildTree(roots, binaryFolder.parent_path());
        AddShare(roots, binaryFolder.parent_path() / "share");
    }
    const std::string dirs = xdgDataDirs.empty() ? std::string("/usr/local/share:/usr/share") : xdgDataDirs;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path dir = dirs.substr(start, end - start);
        // Relative entries are invalid in XDG_DATA_DIRS and would depend on the working folder.
        if (dir.is_absolute()) AddShare(roots, dir);
        start = end + 1;
    }
    return roots;
}

std::vector<fs::path> ResourceRoots::ForThisProcess() {
    const char* xdg = std::getenv("XDG_DATA_DIRS");
    return Find(BinaryFolder(), xdg ? xdg : "");
}

}  // namespace zen
