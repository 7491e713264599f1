// Whole runs of the game with its sound: the level replay heard through the loopback device,
// where the cutting voice sounds in exactly the frames the run counts cuts in; every step of a
// replayed level and of the level menu answered with its sound; the equipped wood's hardness
// heard in the scrape; every clip whole at its first use, though made on workers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/GameScenes.h"
#include "game/LatheScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ReplayFile.h"
#include "platform/storage/PersistentData.h"
#include "progress/LevelManager.h"
#include "SoundMeasures.h"
#include "platform/storage/PreferencesStore.h"
#include "progress/PlayerData.h"
#include "shop/ShopCatalogue.h"
#include "shop/StoredPurchases.h"
#include "shop/WoodSpecies.h"
#include "sound/GameSounds.h"
#include "sound/SoundBank.h"
#include "support/HeadlessGame.h"

namespace turnery {
namespace {

/// −60 dBFS: below it a voice counts as silent.
constexpr float kSilence = 0.001f;

/// A data folder of its own with a fresh record at level 1.
void FreshRecord(const std::string& name) {
    UseFreshDataFolder(name);
    PlayerData::SetFilePath(PersistentData::Folder() / LevelManager::kFileName);
}

struct FrameHeard {
    bool counted;      // the run's cut counter moved this frame
    float cutPeak;     // the cutting voice's peak past the ramp
    float area;
};

/// The one-shots a whole replay of the game started, from the home screen on, at 540 × 960.
struct Played {
    int click, tick, chime, failTone, coins, swish, pop, stamp, paintingFrames;
};

Played PlayReplay(const char* name, const std::string& folder) {
    FreshRecord(folder);
    const ReplayFile replay = ReplayFile::Load(std::string(TURNERY_ASSET_DIR "/Replays/") + name);
    HeadlessBackend backend({540, 960, 1.0f / 60.0f, 0});
    AudioMixer mixer;
    Played played{};
    {
        HeadlessGame game(backend, 540, 960);
        Engine& engine = game.engine;
        GameSounds& sounds = GameSounds::Install(engine, mixer);
        engine.LoadScene(GameScenes::kHome);
        FrameLoop::Settings loop;
        loop.replay = &replay;
        loop.frameLimit = replay.FrameCount();
        FrameLoop::Run(engine, backend, loop);
        const SoundBank& bank = sounds.Bank();
        played = {sounds.TimesPlayed(bank.click), sounds.TimesPlayed(bank.tick),
                  sounds.TimesPlayed(bank.chime), sounds.TimesPlayed(bank.failTone),
                  sounds.TimesPlayed(bank.coins), sounds.TimesPlayed(bank.swish),
                  sounds.TimesPlayed(bank.pop), sounds.TimesPlayed(bank.stamp),
                  sounds.PaintingFrames()};
    }
    return played;
}

TEST(GameRunSound, AReplayedLevelAnswersEveryStepWithItsSound) {
    // level.replay: Start, Play, a chisel, next, a colour, next, a decal, next, "Next level"
    // are presses; it paints a stroke and stamps a decal; the level passes and pays.
    const Played level = PlayReplay("level.replay", "LevelReplayCues");
    EXPECT_GE(level.click, 9);
    EXPECT_GT(level.paintingFrames, 10);
    EXPECT_GE(level.stamp, 1);
    EXPECT_GE(level.tick, 10);  // the accuracy counting up
    EXPECT_EQ(level.chime, 1);
    EXPECT_EQ(level.failTone, 0);
    EXPECT_EQ(level.coins, 1);
}

TEST(GameRunSound, TheLevelMenuSwishesItsPagesAndPopsEachNewlyOpenedPadlock) {
    // menu.replay: drags to page 2, turns back, passes level 1 and opens the menu again. A
    // fresh record's first visit shows level 1 open without a padlock; the second opens
    // level 2's.
    const Played menu = PlayReplay("menu.replay", "MenuReplayCues");
    EXPECT_GE(menu.swish, 2);
    EXPECT_EQ(menu.pop, 1);
    EXPECT_EQ(menu.chime, 1);
}

TEST(GameRunSound, TheCuttingVoiceSoundsInExactlyTheFramesTheLevelReplayCuts) {
    FreshRecord("LevelReplaySound");
    const ReplayFile replay = ReplayFile::Load(TURNERY_ASSET_DIR "/Replays/level.replay");
    HeadlessBackend backend({540, 960, 1.0f / 60.0f, 0});
    AudioMixer mixer;
    auto output = OpenAlOutput::OpenLoopback(mixer);
    ASSERT_TRUE(output);
    float peak = 0.0f;
    double squares = 0.0;
    std::size_t samples = 0;
    output->SetSink([&](std::span<const float> s) {
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
            squares += static_cast<double>(v) * v;
        }
        samples += s.size();
    });
    std::vector<FrameHeard> frames;
    {
        HeadlessGame game(backend, 540, 960);
        Engine& engine = game.engine;
        GameSounds& sounds = GameSounds::Install(engine, mixer);
        engine.LoadScene(GameScenes::kHome);
        FrameLoop::Settings loop;
        loop.replay = &replay;
        loop.frameLimit = replay.FrameCount();
        int lastCuts = 0;
        FrameLoop::Run(engine, backend, loop, [&](std::size_t) {
            output->Advance(engine.Time().unscaledDeltaTime);
            const int cuts = LatheScene::Read(engine).cuts;
            const bool counted = cuts > lastCuts;
            lastCuts = cuts;
            frames.push_back({counted, mixer.LastPeak(sounds.Lathe()->CuttingVoice(), true),
                              sounds.RemovedArea()});
            return true;
        });
    }
    int counted = 0, mismatched = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameHeard& f = frames[i];
        counted += f.counted;
        const bool sounds = f.cutPeak > kSilence;
        if (sounds != f.counted) {
            ++mismatched;
            ADD_FAILURE() << "frame " << i << ": " << (f.counted ? "cut" : "no cut")
                          << " but the cutting voice peaks at " << f.cutPeak << " area " << f.area;
        }
    }
    EXPECT_GT(counted, 20);
    EXPECT_EQ(mismatched, 0);
    ASSERT_GT(samples, 0u);
    EXPECT_LE(peak, 1.0f);
    const double rms = std::sqrt(squares / static_cast<double>(samples));
    EXPECT_GT(rms, 0.01);  // the lathe and the music are heard
}

/// The home screen's first frames heard through the loopback from a fresh start: each frame's
/// block of stereo samples.
float PeakOf(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

std::vector<std::vector<float>> HearHomeStart(int frames) {
    FreshRecord("HomeStartSound");
    HeadlessBackend backend({540, 960, 1.0f / 60.0f, 0});
    AudioMixer mixer;
    std::vector<std::vector<float>> blocks;
    auto output = OpenAlOutput::OpenLoopback(mixer);
    if (!output) return blocks;
    std::vector<float> block;
    output->SetSink([&](std::span<const float> s) { block.insert(block.end(), s.begin(), s.end()); });
    {
        HeadlessGame game(backend, 540, 960);
        Engine& engine = game.engine;
        GameSounds::Install(engine, mixer);
        engine.LoadScene(GameScenes::kHome);
        FrameLoop::Settings loop;
        loop.frameLimit = static_cast<std::size_t>(frames);
        FrameLoop::Run(engine, backend, loop, [&](std::size_t) {
            block.clear();
            output->Advance(engine.Time().unscaledDeltaTime);
            blocks.push_back(block);
            return true;
        });
    }
    return blocks;
}

TEST(GameRunSound, TheMusicStartsWholeOnTheSecondFrameTheSameInEveryRun) {
    // The music is made on a worker while the first frame goes out: it must start at the same
    // sample whatever the worker's pace, and from its own beginning.
    const std::vector<std::vector<float>> first = HearHomeStart(30);
    ASSERT_EQ(first.size(), 30u);
    EXPECT_LE(PeakOf(first[0]), kSilence);  // the first frame's block: nothing plays yet
    float later = 0.0f;
    for (std::size_t i = 2; i < first.size(); ++i) later = std::max(later, PeakOf(first[i]));
    EXPECT_GT(later, 0.01f);  // the music, from the second frame on
    const std::vector<std::vector<float>> again = HearHomeStart(30);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(again[i], first[i]) << "frame " << i + 1 << " heard differently";
    }
}

TEST(GameRunSound, EveryClipIsWholeAtItsFirstUseThoughMadeOnAWorker) {
    // The effects and the music are made on workers while the scene is built; asked for
    // before any frame, each is waited for and comes out as the bank makes it on one thread.
    FreshRecord("WholeClips");
    AudioMixer mixer;
    Engine engine;
    GameSounds& sounds = GameSounds::Install(engine, mixer);
    ASSERT_NE(sounds.Lathe(), nullptr);
    const SoundBank& bank = sounds.Bank();
    const SoundBank made = SoundBank::Make();
    const std::vector<std::pair<const char*, SoundBank::Clip SoundBank::*>> clips = {
        {"hum", &SoundBank::hum},     {"scrape", &SoundBank::scrape}, {"chips", &SoundBank::chips},
        {"hiss", &SoundBank::hiss},   {"knock", &SoundBank::knock},   {"stamp", &SoundBank::stamp},
        {"click", &SoundBank::click}, {"tick", &SoundBank::tick},     {"chime", &SoundBank::chime},
        {"failTone", &SoundBank::failTone}, {"coins", &SoundBank::coins},
        {"swish", &SoundBank::swish}, {"pop", &SoundBank::pop},       {"music", &SoundBank::music},
    };
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bank.*clip);
        ASSERT_TRUE(made.*clip);
        EXPECT_EQ((bank.*clip)->samples, (made.*clip)->samples);
    }
}

/// carve.replay's cuts heard on the play scene with `wood` bought and equipped in a fresh data
/// folder: the lathe's tuning, and the mix (left channel) of the frames the chisel cut in.
struct CutsHeard {
    float pitch = 0.0f;
    int frames = 0;
    std::vector<float> left;
};

CutsHeard HearCarvingIn(const WoodSpecies& wood) {
    FreshRecord("WoodSound" + wood.id);
    PreferencesStore::Shared().SetString(StoredPurchases::kOwnedKey, ShopCatalogue::WoodItemId(wood));
    PreferencesStore::Shared().SetString(StoredPurchases::kEquippedKey,
                                         ShopCatalogue::WoodItemId(wood));
    const ReplayFile replay = ReplayFile::Load(TURNERY_ASSET_DIR "/Replays/carve.replay");
    HeadlessBackend backend({540, 960, 1.0f / 60.0f, 0});
    AudioMixer mixer;
    CutsHeard heard;
    auto output = OpenAlOutput::OpenLoopback(mixer);
    if (!output) return heard;
    std::vector<float> block;
    output->SetSink([&](std::span<const float> s) { block.insert(block.end(), s.begin(), s.end()); });
    {
        HeadlessGame game(backend, 540, 960);
        Engine& engine = game.engine;
        GameSounds& sounds = GameSounds::Install(engine, mixer);
        engine.LoadScene(GameScenes::kPlay);
        FrameLoop::Settings loop;
        loop.replay = &replay;
        loop.frameLimit = replay.FrameCount();
        FrameLoop::Run(engine, backend, loop, [&](std::size_t) {
            block.clear();
            output->Advance(engine.Time().unscaledDeltaTime);
            if (mixer.LastPeak(sounds.Lathe()->CuttingVoice(), true) > kSilence) {
                ++heard.frames;
                for (std::size_t i = 0; i < block.size(); i += 2) heard.left.push_back(block[i]);
            }
            return true;
        });
        heard.pitch = sounds.Lathe()->WoodPitch();
    }
    return heard;
}

TEST(GameRunSound, TheEquippedWoodsHardnessReachesTheScrapeAHardWoodCutsHigher) {
    const ShopCatalogue catalogue = ShopCatalogue::Load();
    const auto [softest, hardest] = std::minmax_element(
        catalogue.Woods().begin(), catalogue.Woods().end(),
        [](const WoodSpecies& a, const WoodSpecies& b) { return a.hardness < b.hardness; });
    ASSERT_LT(softest->hardness, hardest->hardness);
    const CutsHeard soft = HearCarvingIn(*softest);
    const CutsHeard hard = HearCarvingIn(*hardest);
    EXPECT_FLOAT_EQ(soft.pitch, LatheSound::WoodPitchFor(softest->hardness));
    EXPECT_FLOAT_EQ(hard.pitch, LatheSound::WoodPitchFor(hardest->hardness));
    ASSERT_GT(soft.frames, 20);
    ASSERT_GT(hard.frames, 20);
    // Above the hum and its harmonics (under 1 kHz), the mix of the cutting frames is the
    // scrape and the chips: its weight lies higher in the hard wood.
    const double softHz = measure::SpectralCentroid(soft.left, 1000.0);
    const double hardHz = measure::SpectralCentroid(hard.left, 1000.0);
    std::printf("cutting in %s: %d frames, centroid above 1 kHz %.0f Hz; in %s: %d frames, %.0f Hz\n",
                softest->id.c_str(), soft.frames, softHz, hardest->id.c_str(), hard.frames, hardHz);
    EXPECT_GT(hardHz, softHz * 1.1);
}

}  // namespace
}  // namespace turnery
