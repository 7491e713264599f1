// Routines: first step at once, resumed once per frame after the per-frame updates, waits in
// scaled seconds, ended with their object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace turnery {
namespace {

using Journal = std::vector<std::string>;

class Stepper : public Component {
public:
    explicit Stepper(Journal& journal) : journal_(journal) {}

    Routine CountFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            journal_.push_back("step " + std::to_string(i));
            co_await NextFrame{};
        }
        journal_.push_back("done");
    }

    Routine WaitThenNote(float seconds) {
        co_await Seconds{seconds};
        journal_.push_back("waited at frame " + std::to_string(engine().Time().frameCount));
    }

protected:
    void OnFrame() override { journal_.push_back("frame"); }
    void OnLateFrame() override { journal_.push_back("late"); }

private:
    Journal& journal_;
};

TEST(Routine, FirstStepRunsAtOnceThenOncePerFrameBetweenFrameAndLate) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto& stepper = engine.CreateObject("s").AddComponent<Stepper>(journal);
    stepper.StartRoutine(stepper.CountFrames(2));
    EXPECT_EQ(journal, (Journal{"step 0"}));

    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"step 0", "frame", "step 1", "late", "frame", "done", "late"}));
}

TEST(Routine, StartedDuringAFrameIsNotResumedInThatFrame) {
    class Starter : public Component {
    public:
        explicit Starter(Journal& journal) : journal_(journal) {}
        Routine Twice() {
            journal_.push_back("first");
            co_await NextFrame{};
            journal_.push_back("second");
        }

    protected:
        void OnFrame() override {
            if (engine().Time().frameCount == 1) StartRoutine(Twice());
        }

    private:
        Journal& journal_;
    };
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.CreateObject("s").AddComponent<Starter>(journal);
    engine.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"first"}));
    engine.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"first", "second"}));
}

TEST(Routine, SecondsCountScaledFrameTime) {
    struct Case {
        float timeScale;
        float dt;
        float wait;
        std::uint64_t resumeFrame;
    };
    const Case cases[] = {
        {1.0f, 0.1f, 0.5f, 5},   // exactly five frames of 0.1 s despite float rounding
        {1.0f, 0.1f, 0.45f, 5},  // the first frame at or past the wait
        {0.5f, 0.1f, 0.5f, 10},  // half speed doubles the frames
        {1.0f, 0.1f, 0.0f, 1},   // a zero wait still yields to the next frame
    };
    for (const Case& c : cases) {
        Journal journal;
        Engine engine;
        engine.SetTimeScale(c.timeScale);
        auto& stepper = engine.CreateObject("s").AddComponent<Stepper>(journal);
        stepper.StartRoutine(stepper.WaitThenNote(c.wait));
        for (int i = 0; i < 12; ++i) engine.Step(c.dt);
        const std::string expected = "waited at frame " + std::to_string(c.resumeFrame);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), expected), 1)
            << "scale " << c.timeScale << " wait " << c.wait;
    }
}

TEST(Routine, EndsWhenObjectIsDeactivatedOrDestroyed) {
    for (bool destroy : {false, true}) {
        Journal journal;
        Engine engine;
        GameObject& object = engine.CreateObject("s");
        auto& stepper = object.AddComponent<Stepper>(journal);
        stepper.StartRoutine(stepper.CountFrames(100));
        engine.Step(0.016f);
        if (destroy) {
            engine.Destroy(object);
        } else {
            object.SetActive(false);
        }
        engine.Step(0.016f);
        const auto steps = std::count_if(journal.begin(), journal.end(), [](const std::string& s) {
            return s.rfind("step", 0) == 0;
        });
        // A destroyed object's routine still runs in the frame of the Destroy call; a
        // deactivated one stops at once.
        EXPECT_EQ(steps, destroy ? 3 : 2) << (destroy ? "destroy" : "deactivate");
        if (!destroy) {
            object.SetActive(true);
            engine.Step(0.016f);
            EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("step 2")), 0);
        }
    }
}

TEST(Routine, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
    class Watcher : public Component {
    public:
        Routine WaitFor(const int& counter, int target, Journal& journal) {
            co_await WaitUntil{[&counter, target] { return counter >= target; }};
            journal.push_back("resumed at frame " + std::to_string(engine().Time().frameCount));
        }
    };
    Journal journal;
    Engine engine;
    auto& watcher = engine.CreateObject("w").AddComponent<Watcher>();
    int counter = 0;
    watcher.StartRoutine(watcher.WaitFor(counter, 0, journal));  // holds already: no wait
    EXPECT_EQ(journal, (Journal{"resumed at frame 0"}));
    watcher.StartRoutine(watcher.WaitFor(counter, 3, journal));
    for (int frame = 1; frame <= 5; ++frame) {
        counter = frame;
        engine.Step(0.02f);
    }
    EXPECT_EQ(journal, (Journal{"resumed at frame 0", "resumed at frame 3"}));
}

/// A plain object that starts routines on a component it does not own, as a play state does.
class PlainState : public std::enable_shared_from_this<PlainState> {
public:
    PlainState(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~PlainState() { journal_.push_back(name_ + " freed"); }

    void Enter(Component& system, float wait) {
        system.StartRoutine(Schedule(wait), shared_from_this());
    }

private:
    Routine Schedule(float wait) {
        co_await Seconds{wait};
        journal_.push_back(name_ + " scheduled");  // reads the state after it was replaced
    }
    Journal& journal_;
    std::string name_;
};

TEST(Routine, KeptOwnerLivesUntilItsRoutineIsGone) {
    Journal journal;
    Engine engine;
    auto& system = engine.CreateObject("PlaySystem").AddComponent<Component>();
    std::shared_ptr<PlainState> current = std::make_shared<PlainState>(journal, "colour state");
    current->Enter(system, 0.1f);
    // Replaced while its routine waits: the play system drops it at once.
    current = std::make_shared<PlainState>(journal, "decal state");
    current->Enter(system, 10.0f);
    EXPECT_TRUE(journal.empty());

    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"colour state scheduled", "colour state freed"}));

    // The second state's routine ends with the play system's object, and only then is the
    // state it holds released.
    current.reset();
    engine.Destroy(system.gameObject());
    engine.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"colour state scheduled", "colour state freed", "decal state freed"}));
}

TEST(Routine, ThrowingRoutineIsEndedAndLogged) {
    class Faulty : public Component {
    public:
        Routine Fail() {
            co_await NextFrame{};
            throw std::runtime_error("broken step");
        }
    };
    Engine engine;
    auto& faulty = engine.CreateObject("Faulty").AddComponent<Faulty>();
    faulty.StartRoutine(faulty.Fail());
    LogCapture log;
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken step"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Faulty\""));
}

}  // namespace
}  // namespace turnery
