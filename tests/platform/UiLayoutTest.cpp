// The interface's layout: rectangles from anchors, pivot and size on a scaled reference
// canvas at phone and tablet aspects, children in their parent's rectangle, and the row and
// grid layout groups.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace turnery::ui {
namespace {

void ExpectRect(const ScreenRect& actual, Vector2 min, Vector2 size, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.min.x, min.x, tolerance);
    EXPECT_NEAR(actual.min.y, min.y, tolerance);
    EXPECT_NEAR(actual.size.x, size.x, tolerance);
    EXPECT_NEAR(actual.size.y, size.y, tolerance);
}

class UiLayoutTest : public ::testing::Test {
  protected:
    UiLayoutTest() {
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }
    RectTransform& Child(const char* name, GameObject* parent = nullptr) {
        return RectTransform::CreateChild(parent ? *parent : canvas->gameObject(), name);
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(UiLayoutTest, TheReferenceScreenFitsEveryAspectAndAnchorsFollowTheEdges) {
    struct Case {
        const char* aspect;
        int width, height;
        float scale;  // min(width / 1080, height / 1920), worked out by hand
    };
    const Case cases[] = {
        {"9:16", 1080, 1920, 1.0f},
        {"9:16 small", 540, 960, 0.5f},
        {"9:19.5", 1080, 2340, 1.0f},
        {"3:4", 1536, 2048, 2048.0f / 1920.0f},
    };
    RectTransform& corner = Child("NextButton");  // a state button in the lower-right corner
    corner.PlaceAt({1, 0}, {180, 140}, {-40, 40});
    RectTransform& bar = Child("TopBar");  // full width along the top
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, 160};
    RectTransform& panel = Child("Panel");  // the whole reference screen, centred
    panel.PlaceAt({0.5f, 0.5f}, {1080, 1920});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        engine.GetInput().SetScreenSize(c.width, c.height);
        const auto w = static_cast<float>(c.width);
        const auto h = static_cast<float>(c.height);
        const float s = c.scale;
        EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-5f);
        ExpectRect(canvas->ReferenceRect(), {0, 0}, {w / s, h / s}, 0.05f);
        ExpectRect(corner.Rect(), {w - 220 * s, 40 * s}, {180 * s, 140 * s}, 0.05f);
        ExpectRect(bar.Rect(), {0, h - 160 * s}, {w, 160 * s}, 0.05f);
        const ScreenRect p = panel.Rect();
        EXPECT_GE(p.min.x, -0.05f);
        EXPECT_GE(p.min.y, -0.05f);
        EXPECT_LE(p.min.x + p.size.x, w + 0.05f);
        EXPECT_LE(p.min.y + p.size.y, h + 0.05f);
        EXPECT_NEAR(p.min.x + p.size.x / 2, w / 2, 0.05f);
        EXPECT_NEAR(p.min.y + p.size.y / 2, h / 2, 0.05f);
    }
}

TEST_F(UiLayoutTest, ChildrenAreLaidOutInTheirParentsRectangleAndScaleWithIt) {
    engine.GetInput().SetScreenSize(540, 960);  // half the reference
    RectTransform& panel = Child("Panel");
    panel.PlaceAt({0, 0}, {400, 300}, {100, 200});  // reference (100, 200) to (500, 500)
    RectTransform& inner = Child("Inner", &panel.gameObject());
    inner.Stretch(20);
    RectTransform& badge = Child("Badge", &panel.gameObject());
    badge.PlaceAt({1, 1}, {50, 50});

    ExpectRect(panel.ReferenceRect(), {100, 200}, {400, 300});
    ExpectRect(inner.ReferenceRect(), {120, 220}, {360, 260});
    ExpectRect(badge.ReferenceRect(), {450, 450}, {50, 50});
    ExpectRect(inner.Rect(), {60, 110}, {180, 130});

    // Pressing the panel in: it and its children shrink about the panel's pivot.
    panel.pivot = {0.5f, 0.5f};
    panel.anchoredPosition = {300, 350};  // the same place, centre pivot
    panel.scale = {0.5f, 0.5f};
    ExpectRect(panel.ReferenceRect(), {200, 275}, {200, 150});
    ExpectRect(inner.ReferenceRect(), {210, 285}, {180, 130});
    ExpectRect(badge.ReferenceRect(), {375, 400}, {25, 25});
}

TEST_F(UiLayoutTest, ARowPlacesItsActiveChildrenSideBySide) {
    engine.GetInput().SetScreenSize(1080, 1920);
    RectTransform& row = Child("ToolRow");
    row.anchorMin = {0, 0};
    row.anchorMax = {1, 0};
    row.pivot = {0.5f, 0};
    row.sizeDelta = {0, 200};
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 20;
    std::vector<RectTransform*> buttons;
    for (const char* name : {"A", "B", "Hidden", "C"}) {
        buttons.push_back(&Child(name, &row.gameObject()));
        buttons.back()->sizeDelta = {160, 160};
        buttons.back()->anchoredPosition = {-999, -999};  // ignored inside a group
    }
    buttons[2]->gameObject().SetActive(false);
    RectTransform& free = Child("Free", &row.gameObject());
    free.ignoreLayout = true;
    free.PlaceAt({0, 1}, {10, 10});

    // Three 160-wide buttons and two gaps of 20: 520 wide, centred in 1080.
    ExpectRect(buttons[0]->Rect(), {280, 20}, {160, 160});
    ExpectRect(buttons[1]->Rect(), {460, 20}, {160, 160});
    ExpectRect(buttons[3]->Rect(), {640, 20}, {160, 160});
    ExpectRect(free.Rect(), {0, 190}, {10, 10});  // its own anchors

    // Showing the hidden one makes room for it; children's own sizes, lower-left with padding.
    buttons[2]->gameObject().SetActive(true);
    buttons[1]->sizeDelta = {100, 80};
    group.childAlignment = Alignment::LowerLeft;
    group.padding = Padding{30, 0, 0, 10};
    ExpectRect(buttons[0]->Rect(), {30, 10}, {160, 160});
    ExpectRect(buttons[1]->Rect(), {210, 10}, {100, 80});
    ExpectRect(buttons[2]->Rect(), {330, 10}, {160, 160});
    ExpectRect(buttons[3]->Rect(), {510, 10}, {160, 160});

    // A fixed child size overrides the children's own; a disabled group places nothing.
    group.childSize = Vector2(50, 60);
    ExpectRect(buttons[1]->Rect(), {100, 10}, {50, 60});
    group.SetEnabled(false);
    ExpectRect(buttons[1]->Rect(), {540 - 999 - 50, 100 - 999 - 40}, {100, 80});
}

TEST_F(UiLayoutTest, AGridFillsRowsFromTheUpperLeftAndCentresTheBlock) {
    const ScreenRect content{{0, 0}, {400, 400}};
    struct Case {
        const char* what;
        GridConstraint constraint;
        int count;
    };
    // All three give three columns for five cells in 400 reference pixels.
    const Case cases[] = {{"fixed columns", GridConstraint::FixedColumnCount, 3},
                          {"fixed rows", GridConstraint::FixedRowCount, 2},
                          {"flexible", GridConstraint::Flexible, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ScreenRect> cells = GridSlots(
            content, 5, {100, 100}, {10, 10}, c.constraint, c.count, Alignment::MiddleCenter);
        ASSERT_EQ(cells.size(), 5u);
        // The block is 320 × 210: left edge 40, top edge 305.
        const Vector2 expected[] = {{40, 205}, {150, 205}, {260, 205}, {40, 95}, {150, 95}};
        for (int i = 0; i < 5; ++i) ExpectRect(cells[i], expected[i], {100, 100});
    }
    EXPECT_THROW(GridSlots(content, 5, {100, 100}, {0, 0}, GridConstraint::FixedColumnCount, 0,
                           Alignment::MiddleCenter),
                 std::invalid_argument);

    // The component places its children in those cells.
    engine.GetInput().SetScreenSize(1080, 1920);
    RectTransform& gridObject = Child("Grid");
    gridObject.PlaceAt({0, 0}, {400, 400});
    auto& grid = gridObject.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Child("Cell", &gridObject.gameObject()));
    // The grid's pivot is its lower-left corner at the canvas's lower-left corner.
    ExpectRect(cells[0]->Rect(), {40, 205}, {100, 100});
    ExpectRect(cells[4]->Rect(), {150, 95}, {100, 100});
}

TEST(UiCanvasScale, AnEmptyScreenOrReferenceGivesZero) {
    EXPECT_EQ(CanvasScale({0, 960}, {1080, 1920}), 0.0f);
    EXPECT_EQ(CanvasScale({540, 960}, {0, 1920}), 0.0f);
    EXPECT_FLOAT_EQ(CanvasScale({2160, 1920}, {1080, 1920}), 1.0f);  // landscape: height limits
}

}  // namespace
}  // namespace turnery::ui
