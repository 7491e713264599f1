// turnery in the browser: the page's program. It builds the same scenes as the desktop's
// main() on the browser backend and hands the frame loop to the browser.
//
// The page passes its URL's parameters as arguments (see web/page/turnery-page.js), each
// "name=value": level=N starts at level N (written into the player record), replay=NAME plays
// /assets/Replays/NAME frame for frame at a fixed frame time (dt=SECONDS, default 1/60) for
// its length or frames=N frames, and prints the desktop's summary line on the console at the
// end; play opens the play scene at once instead of the home screen (as the desktop's --play);
// fps=1 draws frames a second and the frame time's p99 in the top-left corner (as --fps).
//
// After every frame the game publishes where it stands to the page as one JSON object: frame,
// scene, play state, level, money, accuracy and judgement once made; the on-screen rectangle
// of every active button by object name, in CSS pixels from the page's top-left corner; every
// text shown, by object name; the evaluation panel's verdict and accuracy as it shows them;
// the frame's touches and wheel scrolls as the game got them (pixels from the lower-left
// corner); in the level menu, its page and what each level button shows; the state of the
// page's audio ("suspended" until the first touch, then "running"; "none" without sound);
// whether the WebGL context is lost (published once more when it goes and when it is back).
// The page keeps it in its status element for tests and tools. Every frame the page is also
// told how long the frame's callback took (Module.turneryFrame(frame, milliseconds)): the
// game's step and this publishing, the CPU time the browser waited for.
//
// The sound plays through the browser's OpenAL (on WebAudio); the page resumes and suspends
// its context (web/page/sound.js) and gives the game its vibration pulse where it has one.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LevelSummary.h"
#include "framerate/FrameRateOverlay.h"
#include "game/GameScenes.h"
#include "game/LatheScene.h"
#include "game/LevelMenuScene.h"
#include "game/PlayScene.h"
#include "home/HomeScene.h"
#include "interface/EvaluatingPanel.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/audio/Vibration.h"
#include "levels/PatternGenerator.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/WebBackend.h"
#include "platform/backend/WebPicturePicker.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ReplayFile.h"
#include "platform/render/Texture.h"
#include "platform/screen/Renderer.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/LevelManager.h"
#include "progress/PlayerData.h"
#include "progress/ProgressCommit.h"
#include "resume/LevelKeeper.h"
#include "resume/ResumeOffer.h"
#include "showroom/Showroom.h"
#include "sound/GameSounds.h"

namespace turnery {
namespace {

/// Everything the game keeps between the browser's animation frames. The engine goes before
/// the backend, so its GPU objects are freed on a live context.
/// What the page asked for.
struct WebOptions {
    std::optional<int> level;
    std::optional<std::string> replay;
    float dt = 1.0f / 60.0f;
    std::optional<std::size_t> frames;
    bool play = false;
    bool fps = false;
};

/// Reads the page's "name=value" arguments; throws std::invalid_argument naming a bad one.
WebOptions ParseOptions(const std::vector<std::string>& arguments) {
    WebOptions options;
    for (const std::string& argument : arguments) {
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
        auto number = [&](double low, double high) {
            char* end = nullptr;
            const double parsed = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !(parsed >= low && parsed <= high)) {
                throw std::invalid_argument("The page parameter " + name + "=" + value +
                                            " is not a number from " + std::to_string(low) +
                                            " to " + std::to_string(high));
            }
            return parsed;
        };
        if (name == "level") {
            options.level = static_cast<int>(number(1, PatternGenerator::kLevelCount));
        } else if (name == "replay") {
            if (value.empty() || value.find('/') != std::string::npos) {
                throw std::invalid_argument(
                    "The page parameter replay= needs a file name of "
                    "assets/Replays");
            }
            options.replay = value;
        } else if (name == "dt") {
            options.dt = static_cast<float>(number(1e-6, 1.0));
        } else if (name == "play") {
            options.play = true;
        } else if (name == "fps") {
            options.fps = value.empty() || number(0, 1) != 0.0;
        } else if (name == "frames") {
            options.frames = static_cast<std::size_t>(number(1, 1e7));
        } else {
            throw std::invalid_argument("Unknown page parameter \"" + name + "\"");
        }
    }
    return options;
}

struct WebGame {
    WebOptions options;
    std::optional<ReplayFile> replay;
    // The sound outlives the engine, whose sound component plays into it.
    AudioMixer mixer;
    std::unique_ptr<OpenAlOutput> audio;
    std::unique_ptr<WebBackend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    FrameLoop::Settings loop;
    FrameLoop::Result result;
    std::string published;
    std::optional<FrameRateOverlay> fps;
    double lastFrameStart = 0.0;
    double lastCallbackMs = 0.0;

    ~WebGame() {
        if (engine) engine->SetRenderCallback({});
        renderer.reset();
        engine.reset();
    }
};

std::unique_ptr<WebGame> game;

/// The page's audio as the browser has it: "suspended", "running", "closed", or "none".
std::string AudioState(const WebGame& g) {
    if (!g.audio) return "none";
    // The page numbers the states as kNames lists them, and keeps the sound resting until the
    // first touch (web/page/sound.js).
    const int state =
        EM_ASM_INT({ return Module.turneryAudioFrame ? Module.turneryAudioFrame() : 0; });
    static const char* const kNames[] = {"none", "suspended", "running", "closed"};
    return kNames[state >= 0 && state < 4 ? state : 0];
}

void StartAtLevel(int level) {
    PlayerData::SetFilePath(PersistentData::Folder() / LevelManager::kFileName);
    // A save a crash interrupted is completed first, so the record read is the newest.
    ProgressCommit::Recover();
    PlayerData record;
    record.Load();
    record.levelIndex = level;
    ProgressCommit::Apply(record, {});
}

nlohmann::ordered_json Summary(const WebGame& g) {
    nlohmann::ordered_json summary =
        LevelSummary(g.result.frames, LatheScene::Read(*g.engine), PlayScene::Read(*g.engine));
    summary["frame_ms_mean"] = g.result.MeanMilliseconds();
    summary["frame_ms_p99"] = g.result.PercentileMilliseconds(99.0);
    summary["width"] = g.backend->Width();
    summary["height"] = g.backend->Height();
    AddTarget(summary);
    return summary;
}

/// Tells the page where the game stands, when that changed since the last frame.
void Publish(WebGame& g, bool finished) {
    nlohmann::ordered_json state = Summary(g);
    state.erase("frame_ms_mean");
    state.erase("frame_ms_p99");
    state["scene"] = g.engine->ActiveScene();
    state["finished"] = finished;
    if (std::string wood = PlayScene::Read(*g.engine).wood; !wood.empty()) state["wood"] = wood;
    const double toCss = emscripten_get_device_pixel_ratio();
    const double height = static_cast<double>(g.backend->Height());
    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    for (const ui::Button* button : g.engine->FindObjectsOfType<ui::Button>()) {
        const ScreenRect rect = button->TouchRect();
        if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) continue;
        // Screen pixels from the lower-left corner to CSS pixels from the top-left one. A button
        // whose presses are still guarded (just shown) does not count as usable yet.
        buttons[button->gameObject().Name()] = {{"x", rect.min.x / toCss},
                                                {"y", (height - rect.min.y - rect.size.y) / toCss},
                                                {"width", rect.size.x / toCss},
                                                {"height", rect.size.y / toCss},
                                                {"interactable", button->interactable &&
                                                                     !button->PressesGuarded()}};
    }
    state["buttons"] = std::move(buttons);
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const ui::Text* text : g.engine->FindObjectsOfType<ui::Text>()) {
        if (!text->text.empty()) texts[text->gameObject().Name()] = text->text;
    }
    state["texts"] = std::move(texts);
    nlohmann::ordered_json touches = nlohmann::ordered_json::array();
    for (const Touch& touch : g.engine->GetInput().Touches()) {
        touches.push_back({{"id", touch.fingerId},
                           {"x", touch.position.x},
                           {"y", touch.position.y},
                           {"phase", ReplayFile::PhaseName(touch.phase)}});
    }
    state["touches"] = std::move(touches);
    nlohmann::ordered_json scrolls = nlohmann::ordered_json::array();
    for (const ScrollInput& scroll : g.engine->GetInput().Scrolls()) {
        scrolls.push_back({{"x", scroll.position.x},
                           {"y", scroll.position.y},
                           {"dx", scroll.delta.x},
                           {"dy", scroll.delta.y}});
    }
    state["scrolls"] = std::move(scrolls);
    if (const std::optional<LevelMenuScene::Readings> menu = LevelMenuScene::Read(*g.engine)) {
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (const LevelMenuScene::LevelReading& level : menu->levels) {
            levels.push_back({{"level", level.level},
                              {"locked", level.locked},
                              {"won", level.won},
                              {"stars", level.stars},
                              {"lock", level.lock}});
        }
        state["menu"] = {{"page", menu->page}, {"levels", std::move(levels)}};
    }
    // What the evaluation panel shows the player, once it shows anything.
    if (const EvaluatingPanel* panel = g.engine->FindObjectOfType<EvaluatingPanel>()) {
        auto shown = [](const Ref<ui::Text>& text) {
            return text && text->gameObject().IsActive() && !text->text.empty();
        };
        if (shown(panel->rewardMoneyText)) state["shownVerdict"] = panel->rewardMoneyText->text;
        if (shown(panel->accuracyText)) state["shownAccuracy"] = panel->accuracyText->text;
    }
    // The showroom: its pieces, the one in the orbit view and how it is seen, the notice.
    if (Showroom* room = g.engine->FindObjectOfType<Showroom>()) {
        state["showroom"] = {{"pieces", room->Pieces().size()},
                             {"selected", room->Selected()},
                             {"turn", room->Orbit().Turn()},
                             {"tilt", room->Orbit().Tilt()},
                             {"distance", room->Orbit().Distance()},
                             {"notice", room->Notice()}};
    }
    state["audio"] = AudioState(g);
    // Whether the browser has taken the WebGL context away (no frames run until it is back).
    state["contextLost"] = g.backend->ContextLost();
    // The frame count changes every frame; compare without it so that an idle scene costs
    // the page nothing.
    EM_ASM(
        {
            if (Module.turneryFrame) Module.turneryFrame($0, $1);
        },
        g.result.frames, g.lastCallbackMs);
    std::string text = state.dump();
    if (text == g.published && !finished) return;
    g.published = text;
    // The published object is the compared one with the frame count as its last member,
    // spliced into the text instead of serialising the whole state a second time.
    text.pop_back();
    text += (text.size() > 1 ? ",\"frame\":" : "\"frame\":") + std::to_string(g.result.frames) +
            "}";
    EM_ASM(
        {
            if (Module.turneryPublish) Module.turneryPublish(UTF8ToString($0));
        },
        text.c_str());
}

bool Frame() {
    WebGame& g = *game;
    const double start = emscripten_get_now();
    if (!FrameLoop::RunFrame(*g.engine, *g.backend, g.loop, g.result)) {
        Publish(g, true);
        std::cout << Summary(g).dump() << std::endl;
        return false;
    }
    if (g.audio) g.audio->Advance(g.engine->Time().unscaledDeltaTime);
    Publish(g, false);
    // This frame's callback is told to the page with the next frame's publishing; the display
    // shows it the same way.
    g.lastCallbackMs = emscripten_get_now() - start;
    if (g.fps) {
        g.fps->AddFrame(g.lastFrameStart > 0.0 ? (start - g.lastFrameStart) / 1000.0 : 0.0,
                        g.lastCallbackMs);
    }
    g.lastFrameStart = start;
    return true;
}

/// Hands an exported file to the page as a download (a link to its bytes, clicked), then
/// removes it from the game's memory file system.
void Download(const std::filesystem::path& file) {
    EM_ASM(
        {
            var path = UTF8ToString($0);
            var name = path.split('/').pop();
            var bytes = FS.readFile(path);
            var type = name.slice(-4) == '.png' ? 'image/png' : 'model/stl';
            var link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([bytes], {type : type}));
            link.download = name;
            link.style.display = 'none';
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
            FS.unlink(path);
        },
        file.c_str());
}

void Start(const std::vector<std::string>& arguments) {
    game = std::make_unique<WebGame>();
    WebGame& g = *game;
    g.options = ParseOptions(arguments);
    if (g.options.replay) {
        g.replay = ReplayFile::Load(Assets::Root() / "Replays" / *g.options.replay);
    }

    WebBackend::Settings settings;
    // A replay runs frame for frame as the headless desktop does; play runs on the clock.
    if (g.replay) settings.fixedFrameDuration = g.options.dt;
    g.backend = std::make_unique<WebBackend>(settings);
    if (g.options.level) StartAtLevel(*g.options.level);

    // Exports download through the page; they never go to the browser's storage.
    Showroom::defaultExportsFolder = "/tmp/exports";
    Showroom::onExported = Download;
    // Browsers mix in bigger steps than a desktop's sound card: 21 ms blocks, four ahead.
    g.audio = OpenAlOutput::OpenDevice(g.mixer, {.blockFrames = 1024, .queuedBlocks = 4,
                                                 .deviceRefresh = 0});
    if (EM_ASM_INT({ return Module.turneryCanVibrate && Module.turneryCanVibrate() ? 1 : 0; })) {
        Vibration::Install([](int milliseconds) {
            EM_ASM({ if (Module.turneryVibrate) Module.turneryVibrate($0); }, milliseconds);
        });
    }

    g.engine = std::make_unique<Engine>();
    g.engine->GetInput().SetScreenSize(g.backend->Width(), g.backend->Height());
    g.renderer = std::make_unique<Renderer>(g.backend->Device());
    g.renderer->Install(*g.engine);
    GameScenes::Register(*g.engine, {.home = [](Engine& e) { HomeScene::Build(e); },
                                     .play = [](Engine& e) {
                                         PlayScene::Build(e);
                                         LevelKeeper::AfterPlaySceneBuilt(e);
                                     }});
    GameSounds::Install(*g.engine, g.mixer);
    g.engine->LoadScene(g.options.play ? GameScenes::kPlay : GameScenes::kHome);
    // A page that went away during a level offers to go on with it; a replay starts as it
    // was recorded.
    if (!g.replay && g.engine->ActiveScene() == GameScenes::kHome) {
        ResumeOffer::ShowIfKept(*g.engine);
    }
    g.renderer->PrepareShaders(*g.engine);
    if (g.options.fps) g.fps.emplace(*g.engine);
    // A lost WebGL context: the game waits as it is; the renderer is made again for the new
    // device (the scene's own GPU objects upload again by themselves).
    g.backend->SetContextListener({.releasing =
                                       [] {
                                           game->engine->SetRenderCallback({});
                                           game->renderer.reset();
                                       },
                                   .lost = [] { Publish(*game, false); },
                                   .restored =
                                       [] {
                                           WebGame& w = *game;
                                           w.renderer =
                                               std::make_unique<Renderer>(w.backend->Device());
                                           w.renderer->Install(*w.engine);
                                           w.renderer->PrepareShaders(*w.engine);
                                           Publish(w, false);
                                       }});

    g.loop.replay = g.replay ? &*g.replay : nullptr;
    if (g.options.frames) {
        g.loop.frameLimit = *g.options.frames;
    } else if (g.replay) {
        g.loop.frameLimit = std::max<std::size_t>(g.replay->FrameCount(), 1);
    }
    g.backend->RunLoop(Frame);
}

}  // namespace
}  // namespace turnery

// The page calls this when it hides or goes away: the level in progress is kept in the data
// folder (the page then copies the folder to IndexedDB).
extern "C" EMSCRIPTEN_KEEPALIVE void turnery_keep_level() {
    if (turnery::game && turnery::game->engine) turnery::LevelKeeper::KeepNow(*turnery::game->engine);
}

int main(int argc, char** argv) {
    using namespace turnery;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        Start(arguments);
    } catch (const std::exception& e) {
        Log::Error(std::string("turnery: ") + e.what());
        EM_ASM(
            {
                if (Module.turneryFail) Module.turneryFail(UTF8ToString($0));
            },
            e.what());
        return 1;
    }
    return 0;
}
