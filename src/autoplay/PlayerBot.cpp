/*
 * Turns what the screen shows into queued finger actions, one level phase after another.
 * NextTouches looks at the screen only when the finger queue has run dry, so Plan decides from the
 * state left by the earlier touches. Plan waits for the current phase's widgets, queues the whole
 * phase at once and moves phase_ on, from carving through painting and decals to judging and back.
 * Because button rectangles are read while planning, a tap queued behind a long drag lands where
 * the button stood when the phase was planned. Listener calls for screenshots travel through the
 * same queue as the touches.
 */
#include "autoplay/PlayerBot.h"

#include <algorithm>
#include <exception>

#include "autoplay/CarvePlan.h"
#include "autoplay/ScreenView.h"
#include "game/ChiselTemplates.h"
#include "game/LatheScene.h"
#include "geometry/PatternShape.h"
#include "platform/core/Log.h"
#include "play/ChiselOutline.h"
#include "play/ChiselTable.h"

namespace turnery {

namespace {

constexpr const char* kNextButton = "NextButton";
constexpr const char* kNextLabel = "NextButton/Label";
// Compared exactly with the text of the next button's label; this, not an object name, is how a
// pass is recognised.
constexpr const char* kNextLevelLabel = "Next level";
constexpr const char* kTryAgain = "TryAgain";
constexpr const char* kVerdict = "EvaluatingPanel/Verdict";
constexpr const char* kAccuracy = "EvaluatingPanel/Accuracy";
/// Frames the shown accuracy must stand still before the bot reads the verdict, and the home
/// screen's play button before the bot taps it.
constexpr int kSteadyFrames = 15;
constexpr const char* kStartButton = "StartButton";
constexpr const char* kPlayButton = "PlayButton";
constexpr const char* kChiselRow = "ChiselButtons/";
constexpr const char* kColourRow = "ColorButtons/";
constexpr const char* kDecalRow = "DecalButtons/";

/// How many consecutive buttons `row` + i are shown, from i = `first`.
int CountShown(const ScreenView& view, const std::string& row, int first) {
    // Counting stops at the first gap: with buttons 0, 1 and 3 shown and `first` 0 the result is
    // 2.
    int count = 0;
    while (view.RectOf(row + std::to_string(first + count))) ++count;
    return count;
}

/// Screen pixels of world points in the lathe's plane (or at a depth).
std::vector<Vector2> ToScreen(const ScreenView& view, const std::vector<Vector3>& world) {
    std::vector<Vector2> pixels;
    pixels.reserve(world.size());
    for (const Vector3& w : world) {
        // Points that cannot be mapped are dropped, so the result may be shorter than `world`;
        // callers compare the sizes before dragging, since a missing point would shift every later
        // frame of the path.
        if (const auto p = view.ToScreen(w)) pixels.push_back(*p);
    }
    return pixels;
}

/// World points from `from` to `to`, about `step` apart, `to` included.
std::vector<Vector3> Line(const Vector3& from, const Vector3& to, float step) {
    // The division is cut down to a whole number, so points may lie further apart than `step`: a
    // length of 2.0 with step 0.6 gives 3 points, about 0.67 apart. At least one point results
    // even when both ends coincide.
    const int n = std::max(1, static_cast<int>(glm::length(to - from) / step));
    std::vector<Vector3> points;
    // Starts at 1 to leave `from` out, so that joined lines do not repeat their shared corner.
    for (int i = 1; i <= n; ++i) points.push_back(from + (to - from) * (static_cast<float>(i) / n));
    return points;
}

}  // namespace

PlayerBot::PlayerBot(Settings settings, Listener listener)
    : settings_(settings), listener_(std::move(listener)) {}

void PlayerBot::Shot(const std::string& name) {
    if (!listener_.shot) return;
    if (std::find(shotsTaken_.begin(), shotsTaken_.end(), name) != shotsTaken_.end()) return;
    // The name is recorded when the request is queued, not when it runs, so planning the same
    // phase for a later level adds no second mark.
    shotsTaken_.push_back(name);
    // The mark holds `this`, so the bot must stay at the same address while it is queued. The name
    // is copied because the caller's string may be gone by then.
    finger_.Mark([this, name] { listener_.shot(name); });
}

bool PlayerBot::TapWidget(const ScreenView& view, const std::string& name) {
    const std::optional<ScreenRect> rect = view.RectOf(name);
    if (!rect) return false;
    finger_.Tap(ScreenView::Centre(*rect));
    return true;
}

std::vector<Touch> PlayerBot::NextTouches(const Engine& engine) {
    // A problem stops planning for good; touches are then no longer queued and each later call
    // returns none.
    if (finger_.Empty() && !Done() && !problem_) {
        const ScreenView view(engine);
        // Waiting for something to stand still also counts as planning, because it queues a frame
        // and returns true; only looks that find nothing in a row add up towards giving up.
        if (Plan(view)) {
            idleFrames_ = 0;
        } else if (++idleFrames_ > kPatienceFrames) {
            problem_ = "the screen showed nothing to act on for " +
                       std::to_string(kPatienceFrames) + " frames after " +
                       std::to_string(judged_) + " judged levels";
        }
    }
    return finger_.NextFrame();
}

bool PlayerBot::Plan(const ScreenView& view) {
    switch (phase_) {
        case Phase::Carve:
            // The home screen: its start button on the first visit, then the menu's "Play"
            // once the menu has slid in and stands still.
            if (TapWidget(view, kStartButton)) {
                finger_.Wait(10);
                return true;
            }
            if (const std::optional<ScreenRect> play = view.RectOf(kPlayButton)) {
                // The first sight has no earlier rectangle and counts as movement, so the button
                // must be seen in the same place on 16 consecutive looks: one to set the rectangle
                // and 15 that match it.
                const bool still = lastPlayRect_ && lastPlayRect_->min == play->min &&
                                   lastPlayRect_->size == play->size;
                steadyFrames_ = still ? steadyFrames_ + 1 : 0;
                lastPlayRect_ = play;
                if (steadyFrames_ < kSteadyFrames) {
                    finger_.Wait(1);
                    return true;
                }
                // The counter is shared with the Judge phase, so it is cleared before leaving
                // here.
                steadyFrames_ = 0;
                lastPlayRect_.reset();
                Shot("home");
                finger_.Wait(1);
                finger_.Tap(ScreenView::Centre(*play));
                finger_.Wait(5);
                return true;
            }
            // Both must be shown, because PlanCarving looks up the next button now for the tap
            // that ends its queue.
            if (!view.RectOf(kChiselRow + std::string("0")) || !view.RectOf(kNextButton)) {
                return false;
            }
            if (listener_.levelStarted) listener_.levelStarted();
            PlanCarving(view);
            // The phase moves on while the carving is still only queued; that works because Plan
            // is not called again until the queue is empty.
            phase_ = Phase::Paint;
            return true;
        case Phase::Paint:
            if (!view.RectOf(kColourRow + std::string("0"))) return false;
            PlanPainting(view);
            phase_ = Phase::Decal;
            return true;
        case Phase::Decal:
            // Decal buttons are counted from 1 here, unlike the chisel and colour rows, which
            // start at 0.
            if (!view.RectOf(kDecalRow + std::string("1"))) return false;
            PlanDecals(view);
            phase_ = Phase::Judge;
            return true;
        case Phase::Judge: {
            const bool passed = view.TextOf(kNextLabel).value_or("") == kNextLevelLabel;
            const bool failed = view.RectOf(kTryAgain).has_value();
            // Neither sign is shown yet, so this counts as an idle look and a judgement that never
            // comes ends in a problem.
            if (!passed && !failed) return false;
            // The panel counts the accuracy up; the verdict it shows is final once the count
            // has stood still for a while.
            const std::string shown = view.TextOf(kAccuracy).value_or("");
            steadyFrames_ = shown == lastAccuracyText_ ? steadyFrames_ + 1 : 0;
            lastAccuracyText_ = shown;
            if (steadyFrames_ < kSteadyFrames) {
                finger_.Wait(1);
                return true;
            }
            steadyFrames_ = 0;
            lastAccuracyText_.clear();
            Verdict verdict{passed, view.TextOf(kVerdict).value_or(""), chiselName_,
                            predictedAccuracy_};
            // Called at once, whereas the screenshot goes through the queue; its mark comes first
            // there, so it runs later in this same NextTouches call.
            if (listener_.judged) listener_.judged(verdict);
            Shot("evaluation");
            finger_.Wait(20);
            TapWidget(view, passed ? kNextButton : kTryAgain);
            finger_.Wait(2);
            // Done also requires an empty queue, so after the last level it stays false until the
            // wait and the tap queued above have been taken.
            ++judged_;
            phase_ = Phase::Carve;
            return true;
        }
    }
    return false;
}

void PlayerBot::PlanCarving(const ScreenView& view) {
    const Vector3 spawn = ChiselTemplates::SpawnPosition();
    const std::shared_ptr<const PatternShape> pattern = ScreenView::Pattern();
    CarvePlan::Lathe lathe;
    lathe.left = -0.5f * LatheScene::kWorkpieceWidth;
    lathe.right = 0.5f * LatheScene::kWorkpieceWidth;
    lathe.radius = LatheScene::kWorkpieceHeight;

    // The chisel whose plan leaves the piece nearest the pattern.
    std::optional<CarvePlan> best;
    int bestButton = 0;
    const int buttons = CountShown(view, kChiselRow, 0);
    std::optional<ChiselTable> table;
    try {
        table = ChiselTable::Load("Tables/Chisels");
    } catch (const std::exception& e) {
        Log::Error(std::string("autoplay: ") + e.what());
    }
    if (pattern && table) {
        const std::vector<Vector2> target = pattern->TransformedPoints();
        // The button index doubles as the table index, so the loop ends at the shorter of the two.
        for (int i = 0; i < std::min(buttons, table->Count()); ++i) {
            const ChiselInfo& info = table->GetChiselInfoAtIndex(i);
            std::optional<ChiselOutline> outline;
            // An outline that fails to load rules out only its own chisel; the others are still
            // compared.
            try {
                outline = ChiselOutline::Load(info.chiselOutlineAsset);
            } catch (const std::exception& e) {
                Log::Error(std::string("autoplay: ") + e.what());
            }
            if (!outline || target.size() < 2) continue;
            CarvePlan plan = CarvePlan::Make(
                target,
                {outline->BasePolygon(), outline->maxDragSpeedNormal, outline->maxDragSpeedContact},
                lathe, Vector2(spawn));
            const float score = plan.PredictedAccuracy();
            // The first plan is taken whatever its score, because predictedAccuracy_ may still
            // hold the previous level's value. A tie keeps the lower button.
            if (!best || score > predictedAccuracy_) {
                best = std::move(plan);
                bestButton = i;
                predictedAccuracy_ = score;
                chiselName_ = info.name;
            }
        }
    }

    finger_.Wait(2);
    TapWidget(view, kChiselRow + std::to_string(bestButton));
    finger_.Wait(3);  // the picked chisel takes its place before its first frame
    if (best) {
        // The finger goes down on the waiting chisel and moves as the chisel should: each
        // frame by the planned step, which the chisel follows exactly.
        std::vector<Vector3> world;
        for (const Vector2& p : best->Positions()) world.emplace_back(p, 0.0f);
        const std::vector<Vector2> pixels = ToScreen(view, world);
        // Without a complete pixel path nothing is pressed, and the phase goes straight on to the
        // next button.
        if (const auto down = view.ToScreen(spawn); down && pixels.size() == world.size()) {
            finger_.Press(*down);
            // Splitting the drag places the screenshot mark mid-cut with the finger down; the mark
            // itself takes no frame, so the motion is not interrupted. With 101 positions, 50 come
            // before it and 51 after.
            const std::size_t half = pixels.size() / 2;
            finger_.Drag(std::span(pixels).first(half));
            Shot("carving");
            finger_.Drag(std::span(pixels).subspan(half));
            finger_.Release();
        }
    }
    finger_.Wait(3);
    TapWidget(view, kNextButton);
}

void PlayerBot::PlanPainting(const ScreenView& view) {
    const int colours = CountShown(view, kColourRow, 0);
    finger_.Wait(2);
    // The colour changes with each judged level: with 4 colours the levels use buttons 1, 2, 3, 0
    // and so on. The check for zero avoids a division by zero.
    TapWidget(view, kColourRow + std::to_string(colours > 0 ? (judged_ + 1) % colours : 0));
    finger_.Wait(3);
    // Slow strokes along the piece, which turns under the brush: across the middle, then
    // back above it and across again below it.
    const Vector3 middle = kPaintingPlace;
    const float half = 0.4f * LatheScene::kWorkpieceWidth;
    const float band = 0.2f * LatheScene::kWorkpieceHeight;
    constexpr float kBrushStep = 0.6f;
    const std::vector<Vector3> corners{
        middle + Vector3(half, 0, 0), middle + Vector3(half, band, 0),
        middle + Vector3(-half, band, 0), middle + Vector3(-half, -band, 0),
        middle + Vector3(half, -band, 0)};
    // The stroke runs from -x to +x through the middle, up by `band`, back to -x, down to `-band`
    // and across to +x again. It contains its own starting point, so the first drag frame repeats
    // the pressed position.
    std::vector<Vector3> stroke{middle + Vector3(-half, 0, 0)};
    for (const Vector3& corner : corners) {
        for (const Vector3& p : Line(stroke.back(), corner, kBrushStep)) stroke.push_back(p);
    }
    const std::vector<Vector2> pixels = ToScreen(view, stroke);
    if (const auto down = view.ToScreen(stroke.front()); down && pixels.size() == stroke.size()) {
        finger_.Press(*down);
        const std::size_t most = pixels.size() * 3 / 4;
        finger_.Drag(std::span(pixels).first(most));
        Shot("painting");
        finger_.Drag(std::span(pixels).subspan(most));
        finger_.Release();
    }
    finger_.Wait(5);
    TapWidget(view, kNextButton);
}

void PlayerBot::PlanDecals(const ScreenView& view) {
    const int decals = CountShown(view, kDecalRow, 1);
    const float spread = 0.25f * LatheScene::kWorkpieceWidth;
    for (int k = 0; k < 3; ++k) {
        finger_.Wait(2);
        // Three neighbouring buttons are used, wrapping round: with 4 decals and 2 levels judged
        // they are 3, 4 and 1. The max keeps the remainder defined when no button is shown.
        TapWidget(view, kDecalRow + std::to_string(1 + (judged_ + k) % std::max(1, decals)));
        finger_.Wait(3);
        // k - 1 gives -1, 0 and 1, placing the stamps at -spread, the middle and +spread along the
        // piece.
        const Vector3 at = kPaintingPlace + Vector3(spread * static_cast<float>(k - 1), 0, 0);
        if (const auto pixel = view.ToScreen(at)) finger_.Tap(*pixel);
        finger_.Wait(10);
    }
    Shot("decals");
    finger_.Wait(5);
    TapWidget(view, kNextButton);
}

}  // namespace turnery
