#pragma once
// ResumeOffer: at the start, when a level in progress was kept, a card over the home screen
// asks whether to go on with it: "Go on" opens the level as it was left (LevelKeeper), "Start
// over" discards it and leaves the home screen as it is. The card takes every touch while it
// shows, so nothing under it is pressed by accident.

#include <optional>

#include "resume/LevelSnapshot.h"

namespace turnery {

class Engine;

class ResumeOffer {
  public:
    /// Object names, for tests and tools.
    static constexpr const char* kCanvasName = "ResumeOffer";
    static constexpr const char* kGoOnButton = "ResumeOffer/GoOn";
    static constexpr const char* kStartOverButton = "ResumeOffer/StartOver";
    static constexpr const char* kQuestionName = "ResumeOffer/Question";

    /// Shows the offer in the active scene when the data folder holds a snapshot; true when
    /// it does.
    static bool ShowIfKept(Engine& engine);
};

}  // namespace turnery
