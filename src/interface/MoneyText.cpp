/*
 * Keeps a money label in step with the player record by listening for StartLevel between creation
 * and destruction. Each such event runs ShowRecordMoney, which reads the total afresh from
 * LevelManager and writes it as text.
 */
#include "interface/MoneyText.h"

#include <stdexcept>

#include "events/GUIEventDispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/LevelManager.h"

namespace turnery {

void MoneyText::ShowRecordMoney(const GUIEventPayload& /*param*/) {
    auto* label = gameObject().GetComponent<ui::Text>();
    if (label == nullptr) {
        throw std::logic_error("MoneyText on '" + gameObject().Name() + "': no Text on the object");
    }
    const PlayerData* record = LevelManager::Instance().PlayerData();
    if (record == nullptr) {
        throw std::logic_error("MoneyText on '" + gameObject().Name() +
                               "': no player record has been loaded");
    }
    label->text = Format(record->moneyScore);
}

void MoneyText::OnCreate() {
    GUIEventDispatcher::Instance().RegisterEvent(
        GUIEventID::StartLevel, GUIEventCallback::Bind<&MoneyText::ShowRecordMoney>(this));
}

// The event, method and object named here must stay the same as in OnCreate, so that the removal
// matches the registration.
void MoneyText::OnDestroy() {
    GUIEventDispatcher::Instance().RemoveEvent(
        GUIEventID::StartLevel, GUIEventCallback::Bind<&MoneyText::ShowRecordMoney>(this));
}

}  // namespace turnery
