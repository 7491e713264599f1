// The lathe's voices heard through the loopback device: the hum's fundamental follows the spin
// speed, the scrape is silent without contact and grows with the wood removed, and every sound
// of the game at full at once stays at or below full scale; a harder wood scrapes higher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "SoundMeasures.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenAlOutput.h"
#include "shop/WoodSpecies.h"
#include "sound/LatheSound.h"
#include "sound/SoundBank.h"

namespace turnery {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The mixer heard through the loopback, the lathe driven with one reading every frame.
struct LatheRig {
    LatheRig() : output(OpenAlOutput::OpenLoopback(mixer)), lathe(mixer, Bank()) {
        if (output) {
            output->SetSink([this](std::span<const float> s) { heard.insert(heard.end(), s.begin(), s.end()); });
        }
    }
    static const SoundBank& Bank() {
        static const SoundBank bank = SoundBank::Make();
        return bank;
    }
    /// Runs `frames` frames with `reading`; returns the left channel they rendered.
    std::vector<float> Run(const LatheSound::Reading& reading, int frames) {
        heard.clear();
        for (int i = 0; i < frames; ++i) {
            lathe.Update(reading, static_cast<float>(kFrame));
            output->Advance(kFrame);
        }
        std::vector<float> left(heard.size() / 2);
        for (std::size_t i = 0; i < left.size(); ++i) left[i] = heard[2 * i];
        return left;
    }
    AudioMixer mixer;
    std::unique_ptr<OpenAlOutput> output;
    LatheSound lathe;
    std::vector<float> heard;
};

double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

float Peak(const std::vector<float>& s) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

/// The strongest frequency between 20 and 400 Hz, found by a fine scan of the spectrum (the
/// signal averaged down to 6 kHz first), to a tenth of a hertz.
double StrongestFrequency(const std::vector<float>& s) {
    constexpr int kDown = 8;
    const double rate = static_cast<double>(AudioMixer::kSampleRate) / kDown;
    std::vector<double> x(s.size() / kDown);
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (int k = 0; k < kDown; ++k) x[i] += s[i * kDown + static_cast<std::size_t>(k)];
    }
    double best = 0.0, bestPower = -1.0;
    for (double hz = 20.0; hz <= 400.0; hz += 0.1) {
        const double w = 2.0 * std::numbers::pi * hz / rate;
        const double c = 2.0 * std::cos(w);
        double s1 = 0.0, s2 = 0.0;
        for (double v : x) {
            const double s0 = v + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

TEST(LatheSound, TheHumsFundamentalFollowsTheSpinSpeed) {
    struct Case {
        float degreesPerSecond;
        double hz;  // 50 Hz · (speed / 40)^(1/3)
    };
    const Case cases[] = {{1200.0f, 155.36}, {80.0f, 63.0}, {40.0f, 50.0}};
    LatheRig rig;
    ASSERT_TRUE(rig.output);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degreesPerSecond << " degrees per second");
        // The three speeds in the game's order, each settling from the one before.
        rig.Run({.spinDegreesPerSecond = c.degreesPerSecond}, 120);
        const std::vector<float> second = rig.Run({.spinDegreesPerSecond = c.degreesPerSecond}, 60);
        EXPECT_NEAR(StrongestFrequency(second), c.hz, c.hz * 0.02);
        EXPECT_GT(Rms(second), 0.03);
    }
    // Without spin the motor runs down and the hum fades away.
    const double running = Rms(rig.Run({}, 30));
    EXPECT_GT(running, 0.0);
    rig.Run({}, 120);
    EXPECT_LT(Peak(rig.Run({}, 30)), 0.001f);
}

TEST(LatheSound, TheHumGlidesUpAtTheStartInsteadOfJumping) {
    LatheRig rig;
    ASSERT_TRUE(rig.output);
    rig.Run({.spinDegreesPerSecond = 40.0f}, 120);
    // A fifth of a second after the carving speed is asked for, the pitch is on its way.
    rig.Run({.spinDegreesPerSecond = 1200.0f}, 9);
    const double early = StrongestFrequency(rig.Run({.spinDegreesPerSecond = 1200.0f}, 12));
    EXPECT_GT(early, 60.0);
    EXPECT_LT(early, 150.0);
}

TEST(LatheSound, TheCuttingVoiceIsSilentWithoutContactAndRisesWithTheWoodRemoved) {
    LatheRig rig;
    ASSERT_TRUE(rig.output);
    // At full spin with nothing cut the hum plays and the cutting voice's own meter stays
    // silent. Once the lathe has run down the mix is the cutting voice alone: silent too.
    rig.Run({.spinDegreesPerSecond = 1200.0f, .surfaceSpeedShare = 1.0f}, 30);
    EXPECT_LT(rig.mixer.LastPeak(rig.lathe.CuttingVoice()), 0.001f);
    EXPECT_FALSE(rig.lathe.Cutting());
    rig.Run({}, 180);
    EXPECT_LT(Peak(rig.Run({.surfaceSpeedShare = 1.0f}, 30)), 0.001f);

    // Shares of the blank removed a frame: a rub, light cuts, the game's steady cut, a deep one.
    const float shares[] = {0.0f, 0.0001f, 0.0008f, 0.0025f, 0.008f};
    double last = 0.0;
    for (float share : shares) {
        SCOPED_TRACE(testing::Message() << "share " << share);
        const LatheSound::Reading reading{.contact = true, .removedShare = share, .surfaceSpeedShare = 0.7f};
        rig.Run(reading, 6);
        const double rms = Rms(rig.Run(reading, 60));  // the scrape's whole loop
        EXPECT_GT(rms, last * 1.1);
        last = rms;
    }
    // Effects peak near −6 dBFS at most.
    EXPECT_LT(Peak(rig.Run({.contact = true, .removedShare = 0.05f, .surfaceSpeedShare = 1.0f}, 30)), 0.6f);
}

TEST(LatheSound, TheScrapeDarkensAsTheSurfaceSlows) {
    LatheRig rig;
    ASSERT_TRUE(rig.output);
    auto roughness = [&](float speed) {
        const LatheSound::Reading reading{.contact = true, .removedShare = 0.001f, .surfaceSpeedShare = speed};
        rig.Run(reading, 6);
        const std::vector<float> s = rig.Run(reading, 30);
        // The share of the signal's energy in its sample-to-sample changes: high for a bright sound.
        std::vector<float> d(s.size());
        for (std::size_t i = 1; i < s.size(); ++i) d[i] = s[i] - s[i - 1];
        return Rms(d) / Rms(s);
    };
    const double fast = roughness(1.0f), slow = roughness(0.1f);
    EXPECT_GT(fast, slow * 1.5);
}

TEST(LatheSound, EverySoundOfTheGameAtFullAtOnceStaysAtOrBelowFullScale) {
    LatheRig rig;
    ASSERT_TRUE(rig.output);
    const SoundBank& bank = LatheRig::Bank();
    for (const SoundBank::Clip& clip : {bank.knock, bank.stamp, bank.click, bank.tick, bank.chime,
                                        bank.failTone, bank.coins, bank.swish, bank.pop, bank.hiss,
                                        bank.music, bank.hum, bank.scrape, bank.chips}) {
        rig.mixer.Play(clip, {.volume = 1.0f, .loop = true});
    }
    const std::vector<float> s =
        rig.Run({.spinDegreesPerSecond = 1200.0f, .contact = true, .removedShare = 1.0f, .surfaceSpeedShare = 1.0f}, 90);
    for (float v : rig.heard) ASSERT_LE(std::fabs(v), 1.0f);
    EXPECT_GT(Peak(s), 0.5f);
}

TEST(LatheSound, TheWoodsPitchRisesEvenlyInSemitonesAndStaysWithinAFifth) {
    struct Case {
        float hardness;
        float pitch;
    };
    const Case cases[] = {
        {0.0f, 1.0f},
        {0.5f, std::pow(2.0f, 3.5f / 12.0f)},
        {1.0f, LatheSound::kHardestWoodPitch},
        {-0.4f, 1.0f},                              // softer than the softest: its pitch
        {2.5f, LatheSound::kHardestWoodPitch},      // harder than the hardest: a fifth
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {std::numeric_limits<float>::infinity(), LatheSound::kHardestWoodPitch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hardness " << c.hardness);
        EXPECT_NEAR(LatheSound::WoodPitchFor(c.hardness), c.pitch, 1e-5f);
    }
    EXPECT_NEAR(LatheSound::kHardestWoodPitch, std::pow(2.0f, 7.0f / 12.0f), 1e-6f);
}

/// What the scrape of a steady cut sounds like in one wood, heard through the loopback.
struct Scrape {
    double centroidHz;
    double crossingsPerSecond;
};

/// Two seconds of a steady cut on a still lathe (so the hum is silent), from a lathe made
/// afresh and tuned to `hardness` (none: as made, untuned).
Scrape HearScrape(std::optional<float> hardness) {
    LatheRig rig;
    if (!rig.output) return {};
    if (hardness) rig.lathe.SetWoodHardness(*hardness);
    const LatheSound::Reading cut{.contact = true, .removedShare = 0.0008f, .surfaceSpeedShare = 0.7f};
    rig.Run(cut, 6);
    const std::vector<float> s = rig.Run(cut, 120);
    return {measure::SpectralCentroid(s), measure::ZeroCrossingRate(s)};
}

TEST(LatheSound, AHarderWoodScrapesHigherTheSoftestAsMadeTheHardestAFifthUp) {
    std::vector<WoodSpecies> woods = WoodSpecies::LoadAll();
    ASSERT_GE(woods.size(), 6u);
    std::sort(woods.begin(), woods.end(),
              [](const WoodSpecies& a, const WoodSpecies& b) { return a.hardness < b.hardness; });
    const Scrape untuned = HearScrape(std::nullopt);
    ASSERT_GT(untuned.centroidHz, 0.0);
    std::printf("%-8s %8s %7s %12s %14s\n", "wood", "hardness", "pitch", "centroid Hz",
                "crossings / s");
    std::vector<Scrape> heard;
    for (const WoodSpecies& wood : woods) {
        heard.push_back(HearScrape(wood.hardness));
        std::printf("%-8s %8.2f %7.3f %12.0f %14.0f\n", wood.id.c_str(), wood.hardness,
                    LatheSound::WoodPitchFor(wood.hardness), heard.back().centroidHz,
                    heard.back().crossingsPerSecond);
    }
    std::printf("%-8s %8s %7.3f %12.0f %14.0f\n", "untuned", "-", 1.0, untuned.centroidHz,
                untuned.crossingsPerSecond);
    // The softest wood sounds as the scrape was made.
    ASSERT_EQ(woods.front().hardness, 0.0f);
    EXPECT_NEAR(heard.front().centroidHz, untuned.centroidHz, untuned.centroidHz * 0.005);
    EXPECT_NEAR(heard.front().crossingsPerSecond, untuned.crossingsPerSecond,
                untuned.crossingsPerSecond * 0.005);
    // Each harder wood higher than the one before, by both measures.
    for (std::size_t i = 1; i < woods.size(); ++i) {
        SCOPED_TRACE(woods[i - 1].id + " then " + woods[i].id);
        if (woods[i].hardness == woods[i - 1].hardness) continue;
        EXPECT_GT(heard[i].centroidHz, heard[i - 1].centroidHz);
        EXPECT_GT(heard[i].crossingsPerSecond, heard[i - 1].crossingsPerSecond);
    }
    // The hardest clearly higher, and no more than the fifth its pitch is.
    const double rise = heard.back().centroidHz / heard.front().centroidHz;
    EXPECT_GT(rise, 1.15);
    EXPECT_LE(rise, LatheSound::kHardestWoodPitch * 1.02);
}

}  // namespace
}  // namespace turnery
