/*
 * Tells the first menu start from later ones by a counter that all instances share.
 */
#include "progress/MainMenuLevels.h"

#include <stdexcept>

#include "platform/core/GameObject.h"

namespace turnery {

void MainMenuLevels::OnStart() {
    if (x >= 1) {
        GameObject* menu = Menu.Get();
        GameObject* startButton = StartButton.Get();
        if (menu == nullptr || startButton == nullptr) {
            throw std::logic_error("MainMenuLevels: Menu and StartButton must be set");
        }
        menu->SetActive(true);
        startButton->SetActive(false);
    }
    // Not reached when the check above throws, so a failed start is not counted.
    ++x;
}

}  // namespace turnery
