/*
 * Maps caller paths to real ones and reads, lists, writes and deletes files there. Path arguments
 * go through Resolve first, except in SaveFileOtherThread, which takes its path as given; both
 * save methods end in WriteAtomically. EncodeData and DecodeData only transform text and touch no
 * file, so a caller combines them with saving and loading itself.
 */
#include "data/file_utilities.hpp"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>

#include "data/encryption.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/installation_settings.hpp"

namespace Corvella::Utils {
namespace fs = std::filesystem;

namespace {

// Looks only at the spelling of the path, so the file need not exist. Whole components are
// compared: "a/../b" is refused although it would end up inside, while "a..b" is accepted.
bool StaysInside(std::string_view relative) {
    if (relative.empty()) return false;
    const fs::path p{std::string(relative)};
    // On Windows "C:x" and "\x" are not absolute, yet each carries a root that would displace the
    // data folder when joined, hence the two extra tests.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// The temporary file sits beside the target ("a.txt" goes through "a.txt.tmp"), which keeps the
// rename within one folder.
std::optional<std::string> WriteAtomically(std::span<const std::uint8_t> bytes, const fs::path& target) {
    std::error_code ec;
    // The error is not examined here: if the folder could not be made, opening the temporary file
    // fails and is reported below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path temp = target.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows does not normally
        // rename a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // Stream errors stick, so this one test covers a failed open, write or flush.
        if (!out) {
            zen::LogError("Cannot write " + target.string());
            fs::remove(temp, ec);
            return std::nullopt;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // The message has to be built before the clean-up, which overwrites ec.
        zen::LogError("Cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return std::nullopt;
    }
    return target.string();
}

}  // namespace

std::string FileUtilities::ENCYPT_GAME_KEY() {
    return zen::InstallationSettings::Get(zen::InstallationSettings::kEncryptGameKey);
}

std::string FileUtilities::EncodeData(std::string_view raw) {
    if (!IS_ENCYPT_GAME) return std::string(raw);
    return Encryption::Encrypt(raw, ENCYPT_GAME_KEY());
}

std::string FileUtilities::DecodeData(std::string_view encoded) {
    if (!IS_ENCYPT_GAME) return std::string(encoded);
    // Empty text can be a genuine result as well as a failure, so the callback's answer decides.
    // The flag is only ever raised: Decrypt may report true after the Base64 step and false later,
    // and the false must win.
    bool failed = false;
    std::string text = Encryption::Decrypt(encoded, ENCYPT_GAME_KEY(), [&](bool ok) {
        if (!ok) failed = true;
    });
    return failed ? std::string(encoded) : text;
}

// An absolute path is returned as given, without the inside check. An empty path gives none
// without a log line, a refused one gives none with it.
std::optional<std::string> FileUtilities::Resolve(std::string_view path, bool isAbsolute) {
    if (path.empty()) return std::nullopt;
    if (isAbsolute) return std::string(path);
    if (!StaysInside(path)) {
        zen::LogError("Refused path outside the data folder: " + std::string(path));
        return std::nullopt;
    }
    // Joining with a rooted right-hand side would discard the data folder, so StaysInside must
    // have run before this.
    return (zen::AppPaths::PersistentDataPath() / std::string(path)).string();
}

std::string FileUtilities::GetWritablePath(std::string_view relativePath) {
    return Resolve(relativePath, false).value_or(std::string());
}

std::string FileUtilities::GetWritableFolder() { return zen::AppPaths::PersistentDataPath().string(); }

bool FileUtilities::CreateDirectory(std::string_view relativeFolder) {
    auto dir = Resolve(relativeFolder, false);
    if (!dir) return false;
    std::error_code ec;
    fs::create_directories(*dir, ec);
    // Success is judged by ec because create_directories also returns false when the folder
    // already exists.
    if (ec) {
        zen::LogError("Cannot create folder " + *dir + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<FileUtilities::Bytes> FileUtilities::LoadFile(std::string_view path, bool isAbsolute) {
    auto file = Resolve(path, isAbsolute);
    if (!file) return std::nullopt;
    std::error_code ec;
    // A missing file or a folder gives none silently; an empty file gives an empty array instead.
    if (!fs::is_regular_file(*file, ec)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        zen::LogError("Cannot read " + *file);
        return std::nullopt;
    }
    return bytes;
}

// Lists direct children only, as full paths. An empty folder gives an empty list, a missing one
// gives none.
std::optional<std::vector<std::string>> FileUtilities::GetFiles(std::string_view folder, bool isAbsolute) {
    auto dir = Resolve(folder, isAbsolute);
    if (!dir) return std::nullopt;
    std::error_code ec;
    if (!fs::is_directory(*dir, ec)) return std::nullopt;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(*dir, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path().string());
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool FileUtilities::IsFileExist(std::string_view path, bool isAbsolute) {
    auto file = Resolve(path, isAbsolute);
    if (!file) return false;
    std::error_code ec;
    const fs::path p(*file);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // A folder of that name also counts as existing, whereas LoadFile and DeleteFile accept
    // regular files only.
    return fs::exists(p, ec);
}

std::optional<std::string> FileUtilities::SaveFile(std::span<const std::uint8_t> bytes, std::string_view path,
                                                   bool isAbsolute, bool) {
    auto file = Resolve(path, isAbsolute);
    if (!file) return std::nullopt;
    return WriteAtomically(bytes, *file);
}

std::optional<std::string> FileUtilities::SaveFileOtherThread(std::span<const std::uint8_t> bytes,
                                                              std::string_view absolutePath) {
    if (absolutePath.empty()) return std::nullopt;
    return WriteAtomically(bytes, fs::path(std::string(absolutePath)));
}

bool FileUtilities::DeleteFile(std::string_view path, bool isAbsolute) {
    auto file = Resolve(path, isAbsolute);
    if (!file) return false;
    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) return false;
    return fs::remove(*file, ec);
}

}  // namespace Corvella::Utils
