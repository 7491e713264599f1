#pragma once
// Vibration: short pulses of the device's vibration motor, where the platform has one.
//
//   Vibration::Install([](int ms) { /* the page's navigator.vibrate */ });
//   if (Vibration::Supported()) Vibration::Pulse(Vibration::kShortPulseMs);
//
// The backend that can vibrate installs its pulse at start; elsewhere (the desktop, headless
// runs) nothing is installed and Pulse does nothing. The backend spaces the pulses out.

#include <functional>

namespace turnery {

class Vibration {
  public:
    using PulseFunction = std::function<void(int milliseconds)>;

    /// Length of the light pulse of a bite or a press, milliseconds.
    static constexpr int kShortPulseMs = 12;

    /// Installs the platform's pulse; an empty function removes it.
    static void Install(PulseFunction pulse);
    static bool Supported();
    static void Pulse(int milliseconds);
};

}  // namespace turnery
