// The scene list: scene 1 is the play scene, and scene 0 (where an evaluated level returns to)
// leads back into play on the next frame.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/GameScenes.h"

namespace turnery {
namespace {

TEST(GameScenes, HomeLeadsIntoAFreshPlaySceneOnTheNextFrame) {
    Engine engine;
    int builds = 0;
    GameScenes::Register(engine, {.play = [&](Engine& e) {
                                      ++builds;
                                      e.CreateObject("play scene");
                                  }});
    EXPECT_TRUE(engine.HasScene(GameScenes::kHome));
    EXPECT_TRUE(engine.HasScene(GameScenes::kPlayName));

    engine.LoadScene(GameScenes::kPlay);
    ASSERT_EQ(builds, 1);

    engine.LoadScene(GameScenes::kHome);
    EXPECT_EQ(engine.ActiveScene(), GameScenes::kHome);
    EXPECT_EQ(engine.FindObject("play scene"), nullptr);
    engine.Step(0.02f);
    EXPECT_EQ(engine.ActiveScene(), GameScenes::kPlay);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(engine.FindObject("play scene"), nullptr);
    EXPECT_EQ(engine.LoadedSceneCount(), 1u);
}

TEST(GameScenes, ThePlaySceneMustHaveABuilder) {
    Engine engine;
    EXPECT_THROW(GameScenes::Register(engine, {}), std::invalid_argument);
}

}  // namespace
}  // namespace turnery
