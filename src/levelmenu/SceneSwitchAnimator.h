#pragma once
// SceneSwitchAnimator: the overlay that plays while one scene gives way to another.
//
// One overlay serves the whole run: its object survives scene loads. Instance() finds it, or
// builds it from the object template "SceneSwitchAnimator". ChangeScene moves the overlay's
// child "Image" to a screen position (where the pressed button is, or the screen's centre)
// and fires the animator trigger "Play"; what the animation shows is authored. Loading the
// scene is the caller's business, timed to the animation (a level button loads 1.5 s later).
//
// Positions are screen pixels from the lower-left corner, as touches and interface
// rectangles are; the z coordinate is ignored.
//
//   SceneSwitchAnimator::Instance().ChangeScene(3, buttonCentre);

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace turnery {

class Animator;

class SceneSwitchAnimator : public Component {
  public:
    /// Name of the object template the overlay is built from.
    static constexpr const char* kTemplate = "SceneSwitchAnimator";
    /// Name of the overlay's moving child.
    static constexpr const char* kImageName = "Image";
    /// The animator trigger that plays the transition.
    static constexpr const char* kPlayTrigger = "Play";

    /// The overlay: the registered one, else one in the loaded scenes, else a clone of the
    /// template. Throws std::logic_error without an engine or when the clone carries no
    /// SceneSwitchAnimator; std::out_of_range when the template is missing.
    static SceneSwitchAnimator& Instance();

    /// Plays the transition to level `levelNum` from the screen position `imagePos`.
    void ChangeScene(int levelNum, Vector3 imagePos);
    /// Plays the transition to scene `sceneName` from the screen position `imagePos`.
    void ChangeScene(std::string_view sceneName, Vector3 imagePos);
    /// Plays the transition to level `levelNum` from the centre of the screen.
    void ChangeScene(int levelNum);
    /// Plays the transition to scene `sceneName` from the centre of the screen.
    void ChangeScene(std::string_view sceneName);

    /// The overlay's animator; none when its object has none.
    Animator* OverlayAnimator() const { return animator_.Get(); }
    /// The child "Image"; none when there is no such child.
    GameObject* Image() const { return image_.Get(); }

  protected:
    /// Keeps the object across scene loads and finds the animator and the image; a second
    /// overlay destroys its own object.
    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// Moves the image to `imagePos` and fires "Play".
    void Play(Vector3 imagePos);
    Vector3 ScreenCentre() const;

    Ref<Animator> animator_;
    Ref<GameObject> image_;
};

}  // namespace turnery
