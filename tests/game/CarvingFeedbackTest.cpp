// Feedback while carving in the play scene: the live score at the top follows every cut with
// the judgement's own measure, and the target's outline over the piece turns from "wood still
// above" to "on the line" where the carve reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlaySceneFixture.h"
#include "carving/TurningController.h"
#include "game/TargetOutline.h"
#include "geometry/AxisAccuracy.h"
#include "interface/LiveScore.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Text.h"

namespace turnery {
namespace {

class CarvingFeedbackTest : public PlaySceneFixture {
  protected:
    std::string LiveText() const {
        return engine->FindObject("LiveScore")->GetComponent<ui::Text>()->text;
    }
    /// Share of the outline's vertices over the piece drawn "on the line".
    float OnShare() const {
        const auto* outline = engine->FindObject(PlayScene::kTargetOutlineName);
        const auto& uv = outline->GetComponent<MeshFilter>()->sharedMesh->UV(0);
        const auto on = std::count_if(uv.begin(), uv.end(), [](Vector2 v) { return v.y > 0.5f; });
        return uv.empty() ? 0.0f : static_cast<float>(on) / static_cast<float>(uv.size());
    }
};

TEST_F(CarvingFeedbackTest, TheLiveScoreAndTheOutlineFollowEveryCut) {
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
    Frame();
    const TurningController& piece = *Workpiece().GetComponent<TurningController>();
    GameObject* live = engine->FindObject("LiveScore");
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(LiveText(), "Score 0.0%") << "the blank stands far off the target";
    EXPECT_EQ(OnShare(), 0.0f);

    CarveAlongThePattern();
    const float measured = AxisAccuracy::Measure(&piece);
    EXPECT_GT(measured, 0.5f);
    EXPECT_EQ(LiveText(), LiveScore::Format(measured));
    EXPECT_NE(LiveText(), "Score 0.0%");
    EXPECT_GT(OnShare(), 0.5f) << "the carve lies on most of the line";

    // The evaluation's panel takes over from the live score.
    for (int i = 0; i < 3; ++i) {
        Play().CreateOrChangeToNextState();
        Frames(90);
    }
    ASSERT_TRUE(FramesUntil(GUIEventID::StartEvaluating, 200));
    EXPECT_FALSE(live->ActiveSelf());
}

}  // namespace
}  // namespace turnery
