#pragma once
// GUIEventID: the events the play flow announces to the interface, with their payloads.

#include <cstdint>
#include <string_view>

namespace turnery {

enum class GUIEventID : std::int32_t {
    /// A level starts, before the workpiece is put back to its starting condition. No payload.
    StartLevel = 0,
    /// Carving begins. No payload.
    EnterTurning = 1,
    /// Carving ends. No payload.
    ExitTurning = 2,
    /// Colour painting is ready, after its transition animation. No payload.
    EnterColorPainting = 3,
    /// Colour painting ends. No payload.
    ExitColorPainting = 4,
    /// Decal painting begins. No payload.
    EnterDecalPainting = 5,
    /// Decal painting ends. No payload.
    ExitDecalPainting = 6,
    /// The carved piece has been measured. Payload: the accuracy, a float (1 is a perfect
    /// match).
    StartEvaluating = 7,
    /// The level was not passed. No payload.
    LetTryAgain = 8,
    /// The level was passed; the player may go on or restart. No payload.
    CanRestartOrGoNext = 9,
    /// The player's money total changed. Payload: the new total, an int (not the amount added).
    UpdateMoney = 10,
};

/// The event's name as written in the enumeration, for log messages; "?" for other values.
constexpr std::string_view ToString(GUIEventID id) {
    switch (id) {
        case GUIEventID::StartLevel:
            return "StartLevel";
        case GUIEventID::EnterTurning:
            return "EnterTurning";
        case GUIEventID::ExitTurning:
            return "ExitTurning";
        case GUIEventID::EnterColorPainting:
            return "EnterColorPainting";
        case GUIEventID::ExitColorPainting:
            return "ExitColorPainting";
        case GUIEventID::EnterDecalPainting:
            return "EnterDecalPainting";
        case GUIEventID::ExitDecalPainting:
            return "ExitDecalPainting";
        case GUIEventID::StartEvaluating:
            return "StartEvaluating";
        case GUIEventID::LetTryAgain:
            return "LetTryAgain";
        case GUIEventID::CanRestartOrGoNext:
            return "CanRestartOrGoNext";
        case GUIEventID::UpdateMoney:
            return "UpdateMoney";
    }
    return "?";
}

}  // namespace turnery
