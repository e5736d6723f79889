#pragma once
// A small file layer under the persistent data folder, plus the optional encryption of saved text.
// Relative paths resolve under the data folder only: one that would climb out of it ("..", or a
// rooted path) is refused with an error line and answers none/false. Input-output failures are
// reported the same way rather than thrown.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Utils {

class FileUtilities {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Whether EncodeData / DecodeData encrypt at all.
    static inline bool IS_ENCYPT_GAME = true;
    /// Pass phrase of EncodeData / DecodeData: the installation setting "encrypt_game_key".
    static std::string ENCYPT_GAME_KEY();

    static std::string EncodeData(std::string_view raw);
    /// The decrypted text, or the input unchanged when it does not decrypt.
    static std::string DecodeData(std::string_view encoded);

    /// Data folder + "/" + path; empty text for a refused path.
    static std::string GetWritablePath(std::string_view relativePath);
    static std::string GetWritableFolder();
    static bool CreateDirectory(std::string_view relativeFolder);

    static std::optional<Bytes> LoadFile(std::string_view path, bool isAbsolute = false);
    static std::optional<std::vector<std::string>> GetFiles(std::string_view folder, bool isAbsolute = false);
    /// Creates the file's parent folder when missing, then answers whether the file exists.
    static bool IsFileExist(std::string_view path, bool isAbsolute = false);
    /// Replaces the file's whole content (through a temporary file, so a crash leaves the old or the
    /// new content, never a mix) and answers the absolute path. The last argument has no effect.
    static std::optional<std::string> SaveFile(std::span<const std::uint8_t> bytes, std::string_view path,
                                               bool isAbsolute = false, bool isSaveResource = false);
    /// As SaveFile for an absolute path; never reads the data folder, so any thread may call it.
    static std::optional<std::string> SaveFileOtherThread(std::span<const std::uint8_t> bytes,
                                                          std::string_view absolutePath);
    static bool DeleteFile(std::string_view path, bool isAbsolute = false);

private:
    static std::optional<std::string> Resolve(std::string_view path, bool isAbsolute);
};

}  // namespace Corvella::Utils
