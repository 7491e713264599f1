#include "levelmenu/LevelButton.h"

namespace turnery {

int LevelButton::lastLvl = 1;

}  // namespace turnery
