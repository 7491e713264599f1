#pragma once
// LevelController: activates one level object out of an authored list when its scene starts.
//
// The choice, LvlNo, is process-wide and survives scene loads: a menu button calls SetLevel,
// and the next scene with a LevelController shows that level object. Nothing is activated
// while more than one scene is loaded.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace turnery {

class LevelController : public Component {
  public:
    /// Index into LvlList of the level object to activate; 0 at program start.
    static inline int LvlNo = 0;
    /// The level objects in index order. Authored; may be empty.
    std::vector<ObjectRef> LvlList;

    /// Sets LvlNo; takes effect when a scene with a LevelController next starts.
    void SetLevel(int lvlNo) { LvlNo = lvlNo; }

  protected:
    /// With exactly one scene loaded, activates LvlList[LvlNo]. Throws std::out_of_range when
    /// LvlNo is outside the list and std::logic_error when that entry's object is gone.
    void OnStart() override;
};

}  // namespace turnery
