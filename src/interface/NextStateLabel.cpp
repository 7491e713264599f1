/*
 * Changes one label as the level moves through its phases. Each phase event is bound to a small
 * handler that passes its fixed wording to Show, which looks up the Text anew and replaces its
 * content. Creation and destruction walk the same list of event and callback pairs, once to
 * register and once to remove.
 */
#include "interface/NextStateLabel.h"

#include <stdexcept>
#include <string>

#include "events/GUIEventDispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace turnery {

// Single list of the events listened to: a pair added here is both registered and removed, so
// neither side can be forgotten.
template <typename F>
void NextStateLabel::ForEachRegistration(F&& f) {
    using L = NextStateLabel;
    f(GUIEventID::EnterTurning, GUIEventCallback::Bind<&L::OnEnterTurning>(this));
    f(GUIEventID::EnterColorPainting, GUIEventCallback::Bind<&L::OnEnterColorPainting>(this));
    f(GUIEventID::EnterDecalPainting, GUIEventCallback::Bind<&L::OnEnterDecalPainting>(this));
    f(GUIEventID::CanRestartOrGoNext, GUIEventCallback::Bind<&L::OnPassed>(this));
}

void NextStateLabel::OnCreate() {
    ForEachRegistration([](GUIEventID id, const GUIEventCallback& callback) {
        GUIEventDispatcher::Instance().RegisterEvent(id, callback);
    });
}

void NextStateLabel::OnDestroy() {
    ForEachRegistration([](GUIEventID id, const GUIEventCallback& callback) {
        GUIEventDispatcher::Instance().RemoveEvent(id, callback);
    });
}

void NextStateLabel::OnEnterTurning() { Show(kCarving); }
void NextStateLabel::OnEnterColorPainting() { Show(kColorPainting); }
void NextStateLabel::OnEnterDecalPainting() { Show(kDecalPainting); }
void NextStateLabel::OnPassed() { Show(kPassed); }

void NextStateLabel::Show(std::string_view label) {
    auto* text = gameObject().GetComponent<ui::Text>();
    if (text == nullptr) {
        throw std::logic_error("NextStateLabel on '" + gameObject().Name() +
                               "': no Text on the object");
    }
    text->text = std::string(label);
}

}  // namespace turnery
