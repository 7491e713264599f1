/*
 * Keeps one process-wide pulse function and forwards pulses to it.
 */
#include "platform/audio/Vibration.h"

namespace turnery {

namespace {
// Built on first use, so Install works even during static initialisation.
Vibration::PulseFunction& Installed() {
    static Vibration::PulseFunction pulse;
    return pulse;
}
}  // namespace

void Vibration::Install(PulseFunction pulse) { Installed() = std::move(pulse); }

bool Vibration::Supported() { return static_cast<bool>(Installed()); }

void Vibration::Pulse(int milliseconds) {
    if (Installed()) Installed()(milliseconds);
}

}  // namespace turnery
