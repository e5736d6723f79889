// Where a binary finds its shipped resources: build tree, its own installation, XDG_DATA_DIRS.
#include "platform/core/resource_roots.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zen::test {
namespace {
namespace fs = std::filesystem;

class ResourceRootsTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("zen_roots_" + std::to_string(::getpid()));
        fs::remove_all(base_);
        for (const char* d : {"prefix/bin", "prefix/share/zentrova/content", "prefix/share/zentrova/resources",
                              "xdg1/zentrova/resources", "xdg2/zentrova/content", "build/tests", "src/resources",
                              "gen"})
            fs::create_directories(base_ / d);
    }
    void TearDown() override { fs::remove_all(base_); }
    fs::path P(const char* rel) const { return (base_ / rel).lexically_normal(); }
    void WriteRootsFile(const char* folder) const {
        std::ofstream(base_ / folder / ResourceRoots::kBuildTreeFile)
            << (base_ / "gen").string() << "\n\n" << (base_ / "src/resources").string() << "\n"
            << (base_ / "gone").string() << "\n";
    }
    fs::path base_;
};

TEST_F(ResourceRootsTest, SearchOrderAcrossLayouts) {
    const std::string xdg = P("xdg1").string() + ":relative/share:" + P("missing").string() + ":" + P("xdg2").string();
    // An installed (or moved) prefix: its own share folder first, content before resources, then XDG.
    EXPECT_EQ(ResourceRoots::Find(P("prefix/bin"), xdg),
              (std::vector<fs::path>{P("prefix/share/zentrova/content"), P("prefix/share/zentrova/resources"),
                                     P("xdg1/zentrova/resources"), P("xdg2/zentrova/content")}));
    // A build tree's binary, and a test program one folder below it: the listed folders that exist.
    WriteRootsFile("build");
    const std::vector<fs::path> tree{P("gen"), P("src/resources")};
    EXPECT_EQ(ResourceRoots::Find(P("build"), "/nonexistent"), tree);
    EXPECT_EQ(ResourceRoots::Find(P("build/tests"), "/nonexistent"), tree);
    // Nothing anywhere: no roots (the caller reports it), and relative XDG entries are ignored.
    EXPECT_TRUE(ResourceRoots::Find(P("elsewhere/bin"), "relative/share").empty());
    // The same folder reached twice is listed once.
    EXPECT_EQ(ResourceRoots::Find(P("prefix/bin"), P("prefix/share").string()),
              (std::vector<fs::path>{P("prefix/share/zentrova/content"), P("prefix/share/zentrova/resources")}));
}

TEST(ResourceRootsProcess, ThisTestProgramFindsItsBuildTree) {
    auto roots = ResourceRoots::ForThisProcess();
    ASSERT_FALSE(roots.empty());
    EXPECT_TRUE(fs::exists(roots.back() / "Configs")) << roots.back();
}

}  // namespace
}  // namespace zen::test
