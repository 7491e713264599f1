#pragma once
// PlaySystem: the driver of one level of play.
//
//   PlaySystem& play = PlaySystem::Instance();
//   play.CreateOrChangeToNextState();    // the next-state button
//   play.ResetState();                   // reloads the play scene
//   play.RestartLevel();                 // the reset button: the level just played, again
//   play.GoHome();                       // the home button
//
// Before its first frame the play system starts a level: the level manager loads the record
// and the level's pattern, StartLevel is announced, the workpiece goes to its spawn place with
// a fresh profile and clean paint, and carving begins. Each further CreateOrChangeToNextState
// moves on by one state: carving, colour painting, decal painting, evaluation, and from
// evaluation back to the home scene. The current state gets Update once per frame.
//
// At most one play system is live: a second one destroys its own object at creation and never
// starts a level. All authored references are required; a missing one stops the component
// with a configuration error naming its object.

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleEffect.h"
#include "play/LevelStartValueCache.h"
#include "play/PlayState.h"
#include "play/Reklam.h"

namespace turnery {

class PlaySystem : public Component {
  public:
    /// The authored level-start values.
    Ref<LevelStartValueCache> startValueCache;
    /// Shows the target pattern over the carved silhouette while carving.
    ObjectRef patternProjGo_1;
    /// Shows the target pattern beside the finished piece at evaluation.
    ObjectRef patternProjGo_2;
    /// The silhouette of the carved profile; shown while carving.
    ObjectRef targetProjGo;
    /// The workpiece: TurningController, PaintingController, AnimationControllerProxy.
    ObjectRef targetGo;
    /// Carries the Painter.
    ObjectRef painterGo;
    /// Played when evaluation begins.
    Ref<ParticleEffect> particle;
    /// Activated when evaluation begins.
    ObjectRef Lumberjack;  // NOLINT(readability-identifier-naming): the authored name
    /// Asked for an advertisement when evaluation begins.
    Ref<turnery::reklam> reklam;

    /// The registered live play system; else an active one found in the loaded scenes; else a
    /// new object "PlaySystem" with an unconfigured one. Throws std::logic_error without an
    /// engine.
    static PlaySystem& Instance();

    /// Exits the current state (if any), makes `state` current and enters it (if any).
    void SetState(std::shared_ptr<PlayState> state);
    /// The current state, or none. Owned by the play system.
    PlayState* GetState() const { return currentState.get(); }
    /// Moves the level on by one state; see the header comment.
    void CreateOrChangeToNextState();
    /// Asks for the play scene to be loaded again, and nothing else.
    void ResetState();
    /// Plays the level being played (or just judged) again from the start: after a pass,
    /// which moved the record on, the passed level is chosen for the next load, so the replay
    /// is never the next level. Then ResetState.
    void RestartLevel();
    /// Asks for the home scene to be loaded.
    void GoHome();
    /// True once the workpiece's profile was cut since the level started.
    bool PieceCut() const { return pieceCut_; }
    /// Counts the piece as cut: a carved profile was put back (a kept level resumed) in a
    /// frame whose changes are not taken for cuts.
    void MarkPieceCut() { pieceCut_ = true; }
    /// True when the level was judged (and a restart loses nothing).
    bool Judged() const;
    /// True when leaving now would throw work away: the piece was cut, or painting began, and
    /// the level is not judged yet.
    bool HasWorkToLose() const;

    /// The scene loaded by ResetState.
    static constexpr int kPlayScene = 1;
    /// The scene loaded after an evaluated level.
    static constexpr int kHomeScene = 0;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    void StartLevel();
    /// A colour or decal painting state wired to the workpiece's paint and the painter.
    template <typename State>
    std::shared_ptr<State> MakePaintingState();
    GameObject& Required(const ObjectRef& ref, const char* field) const;

    std::shared_ptr<PlayState> currentState;
    bool pieceCut_ = false;
    bool watchingCuts_ = false;
    std::uint64_t startFrame_ = 0;
};

}  // namespace turnery
