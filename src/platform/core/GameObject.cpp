/*
 * Works out whether an object is active from its own flag and its ancestors', and passes each
 * change on to the engine, which runs the component hooks. `SetActive` compares the state before
 * and after, and `ApplyActivation` carries a real change down the tree.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

#include <stdexcept>

namespace turnery {

GameObject::GameObject(Engine& engine, std::string name, ObjectId id, int scene)
    : engine_(engine), name_(std::move(name)), id_(id), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::IsActive() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // only the flag is stored and no hook runs.
    const bool wasActive = IsActive();
    activeSelf_ = active;
    OnHierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::OnHierarchyActivityMayHaveChanged(bool wasActive) {
    const bool nowActive = IsActive();
    if (nowActive != wasActive) ApplyActivation(nowActive);
}

void GameObject::ApplyActivation(bool nowActive) {
    // Components first, then children, each in order: a parent is ready before its children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (nowActive) {
            engine_.CallCreateAndEnable(c);
        } else {
            engine_.CallDisable(c);
        }
    }
    for (std::size_t i = 0; i < transform_.ChildCount(); ++i) {
        GameObject& child = transform_.Child(i).gameObject();
        // A child whose own flag is off was inactive before and stays so, along with its whole
        // subtree.
        if (child.activeSelf_) child.ApplyActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Its hooks would never run, and during OnDestroy the component list is being walked.
    if (destroyPending_) {
        throw std::logic_error("\"" + name_ + "\": cannot add a component to an object that is "
                               "being destroyed");
    }
    Component& c = *component;
    // Owner and registration are set before the hooks can run; on an inactive object they wait for
    // `ApplyActivation`.
    c.owner_ = this;
    components_.push_back(std::move(component));
    engine_.RegisterComponent(c);
    if (IsActive()) engine_.CallCreateAndEnable(c);
}

}  // namespace turnery
