// The combo label of a perfect hit in a real run: big enough to read, and it rises beside the
// character over its life instead of sliding down the screen into the spectrum bars.
#include <algorithm>
#include <cstdlib>

#include "platform/render/camera.hpp"
#include "platform/render/text_mesh.hpp"
#include "game_scene_fixture.hpp"

namespace zen::test {
namespace {

GameObject* ActiveComboLabel() {
    for (TextMesh* tm : FindObjectsOfType<TextMesh>()) {
        Transform* parent = tm->transform().parent();
        if (parent && parent->gameObject().name().rfind("FxPerfectCombo", 0) == 0 && tm->gameObject().activeInHierarchy())
            return &parent->gameObject();
    }
    return nullptr;
}

TEST_F(GameScene, ComboLabelIsReadableAndRisesBesideTheCharacter) {
    ShowRewardedVideoScript::SetAvailabilityOverride(false);
    Start("hyperdrive");
    GameObject* label = nullptr;
    Play(kHyperdriveTaps, 20, [&] { return (label = ActiveComboLabel()) != nullptr; });
    ASSERT_NE(label, nullptr);
    TextMesh* text = label->GetComponentInChildren<TextMesh>();
    EXPECT_EQ(text->text().front(), 'x');

    // Its ink on screen once it has popped in: the frame drawn with and without it.
    for (int f = 0; f < 12; ++f) Step();
    ASSERT_TRUE(label->activeInHierarchy());
    const auto [with, without] = WithAndWithout([&](bool on) { text->SetEnabled(on); });
    int top = with.height, bottom = -1;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            if (Difference(with, without, x, y) < 40) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    ASSERT_GE(bottom, 0);
    EXPECT_GE(bottom - top + 1, with.height / 40) << "the digits are too small to read";

    // Over its life it never moves down the screen: the camera climbs with the character.
    const Camera* cam = Camera::main();
    const float startY = cam->WorldToViewportPoint(text->transform().position()).y;
    float lowest = startY, highest = startY;
    for (int f = 0; f < 40 && label->activeInHierarchy(); ++f) {
        Step();
        const float y = cam->WorldToViewportPoint(text->transform().position()).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GE(lowest, startY - 0.01f);
    EXPECT_GT(highest, startY + 0.01f);  // and it does rise
}

}  // namespace
}  // namespace zen::test
