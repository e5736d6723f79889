// The stretches of the revival wall left to draw beside the track walls that already stand there.
#include <gtest/gtest.h>

#include "game/revival_wall.hpp"

namespace zen {
namespace {

TEST(RevivalWall, GapsBesideCoveringWalls) {
    using Spans = std::vector<std::pair<float, float>>;
    struct Case {
        const char* name;
        Spans covered, gaps;
    } cases[] = {
        {"nothing beside", {}, {{0, 10}}},
        {"a wall over the top", {{6, 20}}, {{0, 6}}},
        {"a wall over the foot", {{-5, 3}}, {{3, 10}}},
        {"a wall in the middle", {{4, 6}}, {{0, 4}, {6, 10}}},
        {"overlapping walls in any order", {{7, 12}, {2, 5}, {4, 8}}, {{0, 2}}},
        {"covered whole", {{-1, 11}}, {}},
        {"a sliver is not drawn", {{0.02f, 10}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RevivalWall::Gaps(0, 10, c.covered), c.gaps) << c.name;
}

}  // namespace
}  // namespace zen
