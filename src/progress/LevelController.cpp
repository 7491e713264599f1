/*
 * Activates one authored level object at scene start, picked by an index that outlives scenes.
 */
#include "progress/LevelController.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace turnery {

void LevelController::OnStart() {
    if (engine().LoadedSceneCount() != 1) return;
    // Testing for a negative index first keeps the cast from wrapping. An empty list throws for
    // every index, 0 included.
    if (LvlNo < 0 || static_cast<std::size_t>(LvlNo) >= LvlList.size()) {
        throw std::out_of_range("LevelController: level " + std::to_string(LvlNo) +
                                " outside the " + std::to_string(LvlList.size()) +
                                " level objects");
    }
    GameObject* level = LvlList[static_cast<std::size_t>(LvlNo)].Get();
    if (level == nullptr) {
        throw std::logic_error("LevelController: level object " + std::to_string(LvlNo) +
                               " is not set or no longer exists");
    }
    // The other entries keep whatever active state they already had.
    level->SetActive(true);
}

}  // namespace turnery
