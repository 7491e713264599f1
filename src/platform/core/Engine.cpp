/*
 * Owns the scene objects, runs their components' hooks and routines frame by frame, and builds
 * scenes and template objects through registered functions. Step runs a waiting scene load, then
 * starts, physics steps, OnFrame, routines, OnLateFrame, rendering and last the queued
 * destructions. Hooks may create, destroy or load while the lists are being walked, so destruction
 * and scene loads wait for the end of the frame, and the loops go by index because the lists can
 * grow. Objects sit in reusable slots and are found by ids that carry the slot's generation.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/PhysicsBody.h"

namespace turnery {

namespace {
/// The live engines in construction order; the last one is current. Engines may be destroyed
/// in any order, so each one takes itself out wherever it stands.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

// Counts up from 1 and does not repeat a value, so IsLive can tell a new engine from a destroyed
// one that had the same address.
std::uint64_t NextEngineSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

Engine::Engine() : serial_(NextEngineSerial()) { LiveEngines().push_back(this); }

Engine::~Engine() {
    // Destroying the roots is enough, since Destroy queues their children too. The engine leaves
    // the live list only at the very end, so hooks that run from here still find it there.
    for (Slot& slot : slots_) {
        if (slot.object && slot.object->transform().Parent() == nullptr) {
            Destroy(*slot.object);
        }
    }
    DestroyPending();
    // Cancelled first because DestroyRoutineFrames looks up the owner of any entry that is not
    // cancelled, and the owners are gone by now.
    for (RoutineEntry& entry : routines_) entry.cancelled = true;
    DestroyRoutineFrames();
    std::erase(LiveEngines(), this);
}

Engine* Engine::Current() {
    const std::vector<Engine*>& engines = LiveEngines();
    return engines.empty() ? nullptr : engines.back();
}

bool Engine::IsLive(const Engine* engine, std::uint64_t serial) {
    for (const Engine* live : LiveEngines()) {
        if (live == engine) return live->serial_ == serial;
    }
    return false;
}

// --- Objects ---------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, bool active) {
    std::uint32_t index;
    // A freed slot is used again with the generation that DestroyNow raised, so ids of its earlier
    // object no longer match. After {3, 5} is destroyed, the next object in slot 3 is {3, 6} and
    // Resolve({3, 5}) gives null.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<GameObject>(*this, std::move(name),
                                               ObjectId{index, slot.generation}, activeScene_);
    slot.object->activeSelf_ = active;
    return *slot.object;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    // Marked before the children are visited, so a repeated call, even from a hook, queues nothing
    // twice. The object itself stays usable until DestroyPending reaches it.
    object.destroyPending_ = true;
    destroyQueue_.push_back(object.Id());
    for (std::size_t i = 0; i < object.transform().ChildCount(); ++i) {
        Destroy(object.transform().Child(i).gameObject());
    }
}

bool Engine::IsAlive(ObjectId id) const { return Resolve(id) != nullptr; }

GameObject* Engine::Resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

std::size_t Engine::ObjectCount() const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(),
                                                  [](const Slot& s) { return s.object != nullptr; }));
}

GameObject* Engine::FindObject(std::string_view name) const {
    for (const Slot& slot : slots_) {
        GameObject* o = slot.object.get();
        // Inactive objects and those queued for destruction are passed over. Among equal names the
        // lowest slot wins, which need not be the oldest object, since slots are reused.
        if (o && !o->IsDestroyPending() && o->IsActive() && o->Name() == name) return o;
    }
    return nullptr;
}

// --- Templates -------------------------------------------------------------------------

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view name) const {
    return templates_.contains(std::string(name));
}

GameObject& Engine::Instantiate(std::string_view name) {
    auto it = templates_.find(std::string(name));
    if (it == templates_.end()) {
        throw std::out_of_range("no object template named \"" + std::string(name) + "\"");
    }
    GameObject& clone = it->second(*this);
    // Set after the builder has run, so the template's name replaces one the builder chose.
    clone.SetName(it->first);
    return clone;
}

GameObject& Engine::Instantiate(std::string_view name, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    GameObject& clone = Instantiate(name);
    if (parent != nullptr) clone.transform().SetParent(parent, false);
    clone.transform().SetPosition(position);
    clone.transform().SetRotation(rotation);
    return clone;
}

// --- Scenes ----------------------------------------------------------------------------

void Engine::RegisterScene(int index, std::string name, SceneBuilder builder) {
    scenes_[index] = SceneEntry{std::move(name), std::move(builder)};
}

int Engine::SceneIndex(std::string_view name) const {
    for (const auto& [index, entry] : scenes_) {
        if (entry.name == name) return index;
    }
    throw std::out_of_range("no scene named \"" + std::string(name) + "\"");
}

bool Engine::HasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [&](const auto& scene) { return scene.second.name == name; });
}

void Engine::LoadScene(int index) { RequestLoad(index, false); }

void Engine::LoadScene(std::string_view name) { LoadScene(SceneIndex(name)); }

void Engine::LoadSceneAdditive(int index) { RequestLoad(index, true); }

void Engine::RequestLoad(int index, bool additive) {
    if (!scenes_.contains(index)) {
        throw std::out_of_range("no scene with index " + std::to_string(index));
    }
    // Loading now would destroy objects whose code is still on the stack.
    if (inFrame_ || dispatchDepth_ > 0) {
        // Holds a single request, so a later call in the same frame replaces an earlier one. An
        // unknown index has already thrown at this point, in the caller's own code.
        pendingLoad_ = {index, additive};
    } else {
        LoadSceneNow(index, additive);
    }
}

void Engine::RunPendingLoad() {
    if (!pendingLoad_) return;
    auto [index, additive] = *pendingLoad_;
    // Cleared before the load, so a request stored while the scene is being built is kept instead
    // of wiped.
    pendingLoad_.reset();
    LoadSceneNow(index, additive);
}

void Engine::LoadSceneNow(int index, bool additive) {
    if (!additive) {
        for (Slot& slot : slots_) {
            GameObject* o = slot.object.get();
            // Only roots are asked whether they persist; a child goes or stays with its root.
            if (o && o->transform().Parent() == nullptr && !o->KeepsAcrossLoads()) Destroy(*o);
        }
        // Runs at once, so the old objects get their OnDestroy before the builder creates
        // anything, and while activeScene_ still has its old value.
        DestroyPending();
        loadedScenes_.clear();
    }
    loadedScenes_.push_back(index);
    // Set before the builder runs, because CreateObject hands it to each new object.
    activeScene_ = index;
    DispatchScope scope(*this);
    scenes_.at(index).builder(*this);
}

// --- Hooks -----------------------------------------------------------------------------

void Engine::RegisterComponent(Component& component) {
    component.sequence_ = nextSequence_++;
    // Appending keeps the list in registration order, and the frame loops call hooks in that
    // order.
    components_.push_back(&component);
}

// Runs one hook and turns a std::exception into a stopped component: failed_ makes later calls
// return at once, so the error is logged once and the other components carry on.
template <typename Hook>
void Engine::Invoke(Component& component, const char* hookName, Hook&& hook) {
    if (component.failed_) return;
    DispatchScope scope(*this);
    try {
        hook();
    } catch (const std::exception& e) {
        component.failed_ = true;
        Log::Error("\"" + component.gameObject().Name() + "\": component stopped in " + hookName +
                   ": " + e.what());
    }
}

void Engine::CallCreateAndEnable(Component& c) {
    // An object already on its way out (destroyed in an earlier OnCreate) starts nothing more.
    if (c.gameObject().IsDestroyPending()) return;
    if (!c.created_) {
        // Set before the hook, because a SetEnabled call inside OnCreate can come back here and
        // must not run OnCreate a second time.
        c.created_ = true;
        Invoke(c, "OnCreate", [&] { c.OnCreate(); });
        if (c.gameObject().IsDestroyPending()) return;
    }
    // The flag keeps OnEnable and OnDisable in pairs. A component switched off before its creation
    // gets OnCreate above, but no OnEnable until it is switched on.
    if (!c.enableDelivered_ && c.enabledSelf_ && c.gameObject().IsActive()) {
        c.enableDelivered_ = true;
        Invoke(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Engine::CallDisable(Component& c) {
    // This is what sets a deactivation apart from SetEnabled(false), which goes straight to
    // DeliverDisable and leaves routines running.
    StopRoutines(c);
    DeliverDisable(c);
}

void Engine::DeliverDisable(Component& c) {
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        Invoke(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// --- Frame loop ------------------------------------------------------------------------

void Engine::Step(float dt) {
    // Picks up, for instance, a load that a scene builder requested at the end of the previous
    // frame.
    RunPendingLoad();
    inFrame_ = true;
    time_.unscaledDeltaTime = dt;
    // With dt 0.05 and a time scale of 0.5 this is 0.025. A scale of 0 halts physics steps and
    // timed waits, while OnFrame still runs.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    RunPendingStarts();
    RunPhysicsSteps();
    // The physics steps overwrote deltaTime with the fixed step, so it is worked out again, using
    // the time scale as hooks may have changed it.
    time_.deltaTime = dt * time_.timeScale;

    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // A component added during this loop is visited but skipped, since it has not been through
        // RunPendingStarts; its first OnFrame comes in a later frame.
        if (c.started_ && c.IsActiveAndEnabled()) Invoke(c, "OnFrame", [&] { c.OnFrame(); });
    }
    RunRoutines();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.started_ && c.IsActiveAndEnabled()) {
            Invoke(c, "OnLateFrame", [&] { c.OnLateFrame(); });
        }
    }
    if (render_) render_();
    EndOfFrame();
    inFrame_ = false;
}

void Engine::RunPendingStarts() {
    // The size is read again on each pass, so a component added by an OnStart can still be started
    // in this frame.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.created_ && !c.started_ && c.IsActiveAndEnabled() &&
            !c.gameObject().IsDestroyPending()) {
            c.started_ = true;
            Invoke(c, "OnStart", [&] { c.OnStart(); });
        }
    }
}

void Engine::RunPhysicsSteps() {
    physicsAccumulator_ += time_.deltaTime;
    // A small tolerance keeps frames of exactly 0.02 s from losing a step to rounding.
    while (physicsAccumulator_ >= FrameTime::fixedDeltaTime - 1e-6f) {
        physicsAccumulator_ -= FrameTime::fixedDeltaTime;
        time_.deltaTime = FrameTime::fixedDeltaTime;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.started_ && c.IsActiveAndEnabled()) {
                Invoke(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); });
            }
        }
        // Bodies move after all OnPhysicsStep calls, so what those calls set counts in the same
        // step. The test is IsActive(), so a started body keeps moving while its component is
        // switched off.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (auto* body = dynamic_cast<PhysicsBody*>(&c); body && c.started_ && c.IsActive()) {
                body->Integrate(FrameTime::fixedDeltaTime);
            }
        }
    }
}

// --- Routines --------------------------------------------------------------------------

void Engine::StartRoutine(Component& owner, Routine routine,
                          std::shared_ptr<const void> keepAlive) {
    // Release() hands the coroutine frame to this list, and DestroyRoutineFrames later destroys
    // it.
    routines_.push_back(
        RoutineEntry{&owner, routine.Release(), time_.frameCount, std::move(keepAlive)});
    ResumeRoutine(routines_.size() - 1);
}

void Engine::StopRoutines(const Component& owner) {
    for (RoutineEntry& entry : routines_) {
        // Only marked, because a routine may stop itself while it runs, and a coroutine frame must
        // not be destroyed unless it is suspended.
        if (entry.owner == &owner) entry.cancelled = true;
    }
}

void Engine::ResumeRoutine(std::size_t index) {
    Routine::Handle handle = routines_[index].handle;
    // The old wait is cleared first, so a suspension that sets no new one lasts just until the
    // next frame.
    handle.promise().wait = Routine::promise_type::Wait::None;
    handle.promise().condition = nullptr;
    {
        DispatchScope scope(*this);
        handle.resume();
    }
    // The routine may have started others, so the vector may have moved.
    RoutineEntry& entry = routines_[index];
    entry.suspendedFrame = time_.frameCount;
    if (handle.promise().error) {
        entry.cancelled = true;
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error("\"" + entry.owner->gameObject().Name() + "\": routine stopped: " +
                       e.what());
        }
    }
    // A finished routine stays in the list until DestroyRoutineFrames, so the index RunRoutines is
    // working with stays valid.
    if (handle.done()) entry.cancelled = true;
}

void Engine::RunRoutines() {
    using Wait = Routine::promise_type::Wait;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& entry = routines_[i];
        if (entry.cancelled) continue;
        // A deactivated component's routines end; a destroyed one's run until the frame ends.
        if (!entry.owner->IsActive()) {
            entry.cancelled = true;
            continue;
        }
        if (entry.suspendedFrame >= time_.frameCount) continue;  // started or resumed this frame
        auto& promise = entry.handle.promise();
        if (promise.wait == Wait::Seconds) {
            // Counts scaled time, so waits stretch in slow motion. The frame in which the wait
            // began was skipped above and is not counted: 0.1 s at 0.05 s a frame ends in the
            // second frame after it.
            promise.secondsLeft -= time_.deltaTime;
            // Tolerance absorbs the rounding of summed frame times (ten 0.05 s frames make 0.5 s).
            if (promise.secondsLeft > 1e-6f) continue;
        } else if (promise.wait == Wait::Condition) {
            bool holds = false;
            try {
                DispatchScope scope(*this);
                holds = promise.condition();
            } catch (const std::exception& e) {
                Log::Error("\"" + entry.owner->gameObject().Name() +
                           "\": routine stopped: its wait condition failed: " + e.what());
                routines_[i].cancelled = true;
                continue;
            }
            if (!holds) continue;
        }
        ResumeRoutine(i);
    }
    DestroyRoutineFrames();
}

void Engine::DestroyRoutineFrames(const GameObject* object) {
    // Taken out of the list first: a local's destructor in a frame may start or stop routines.
    std::vector<RoutineEntry> ended;
    // With a null object only cancelled entries match; otherwise the object's own routines go too,
    // cancelled or not.
    std::erase_if(routines_, [&](RoutineEntry& entry) {
        if (!entry.cancelled && &entry.owner->gameObject() != object) return false;
        ended.push_back(std::move(entry));
        return true;
    });
    for (RoutineEntry& entry : ended) {
        entry.handle.destroy();
        entry.keepAlive.reset();  // after the frame, which may still refer to it
    }
}

// --- End of frame ----------------------------------------------------------------------

void Engine::EndOfFrame() {
    DestroyPending();
    RunPendingLoad();
}

void Engine::DestroyPending() {
    // OnDestroy may destroy further objects; keep going until the queue stays empty.
    while (!destroyQueue_.empty()) {
        // The batch is moved out, so a Destroy call from a hook adds to a fresh queue and not to
        // the one being walked.
        std::vector<ObjectId> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            // Destroy queues a parent ahead of its children and DestroyNow takes the children
            // along, so their ids are stale by the time they come up and resolve to null.
            if (GameObject* o = Resolve(id)) DestroyNow(*o);
        }
    }
    DestroyRoutineFrames();
}

void Engine::DestroyNow(GameObject& object) {
    // Children first, so a parent's OnDestroy sees its own components still in place.
    while (object.transform().ChildCount() > 0) {
        GameObject& child = object.transform().Child(object.transform().ChildCount() - 1).gameObject();
        DestroyNow(child);
    }
    // Every routine of the object goes before any of its components does, so a local in a
    // routine may still use its component (or a sibling) while the frame is destroyed.
    DestroyRoutineFrames(&object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableDelivered_ && !c.failed_) {
            c.enableDelivered_ = false;
            DispatchScope scope(*this);
            try {
                c.OnDisable();
            } catch (const std::exception& e) {
                Log::Error("\"" + object.Name() + "\": OnDisable failed: " + e.what());
            }
        }
        // A component that never had OnCreate, because its object never became active, gets no
        // OnDestroy either.
        if (c.created_) {
            // OnDestroy runs even for a failed component so it can release what it holds.
            DispatchScope scope(*this);
            try {
                c.OnDestroy();
            } catch (const std::exception& e) {
                Log::Error("\"" + object.Name() + "\": OnDestroy failed: " + e.what());
            }
        }
    }
    // components_ holds plain pointers, so they are removed before the reset below frees the
    // components.
    for (auto& component : object.components_) std::erase(components_, component.get());
    const ObjectId id = object.Id();
    Slot& slot = slots_[id.index];
    slot.object.reset();
    ++slot.generation;
    freeSlots_.push_back(id.index);
}

}  // namespace turnery
