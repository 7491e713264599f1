/*
 * Computes world poses on demand by walking up the parent chain; only local values are stored, so
 * moving a parent moves its descendants without writing to them. World setters convert into the
 * parent's space and go through the local setters, which raise the changed flag on this transform
 * alone, not on its children. Parent and child pointers are non-owning and must mirror each other,
 * which SetParent and the destructor maintain.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace turnery {

// The children become roots and keep their local values, which from then on are read as world
// values.
Transform::~Transform() {
    for (Transform* child : children_) child->parent_ = nullptr;
    if (parent_ != nullptr) std::erase(parent_->children_, this);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    changed_ = true;
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Keeps the quaternion at unit length, so that repeated Rotate calls do not build up drift
    // that would distort the matrix.
    localRotation_ = glm::normalize(q);
    changed_ = true;
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

Vector3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(EulerDegrees(degrees));
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    changed_ = true;
}

void Transform::Rotate(const Vector3& degrees) {
    SetLocalRotation(localRotation_ * EulerDegrees(degrees));
}

Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }
Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }

Matrix4 Transform::LocalMatrix() const {
    // Scaling the columns gives rotation times scale, so a point is scaled first, then rotated,
    // then moved: without rotation, at scale 2 and position x 5, local x 1 maps to 7.
    Matrix4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = Vector4(localPosition_, 1.0f);
    return m;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    return parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Pose and activity are read before the links change; afterwards they would answer for the new
    // parent. The local scale is left as it is, so the world scale may change.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const bool wasActive = owner_.IsActive();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    changed_ = true;
    owner_.OnHierarchyActivityMayHaveChanged(wasActive);
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->owner_.Name() == name) return child;
    }
    return nullptr;
}

}  // namespace turnery
