#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent.
//
// Rotations are quaternions; the Euler API takes degrees (z, then x, then y). Every write of
// position, rotation, scale or parent sets the changed flag; only the reader that owns the flag
// (for example the chisel) clears it.

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return owner_; }

    /// Position relative to the parent, scene units.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    /// Position in world space, scene units.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);

    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    /// Local rotation as Euler angles in degrees.
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    /// Rotates about the object's own axes by Euler angles in degrees.
    void Rotate(const Vector3& degrees);

    /// World-space directions of the local axes.
    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Transform* Parent() const { return parent_; }
    /// Re-parents; with keepWorld the world position and rotation stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform& Child(std::size_t i) const { return *children_[i]; }
    /// The direct child whose object has this name, or none.
    Transform* Find(std::string_view name) const;

    /// True after any write since the flag was last cleared.
    bool HasChanged() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }

private:
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    bool changed_ = false;
};

}  // namespace turnery
