/*
 * Connects a player bot to a frame loop and turns what it does into figures for each level. The
 * touch source records the frame number and asks the bot for touches. The bot's callbacks then
 * mark where a level begins, store its figures at the verdict and queue screenshot names. The hook
 * run after each frame empties that queue, and the summary combines the stored levels with the
 * loop's timings.
 */
#include "autoplay/AutoplayRun.h"

#include <nlohmann/json.hpp>

#include "game/LatheScene.h"
#include "game/PlayScene.h"
#include "platform/core/Engine.h"

namespace turnery {

// The listener's lambdas capture this, so the object must stay at its address while the bot can
// call them.
AutoplayRun::AutoplayRun(Engine& engine, PlayerBot::Settings settings,
                         std::function<void(const std::string&)> shot)
    : engine_(engine),
      shot_(std::move(shot)),
      bot_(settings, PlayerBot::Listener{
                         .levelStarted = [this] { OnLevelStarted(); },
                         .judged = [this](const PlayerBot::Verdict& v) { OnJudged(v); },
                         .shot = [this](const std::string& name) { dueShots_.push_back(name); },
                     }) {}

std::function<std::vector<Touch>(std::size_t)> AutoplayRun::TouchSource() {
    return [this](std::size_t frame) {
        // Set before the bot runs, because both level callbacks read it; otherwise they would note
        // the previous frame.
        frame_ = frame;
        return bot_.NextTouches(engine_);
    };
}

bool AutoplayRun::AfterFrame() {
    for (const std::string& name : dueShots_) {
        if (shot_) shot_(name);
    }
    // Names are dropped even when no shot function is set, so the queue cannot grow.
    dueShots_.clear();
    return !Finished();
}

bool AutoplayRun::Succeeded() const {
    if (!bot_.Done() || bot_.Problem()) return false;
    for (const Level& level : levels_) {
        if (!level.passed) return false;
    }
    return true;
}

void AutoplayRun::OnLevelStarted() {
    levelFirstFrame_ = frame_;
    levelStartTime_ = engine_.Time().time;
}

// A missing accuracy or judgement is stored as 0 and not passed, which makes Succeeded() false.
void AutoplayRun::OnJudged(const PlayerBot::Verdict& verdict) {
    const PlayScene::Readings play = PlayScene::Read(engine_);
    Level level;
    level.level = play.level;
    level.accuracy = play.accuracy.value_or(0.0f);
    level.passed = play.passed.value_or(false);
    level.money = play.money;
    level.cuts = LatheScene::Read(engine_).cuts;
    level.gameSeconds = engine_.Time().time - levelStartTime_;
    level.firstFrame = levelFirstFrame_;
    level.lastFrame = frame_;
    level.chisel = verdict.chisel;
    level.predictedAccuracy = verdict.predictedAccuracy;
    levels_.push_back(level);
}

std::vector<std::string> AutoplayRun::SummaryLines(const FrameLoop::Result& result) const {
    std::vector<std::string> lines;
    double seconds = 0.0;
    int passed = 0;
    for (const Level& level : levels_) {
        // ordered_json keeps insertion order, so the members are printed as assigned here.
        nlohmann::ordered_json line;
        line["level"] = level.level;
        line["accuracy"] = level.accuracy;
        line["passed"] = level.passed;
        line["money"] = level.money;
        line["cuts"] = level.cuts;
        line["game_seconds"] = level.gameSeconds;
        line["frame_ms_p99"] = FrameLoop::Result::Percentile(result.stepMilliseconds, 99.0,
                                                             level.firstFrame, level.lastFrame);
        line["update_ms_p99"] = FrameLoop::Result::Percentile(result.updateMilliseconds, 99.0,
                                                              level.firstFrame, level.lastFrame);
        lines.push_back(line.dump());
        seconds += level.gameSeconds;
        passed += level.passed ? 1 : 0;
    }
    nlohmann::ordered_json run;
    run["levels"] = levels_.size();
    run["passed"] = passed;
    // Money is already a running total, so the last level's value stands for the run, while
    // seconds add up: levels of 30 s and 45 s ending at 100 and 250 give 75 and 250.
    run["money"] = levels_.empty() ? 0 : levels_.back().money;
    run["game_seconds"] = seconds;
    run["frames"] = result.frames;
    run["frame_ms_p99"] = result.PercentileMilliseconds(99.0);
    run["update_ms_p99"] = FrameLoop::Result::Percentile(result.updateMilliseconds, 99.0);
    if (bot_.Problem()) run["stuck"] = *bot_.Problem();
    lines.push_back(run.dump());
    return lines;
}

}  // namespace turnery
