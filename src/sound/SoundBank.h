#pragma once
// SoundBank: every sound of the game, synthesised by code once at start into clips.
//
// Loops (hum, scrape, chips, hiss, music) are built so their ends meet without a click: the
// hum and the music are whole numbers of their periods, the noises cross-fade their ends.
// Levels are set by the player of the sounds (GameSounds); the clips themselves peak near
// full scale so the mixer's volumes read as loudness.

#include <memory>

#include "platform/audio/AudioClip.h"

namespace turnery {

struct SoundBank {
    using Clip = std::shared_ptr<const AudioClip>;

    /// Fundamental of the hum clip, Hz; a voice's pitch scales it (HumPitchFor).
    static constexpr float kHumFundamental = 100.0f;

    /// The lathe motor: a steady hum with a few harmonics, the fundamental the strongest.
    Clip hum;
    /// Wood under the chisel: noise with a rough grain, darkened by brightness; nothing above
    /// 12 kHz, so it may be played up to a fifth higher (a harder wood) without folding back.
    Clip scrape;
    /// Chips pattering: sparse short ticks of noise.
    Clip chips;
    /// Paint going on: a soft, even hiss.
    Clip hiss;
    /// A ring cut loose knocking as it falls: damped wooden partials.
    Clip knock;
    /// A decal pressed on: a short muffled thump.
    Clip stamp;
    /// A button pressed: a short, soft wooden click.
    Clip click;
    /// The evaluation panel counting up: a tiny tick.
    Clip tick;
    /// "COMPLETE": a bright three-note bell chime.
    Clip chime;
    /// A failed level: a low falling tone.
    Clip failTone;
    /// Money rising: three small coin pings.
    Clip coins;
    /// A menu page turning: a swish of air.
    Clip swish;
    /// A padlock opening: a pop.
    Clip pop;
    /// The calm home-screen loop: pad chords under a plucked melody.
    Clip music;

    /// Renders every clip (tens of milliseconds of work, once; most of it the music).
    static SoundBank Make();
    /// Every clip but the music, which stays empty.
    static SoundBank MakeEffects();
    /// The music alone, the same clip as Make's: pure work on its own data, so it may be made
    /// on another thread.
    static Clip MakeMusicClip();

    /// The hum's fundamental for a spin speed, Hz: 50 Hz at 40 °/s, rising with the cube
    /// root of the speed (63 Hz at 80 °/s, 155 Hz at 1200 °/s); 0 for no spin.
    static float HumFrequencyFor(float degreesPerSecond);
};

}  // namespace turnery
