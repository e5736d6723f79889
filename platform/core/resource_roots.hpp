#pragma once
// Where the shipped resources of this binary live, found at run time so that an installation can be
// moved or copied: the build tree's own folders when the binary runs from a build tree (a roots file
// beside it or one folder up), else `../share/zentrova/` beside the binary's folder, then every
// `zentrova/` folder along XDG_DATA_DIRS. Inside each place the generated content comes before the
// committed text resources.
#include <filesystem>
#include <string>
#include <vector>

namespace zen {

class ResourceRoots {
public:
    /// Name of the file a build tree writes beside its binaries: one root folder per line.
    static constexpr const char* kBuildTreeFile = "zentrova-resource-roots.txt";
    /// Sub-folder of a data folder ("share") that holds an installation's resources.
    static constexpr const char* kShareFolder = "zentrova";

    /// The roots for the running binary (its location from the operating system) and the
    /// environment's XDG_DATA_DIRS.
    static std::vector<std::filesystem::path> ForThisProcess();

    /// The same search from given inputs: the folder holding the binary and the value of
    /// XDG_DATA_DIRS (empty: the standard "/usr/local/share:/usr/share"). Only folders that
    /// exist are returned, each once, in search order.
    static std::vector<std::filesystem::path> Find(const std::filesystem::path& binaryFolder,
                                                   const std::string& xdgDataDirs);

    /// The folder of the running binary, or empty when the system does not say.
    static std::filesystem::path BinaryFolder();
};

}  // namespace zen
