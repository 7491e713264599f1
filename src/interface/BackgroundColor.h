#pragma once
// BackgroundColor: gives the play scene's background quad the colour of the current level.
//
// Before its first frame it listens to StartLevel; at each level start it sets "_Color" of
// its own renderer's material copy to colorCache[(level - 1) % n], so levels take the colours
// in turn. It leaves the dispatcher when destroyed.

#include <vector>

#include "events/GUIEventPayload.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace turnery {

class BackgroundColor : public Component {
  public:
    /// The background colours (RGBA, 0 … 1), taken in turn by level number. Authored.
    std::vector<Color> colorCache;

    /// Sets the current level's colour; ignores `param`. Throws std::out_of_range naming the
    /// object when colorCache is empty or the level number is below 1 (the colour is kept),
    /// and std::logic_error when there is no player record or no mesh renderer.
    void ChangeColor(const GUIEventPayload& param);

    /// The colour index of `levelIndex` (from 1) among `count` colours: (levelIndex − 1) % count.
    /// Throws std::out_of_range when `count` is not positive or `levelIndex` is below 1.
    static int ColorIndex(int levelIndex, int count);

  protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace turnery
