#pragma once
// SpeedRotator: a drag listener on an interface rectangle that only writes debug log lines:
// "Begin ", "Move " or "End " followed by the event's press position, e.g. "Move (120.0, 300.0)".
//
// It registers `rect` with the scene's event system before its first frame and removes it
// when destroyed; without an event system it hears nothing.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Ref.h"

namespace turnery {

class SpeedRotator : public Component {
  public:
    /// The screen area whose drags are logged, pixels from the lower-left corner.
    ScreenRect rect;

    /// Logs "Begin " and the press position.
    void OnBeginDrag(const PointerEvent& event);
    /// Logs "Move " and the press position.
    void OnDrag(const PointerEvent& event);
    /// Logs "End " and the press position.
    void OnEndDrag(const PointerEvent& event);

    /// "(x, y)" with one decimal, the way positions are written in the log.
    static std::string FormatPosition(Vector2 position);

  protected:
    /// Registers `rect` with the scene's event system, when there is one.
    void OnStart() override;
    /// Removes `rect` from the event system.
    void OnDestroy() override;

  private:
    Ref<EventSystem> events_;
    int elementId_ = 0;
};

}  // namespace turnery
