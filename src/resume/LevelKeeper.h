#pragma once
// LevelKeeper: takes the level in progress out of a running play scene and puts it back.
//
//   LevelKeeper::KeepNow(engine);          // the page hides, the window closes
//   LevelKeeper::GoOnWith(engine, snapshot);  // opens the play scene on the kept level
//   from the play scene's builder:  LevelKeeper::AfterPlaySceneBuilt(engine);
//
// KeepNow saves a snapshot of a level being carved (once it has been cut) or painted into
// the data folder, and discards the folder's snapshot when the play scene shows a level that
// has nothing to go on with (a fresh blank, the evaluation); on other scenes it leaves the
// folder as it is, so an offer not yet answered survives. It never throws: a save that fails
// is logged and the game goes on.
//
// Every play scene built through AfterPlaySceneBuilt also gets a LevelDoneWatch, which
// discards the data folder's snapshot once the level is judged: a level finished while the
// game stayed open leaves nothing behind to be offered again.
//
// GoOnWith chooses the kept level (as the level menu does) and loads the play scene; once it
// is built, a LevelResumer there puts the profile back on the fresh blank, and for a painted
// level moves on to colour painting as the next button does, waits for the piece's transition
// and puts the paint back, then moves on to decal painting when that is where the level was.

#include <optional>

#include "platform/core/Component.h"
#include "resume/LevelSnapshot.h"

namespace turnery {

class Engine;

class LevelKeeper {
  public:
    /// The snapshot of the level the engine's play scene shows, if it has one to keep.
    static std::optional<LevelSnapshot> Take(const Engine& engine);
    /// Saves or discards the data folder's snapshot as described above.
    static void KeepNow(const Engine& engine);
    /// Opens the play scene on `snapshot`'s level and arranges its restore.
    static void GoOnWith(Engine& engine, LevelSnapshot snapshot);
    /// Adds the LevelDoneWatch to a play scene just built, and the LevelResumer when GoOnWith
    /// asked for one.
    static void AfterPlaySceneBuilt(Engine& engine);
};

/// Discards the data folder's snapshot when its play scene's level reaches its evaluation.
class LevelDoneWatch : public Component {
  public:
    static constexpr const char* kObjectName = "LevelDoneWatch";

  protected:
    void OnFrame() override;

  private:
    bool discarded_ = false;
};

/// Puts a snapshot back into the play scene it was added to, over its first frames, then
/// destroys its object.
class LevelResumer : public Component {
  public:
    LevelSnapshot snapshot;
    static constexpr const char* kObjectName = "LevelResumer";

  protected:
    void OnFrame() override;

  private:
    enum class Step { Profile, WaitForPainting, Done };
    Step step_ = Step::Profile;
};

}  // namespace turnery
