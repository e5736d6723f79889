// Overlay UI: hit-testing in drawing order, clicks and their guards, fade groups, the "pointer went
// down outside" test, and the recycling list (cells, reload, jumps, drag and wheel).
#include <set>

#include "platform/core/ease.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/scroll_list_data_source.hpp"
#include "platform/ui/ui_builder.hpp"
#include "render_fixture.hpp"

namespace zen::test {
namespace {

class UiTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        canvas = UiBuilder::CreateCanvas();
        root = &canvas->gameObject();
    }
    /// Screen point of a canvas point (reference 1080 x 1920 on a 108 x 192 screen: 0.1 px/unit).
    Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    Image* Box(const char* name, GameObject* parent, Vec2 center, Vec2 size) {
        return UiBuilder::CreateImage(name, parent, Sprites::White(), {0, 0}, center, size);
    }
    void Tap(Vec2 canvasPoint) {
        Input::InjectTap(Screen(canvasPoint));
        Step(2);
    }

    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
};

TEST_F(UiTest, HitTestingFollowsDrawingOrder) {
    Image* below = Box("Below", root, {540, 960}, {600, 600});
    Image* above = Box("Above", root, {540, 960}, {400, 400});  // later sibling: drawn on top
    Image* child = Box("Child", &below->gameObject(), {300, 300}, {100, 100});  // at Below's centre
    Canvas* top = UiBuilder::CreateCanvas("Top", 5);
    Image* onTopCanvas = UiBuilder::CreateImage("TopCanvasBox", &top->gameObject(), Sprites::White(), {0, 0},
                                                {900, 1700}, {200, 200});
    Image* lowerCanvasBox = Box("Under", root, {900, 1700}, {200, 200});
    GameObject* mask = UiBuilder::CreateBox("Mask", root, {0, 0}, {200, 300}, {200, 200});
    mask->AddComponent<RectMask>();
    Image* clipped = Box("Clipped", mask, {100, 100}, {600, 100});  // spills right, outside the mask

    struct Case {
        const char* name;
        Vec2 point;
        Image* expected;
    };
    const Case cases[] = {
        {"later sibling over earlier", {540, 960}, above},
        {"outside the later sibling", {540 - 280, 960 - 280}, below},
        {"nothing there", {50, 1800}, nullptr},
        {"higher canvas sorting order wins", {900, 1700}, onTopCanvas},
        {"inside the mask", {150, 300}, clipped},
        {"outside the mask the clipped part is not hit", {450, 300}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiEventSystem::Raycast(Screen(c.point)), c.expected);
    }
    (void)lowerCanvasBox;

    // A child sits on top of its parent; raycastTarget off lets the pointer through.
    Image* cover = Box("Cover", &above->gameObject(), {200, 200}, {100, 100});
    EXPECT_EQ(UiEventSystem::Raycast(Screen({540 - 200 + 200, 960 - 200 + 200})), cover);
    cover->SetRaycastTarget(false);
    EXPECT_EQ(UiEventSystem::Raycast(Screen({540, 960})), above);
    // Inactive elements are not hit: under Above lies Below's child, drawn after Below.
    above->gameObject().SetActive(false);
    EXPECT_EQ(UiEventSystem::Raycast(Screen({540, 960})), child);
    child->gameObject().SetActive(false);
    EXPECT_EQ(UiEventSystem::Raycast(Screen({540, 960})), below);
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOverAnInteractableButton) {
    Button* b = UiBuilder::CreateButton("B", root, "Go", {0, 0}, {540, 960}, {400, 200});
    int clicks = 0;
    b->AddListener([&] { ++clicks; });
    Step();

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // Released outside: no click.
    Input::InjectPointer(Screen({540, 960}), true);
    Step();
    EXPECT_TRUE(b->isPressed());
    Input::InjectPointer(Screen({100, 100}), false);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());

    // Press and release within one frame still clicks (a quick tap between two frames).
    Input::InjectPointer(Screen({540, 960}), true);
    Input::InjectPointer(Screen({540, 960}), false);
    Step();
    EXPECT_EQ(clicks, 2);

    b->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    b->SetInteractable(true);

    // A listener that rebinds the button while being clicked (recycled rows do) is safe.
    b->AddListener([&] {
        b->RemoveAllListeners();
        b->AddListener([&] { clicks += 10; });
    });
    Tap({540, 960});
    EXPECT_EQ(clicks, 3);
    Tap({540, 960});
    EXPECT_EQ(clicks, 13);
}

TEST_F(UiTest, FadeGroupsMultiplyAlphaAndCanBlockInput) {
    Image* backdrop = Box("Backdrop", root, {540, 960}, {1080, 1920});
    backdrop->SetColor(Color::Black());
    Button* under = UiBuilder::CreateButton("Under", root, "", {0, 0}, {540, 960}, {300, 300});
    int underClicks = 0;
    under->AddListener([&] { ++underClicks; });
    GameObject* popup = UiBuilder::CreatePanel("Popup", root);
    auto* group = popup->AddComponent<FadeGroup>();
    Button* over = UiBuilder::CreateButton("Over", popup, "", {0, 0}, {540, 960}, {300, 300}, Color(0, 1, 0));
    int overClicks = 0;
    over->AddListener([&] { ++overClicks; });

    group->SetAlpha(0.5f);
    Step();
    EXPECT_NEAR(Center().r, 128, 2);  // green at half opacity over the white button
    EXPECT_GT(Center().g, 250);

    Tap({540, 960});
    EXPECT_EQ(overClicks, 1);  // a half-faded popup still takes the pointer
    EXPECT_EQ(underClicks, 0);

    group->SetInteractable(false);  // catches the pointer but clicks nothing
    Tap({540, 960});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);

    group->SetBlocksRaycasts(false);  // the pointer passes to what lies below
    Tap({540, 960});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 1);

    group->SetAlpha(0);
    Step();
    EXPECT_GT(Center().r, 250);  // only the white button shows
}

TEST_F(UiTest, PointerDownOutsidePanel) {
    GameObject* panel = UiBuilder::CreateBox("Panel", root, {0, 0}, {540, 960}, {400, 400});
    struct Case {
        const char* name;
        Vec2 point;
        bool active;
        bool outside, inside;
    };
    const Case cases[] = {
        {"inside", {540, 960}, true, false, true},
        {"outside", {100, 100}, true, true, false},
        {"inactive panel answers neither", {100, 100}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->SetActive(c.active);
        Input::InjectTap(Screen(c.point));
        Step();
        bool inside = true;
        EXPECT_EQ(UiEventSystem::PointerDownOutside(*panel, &inside), c.outside);
        EXPECT_EQ(inside, c.inside);
        Step();
        EXPECT_FALSE(UiEventSystem::PointerDownOutside(*panel, &inside));  // no press this frame
    }
}

// A data source of `rows` rows of 100 units whose cells record which row they show.
class Rows : public ScrollListDataSource {
public:
    explicit Rows(int n) : rows(n) {}
    int GetNumberOfCells(ScrollList&) override { return rows; }
    float GetCellViewSize(ScrollList&, int) override { return 100; }
    GameObject* GetCellView(ScrollList& list, int index, int) override {
        GameObject* cell = list.DequeueCell("row", [] {
            auto* o = GameObject::Create("Cell");
            o->AddComponent<RectTransform>();
            o->AddComponent<Label>();
            return o;
        });
        cell->GetComponent<Label>()->SetText(std::to_string(index));
        return cell;
    }
    int rows;
};

class ListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Viewport 500 units tall: five rows in view.
        list = UiBuilder::CreateScrollList("List", root, {0, 0}, {540, 960}, {600, 500});
        list->SetSpacing(10);
        list->SetDataSource(&rows);
        Step();
        list->ReloadData();
    }
    std::set<int> Shown() const {
        std::set<int> s;
        for (int i : list->VisibleRows()) s.insert(std::stoi(list->CellAt(i)->GetComponent<Label>()->text()));
        return s;
    }
    Rows rows{100};
    ScrollList* list = nullptr;
};

TEST_F(ListTest, RecyclesAFewCellsForAHundredRows) {
    EXPECT_EQ(list->numberOfCells(), 100);
    EXPECT_FLOAT_EQ(list->contentHeight(), 100 * 100 + 99 * 10);
    const auto first = list->VisibleRows();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 0);
    const int created = list->createdCellCount();
    EXPECT_LE(created, 7);
    // Scroll through the whole list: the cell count stays, and every live cell shows its own row.
    for (float p = 0; p <= list->scrollRange(); p += 137) {
        list->SetScrollPosition(p);
        for (int i : list->VisibleRows()) EXPECT_EQ(list->CellAt(i)->GetComponent<Label>()->text(), std::to_string(i));
    }
    EXPECT_LE(list->createdCellCount(), created + 1);
    list->SetScrollPosition(1e9f);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->scrollRange());
    EXPECT_EQ(list->VisibleRows().back(), 99);
    // Rows above the view gave their cells back: inactive, reused later.
    std::set<GameObject*> live;
    for (int i : list->VisibleRows()) live.insert(list->CellAt(i));
    for (auto* o : live) EXPECT_TRUE(o->activeSelf());
}

TEST_F(ListTest, ReloadKeepsOrResetsThePosition) {
    list->SetScrollPosition(2000);
    rows.rows = 50;
    list->ReloadData(true);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 2000);
    const auto visible = list->VisibleRows();
    EXPECT_EQ(Shown(), std::set<int>(visible.begin(), visible.end()));
    rows.rows = 3;  // everything fits: the kept position clamps to 0
    list->ReloadData(true);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(list->VisibleRows(), (std::vector<int>{0, 1, 2}));
    rows.rows = 100;
    list->SetScrollPosition(0);
    list->ReloadData(true);
    list->SetScrollPosition(1500);
    list->ReloadData(false);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    rows.rows = 0;
    list->ReloadData();
    EXPECT_TRUE(list->VisibleRows().empty());
    list->JumpToDataIndex(5);  // nothing to jump to: harmless
}

TEST_F(ListTest, JumpToIndexAtOnceAndAnimated) {
    struct Case {
        int index;
        float expected;
    };
    // Row i starts at 110 i; the spacing above it is included; the end of the list clamps.
    const float range = 100 * 100 + 99 * 10 - 500;
    const Case cases[] = {{0, 0}, {1, 100}, {12, 12 * 110 - 10}, {99, range}, {500, range}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        list->JumpToDataIndex(c.index);
        EXPECT_FLOAT_EQ(list->scrollPosition(), c.expected);
    }
    list->JumpToDataIndex(0);
    EXPECT_EQ(list->VisibleRows().front(), 0);

    int done = 0;
    list->JumpToDataIndex(20, 0, true, 1.0f, Ease::InBack, [&] { ++done; });
    EXPECT_TRUE(list->isTweening());
    Step(30);
    // In-back first pulls back, then rushes: half-way it is still well short of half the distance.
    EXPECT_LT(list->scrollPosition(), (20 * 110 - 10) / 2.f);
    Step(32);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 20 * 110 - 10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(list->isTweening());
    EXPECT_EQ(Shown().count(20), 1u);
}

TEST_F(ListTest, DragFlingAndWheelScroll) {
    // Drag up by 300 canvas units over three frames: the list moves down the rows.
    const Vec2 start{540, 900};
    Input::InjectPointer(Screen(start), true);
    Step();
    for (int i = 1; i <= 3; ++i) {
        Input::InjectPointerMove(Screen({start.x, start.y + 100.f * i}));
        Step();
    }
    EXPECT_TRUE(list->isDragging());
    const float afterDrag = list->scrollPosition();
    EXPECT_NEAR(afterDrag, 300, 15);  // the drag threshold eats the first few units
    Input::InjectPointer(Screen({start.x, start.y + 300}), false);
    Step(10);
    EXPECT_GT(list->scrollPosition(), afterDrag);  // the fling carries on
    Step(300);
    const float rest = list->scrollPosition();
    Step(5);
    EXPECT_FLOAT_EQ(list->scrollPosition(), rest);  // and comes to rest

    list->SetScrollPosition(1000);
    Input::InjectPointerMove(Screen({540, 960}));
    Input::InjectScroll(1);  // wheel away from the user: towards the top
    Step();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 1000 - 120);
}

TEST_F(ListTest, DragStartedOnAButtonInARowCancelsItsClick) {
    rows.rows = 0;
    list->ReloadData();
    // A list whose cells are buttons.
    class ButtonRows : public ScrollListDataSource {
    public:
        int GetNumberOfCells(ScrollList&) override { return 20; }
        float GetCellViewSize(ScrollList&, int) override { return 100; }
        GameObject* GetCellView(ScrollList& list, int, int) override {
            return list.DequeueCell("b", [this] {
                Button* b = UiBuilder::CreateButton("RowButton", nullptr, "", {0, 0}, {0, 0}, {10, 10});
                b->AddListener([this] { ++clicks; });
                return &b->gameObject();
            });
        }
        int clicks = 0;
    } source;
    list->SetDataSource(&source);
    list->ReloadData();
    Step();
    Tap({540, 960});
    EXPECT_EQ(source.clicks, 1);
    Input::InjectPointer(Screen({540, 900}), true);
    Step();
    Input::InjectPointerMove(Screen({540, 1100}));
    Step();
    Input::InjectPointer(Screen({540, 1100}), false);
    Step();
    EXPECT_EQ(source.clicks, 1);
    EXPECT_GT(list->scrollPosition(), 100);
    list->SetDataSource(nullptr);
}

}  // namespace
}  // namespace zen::test
