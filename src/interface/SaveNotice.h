#pragma once
// SaveNotice: a line at the bottom of a screen, "Progress cannot be saved", shown for as long
// as the game's progress or preferences are kept in memory because the disk will not take
// them (a read-only or full data folder). It follows the state every frame, so it goes away
// by itself once a later save succeeds.
//
//   SaveNotice::Build(engine, canvas);   // on the home screen and in the play scene

#include <functional>

#include "platform/core/Component.h"

namespace turnery {

class SaveNotice : public Component {
  public:
    static constexpr const char* kText = "Progress cannot be saved";
    static constexpr const char* kName = "SaveNotice";

    /// Adds the notice, hidden until needed, as the last child of `canvas` (drawn over the
    /// rest), with this component on it.
    static SaveNotice& Build(Engine& engine, GameObject& canvas);

    /// What the notice follows; true shows it. By default whether progress is unsaved.
    std::function<bool()> unsaved;

    /// Whether the notice is on screen now.
    bool Shown() const;

  protected:
    void OnCreate() override;
    void OnLateFrame() override;

  private:
    void Follow();
    GameObject* line_ = nullptr;
};

}  // namespace turnery
