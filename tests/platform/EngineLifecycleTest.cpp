// The order and timing of component hooks, deferred destruction and handles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace turnery {
namespace {

/// Records every hook it receives as "<tag>.<hook>" in a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) { journal_.push_back(tag_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

using Journal = std::vector<std::string>;

TEST(EngineLifecycle, HooksRunInPhaseOrderAndCreationOrder) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.CreateObject("a").AddComponent<Recorder>(journal, "a");
    engine.CreateObject("b").AddComponent<Recorder>(journal, "b");
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "b.create", "b.enable"}));

    journal.clear();
    engine.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"a.start", "b.start", "a.physics", "b.physics", "a.frame",
                                "b.frame", "a.late", "b.late"}));
}

TEST(EngineLifecycle, PhysicsStepsFollowAccumulatedScaledTime) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.CreateObject("a").AddComponent<Recorder>(journal, "a");
    auto physicsSteps = [&] {
        return std::count(journal.begin(), journal.end(), std::string("a.physics"));
    };
    engine.Step(0.05f);  // two steps, 0.01 s carried over
    EXPECT_EQ(physicsSteps(), 2);
    engine.Step(0.01f);  // the carried 0.01 s completes a third
    EXPECT_EQ(physicsSteps(), 3);
    engine.SetTimeScale(0.0f);
    engine.Step(1.0f);
    EXPECT_EQ(physicsSteps(), 3);
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(engine.Time().unscaledDeltaTime, 1.0f);
}

TEST(EngineLifecycle, InactiveObjectIsCreatedAtFirstActivation) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject& object = engine.CreateObject("sleeper", /*active=*/false);
    object.AddComponent<Recorder>(journal, "s");
    engine.Step(0.01f);
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"s.create", "s.enable"}));
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"s.create", "s.enable", "s.disable", "s.enable"}));
}

TEST(EngineLifecycle, ParentActivityGovernsChildren) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject& parent = engine.CreateObject("parent", false);
    GameObject& child = engine.CreateObject("child");
    child.transform().SetParent(&parent.transform());
    EXPECT_FALSE(child.IsActive());
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.create", "c.enable"}));
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
}

TEST(EngineLifecycle, DestroyTakesEffectAtEndOfFrame) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;

    /// Destroys its own object during its first frame.
    class SelfDestroyer : public Component {
    protected:
        void OnFrame() override { engine().Destroy(gameObject()); }
    };

    GameObject& object = engine.CreateObject("doomed");
    object.AddComponent<SelfDestroyer>();
    object.AddComponent<Recorder>(journal, "d");
    ObjectRef ref(object);
    const ObjectId oldId = object.Id();
    Ref<Recorder> recorderRef(object.GetComponent<Recorder>());

    engine.Step(0.01f);
    // The destroy came during the frame: the rest of the frame still ran, then OnDisable and
    // OnDestroy at its end.
    EXPECT_EQ(journal, (Journal{"d.create", "d.enable", "d.start", "d.frame", "d.late",
                                "d.disable", "d.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recorderRef);

    // A new object in the reused slot is not mistaken for the destroyed one.
    GameObject& replacement = engine.CreateObject("replacement");
    EXPECT_EQ(replacement.Id().index, oldId.index);
    EXPECT_NE(replacement.Id().generation, oldId.generation);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ObjectRef(replacement));
}

TEST(EngineLifecycle, DestroyingParentDestroysChildren) {
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child");
    child.transform().SetParent(&parent.transform());
    ObjectRef childRef(child);
    engine.Destroy(parent);
    EXPECT_TRUE(childRef);  // still there until the frame ends
    engine.Step(0.01f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(EngineLifecycle, EngineTeardownRunsDestroyHooks) {
    Journal journal;
    {
        Engine engine;
        engine.CreateObject("a").AddComponent<Recorder>(journal, "a");
    }
    EXPECT_EQ(journal.back(), "a.destroy");
}

TEST(EngineLifecycle, CurrentIsTheNewestLiveEngineWhateverOrderEnginesGoIn) {
    ASSERT_EQ(Engine::Current(), nullptr);
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), second.get());
    // The older engine goes first, as when a test replaces its engine with a new one.
    first.reset();
    EXPECT_EQ(Engine::Current(), second.get());
    second.reset();
    EXPECT_EQ(Engine::Current(), nullptr) << "a destroyed engine must not stay current";

    auto third = std::make_unique<Engine>();
    {
        Engine nested;
        EXPECT_EQ(Engine::Current(), &nested);
    }
    EXPECT_EQ(Engine::Current(), third.get());
}

TEST(EngineLifecycle, ThrowingHookStopsOnlyItsComponentAndNamesTheObject) {
    /// Fails before its first frame, like a component missing an authored reference.
    class Misconfigured : public Component {
    protected:
        void OnStart() override { throw std::runtime_error("no subject assigned"); }
        void OnFrame() override { ++frames; }

    public:
        int frames = 0;
    };

    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    LogCapture log;
    GameObject& object = engine.CreateObject("Chisel");
    auto& broken = object.AddComponent<Misconfigured>();
    object.AddComponent<Recorder>(journal, "ok");
    engine.Step(0.01f);
    engine.Step(0.01f);

    EXPECT_TRUE(broken.HasFailed());
    EXPECT_EQ(broken.frames, 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("ok.frame")), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Chisel\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no subject assigned"));
}

TEST(EngineLifecycle, TemplateClonesCarryTheTemplateName) {
    Engine engine;
    int built = 0;
    engine.RegisterTemplate("Chisel/Round", [&](Engine& e) -> GameObject& {
        ++built;
        return e.CreateObject("anything");
    });
    GameObject& first = engine.Instantiate("Chisel/Round");
    GameObject& second = engine.Instantiate("Chisel/Round");
    EXPECT_EQ(first.Name(), "Chisel/Round");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(built, 2);
    EXPECT_THROW(engine.Instantiate("Chisel/Missing"), std::out_of_range);
}

TEST(EngineLifecycle, CloneAtAPlaceStandsThereInTheWorldWhateverItsParent) {
    Engine engine;
    // The template places its clone somewhere else; the placement must win.
    engine.RegisterTemplate("Chisel", [](Engine& e) -> GameObject& {
        GameObject& o = e.CreateObject("built");
        o.transform().SetPosition({9.0f, 9.0f, 9.0f});
        return o;
    });
    GameObject& holder = engine.CreateObject("holder");
    holder.transform().SetPosition({1.0f, 2.0f, 3.0f});
    holder.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    holder.transform().SetLocalScale({2.0f, 2.0f, 2.0f});

    const Vector3 place{0.5f, -1.0f, 4.0f};
    const Quaternion turn = glm::angleAxis(glm::radians(30.0f), Vector3(1.0f, 0.0f, 0.0f));
    for (Transform* parent : {static_cast<Transform*>(nullptr), &holder.transform()}) {
        GameObject& clone = engine.Instantiate("Chisel", place, turn, parent);
        EXPECT_EQ(clone.Name(), "Chisel");
        EXPECT_EQ(clone.transform().Parent(), parent);
        const Vector3 at = clone.transform().Position();
        EXPECT_NEAR(glm::distance(at, place), 0.0f, 1e-5f) << (parent ? "child" : "root");
        const Quaternion q = clone.transform().Rotation();
        EXPECT_NEAR(std::abs(glm::dot(q, turn)), 1.0f, 1e-5f) << (parent ? "child" : "root");
    }
}

TEST(EngineLifecycle, EnableSwitchGatesFrameHooksAndPairsEnableWithDisable) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto& recorder = engine.CreateObject("r").AddComponent<Recorder>(journal, "r");
    EXPECT_TRUE(recorder.IsEnabled());
    engine.Step(0.02f);
    journal.clear();

    recorder.SetEnabled(false);
    recorder.SetEnabled(false);  // no change, no second OnDisable
    engine.Step(0.02f);
    EXPECT_FALSE(recorder.IsEnabled());
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    EXPECT_EQ(journal, (Journal{"r.disable"}));

    recorder.SetEnabled(true);
    engine.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"r.disable", "r.enable", "r.physics", "r.frame", "r.late"}));

    // Switched off before its object ever became active: created at activation, never enabled
    // or started until switched on.
    journal.clear();
    GameObject& later = engine.CreateObject("later", false);
    auto& sleeper = later.AddComponent<Recorder>(journal, "s");
    sleeper.SetEnabled(false);
    later.SetActive(true);
    engine.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"s.create", "r.physics", "r.frame", "r.late"}));
    journal.clear();
    sleeper.SetEnabled(true);
    engine.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"s.enable", "s.start", "r.physics", "s.physics", "r.frame",
                                "s.frame", "r.late", "s.late"}));
}

TEST(EngineLifecycle, SceneQueriesAnswerByIndexAndName) {
    Engine engine;
    engine.RegisterScene(0, "Home", [](Engine&) {});
    engine.RegisterScene(1, "Play", [](Engine&) {});
    struct Case {
        int index;
        const char* name;
        bool exists;
    };
    for (const Case& c : {Case{0, "Home", true}, Case{1, "Play", true},
                          Case{2, "LevelMenu", false}, Case{-1, "", false}}) {
        EXPECT_EQ(engine.HasScene(c.index), c.exists) << c.index;
        EXPECT_EQ(engine.HasScene(std::string_view(c.name)), c.exists) << c.name;
    }
}

TEST(EngineLifecycle, SceneLoadReplacesObjectsButKeepsMarkedOnes) {
    Engine engine;
    engine.RegisterScene(0, "Menu", [](Engine& e) { e.CreateObject("menu"); });
    engine.RegisterScene(1, "Play", [](Engine& e) { e.CreateObject("play"); });
    engine.LoadScene(0);
    GameObject& keeper = engine.CreateObject("keeper");
    keeper.SetKeepAcrossLoads(true);
    ASSERT_NE(engine.FindObject("menu"), nullptr);

    /// Requests a scene load from inside a frame.
    class Loader : public Component {
    public:
        explicit Loader(bool& stillThere) : stillThere_(stillThere) {}

    protected:
        void OnFrame() override {
            engine().LoadScene("Play");
            stillThere_ = engine().FindObject("menu") != nullptr;
        }

    private:
        bool& stillThere_;
    };
    bool stillThere = false;
    engine.FindObject("menu")->AddComponent<Loader>(stillThere);
    engine.Step(0.01f);
    EXPECT_TRUE(stillThere);  // the load waited for the end of the frame
    EXPECT_EQ(engine.FindObject("menu"), nullptr);
    EXPECT_NE(engine.FindObject("play"), nullptr);
    EXPECT_NE(engine.FindObject("keeper"), nullptr);
    EXPECT_EQ(engine.ActiveScene(), 1);
    EXPECT_EQ(engine.LoadedSceneCount(), 1u);
    engine.LoadSceneAdditive(0);
    EXPECT_EQ(engine.LoadedSceneCount(), 2u);
    EXPECT_THROW(engine.LoadScene(7), std::out_of_range);
}

TEST(EngineLifecycle, FindObjectOfTypeSkipsInactiveObjects) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.CreateObject("hidden", false).AddComponent<Recorder>(journal, "h");
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    auto& visible = engine.CreateObject("shown").AddComponent<Recorder>(journal, "v");
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &visible);
}

}  // namespace
}  // namespace turnery
