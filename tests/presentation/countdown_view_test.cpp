// The countdown's digits share the wait, whatever its length, and its pop keeps still with reduced motion.
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/countdown_view.hpp"
#include "services/comfort/comfort_settings.hpp"
#include "presentation_fixture.hpp"

namespace zen::test {
namespace {

// Each digit lasts seconds / count. For 3.5 s and 3 digits that is 1.167 s, so 1.16 still shows 3
// and 1.17 shows 2. Past the end the digit stays at 1, and a wait of 0 gives 1 as well.
TEST(CountdownDigits, ShareTheWaitFromCountDownToOne) {
    struct Case {
        float elapsed, seconds;
        int count, digit;
    } cases[] = {
        {0, 3.5f, 3, 3},     {1.16f, 3.5f, 3, 3}, {1.17f, 3.5f, 3, 2}, {2.34f, 3.5f, 3, 1},
        {3.49f, 3.5f, 3, 1}, {3.6f, 3.5f, 3, 1},  {0, 3, 3, 3},        {1.01f, 3, 3, 2},
        {0, 10, 3, 3},       {9.9f, 10, 3, 1},    {0, 2, 1, 1},        {0, 0, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountdownView::DigitAt(c.elapsed, c.seconds, c.count), c.digit) << c.elapsed << " of " << c.seconds;
}

// Only the pop needs a scene and frames; DigitAt is static and is tested without a fixture.
class CountdownPop : public PresentationTest {};

TEST_F(CountdownPop, EachDigitPopsInUnlessMotionIsReduced) {
    GameObject* canvas = &UiBuilder::CreateCanvas("Canvas")->gameObject();
    for (const bool reduced : {false, true}) {
        ComfortSettings::SetReducedMotion(reduced);
        CountdownView* view = CountdownView::Create(canvas, "countdown", 3, 0);
        view->gameObject().SetActive(true);
        Frames(1);
        // Read one frame after activation, while the digit is still enlarged; thirty frames later
        // it must be back at scale 1.
        const float popped = view->transform().localScale().x;
        if (reduced) {
            EXPECT_FLOAT_EQ(popped, 1.f);
        } else {
            EXPECT_GT(popped, 1.2f);
        }
        Frames(30);
        EXPECT_FLOAT_EQ(view->transform().localScale().x, 1.f);
    }
}

}  // namespace
}  // namespace zen::test
