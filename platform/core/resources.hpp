#pragma once
// Shipped resources by path ("Beats/NAME", "Configs/ConfigSongs", "Songs/NAME" ...), looked up in an
// ordered list of root folders: overlays first, then the generated content, then the committed
// resources. The extension is found on disk.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class Resources {
public:
    static inline const std::vector<std::string> kTextExtensions{".txt", ".tsv", ".json"};
    static inline const std::vector<std::string> kAudioExtensions{".ogg", ".wav", ".flac", ".mp3"};
    static inline const std::vector<std::string> kSpriteExtensions{".png"};

    /// Replaces the roots (e.g. from --resources DIR).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    /// Puts a folder in front of the current roots; its files win (--resources-overlay DIR).
    static void AddOverlay(const std::filesystem::path& dir);
    /// Puts a folder behind the current roots, once; their files win over its (the player's own
    /// imported songs in the data folder).
    static void AddFallback(const std::filesystem::path& dir);
    static const std::vector<std::filesystem::path>& Roots();
    /// Back to the defaults of this binary's installation (see ResourceRoots).
    static void ResetRoots();

    /// The file for a resource path, or none. Paths that are absolute or climb out with ".." are
    /// refused. Quiet: callers decide whether absence is an error.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         const std::vector<std::string>& extensions);
    /// Text resource P (P.txt, P.tsv or P.json); logs one error naming the path when missing.
    static std::optional<std::string> LoadText(std::string_view path);
    /// Same, without the error line for a missing file (for optional resources). A file that is
    /// there but refused (too large, not a regular file) is logged; `reason` gets either case.
    static std::optional<std::string> TryLoadText(std::string_view path, std::string* reason = nullptr);
    static bool Exists(std::string_view path, const std::vector<std::string>& extensions);
    /// Resource paths (without extension) of every file in a resource folder with one of the
    /// extensions, from all roots, sorted and without duplicates.
    static std::vector<std::string> ListFolder(std::string_view folder, const std::vector<std::string>& extensions);

    static bool IsSafeRelative(std::string_view path);
};

}  // namespace zen
