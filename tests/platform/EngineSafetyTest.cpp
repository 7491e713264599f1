// Lifetimes that the play flow leans on: routine frames and their components, objects destroyed
// while they are being created, scene loads asked for from inside a hook, components added to a
// dying object, and handles that outlive their engine. Each case here once read or wrote freed
// memory (AddressSanitizer reports it) or ran hooks it should not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace turnery {
namespace {

using Journal = std::vector<std::string>;

/// Writes to its component when it goes, as any local of a routine may.
class LeavesANote {
public:
    LeavesANote(Journal& journal, const std::string& owner) : journal_(journal), owner_(owner) {}
    ~LeavesANote() { journal_.push_back("local of " + owner_ + " destroyed"); }
    LeavesANote(const LeavesANote&) = delete;
    LeavesANote& operator=(const LeavesANote&) = delete;

private:
    Journal& journal_;
    const std::string& owner_;  // lives in the component
};

class Waiter : public Component {
public:
    explicit Waiter(Journal& journal) : journal_(journal) {}
    ~Waiter() override { journal_.push_back("component freed"); }

    Routine WaitForever() {
        LeavesANote note(journal_, name_);
        for (;;) co_await NextFrame{};
    }

private:
    Journal& journal_;
    std::string name_ = "the waiter, with a name long enough to live on the heap";
};

TEST(EngineSafety, RoutineFramesGoBeforeTheirComponent) {
    // Destroyed by Destroy, by a scene load and by the engine's own teardown.
    enum class Ending { Destroy, SceneLoad, Teardown };
    for (Ending ending : {Ending::Destroy, Ending::SceneLoad, Ending::Teardown}) {
        Journal journal;
        {
            Engine engine;
            engine.RegisterScene(0, "empty", [](Engine&) {});
            auto& waiter = engine.CreateObject("w").AddComponent<Waiter>(journal);
            waiter.StartRoutine(waiter.WaitForever());
            engine.Step(0.02f);
            if (ending == Ending::Destroy) {
                engine.Destroy(waiter.gameObject());
                engine.Step(0.02f);
            } else if (ending == Ending::SceneLoad) {
                engine.LoadScene(0);
            }
        }
        EXPECT_EQ(journal,
                  (Journal{"local of the waiter, with a name long enough to live on the heap "
                           "destroyed",
                           "component freed"}))
            << static_cast<int>(ending);
    }
}

/// Destroys its own object in OnCreate, as a second copy of a singleton does.
class Duplicate : public Component {
public:
    explicit Duplicate(Journal& journal) : journal_(journal) {}

protected:
    void OnCreate() override {
        journal_.push_back("dup.create");
        engine().Destroy(gameObject());
    }
    void OnEnable() override { journal_.push_back("dup.enable"); }
    void OnStart() override { journal_.push_back("dup.start"); }
    void OnFrame() override { journal_.push_back("dup.frame"); }
    void OnLateFrame() override { journal_.push_back("dup.late"); }
    void OnDisable() override { journal_.push_back("dup.disable"); }
    void OnDestroy() override { journal_.push_back("dup.destroy"); }

private:
    Journal& journal_;
};

class Sibling : public Component {
public:
    explicit Sibling(Journal& journal) : journal_(journal) {}

protected:
    void OnCreate() override { journal_.push_back("sibling.create"); }
    void OnStart() override { journal_.push_back("sibling.start"); }
    void OnFrame() override { journal_.push_back("sibling.frame"); }
    void OnDestroy() override { journal_.push_back("sibling.destroy"); }

private:
    Journal& journal_;
};

TEST(EngineSafety, ObjectDestroyedInItsOwnOnCreateGetsNoFurtherHook) {
    Journal journal;
    Engine engine;
    // Created inactive so that both components are attached before the first OnCreate runs.
    GameObject& object = engine.CreateObject("PlaySystem", false);
    object.AddComponent<Duplicate>(journal);
    object.AddComponent<Sibling>(journal);
    ObjectRef ref(object);

    object.SetActive(true);
    engine.Step(0.02f);
    engine.Step(0.02f);

    // Only OnDestroy follows, for the one component whose OnCreate ran.
    EXPECT_EQ(journal, (Journal{"dup.create", "dup.destroy"}));
    EXPECT_FALSE(ref);
}

TEST(EngineSafety, SceneLoadAskedForInOnCreateOutsideAFrameWaitsForTheNextFrame) {
    /// Asks for the other scene as soon as it is created, as a reset button might.
    class Reloader : public Component {
    protected:
        void OnCreate() override { engine().LoadScene("second"); }
    };
    Engine engine;
    engine.RegisterScene(1, "first", [](Engine& e) {
        e.CreateObject("reloader").AddComponent<Reloader>();
        e.CreateObject("after the reloader");
    });
    engine.RegisterScene(2, "second", [](Engine& e) { e.CreateObject("second scene"); });

    engine.LoadScene(1);
    // The builder ran to its end; the asked-for load has not freed anything yet.
    EXPECT_EQ(engine.ActiveScene(), 1);
    EXPECT_NE(engine.FindObject("reloader"), nullptr);
    EXPECT_NE(engine.FindObject("after the reloader"), nullptr);

    engine.Step(0.02f);
    EXPECT_EQ(engine.ActiveScene(), 2);
    EXPECT_EQ(engine.FindObject("reloader"), nullptr);
    EXPECT_NE(engine.FindObject("second scene"), nullptr);
}

TEST(EngineSafety, AddingAComponentInOnDestroyIsRefusedAndNamed) {
    class AddsInDestroy : public Component {
    protected:
        void OnDestroy() override { gameObject().AddComponent<Component>(); }
    };
    Journal journal;
    LogCapture log;
    {
        Engine engine;
        GameObject& object = engine.CreateObject("Workpiece");
        object.AddComponent<AddsInDestroy>();
        // Siblings after it: the destroy loop must not walk a list that grew under it.
        object.AddComponent<Sibling>(journal);
        object.AddComponent<Sibling>(journal);
        engine.Destroy(object);
        engine.Step(0.02f);
        EXPECT_EQ(engine.ObjectCount(), 0u);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Workpiece\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot add a component"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("sibling.destroy")), 2);
}

TEST(EngineSafety, RefOutlivingItsEngineAnswersNone) {
    auto engine = std::make_unique<Engine>();
    GameObject& object = engine->CreateObject("kept");
    ObjectRef objectRef(object);
    Ref<Component> componentRef(&object.AddComponent<Component>());
    ASSERT_TRUE(objectRef);

    engine.reset();
    // A new engine may well be built at the same address.
    auto successor = std::make_unique<Engine>();
    successor->CreateObject("newcomer");
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
}

}  // namespace
}  // namespace turnery
