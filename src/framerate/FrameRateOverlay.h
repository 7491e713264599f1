#pragma once
// FrameRateOverlay: the frame-rate display, a small text in the screen's top-left corner over
// whatever scene is shown (`--fps` on the desktop, `?fps=1` in the browser).
//
//   FrameRateOverlay overlay(engine);
//   each frame, after it ran:  overlay.AddFrame(intervalSeconds, cpuMilliseconds);
//
// Its canvas lives in the active scene, so a scene change takes it away; the next AddFrame
// builds it again in the new scene. The text changes four times a second, so that it can be
// read and costs the interface almost nothing.

#include <string>

#include "framerate/FrameRateMeter.h"
#include "platform/core/GameObject.h"

namespace turnery {

class Engine;

class FrameRateOverlay {
  public:
    /// Name of the overlay's canvas object and of its text object.
    static constexpr const char* kCanvasName = "FrameRateCanvas";
    static constexpr const char* kTextName = "FrameRateText";
    /// Drawn above every other interface.
    static constexpr int kSortingOrder = 1000;

    explicit FrameRateOverlay(Engine& engine) : engine_(engine) {}

    void AddFrame(double intervalSeconds, double cpuMilliseconds);
    /// What the display shows now (empty before the first frame).
    const std::string& Shown() const { return shown_; }

  private:
    /// The text object, built in the active scene when it is not there.
    GameObject& TextObject();

    Engine& engine_;
    FrameRateMeter meter_;
    ObjectId text_{};
    bool built_ = false;
    double sinceShown_ = 1e9;
    std::string shown_;
};

}  // namespace turnery
