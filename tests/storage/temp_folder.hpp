#pragma once
// A fresh folder under the system temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <random>
#include <string>

namespace zen::testing {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "zen-test-") {
        std::random_device rd;
        for (int i = 0; i < 100; ++i) {
            path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()));
            if (std::filesystem::create_directory(path_)) return;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace zen::testing
