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
// component receives no further hooks except OnDestroy.

#include <cstdint>
#include <string>

#include "platform/Routine.h"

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
    /// True once a hook of this component has thrown.
    bool HasFailed() const { return failed_; }

    /// Runs the routine's first step now and resumes it once per frame until it ends.
    void StartRoutine(Routine routine);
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
    bool enabled_ = false;
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace turnery
