// turnery: the wood-turning game. Opens a window (or renders headless), opens the home screen
// (or the play scene at once) and runs the frame loop; see CommandLine.h for the options.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <span>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "LevelSummary.h"
#include "autoplay/AutoplayRun.h"
#include "framerate/FrameRateOverlay.h"
#include "gallery/GalleryPictureTake.h"
#include "game/GameScenes.h"
#include "game/LatheScene.h"
#include "game/LevelMenuScene.h"
#include "game/PlayScene.h"
#include "game/ShowroomScene.h"
#include "home/HomeScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/audio/WavWriter.h"
#include "platform/backend/DesktopBackend.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapPolicy.h"
#include "platform/core/Log.h"
#include "platform/core/ReplayFile.h"
#include "platform/core/ReplayRecorder.h"
#include "platform/screen/Renderer.h"
#include "platform/storage/PersistentData.h"
#include "play/PlaySystem.h"
#include "progress/LevelManager.h"
#include "progress/PlayerData.h"
#include "progress/ProgressCommit.h"
#include "resume/LevelKeeper.h"
#include "resume/ResumeOffer.h"
#include "showroom/PieceStore.h"
#include "showroom/Showroom.h"
#include "sound/GameSounds.h"

namespace turnery {
namespace {

// Frame limit of a headless run that has neither --frames nor a replay to set its length. With a
// dt of 1/60 s this is one second of game time.
constexpr std::size_t kDefaultHeadlessFrames = 60;

/// The loudness of a run's mix: its peak and its average (RMS) level, dBFS.
class AudioLevels {
  public:
    void Add(std::span<const float> stereo) {
        for (float v : stereo) {
            peak_ = std::max(peak_, static_cast<double>(std::fabs(v)));
            squares_ += static_cast<double>(v) * v;
        }
        samples_ += stereo.size();
    }
    nlohmann::ordered_json Json() const {
        auto db = [](double v) { return v > 0.0 ? std::round(200.0 * std::log10(v)) / 10.0 : -999.0; };
        const double rms = samples_ ? std::sqrt(squares_ / static_cast<double>(samples_)) : 0.0;
        return {{"seconds", static_cast<double>(samples_ / 2) / AudioMixer::kSampleRate},
                {"peak_dbfs", db(peak_)},
                {"rms_dbfs", db(rms)}};
    }

  private:
    double peak_ = 0.0;
    double squares_ = 0.0;
    std::size_t samples_ = 0;
};

/// Writes `level` into the player record, so that the game starts there. Throws
/// std::runtime_error naming the file when the record cannot be read or written.
void StartAtLevel(int level) {
    PlayerData::SetFilePath(PersistentData::Folder() / LevelManager::kFileName);
    // A save a crash interrupted is completed first, so the record read is the newest.
    ProgressCommit::Recover();
    PlayerData record;
    try {
        record.Load();
    } catch (const PlayerData::Error& e) {
        throw std::runtime_error(std::string(e.what()) + " (--level leaves a bad record alone)");
    }
    record.levelIndex = level;
    ProgressCommit::Apply(record, {});
}

/// The newest piece in the store, when it is newer than piece number `before`.
std::optional<Piece> PieceJudgedAfter(long long before) {
    PieceStore store = PieceStore::InDataFolder();
    std::vector<Piece> pieces = store.LoadAll();
    if (pieces.empty() || PieceStore::NumberOf(pieces.front().id) <= before) return std::nullopt;
    return std::move(pieces.front());
}

/// The number of the newest piece in the store, 0 when there is none.
long long NewestPieceNumber() {
    const std::vector<Piece> pieces = PieceStore::InDataFolder().LoadAll();
    return pieces.empty() ? 0 : PieceStore::NumberOf(pieces.front().id);
}

int Run(const CommandLineOptions& options) {
    // Files first, so a bad name fails before any window opens.
    std::optional<ReplayFile> replay;
    if (options.replay) replay = ReplayFile::Load(*options.replay);
    std::unique_ptr<ReplayRecorder> recorder;
    if (options.record) recorder = std::make_unique<ReplayRecorder>(*options.record);
    if (options.galleryDir) {
        std::error_code error;
        if (!std::filesystem::is_directory(*options.galleryDir, error)) {
            throw std::runtime_error("--gallery-dir '" + options.galleryDir->string() +
                                     "' is not a folder");
        }
        Gallery::GalleryPictureTake::galleryFolder = *options.galleryDir;
    }
    std::optional<WavWriter> wav;
    if (options.audioOut) wav.emplace(*options.audioOut, AudioMixer::kSampleRate);

    std::unique_ptr<Backend> backend;
    HeadlessBackend* headless = nullptr;
    if (options.headless) {
        HeadlessBackend::Settings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.frameDuration = options.dt;
        settings.samples = 4;
        auto made = std::make_unique<HeadlessBackend>(settings);
        headless = made.get();
        backend = std::move(made);
    } else {
        DesktopBackend::Settings settings;
        settings.width = options.width;
        settings.height = options.height;
        try {
            backend = std::make_unique<DesktopBackend>(settings);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(e.what()) +
                                     " (without a display, run with --headless)");
        }
    }

    // The sound outlives the engine, whose sound component plays into it. Headless runs hear
    // the mix through the loopback device, in game time; a window plays it on the sound card.
    // The device opens on a worker while the first scene is built; each takes milliseconds.
    AudioMixer mixer;
    std::future<std::unique_ptr<OpenAlOutput>> audioOpening =
        std::async(std::launch::async, [&mixer, loopback = options.headless] {
            return loopback ? OpenAlOutput::OpenLoopback(mixer) : OpenAlOutput::OpenDevice(mixer);
        });

    if (options.shots) std::filesystem::create_directories(*options.shots);

    FrameLoop::Result result;
    LatheScene::Readings readings;
    PlayScene::Readings play;
    std::vector<std::string> autoplayLines;
    bool autoplayFailed = false;
    int scene = 0;
    std::optional<LevelMenuScene::Readings> menu;
    if (options.level) StartAtLevel(*options.level);
    bool exportFailed = false;
    const long long piecesBefore = options.exportDir ? NewestPieceNumber() : 0;
    std::unique_ptr<OpenAlOutput> audio;
    AudioLevels levels;
    {
        // The engine goes before the backend, so its GPU objects are freed on a live context.
        Engine engine;
        engine.GetInput().SetScreenSize(options.width, options.height);
        Renderer renderer(backend->Device());
        renderer.Install(engine);
        GameScenes::Register(engine, {.home = [](Engine& e) { HomeScene::Build(e); },
                                      .play = [](Engine& e) {
                                          PlayScene::Build(e);
                                          LevelKeeper::AfterPlaySceneBuilt(e);
                                      }});
        GameSounds::Install(engine, mixer);
        engine.LoadScene(options.play || options.paint ? GameScenes::kPlay : GameScenes::kHome);
        // A window that was closed on a level offers to go on with it; scripted runs (a
        // replay, the bot, headless) start as they are asked to.
        const bool playerRun = !options.headless && !options.replay && !options.autoplay;
        if (playerRun && engine.ActiveScene() == GameScenes::kHome) ResumeOffer::ShowIfKept(engine);
        renderer.PrepareShaders(engine);
        audio = audioOpening.get();
        if (audio) {
            audio->SetSink([&](std::span<const float> stereo) {
                levels.Add(stereo);
                if (wav) wav->Write(stereo);
            });
        } else if (wav) {
            throw std::runtime_error("--audio-out: no sound could be rendered (see the log above)");
        }

        FrameLoop::Settings loop;
        loop.replay = replay ? &*replay : nullptr;
        loop.recorder = recorder.get();
        if (options.frames) {
            loop.frameLimit = *options.frames;
        } else if (options.headless) {
            loop.frameLimit = replay ? replay->FrameCount() : kDefaultHeadlessFrames;
            if (loop.frameLimit == 0) loop.frameLimit = 1;
        }
        // --paint moves on to colour painting right after the level has started.
        std::vector<std::size_t> nextAt = options.nextAt;
        if (options.paint) nextAt.insert(nextAt.begin(), 1);
        std::size_t nextIndex = 0;
        std::optional<AutoplayRun> bot;
        if (options.autoplay) {
            // The bot's run ends when it is done, unless --frames stops it first.
            loop.frameLimit = options.frames.value_or(0);
            bot.emplace(engine, PlayerBot::Settings{.levels = options.levels.value_or(1)},
                        [&](const std::string& name) {
                            if (options.shots && headless) {
                                headless->ReadPixels().SavePng(*options.shots / (name + ".png"));
                            }
                        });
            loop.touchSource = bot->TouchSource();
        }
        std::optional<FrameRateOverlay> fps;
        if (options.fps) fps.emplace(engine);
        auto lastFrameEnd = std::chrono::steady_clock::now();
        auto afterFrame = [&](std::size_t frame) {
            if (audio) audio->Advance(engine.Time().unscaledDeltaTime);
            if (fps) {
                // The interval is the wall time between frames shown; the CPU time is the
                // frame's Engine::Step, as the summary's frame times.
                const auto now = std::chrono::steady_clock::now();
                fps->AddFrame(std::chrono::duration<double>(now - lastFrameEnd).count(),
                              result.stepMilliseconds.empty() ? 0.0
                                                               : result.stepMilliseconds.back());
                lastFrameEnd = now;
            }
            if (bot) return bot->AfterFrame();
            while (nextIndex < nextAt.size() && nextAt[nextIndex] <= frame) {
                if (nextAt[nextIndex++] != frame) continue;
                // Only a level being played moves on; Instance() would make a play system here.
                if (auto* play = engine.FindObjectOfType<PlaySystem>()) {
                    play->CreateOrChangeToNextState();
                } else {
                    Log::Warning("--next-at " + std::to_string(frame) +
                                 ": no level is being played");
                }
            }
            return true;
        };
        // Frame by frame rather than FrameLoop::Run, so the frame-rate display reads each
        // frame's time as it is measured.
        while (FrameLoop::RunFrame(engine, *backend, loop, result)) {
            if (!afterFrame(result.frames)) break;
        }
        if (bot) {
            autoplayLines = bot->SummaryLines(result);
            for (const AutoplayRun::Level& level : bot->Levels()) {
                std::cerr << "autoplay: level " << level.level << " with " << level.chisel
                          << " (planned " << level.predictedAccuracy << "): accuracy "
                          << level.accuracy << (level.passed ? ", passed" : ", failed") << '\n';
            }
            if (!bot->Succeeded()) {
                autoplayFailed = true;
                std::cerr << "turnery: autoplay did not pass every level"
                          << (bot->Problem() ? ": " + *bot->Problem() : std::string()) << '\n';
            }
        }
        // A window closed on a level keeps it for the next start.
        if (playerRun) LevelKeeper::KeepNow(engine);
        readings = LatheScene::Read(engine);
        play = PlayScene::Read(engine);
        scene = engine.ActiveScene();
        menu = LevelMenuScene::Read(engine);
        if (options.screenshot && headless) headless->ReadPixels().SavePng(*options.screenshot);
        if (options.exportDir) {
            // While the context is current: the picture is drawn on the GPU.
            if (const std::optional<Piece> piece = PieceJudgedAfter(piecesBefore)) {
                const auto [png, stl] = Showroom::WriteExports(
                    *piece, ShowroomScene::WoodMaterial(), ShowroomScene::MeshSettings(),
                    OrbitCamera(Showroom::FramingFor(*piece)), *options.exportDir);
                std::cerr << "turnery: exported " << piece->id << " as " << png.string() << " and "
                          << stl.string() << '\n';
            } else {
                std::cerr << "turnery: --export-dir: the run judged no piece\n";
                exportFailed = true;
            }
        }
        engine.SetRenderCallback({});
    }

    if (options.summary && options.autoplay) {
        for (const std::string& line : autoplayLines) std::cout << line << '\n';
        std::cout << std::flush;
    } else if (options.summary) {
        nlohmann::ordered_json summary = LevelSummary(result.frames, readings, play);
        summary["scene"] = scene == GameScenes::kHome        ? GameScenes::kHomeName
                           : scene == GameScenes::kLevelMenu ? GameScenes::kLevelMenuName
                           : scene == GameScenes::kShop      ? GameScenes::kShopName
                                                             : GameScenes::kPlayName;
        if (menu) {
            nlohmann::ordered_json levels = nlohmann::ordered_json::array();
            for (const LevelMenuScene::LevelReading& level : menu->levels) {
                levels.push_back({{"level", level.level},
                                  {"locked", level.locked},
                                  {"won", level.won},
                                  {"stars", level.stars},
                                  {"score", level.score},
                                  {"lock", level.lock}});
            }
            summary["menu"] = {{"page", menu->page}, {"levels", levels}};
        }
        summary["frame_ms_mean"] = result.MeanMilliseconds();
        summary["frame_ms_p99"] = result.PercentileMilliseconds(99.0);
        if (audio && audio->IsLoopback()) summary["audio"] = levels.Json();
        summary["headless"] = options.headless;
        summary["width"] = options.width;
        summary["height"] = options.height;
        AddTarget(summary);
        std::cout << summary.dump() << std::endl;
    }
    if (wav) wav->Close();
    return autoplayFailed || exportFailed ? 1 : 0;
}

}  // namespace
}  // namespace turnery

int main(int argc, char** argv) {
    using namespace turnery;
    KeepHeapForTheGame();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLineOptions options;
    try {
        options = CommandLine::Parse(arguments);
    } catch (const CommandLine::Error& e) {
        std::cerr << "turnery: " << e.what() << "\nTry 'turnery --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "turnery: " << e.what() << '\n';
        return 1;
    }
}
