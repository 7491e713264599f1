#pragma once
// Component: a behaviour attached to a scene object.
//
// Subclasses override the hooks named for the moment they run. Within one phase the engine
// runs components in creation order:
//   OnCreate      when added to an active object, otherwise at the object's first activation
//   OnEnable      after OnCreate and at every later activation; OnDisable at every deactivation
//   OnStart       once, before the component's first frame
//   OnPhysicsStep every fixed physics step (FrameTime::fixedDeltaTime seconds)
//   OnFrame       every frame
//   OnLateFrame   every frame, after all OnFrame calls and routine steps
//   OnDestroy     when the object is destroyed, at the end of the frame of the Destroy call
// A hook that throws stops its component: the error is logged with the object's name and the
// component receives no further hooks except OnDestroy. A disabled component (SetEnabled(false))
// keeps its routines but gets no OnStart, OnPhysicsStep, OnFrame or OnLateFrame until it is
// enabled again. An object destroyed before its components started (for example in its own
// OnCreate) gets no further hook but OnDestroy for the components whose OnCreate ran.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Routine.h"

namespace turnery {

class Engine;
class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    /// True while the object is active in the hierarchy and the component has not failed.
    bool IsActive() const;
    /// The component's own switch; true unless switched off.
    bool IsEnabled() const { return enabledSelf_; }
    /// Switches the component's frame hooks on or off; OnEnable or OnDisable runs on a change
    /// while the object is active. Routines are not affected.
    void SetEnabled(bool enabled);
    /// Active in the hierarchy, enabled and not failed: the component receives frame hooks.
    bool IsActiveAndEnabled() const { return enabledSelf_ && IsActive(); }
    /// True once a hook of this component has thrown.
    bool HasFailed() const { return failed_; }

    /// Runs the routine's first step now and resumes it once per frame until it ends.
    void StartRoutine(Routine routine);
    /// As StartRoutine, and holds `keepAlive` until the routine's frame is destroyed, so a
    /// routine that belongs to a plain object (a play state) never outlives that object.
    void StartRoutine(Routine routine, std::shared_ptr<const void> keepAlive);
    /// Ends every routine of this component.
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    std::uint64_t sequence_ = 0;
    bool created_ = false;
    bool enabledSelf_ = true;
    /// OnEnable was delivered and OnDisable not yet.
    bool enableDelivered_ = false;
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace turnery
