// The texture registry: pictures by the tool tables' ids, one registry per engine that
// survives scene loads, and clear errors for bad registrations and unknown ids.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/TextureRegistry.h"

namespace turnery::ui {
namespace {

// The tests compare textures by pointer, so a single opaque white pixel is enough content.
std::shared_ptr<Texture> Picture(const char* name) {
    return Texture::FromPixels(1, 1, {255, 255, 255, 255}, name);
}

TEST(TextureRegistryTest, ResolvesIdsAndKeepsThemAcrossSceneLoads) {
    Engine engine;
    engine.RegisterScene(0, "A", [](Engine& e) { e.CreateObject("Thing"); });
    engine.RegisterScene(1, "B", [](Engine& e) { e.CreateObject("Other"); });
    engine.LoadScene(0);
    TextureRegistry& registry = TextureRegistry::Of(engine);
    EXPECT_EQ(&TextureRegistry::Of(engine), &registry);  // one per engine
    const auto star = Picture("star");
    registry.Register("decal:star", star);
    registry.Register("chisel:skew", Picture("skew"));
    EXPECT_EQ(registry.Find("decal:star"), star);
    EXPECT_EQ(registry.Find("decal:heart"), nullptr);
    EXPECT_TRUE(registry.Contains("chisel:skew"));
    // The ids come back sorted, not in order of registration: "decal:star" went in first but is
    // listed second. The failed lookup of "decal:heart" has added no entry.
    EXPECT_EQ(registry.Ids(), (std::vector<std::string>{"chisel:skew", "decal:star"}));

    // Registering again replaces.
    const auto bigger = Picture("bigger star");
    registry.Register("decal:star", bigger);
    EXPECT_EQ(registry.Require("decal:star"), bigger);

    engine.LoadScene(1);
    engine.Step(0.02f);
    EXPECT_EQ(&TextureRegistry::Of(engine), &registry);
    // The same address alone would not prove survival, since a rebuilt registry could land there;
    // finding the replaced picture shows that the contents were kept too.
    EXPECT_EQ(TextureRegistry::Of(engine).Find("decal:star"), bigger);
}

TEST(TextureRegistryTest, BadRegistrationsAndUnknownIdsAreErrorsNamingTheId) {
    Engine engine;
    // No scene has been loaded here, so the registry has to be available on a bare engine.
    TextureRegistry& registry = TextureRegistry::Of(engine);
    // The picture is valid, so the empty id alone has to cause the throw.
    EXPECT_THROW(registry.Register("", Picture("x")), std::invalid_argument);
    // EXPECT_THROW would check only the type; catching the exception lets the test look for the id
    // in its message.
    try {
        registry.Register("decal:flower", nullptr);
        FAIL() << "a null texture was registered";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("decal:flower"), std::string::npos);
    }
    try {
        registry.Require("chisel:round-nose");
        FAIL() << "an unknown id resolved";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("chisel:round-nose"), std::string::npos);
    }
    // Neither rejected registration nor the failed Require may leave an entry behind.
    EXPECT_TRUE(registry.Ids().empty());
}

}  // namespace
}  // namespace turnery::ui
