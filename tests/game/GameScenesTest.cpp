// The scene list: scene 0 is the home screen, scene 1 the play scene, each built afresh by its
// builder whenever it is loaded.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/GameScenes.h"

namespace turnery {
namespace {

TEST(GameScenes, EachSceneIsBuiltByItsOwnBuilderOnEveryLoad) {
    Engine engine;
    // The builders capture these counters by reference, so each run stays visible here after
    // registration.
    int homeBuilds = 0;
    int playBuilds = 0;
    GameScenes::Register(engine, {.home =
                                      [&](Engine& e) {
                                          ++homeBuilds;
                                          e.CreateObject("home scene");
                                      },
                                  .play =
                                      [&](Engine& e) {
                                          ++playBuilds;
                                          e.CreateObject("play scene");
                                      }});
    EXPECT_TRUE(engine.HasScene(GameScenes::kHomeName));
    EXPECT_TRUE(engine.HasScene(GameScenes::kPlayName));

    // The count is checked with no Step in between, so the builder has to run inside LoadScene
    // itself.
    engine.LoadScene(GameScenes::kHome);
    EXPECT_EQ(homeBuilds, 1);
    engine.LoadScene(GameScenes::kPlay);
    // Loading the play scene must already have removed the home scene's objects when LoadScene
    // returns.
    EXPECT_EQ(engine.FindObject("home scene"), nullptr);
    engine.LoadScene(GameScenes::kHome);
    engine.Step(0.02f);
    EXPECT_EQ(engine.ActiveScene(), GameScenes::kHome);
    // Home was loaded twice and play once, so returning home has to run its builder again rather
    // than bring back the first build.
    EXPECT_EQ(homeBuilds, 2);
    EXPECT_EQ(playBuilds, 1);
    EXPECT_NE(engine.FindObject("home scene"), nullptr);
    EXPECT_EQ(engine.FindObject("play scene"), nullptr);
    // Three loads still leave one scene, because each load replaces the previous scene instead of
    // adding to it.
    EXPECT_EQ(engine.LoadedSceneCount(), 1u);
}

TEST(GameScenes, EverySceneMustHaveABuilder) {
    const auto build = [](Engine&) {};
    // Both builders missing, then play alone, then home alone: checking just one of the two would
    // let a case through.
    for (const GameScenes::Builders& builders :
         {GameScenes::Builders{}, GameScenes::Builders{.home = build, .play = {}},
          GameScenes::Builders{.home = {}, .play = build}}) {
        // A fresh engine for each case keeps an earlier registration attempt from affecting the
        // next.
        Engine engine;
        EXPECT_THROW(GameScenes::Register(engine, builders), std::invalid_argument);
    }
}

}  // namespace
}  // namespace turnery
