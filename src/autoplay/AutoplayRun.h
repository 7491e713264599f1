#pragma once
// AutoplayRun: a player bot playing the game in a frame loop, and the figures of each level.
//
//   AutoplayRun run(engine, {.levels = 10});
//   loop.touchSource = run.TouchSource();
//   FrameLoop::Result result = FrameLoop::Run(engine, backend, loop, [&](std::size_t) {
//       return !run.Finished();
//   });
//   for (const std::string& line : run.SummaryLines(result)) std::cout << line << '\n';
//
// The bot (PlayerBot) decides from the screen alone. This class only watches, to report: when
// the bot reads a verdict it notes the level's figures from the play flow and the player
// record (the measured accuracy, the judgement, the money total, the cuts) with the frames
// the level took, from the first frame of its carving to the frame of its verdict.
// SummaryLines gives one JSON line per judged level with exactly the members level,
// accuracy, passed, money, cuts, game_seconds, frame_ms_p99 and update_ms_p99, then one line
// for the whole run (levels, passed, money, game_seconds, frames, frame_ms_p99,
// update_ms_p99, and "stuck" with the bot's reason when it gave up). A purchase in the shop
// adds a line {"purchase": {"item", "name", "price", "money_after", "after_level"}} where it
// happened, between the level lines.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/PlayerBot.h"
#include "platform/backend/FrameLoop.h"

namespace turnery {

class Engine;

class AutoplayRun {
  public:
    /// Figures of one judged level.
    struct Level {
        /// The level number played.
        int level = 0;
        /// The measured accuracy (0 to 1).
        float accuracy = 0.0f;
        /// The judgement.
        bool passed = false;
        /// The record's money total after the judgement.
        int money = 0;
        /// Cuts made in the level.
        int cuts = 0;
        /// Game time from the level's first carving frame to its verdict, seconds.
        double gameSeconds = 0.0;
        /// Frames [firstFrame, lastFrame) of the loop that the level took.
        std::size_t firstFrame = 0;
        std::size_t lastFrame = 0;
        /// The chisel the bot chose, and what its plan expected to score.
        std::string chisel;
        float predictedAccuracy = 0.0f;
    };

    /// Plays on `engine`, which must outlive the run. `shot` (may be empty) is called with a
    /// moment's name after the frame that shows it has run and been drawn.
    AutoplayRun(Engine& engine, PlayerBot::Settings settings,
                std::function<void(const std::string&)> shot = {});

    /// The touch source for FrameLoop::Settings.
    std::function<std::vector<Touch>(std::size_t frame)> TouchSource();
    /// Call after every frame (FrameLoop's afterFrame): takes due screenshots. False once the
    /// run is over: the bot is done or gave up.
    bool AfterFrame();
    /// True once the bot is done or gave up.
    bool Finished() const { return bot_.Done() || bot_.Problem().has_value(); }
    /// True when every judged level passed, the set number was judged and the bot did not
    /// give up.
    bool Succeeded() const;
    /// Why the bot gave up, if it did.
    const std::optional<std::string>& Problem() const { return bot_.Problem(); }
    /// The judged levels so far.
    const std::vector<Level>& Levels() const { return levels_; }
    /// What the bot bought in the shop, with the number of levels judged before.
    struct Purchase {
        PlayerBot::Purchase bought;
        int afterLevels = 0;
    };
    const std::vector<Purchase>& Purchases() const { return purchases_; }
    /// The JSON lines described in the header comment, frame times from `result`.
    std::vector<std::string> SummaryLines(const FrameLoop::Result& result) const;

  private:
    void OnLevelStarted();
    void OnJudged(const PlayerBot::Verdict& verdict);

    Engine& engine_;
    std::function<void(const std::string&)> shot_;
    PlayerBot bot_;
    std::vector<Level> levels_;
    std::vector<Purchase> purchases_;
    std::vector<std::string> dueShots_;
    std::size_t frame_ = 0;
    std::size_t levelFirstFrame_ = 0;
    double levelStartTime_ = 0.0;
};

}  // namespace turnery
