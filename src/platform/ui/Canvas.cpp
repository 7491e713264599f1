#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace turnery::ui {

namespace {

std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; }

/// Calls `visit` on every active, live object from `root` down, parents before children and
/// siblings in order; a nested canvas's objects are that canvas's, not this one's.
template <typename Visit>
void Walk(GameObject& root, bool isRoot, Visit&& visit) {
    if (!root.IsActive() || root.IsDestroyPending()) return;
    if (!isRoot && root.GetComponent<Canvas>()) return;
    visit(root);
    const Transform& t = root.transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) Walk(t.Child(i).gameObject(), false, visit);
}

bool TakesTouches(const GameObject& object) {
    if (!object.GetComponent<RectTransform>()) return false;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (dynamic_cast<const Button*>(component.get())) return true;
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->raycastTarget) return true;
    }
    return false;
}

/// A handler that finds the object's button when the event comes, so a destroyed or
/// replaced button is never called.
EventSystem::Handler Route(Ref<GameObject> object, void (Button::*handle)(const PointerEvent&)) {
    return [object, handle](const PointerEvent& event) {
        GameObject* target = object.Get();
        if (!target) return;
        Button* button = target->GetComponent<Button>();
        if (button && button->IsActiveAndEnabled()) (button->*handle)(event);
    };
}

}  // namespace

Vector2 Canvas::ScreenSize() const {
    const Input& input = engine().GetInput();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

float Canvas::ScaleFactor() const { return CanvasScale(ScreenSize(), referenceResolution); }

ScreenRect Canvas::ReferenceRect() const {
    const float scale = ScaleFactor();
    if (scale <= 0.0f) return {};
    return {Vector2(0.0f), ScreenSize() / scale};
}

void Canvas::BuildDrawList(UiDrawList& list) const {
    const float scale = ScaleFactor();
    if (scale <= 0.0f) return;
    Walk(gameObject(), true, [&](GameObject& object) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        bool haveRect = false;
        ScreenRect screenRect;
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            if (!haveRect) {
                screenRect = rect->Rect();
                haveRect = true;
            }
            graphic->Populate(list, screenRect, scale);
        }
    });
}

void Canvas::UpdateRegistrations() {
    EventSystem* events = events_.Get();
    if (!events || !events->IsActiveAndEnabled()) {
        EventSystem* found = engine().FindObjectOfType<EventSystem>();
        if (found != events) {
            DropRegistrations();
            events_ = found;
            events = found;
        }
    }
    if (!events || !IsActiveAndEnabled()) {
        DropRegistrations();
        return;
    }
    for (auto& [key, registration] : registrations_) registration.seen = false;
    int order = 0;
    const int base = std::clamp(sortingOrder, -20000, 20000) * 100000;
    Walk(gameObject(), true, [&](GameObject& object) {
        ++order;
        if (!TakesTouches(object)) return;
        // A button pressing in keeps its resting rectangle, so a finger near its edge still
        // lifts inside it.
        const Button* button = object.GetComponent<Button>();
        const ScreenRect rect = button != nullptr && button->IsActiveAndEnabled()
                                    ? button->TouchRect()
                                    : object.GetComponent<RectTransform>()->Rect();
        const int depth = base + std::min(order, 99999);
        const std::uint64_t key = Key(object.Id());
        auto it = registrations_.find(key);
        if (it == registrations_.end()) {
            const Ref<GameObject> ref(object);
            EventSystem::Handlers handlers;
            handlers.onPress = Route(ref, &Button::HandlePress);
            handlers.onPointerDown = Route(ref, &Button::HandlePointerDown);
            handlers.onPointerUp = Route(ref, &Button::HandlePointerUp);
            const int id = events->Register(rect, std::move(handlers));
            it = registrations_.emplace(key, Registration{ref, id, false}).first;
        } else {
            events->SetRect(it->second.id, rect);
        }
        events->SetDepth(it->second.id, depth);
        it->second.seen = true;
    });
    for (auto it = registrations_.begin(); it != registrations_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        events->Unregister(it->second.id);
        it = registrations_.erase(it);
    }
}

void Canvas::DropRegistrations() {
    if (EventSystem* events = events_.Get()) {
        for (const auto& [key, registration] : registrations_) events->Unregister(registration.id);
    }
    registrations_.clear();
}

void Canvas::OnEnable() { UpdateRegistrations(); }

void Canvas::OnStart() { UpdateRegistrations(); }

void Canvas::OnLateFrame() { UpdateRegistrations(); }

void Canvas::OnDisable() { DropRegistrations(); }

void Canvas::OnDestroy() { DropRegistrations(); }

}  // namespace turnery::ui
