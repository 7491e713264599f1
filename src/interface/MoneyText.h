#pragma once
// MoneyText: shows the player record's money ("$1250") from each level start on.
//
// The canvas controller rewrites the same text on every UpdateMoney; this component gives it
// the record's total at StartLevel, so the display is right before the first pass. It sits on
// the money text's object, registers at creation (before the play system's first level
// start) and leaves the dispatcher when destroyed.

#include <string>

#include "events/GUIEventPayload.h"
#include "platform/core/Component.h"

namespace turnery {

class MoneyText : public Component {
  public:
    /// "$" followed directly by `total` in decimal (a minus sign when negative).
    static std::string Format(int total) { return "$" + std::to_string(total); }

    /// Writes the current record's money into the Text on this object. Throws
    /// std::logic_error naming the object when there is no record or no Text.
    void ShowRecordMoney(const GUIEventPayload& param);

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace turnery
