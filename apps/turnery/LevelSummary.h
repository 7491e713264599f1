#pragma once
// LevelSummary: the members of a run's summary line that say where the level stands. The
// desktop's --summary line and the page's status both start from them, so a replay played in
// either reads the same.

#include <cstddef>
#include <nlohmann/json.hpp>

#include "game/LatheScene.h"
#include "game/PlayScene.h"
#include "geometry/PatternShape.h"

namespace turnery {

/// frames, cuts, vertices, level, state, then accuracy and passed once judged and the verdict
/// the panel shows once it shows one, then money, in that order.
inline nlohmann::ordered_json LevelSummary(std::size_t frames, const LatheScene::Readings& lathe,
                                           const PlayScene::Readings& play) {
    nlohmann::ordered_json summary;
    summary["frames"] = frames;
    summary["cuts"] = lathe.cuts;
    summary["vertices"] = lathe.vertices;
    summary["level"] = play.level;
    summary["state"] = play.state;
    if (play.accuracy) summary["accuracy"] = *play.accuracy;
    if (play.passed) summary["passed"] = *play.passed;
    if (!play.verdict.empty()) summary["verdict"] = play.verdict;
    summary["money"] = play.money;
    return summary;
}

/// Adds "target", the current level's pattern as [x, y] pairs, when there is one: the last
/// member of both summaries (a generated level's points must be the same in both builds).
inline void AddTarget(nlohmann::ordered_json& summary) {
    const auto pattern = PatternShape::Current();
    if (!pattern) return;
    nlohmann::ordered_json target = nlohmann::ordered_json::array();
    for (const Vector2& p : pattern->TransformedPoints()) target.push_back({p.x, p.y});
    summary["target"] = std::move(target);
}

}  // namespace turnery
