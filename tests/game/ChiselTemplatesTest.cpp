// The chisel templates built from the outline assets, the plate mesh that shows a chisel, the
// chips, the silhouette object, and a drag that carves the lathe scene end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "carving/ChiselShape.h"
#include "carving/TouchDragChisel.h"
#include "carving/TurningChisel.h"
#include "carving/TurningController.h"
#include "game/ChiselTemplates.h"
#include "game/LatheScene.h"
#include "geometry/TurningMeshProjectionBuilder.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/screen/Renderer.h"
#include "play/ChiselOutline.h"
#include "play/ChiselTable.h"
#include "support/TouchFrames.h"

namespace turnery {
namespace {

/// The index of the first component of type T on the object, or −1.
template <typename T>
int ComponentIndex(const GameObject& object) {
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (dynamic_cast<T*>(components[i].get()) != nullptr) return static_cast<int>(i);
    }
    return -1;
}

/// Lowest and highest y of some positions.
std::pair<float, float> YRange(const std::vector<Vector3>& positions) {
    float low = std::numeric_limits<float>::max();
    float high = -low;
    for (const Vector3& p : positions) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    return {low, high};
}

TEST(ChiselTemplates, OneTemplatePerOutlineAssetCarryingTheAssetsValues) {
    Engine engine;
    const std::vector<std::string> names = ChiselTemplates::RegisterAll(engine);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Chisel/PartingTool", "Chisel/RoundNose", "Chisel/Skew",
                                        "Chisel/SpearPoint", "Chisel/SquareScraper"}));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::optional<ChiselOutline> outline =
            ChiselOutline::Load("Chisels/" + name.substr(name.find('/') + 1));
        ASSERT_TRUE(outline);
        GameObject& chisel = engine.Instantiate(name);
        EXPECT_EQ(chisel.Name(), name);
        EXPECT_EQ(chisel.transform().Parent(), nullptr);

        // The cutting update is created, and so runs, before the drag.
        const int cutting = ComponentIndex<TurningChisel>(chisel);
        const int drag = ComponentIndex<TouchDragChisel>(chisel);
        ASSERT_GE(cutting, 0);
        ASSERT_GE(drag, 0);
        EXPECT_LT(cutting, drag);

        const auto* shape = chisel.GetComponent<ChiselShape>();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->points, outline->points);
        EXPECT_EQ(shape->offset, outline->offset);
        const auto* dragControl = chisel.GetComponent<TouchDragChisel>();
        EXPECT_FLOAT_EQ(dragControl->dragRadius, outline->dragRadius);
        EXPECT_FLOAT_EQ(dragControl->maxDragSpeedNormal, outline->maxDragSpeedNormal);
        EXPECT_FLOAT_EQ(dragControl->maxDragSpeedContact, outline->maxDragSpeedContact);

        // The chips live on a child and are the chisel's particle effect.
        const Transform* chips = chisel.transform().Find(ChiselTemplates::kChipsName);
        ASSERT_NE(chips, nullptr);
        EXPECT_EQ(chisel.GetComponent<TurningChisel>()->particleSystem.Get(),
                  chips->gameObject().GetComponent<ParticleEffect>());

        // The steel shows the blade, the top kBladeLength of the outline; below it, one under
        // the other, the steel bar, the ferrule and the handle, which ends kToolLength below the
        // cutting end; the shank below them cuts but does not show.
        const auto* filter = chisel.GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->sharedMesh);
        const std::vector<Vector2> blade =
            ChiselTemplates::BladeOutline(outline->BasePolygon(), ChiselTemplates::kBladeLength);
        EXPECT_EQ(filter->sharedMesh->VertexCount(), 6 * blade.size());
        const auto* meshRenderer = chisel.GetComponent<MeshRenderer>();
        ASSERT_NE(meshRenderer, nullptr);
        EXPECT_TRUE(meshRenderer->sharedMaterial);
        const auto [steelLow, steelHigh] = YRange(filter->sharedMesh->Positions());
        EXPECT_FLOAT_EQ(steelHigh, 0.0f);
        EXPECT_FLOAT_EQ(steelLow, -ChiselTemplates::kBladeLength);
        struct Part {
            const char* name;
            float top;
            float bottom;
        };
        const float barEnd = -ChiselTemplates::kBladeLength - ChiselTemplates::kShankLength;
        const float ferruleEnd = barEnd - ChiselTemplates::kFerruleLength;
        const Part parts[] = {
            {ChiselTemplates::kShankName, -ChiselTemplates::kBladeLength, barEnd},
            {ChiselTemplates::kFerruleName, barEnd, ferruleEnd},
            {ChiselTemplates::kHandleName, ferruleEnd, -ChiselTemplates::kToolLength},
        };
        for (const Part& part : parts) {
            SCOPED_TRACE(part.name);
            const Transform* child = chisel.transform().Find(part.name);
            ASSERT_NE(child, nullptr);
            const auto* partFilter = child->gameObject().GetComponent<MeshFilter>();
            ASSERT_TRUE(partFilter && partFilter->sharedMesh);
            EXPECT_TRUE(child->gameObject().GetComponent<MeshRenderer>());
            const auto [low, high] = YRange(partFilter->sharedMesh->Positions());
            EXPECT_NEAR(child->LocalPosition().y + high, part.top, 1e-4f);
            EXPECT_NEAR(child->LocalPosition().y + low, part.bottom, 1e-4f);
        }
        // The handle is thick enough for a finger: kHandleRadius at its widest.
        const Transform* handle = chisel.transform().Find(ChiselTemplates::kHandleName);
        float widest = 0.0f;
        for (const Vector3& p :
             handle->gameObject().GetComponent<MeshFilter>()->sharedMesh->Positions()) {
            widest = std::max(widest, std::abs(p.x));
        }
        EXPECT_NEAR(widest, ChiselTemplates::kHandleRadius, 0.05f);
        // A touch anywhere below the game's workpiece picks the chisel up.
        EXPECT_FLOAT_EQ(dragControl->grabBelowY, -LatheScene::kWorkpieceHeight);
    }
    EXPECT_THROW(engine.Instantiate("Chisel/NoSuchChisel"), std::out_of_range);
}

TEST(ChiselTemplates, EveryAuthoredOutlineIsABladeOnAShankThatReachesPastTheWorkpiece) {
    const std::optional<ChiselTable> table = ChiselTable::Load("Tables/Chisels");
    ASSERT_TRUE(table.has_value());
    for (const ChiselInfo& info : table->Entries()) {
        SCOPED_TRACE(info.name);
        const std::vector<Vector2> outline =
            ChiselOutline::Load(info.chiselOutlineAsset)->BasePolygon();
        float top = -std::numeric_limits<float>::max();
        float bottom = -top;
        for (const Vector2& p : outline) {
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
        // With the cutting end at the axis, the shank still comes out of the wood below.
        EXPECT_LT(bottom, top - LatheScene::kWorkpieceHeight);
        // Below the blade the sides run straight down at the blade's foot: every corner there
        // is one of the foot's two ends or straight below one.
        const std::vector<Vector2> blade =
            ChiselTemplates::BladeOutline(outline, ChiselTemplates::kBladeLength);
        const std::vector<Vector2> handle =
            ChiselTemplates::HandleOutline(blade, ChiselTemplates::kHandleLength);
        ASSERT_EQ(handle.size(), 4u);
        const float footLeft = handle[0].x;
        const float footRight = handle[1].x;
        for (const Vector2& p : outline) {
            if (p.y < top - ChiselTemplates::kBladeLength) {
                EXPECT_TRUE(p.x == footLeft || p.x == footRight) << p.x << ", " << p.y;
            }
        }
    }
}

TEST(ChiselTemplates, TheBladeIsTheOutlineCutAtItsLengthAndTheHandleHangsFromItsFoot) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        float length;
        std::vector<Vector2> blade;
        std::vector<Vector2> handle;  // for a handle 5 long
    };
    const Case cases[] = {
        {"tall rectangle cut across",
         {{1, -20}, {1, 0}, {-1, 0}, {-1, -20}},
         4.0f,
         {{1, -4}, {1, 0}, {-1, 0}, {-1, -4}},
         {{-1, -9}, {1, -9}, {1, -4}, {-1, -4}}},
        {"point on a shank, cut where the point widens into it",
         {{0, 0}, {-2, -2}, {-2, -10}, {2, -10}, {2, -2}},
         1.0f,
         {{0, 0}, {-1, -1}, {1, -1}},
         {{-1, -6}, {1, -6}, {1, -1}, {-1, -1}}},
        {"shorter than the length: whole",
         {{0, 0}, {-1, -1}, {1, -1}},
         4.0f,
         {{0, 0}, {-1, -1}, {1, -1}},
         {{-1, -6}, {1, -6}, {1, -1}, {-1, -1}}},
        {"a foot that is a point: the handle takes the whole width",
         {{0, -2}, {1, -1}, {0, 0}, {-1, -1}},
         4.0f,
         {{0, -2}, {1, -1}, {0, 0}, {-1, -1}},
         {{-1, -7}, {1, -7}, {1, -2}, {-1, -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector2> blade = ChiselTemplates::BladeOutline(c.outline, c.length);
        EXPECT_EQ(blade, c.blade);
        EXPECT_EQ(ChiselTemplates::HandleOutline(blade, 5.0f), c.handle);
        EXPECT_FALSE(ChiselShape::FindOutlineFault(blade, /*allowStraightCorners=*/false));
    }
    EXPECT_TRUE(ChiselTemplates::HandleOutline({{0, 0}, {1, 1}}, 5.0f).empty());
}

TEST(ChiselTemplates, AMalformedOutlineIsLeftOutAndNamed) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("turnery-chisels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&root)));
    std::filesystem::create_directories(root / "Chisels");
    std::ofstream(root / "Chisels" / "Good.json")
        << R"({"points": [[0, 0], [-1, -1], [1, -1]], "dragRadius": 1,
               "maxDragSpeedNormal": 1, "maxDragSpeedContact": 0.5})";
    std::ofstream(root / "Chisels" / "Broken.json") << R"({"points": [[0, 0], [1, 1]], )";
    std::ofstream(root / "Chisels" / "Clockwise.json")
        << R"({"points": [[0, 0], [1, -1], [-1, -1]], "dragRadius": 1,
               "maxDragSpeedNormal": 1, "maxDragSpeedContact": 0.5})";
    std::ofstream(root / "Chisels" / "notes.txt") << "not an outline";

    LogCapture log;
    Assets::SetRoot(root);
    Engine engine;
    const std::vector<std::string> names = ChiselTemplates::RegisterAll(engine);
    Assets::SetRoot({});
    std::filesystem::remove_all(root);

    EXPECT_EQ(names, std::vector<std::string>{"Chisel/Good"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Clockwise.json"));
    EXPECT_FALSE(engine.HasTemplate("Chisel/Broken"));
}

TEST(ChiselTemplates, PlateFacesOutwardsWithTheFrontTowardsTheCamera) {
    const std::optional<ChiselOutline> outline = ChiselOutline::Load("Chisels/RoundNose");
    ASSERT_TRUE(outline);
    const std::vector<Vector2> base = outline->BasePolygon();
    const std::shared_ptr<Mesh> plate = ChiselTemplates::BuildPlateMesh(base, 0.9f);
    const std::size_t n = base.size();
    ASSERT_EQ(plate->VertexCount(), 6 * n);  // two faces of n, four per side
    ASSERT_EQ(plate->TriangleCount(), 2 * (n - 2) + 2 * n);
    ASSERT_EQ(plate->Normals().size(), plate->VertexCount());

    const auto& p = plate->Positions();
    const auto& idx = plate->Indices();
    int facingCamera = 0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        // Front faces: (B − A) × (C − A) points where the face shows, along its normal.
        const Vector3 winding = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        const Vector3 normal = plate->Normals()[idx[t]];
        EXPECT_GT(glm::dot(winding, normal), 0.0f) << "triangle " << t / 3;
        if (normal.z < -0.5f) ++facingCamera;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::abs(p[idx[t + k]].z), 0.45f, 1e-6f);
    }
    EXPECT_EQ(facingCamera, static_cast<int>(n - 2));
    // Outward: the side normals point away from the outline's centre.
    Vector2 centre(0.0f);
    for (const Vector2& v : base) centre += v / static_cast<float>(n);
    for (std::size_t v = 2 * n; v < p.size(); ++v) {
        const Vector2 out = Vector2(p[v]) - centre;
        EXPECT_GT(glm::dot(out, Vector2(plate->Normals()[v])), 0.0f) << "vertex " << v;
    }
}

TEST(ChiselTemplates, ChipsSprayTowardsTheCameraWhileCutting) {
    Engine engine;
    ChiselTemplates::RegisterAll(engine);
    engine.CreateObject("Main Camera").AddComponent<Camera>().transform().SetPosition({0, 0, -150});
    GameObject& wood = engine.CreateObject("Workpiece");
    auto& controller = wood.AddConfiguredComponent<TurningController>([](auto& c) {
        c.width = LatheScene::kWorkpieceWidth;
        c.height = LatheScene::kWorkpieceHeight;
    });
    TurningChisel& chisel = ChiselTemplates::CreateChisel(engine, "Chisel/RoundNose", controller,
                                                          ChiselTemplates::SpawnPosition());
    auto* chips = chisel.particleSystem.Get();
    ASSERT_NE(chips, nullptr);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(chips->IsPlaying());
    chisel.ContactBegin();
    for (int i = 0; i < 6; ++i) engine.Step(1.0f / 60.0f);
    ASSERT_FALSE(chips->Particles().empty());
    for (const ParticleEffect::Particle& particle : chips->Particles()) {
        EXPECT_LT(particle.velocity.z, 0.0f);  // towards the camera on −z
        // They start at the cutting end, just in front of it.
        EXPECT_NEAR(particle.position.x, 0.0f, 6.0f);
        EXPECT_LT(particle.position.z, 0.0f);
    }
    chisel.ContactEnd();
    EXPECT_FALSE(chips->IsPlaying());
}

TEST(ChiselTemplates, CreateChiselAssignsTheSubjectBeforeTheFirstFrame) {
    Engine engine;
    ChiselTemplates::RegisterAll(engine);
    engine.CreateObject("Main Camera").AddComponent<Camera>().transform().SetPosition({0, 0, -150});
    GameObject& wood = engine.CreateObject("Workpiece");
    auto& controller = wood.AddComponent<TurningController>();
    TurningChisel& chisel =
        ChiselTemplates::CreateChisel(engine, "Chisel/Skew", controller, {9, -15, 0});
    EXPECT_EQ(chisel.Subject().Get(), &controller);
    EXPECT_EQ(chisel.transform().Position(), Vector3(9, -15, 0));
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(chisel.HasFailed());
    // The Skew's highest point is its tip at y = 0: it may reach the axis line.
    EXPECT_FLOAT_EQ(chisel.ChiselDrag()->clampPositionY, 0.001f);
    EXPECT_THROW(ChiselTemplates::CreateChisel(engine, "Chisel/Nope", controller, {}),
                 std::out_of_range);

    // A template without a chisel is refused and leaves nothing behind.
    engine.RegisterTemplate("Chisel/Empty",
                            [](Engine& e) -> GameObject& { return e.CreateObject("x"); });
    const std::size_t before = engine.ObjectCount();
    EXPECT_THROW(ChiselTemplates::CreateChisel(engine, "Chisel/Empty", controller, {}),
                 std::logic_error);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.ObjectCount(), before);
}

TEST(ChiselTemplates, SilhouetteSitsAboveTheWorkpieceAndFollowsItsShape) {
    Engine engine;
    GameObject& wood = engine.CreateObject("Workpiece");
    auto& controller = wood.AddConfiguredComponent<TurningController>([](auto& c) {
        c.width = LatheScene::kWorkpieceWidth;
        c.height = LatheScene::kWorkpieceHeight;
    });
    TurningMeshProjectionBuilder& silhouette =
        ChiselTemplates::CreateSilhouette(engine, controller);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(silhouette.HasFailed());
    EXPECT_EQ(silhouette.gameObject().Name(), ChiselTemplates::kSilhouetteName);
    EXPECT_EQ(silhouette.transform().Position(), Vector3(0.0f, 46.5f, 0.0f));
    EXPECT_EQ(silhouette.transform().LocalScale(), Vector3(0.4f));
    const auto* meshRenderer = silhouette.gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(meshRenderer && meshRenderer->sharedMaterial);
    EXPECT_EQ(meshRenderer->sharedMaterial->blendMode, BlendMode::Alpha);

    controller.ResetState();
    const Mesh& mesh = *silhouette.gameObject().GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_EQ(mesh.VertexCount(), 4u);
    EXPECT_EQ(mesh.Positions()[0], Vector3(-45.0f, 30.0f, 0.0f));
    EXPECT_EQ(mesh.Positions()[3], Vector3(45.0f, -30.0f, 0.0f));
}

/// The lathe scene with its tools, and a finger that pushes the chisel up into the wood.
class LatheWithTools : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.GetInput().SetScreenSize(540, 960);
        parts = LatheScene::Build(engine, {.addTools = ChiselTemplates::AddLatheTools});
        chisel = engine.FindObjectOfType<TurningChisel>();
        silhouette = engine.FindObjectOfType<TurningMeshProjectionBuilder>();
    }

    Touch FingerAt(Vector2 world, TouchPhase phase) const {
        const Vector3 screen = parts.camera->WorldToScreenPoint(Vector3(world, 0.0f));
        return Touch{0, Vector2(screen.x, screen.y), phase};
    }

    void Frame(std::vector<Touch> touches) {
        StepWithTouches(engine, std::move(touches), 1.0f / 60.0f);
    }

    Engine engine;
    LatheScene::Parts parts;
    TurningChisel* chisel = nullptr;
    TurningMeshProjectionBuilder* silhouette = nullptr;
};

TEST_F(LatheWithTools, ADragCarvesTheWorkpieceAndTheSilhouetteFollows) {
    ASSERT_NE(chisel, nullptr);
    ASSERT_NE(silhouette, nullptr);
    EXPECT_EQ(chisel->gameObject().Name(), "Chisel/RoundNose");  // first in the chisel table
    EXPECT_EQ(chisel->transform().Position(), ChiselTemplates::SpawnPosition());

    Frame({});
    Vector2 finger(ChiselTemplates::SpawnPosition());
    Frame({FingerAt(finger, TouchPhase::Began)});
    bool sawChips = false;
    for (int i = 0; i < 30; ++i) {  // up 1.5 a frame: through the surface at y = −30 to −18
        finger.y = std::min(finger.y + 1.5f, -18.0f);
        Frame({FingerAt(finger, TouchPhase::Moved)});
        sawChips = sawChips || chisel->particleSystem->IsPlaying();
    }
    Frame({FingerAt(finger, TouchPhase::Ended)});

    EXPECT_TRUE(sawChips);
    const LatheScene::Readings readings = LatheScene::Read(engine);
    EXPECT_GT(readings.cuts, 0);
    float smallest = 1e9f;
    for (const Vector2& e : parts.controller->Edge()) smallest = std::min(smallest, e.y);
    EXPECT_NEAR(smallest, 18.0f, 0.05f);  // the tip reached y = −18
    const Mesh& mesh = *silhouette->GetMesh();
    EXPECT_EQ(mesh.VertexCount(), 2 * parts.controller->Edge().Count());
}

TEST(ChiselTemplatesRender, ChiselAndSilhouetteShowOnTheScreen) {
    std::unique_ptr<HeadlessBackend> backend;
    try {
        HeadlessBackend::Settings settings;
        settings.width = 270;
        settings.height = 480;
        backend = std::make_unique<HeadlessBackend>(settings);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no headless GL: " << e.what();
    }
    LogCapture log;
    Engine engine;
    Renderer renderer(backend->Device());
    renderer.Install(engine);
    backend->BeginFrame(engine.GetInput());
    const LatheScene::Parts parts =
        LatheScene::Build(engine, {.addTools = ChiselTemplates::AddLatheTools});
    for (int i = 0; i < 2; ++i) {
        backend->BeginFrame(engine.GetInput());
        engine.Step(1.0f / 60.0f);
        // The silhouette registers in its first frame, after the workpiece's first extraction;
        // it shows from the next shape change on, here the reset a level start makes.
        if (i == 0) parts.controller->ResetState();
    }
    const Image image = backend->ReadPixels();
    // Workpiece, blade, steel bar, ferrule, handle, silhouette.
    EXPECT_EQ(renderer.LastMeshDrawCount(), 6);
    engine.SetRenderCallback({});
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "renderer reported an error";

    auto pixelAt = [&](Vector3 world) {
        const Vector3 s = parts.camera->WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto isBackground = [&](const std::array<std::uint8_t, 4>& px) {
        const Color bg = parts.camera->backgroundColor;
        return std::abs(px[0] - bg.r * 255.0f) < 3.0f && std::abs(px[1] - bg.g * 255.0f) < 3.0f &&
               std::abs(px[2] - bg.b * 255.0f) < 3.0f;
    };
    // Steel: inside the chisel's plate, below its rounded end; grey, not the background.
    const auto steel = pixelAt(ChiselTemplates::SpawnPosition() + Vector3(0.0f, -3.6f, 0.0f));
    EXPECT_FALSE(isBackground(steel));
    EXPECT_LT(std::abs(int(steel[0]) - int(steel[2])), 40);
    // Beside the chisel there is nothing.
    EXPECT_TRUE(
        isBackground(pixelAt(ChiselTemplates::SpawnPosition() + Vector3(9.0f, -3.0f, 0.0f))));
    // Below the blade, bar and ferrule the handle: brown, red well over blue, and as wide as a
    // finger (its sides a handle's radius less a little off the middle are brown too). Below
    // the handle the cutting shank, which does not show.
    const float handleMiddle = ChiselTemplates::kToolLength - 0.5f * ChiselTemplates::kHandleLength;
    for (float side : {-1.0f, 1.0f}) {
        const auto rim =
            pixelAt(ChiselTemplates::SpawnPosition() +
                    Vector3(side * (ChiselTemplates::kHandleRadius - 1.2f), -handleMiddle, 0.0f));
        EXPECT_GT(int(rim[0]), int(rim[2]) + 30) << "handle side " << side;
    }
    const auto handle =
        pixelAt(ChiselTemplates::SpawnPosition() - Vector3(0.0f, handleMiddle, 0.0f));
    EXPECT_FALSE(isBackground(handle));
    EXPECT_GT(int(handle[0]), int(handle[2]) + 30);
    const float belowHandle = ChiselTemplates::kToolLength + 3.0f;
    EXPECT_TRUE(
        isBackground(pixelAt(ChiselTemplates::SpawnPosition() - Vector3(0.0f, belowHandle, 0.0f))));
    // The silhouette above the wood: brown, red over blue.
    const auto fill = pixelAt({0.0f, 46.5f, 0.0f});
    EXPECT_FALSE(isBackground(fill));
    EXPECT_GT(int(fill[0]), int(fill[2]));
}

}  // namespace
}  // namespace turnery
