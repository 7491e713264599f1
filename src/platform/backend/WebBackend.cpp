#include "platform/backend/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTexture.h"

namespace turnery {

namespace {

// The mouse is one contact, keyed apart from every touch identifier.
constexpr std::int64_t kMouseKey = INT64_MIN;

WebBackend* Self(void* userData) { return static_cast<WebBackend*>(userData); }

// The page's backend, for the page's hold (one backend a page).
WebBackend* pageBackend = nullptr;

}  // namespace

struct WebBackend::Context {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = 0;
    std::unique_ptr<GraphicsDevice> device;

    // GL calls act on the current context, so this one is made current before the device goes, and
    // it is destroyed last. A handle that is not positive means creation failed and there is
    // nothing to release.
    ~Context() {
        if (handle > 0) {
            emscripten_webgl_make_context_current(handle);
            device.reset();
            emscripten_webgl_destroy_context(handle);
        }
    }
};

WebBackend::WebBackend(const Settings& settings)
    : settings_(settings), context_(std::make_unique<Context>()) {
    MakeContext();
    // This context can be lost: kept render textures keep their CPU copies.
    RenderTexture::SetKeeping(true);
    FitCanvas();
    // The page flags a change of the canvas's size (in device pixels where the browser reports
    // them, so a new pixel ratio counts too) in the backend's memory.
    EM_ASM(
        {
            var flag = $0;
            var canvas = document.querySelector(UTF8ToString($1));
            var mark = function() { HEAPU8[flag] = 1; };
            var observer = null;
            window.addEventListener('resize', mark);
            if (canvas && typeof ResizeObserver != 'undefined') {
                observer = new ResizeObserver(mark);
                try {
                    observer.observe(canvas, {box : 'device-pixel-content-box'});
                } catch (e) {
                    observer.observe(canvas);
                }
            }
            Module.turneryCanvasWatch = function() {
                window.removeEventListener('resize', mark);
                if (observer) observer.disconnect();
            };
        },
        &canvasResized_, settings_.canvas.c_str());

    ListenToCanvas();
    auto mouse = [](int type, const EmscriptenMouseEvent* event, void* self) -> EM_BOOL {
        Self(self)->OnMouse(type, event);
        return EM_FALSE;
    };
    // A press starts on the canvas; moves and the release are followed over the whole window,
    // so a button released outside the canvas still ends the contact.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    [](int, const EmscriptenKeyboardEvent* event,
                                       void* self) -> EM_BOOL { return Self(self)->OnKey(event); });
    emscripten_set_visibilitychange_callback(
        this, EM_TRUE, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) {
            Self(self)->OnVisibility(event->hidden);
            return EM_FALSE;
        });
    lastTime_ = emscripten_get_now();
    pageBackend = this;
}

void WebBackend::MakeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = settings_.antialias;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    context_->handle = emscripten_webgl_create_context(settings_.canvas.c_str(), &attributes);
    if (context_->handle <= 0) {
        throw std::runtime_error("This browser offers no WebGL 2 context on " + settings_.canvas);
    }
    emscripten_webgl_make_context_current(context_->handle);
    context_->device = std::make_unique<GraphicsDevice>();
}

void WebBackend::ListenToCanvas() {
    const char* canvas = settings_.canvas.c_str();
    auto touch = [](int type, const EmscriptenTouchEvent* event, void* self) -> EM_BOOL {
        Self(self)->OnTouch(type, event);
        return EM_TRUE;  // no scrolling, zooming or emulated mouse events
    };
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, touch);
    emscripten_set_mousedown_callback(
        canvas, this, EM_TRUE, [](int type, const EmscriptenMouseEvent* event, void* self) {
            Self(self)->OnMouse(type, event);
            return EM_FALSE;
        });
    emscripten_set_wheel_callback(canvas, this, EM_TRUE,
                                  [](int, const EmscriptenWheelEvent* event, void* self) {
                                      Self(self)->OnWheel(event);
                                      return EM_TRUE;  // the page itself never scrolls
                                  });
    // True cancels the loss's default, so the browser may give the context back.
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE,
                                             [](int, const void*, void* self) -> EM_BOOL {
                                                 Self(self)->OnContextLost();
                                                 return EM_TRUE;
                                             });
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE,
                                                 [](int, const void*, void* self) -> EM_BOOL {
                                                     Self(self)->OnContextRestored();
                                                     return EM_TRUE;
                                                 });
}

void WebBackend::OnContextLost() {
    if (lost_) return;
    Log::Warning("The WebGL context was lost; the game waits for it to come back");
    lost_ = true;
    UpdatePause();
    if (listener_.releasing) listener_.releasing();
    // The old device and emscripten's context go now, while GL ignores every call on the lost
    // context (a restored one would warn of each name it never made). The canvas's listeners
    // go with the context: listen again, for the restore above all.
    context_ = std::make_unique<Context>();
    ListenToCanvas();
    if (listener_.lost) listener_.lost();
}

void WebBackend::OnContextRestored() {
    if (!lost_ || context_->device) return;
    try {
        MakeContext();
        FitCanvas();
        RenderTexture::RestoreKept();
        if (listener_.restored) listener_.restored();
    } catch (const std::exception& e) {
        // The loop stays held: there is nothing to draw with.
        Log::Error(std::string("The WebGL context could not be made again: ") + e.what());
        EM_ASM(
            {
                if (Module.turneryFail) Module.turneryFail(UTF8ToString($0));
            },
            e.what());
        return;
    }
    Log::Info("The WebGL context is back");
    lost_ = false;
    UpdatePause();
}

WebBackend::~WebBackend() {
    if (pageBackend == this) pageBackend = nullptr;
    RenderTexture::SetKeeping(false);
    emscripten_html5_remove_all_event_listeners();
    // The flag goes with the backend.
    EM_ASM({
        if (Module.turneryCanvasWatch) Module.turneryCanvasWatch();
        Module.turneryCanvasWatch = null;
    });
    if (frame_) emscripten_cancel_main_loop();
}

void WebBackend::FitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(settings_.canvas.c_str(), &cssWidth, &cssHeight);
    cssWidth_ = std::max(cssWidth, 1.0);
    cssHeight_ = std::max(cssHeight, 1.0);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(settings_.canvas.c_str(), width, height);
        width_ = width;
        height_ = height;
    }
    if (context_->device) context_->device->SetScreenTarget(0, width_, height_);
}

// Scales CSS pixels to drawing-buffer pixels and flips y. With a 360×640 canvas and a 900×1600
// buffer, the point (100, 40) becomes (250, 1500).
Vector2 WebBackend::ToScreen(double cssX, double cssY) const {
    const double sx = static_cast<double>(width_) / cssWidth_;
    const double sy = static_cast<double>(height_) / cssHeight_;
    // The page counts rows from the top; the game counts from the bottom.
    return {static_cast<float>(cssX * sx), static_cast<float>((cssHeight_ - cssY) * sy)};
}

void WebBackend::OnTouch(int eventType, const void* data) {
    const auto& event = *static_cast<const EmscriptenTouchEvent*>(data);
    if (eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        // Cancels every contact, whichever touches the event lists.
        touches_.CancelAll();
        return;
    }
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        // The event also lists fingers that are down but did not cause it; acting on those would,
        // for example, release them all when one lifts.
        if (!point.isChanged) continue;
        const Vector2 position = ToScreen(point.targetX, point.targetY);
        const std::int64_t key = point.identifier;
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) touches_.Press(key, position);
        if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) touches_.Move(key, position);
        if (eventType == EMSCRIPTEN_EVENT_TOUCHEND) touches_.Release(key, position);
    }
}

void WebBackend::OnMouse(int eventType, const void* data) {
    const auto& event = *static_cast<const EmscriptenMouseEvent*>(data);
    // The canvas fills the page from its top-left corner, so window and canvas coordinates
    // agree for the moves and the release followed over the window.
    const Vector2 position = ToScreen(event.targetX, event.targetY);
    // Only the main button makes a contact. Hovering, and releases of presses that began outside
    // the canvas, find no contact down and are ignored.
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN && event.button == 0) {
        touches_.Press(kMouseKey, position);
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE && touches_.IsDown(kMouseKey)) {
        touches_.Move(kMouseKey, position);
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEUP && event.button == 0 &&
               touches_.IsDown(kMouseKey)) {
        touches_.Release(kMouseKey, position);
    }
}

void WebBackend::OnWheel(const void* data) {
    const auto& event = *static_cast<const EmscriptenWheelEvent*>(data);
    // Browsers report pixels (about 100 a notch), lines (3 a notch) or pages; positive y
    // towards the user, where the game's y points away from the user.
    const double perStep = event.deltaMode == DOM_DELTA_PIXEL  ? 100.0
                           : event.deltaMode == DOM_DELTA_LINE ? 3.0
                                                               : 1.0;
    // Both axes are counted in notches: 200 pixels towards the user gives y = -2, and 3 lines away
    // from the user gives y = 1.
    scrolls_.push_back(ScrollInput{ToScreen(event.mouse.targetX, event.mouse.targetY),
                                   Vector2(static_cast<float>(event.deltaX / perStep),
                                           static_cast<float>(-event.deltaY / perStep))});
}

// Returns true when the key was taken, which suppresses the browser's default action. Keys are
// refused while the game wants no text, and so are combinations with Ctrl, Meta or Alt, so browser
// shortcuts keep working. Characters and editing keys share one queue, which preserves the order
// they were pressed in.
bool WebBackend::OnKey(const void* data) {
    const auto& event = *static_cast<const EmscriptenKeyboardEvent*>(data);
    if (!wantsText_ || event.ctrlKey || event.metaKey || event.altKey) return false;
    static const struct {
        const char* name;
        EditKey key;
    } kEditKeys[] = {{"Backspace", EditKey::Backspace}, {"Delete", EditKey::Delete},
                     {"Enter", EditKey::Enter},         {"Escape", EditKey::Escape},
                     {"ArrowLeft", EditKey::Left},      {"ArrowRight", EditKey::Right},
                     {"Home", EditKey::Home},           {"End", EditKey::End}};
    const std::string key = event.key;
    for (const auto& edit : kEditKeys) {
        if (key == edit.name) {
            keyboard_.push_back(KeyboardInput{{}, edit.key});
            return true;
        }
    }
    // A key that types a character is named by that character (one code point); named keys
    // ("Shift", "F1") type nothing.
    const auto lead = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
    // The UTF-8 lead byte tells how many bytes one character takes. "é" starts with 0xC3, so 2
    // bytes are expected and it is accepted; "F1" starts with an ASCII letter, so 1 is expected
    // but 2 are found and it is refused.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (key.empty() || key.size() != length || lead < 0x20 || lead == 0x7F) return false;
    keyboard_.push_back(KeyboardInput{key, std::nullopt});
    return true;
}

void WebBackend::OnVisibility(bool hidden) {
    hidden_ = hidden;
    // A page in the background is where browsers take contexts away: the kept textures'
    // changes are read back as it goes, not after every stroke, where one read of a stroke's
    // box can take a frame or more.
    if (hidden && !lost_) RenderTexture::SaveKept();
    UpdatePause();
}

void WebBackend::SetHeld(bool held) {
    held_ = held;
    UpdatePause();
}

void WebBackend::UpdatePause() {
    const bool pause = hidden_ || held_ || lost_;
    if (pause == paused_ || !frame_) return;
    paused_ = pause;
    if (pause) {
        touches_.CancelAll();
        emscripten_pause_main_loop();
    } else {
        lastTime_ = emscripten_get_now();
        emscripten_resume_main_loop();
    }
}

bool WebBackend::BeginFrame(Input& input) {
    if (std::exchange(canvasResized_, 0) != 0) FitCanvas();
    wantsText_ = input.WantsText();
    input.SetScreenSize(width_, height_);
    input.SetTouches(touches_.TakeFrame());
    input.SetScrolls(std::exchange(scrolls_, {}));
    input.SetKeyboard(std::exchange(keyboard_, {}));
    return true;
}

// Measures the time since the previous call, so it must be called once per frame: a second call
// would return almost nothing. The result is capped at 0.1 s, so a 250 ms stall advances the game
// by 100 ms. A fixed duration replaces the measurement, but the clock still moves on.
float WebBackend::FrameDuration() {
    const double now = emscripten_get_now();
    const double seconds = (now - lastTime_) / 1000.0;
    lastTime_ = now;
    if (settings_.fixedFrameDuration > 0.0f) return settings_.fixedFrameDuration;
    return static_cast<float>(std::clamp(seconds, 0.0, 0.1));
}

// The browser shows the drawing buffer when the animation frame's callback returns.
void WebBackend::EndFrame() {}

GraphicsDevice& WebBackend::Device() {
    if (!context_->device) {
        throw std::logic_error("The WebGL context is lost: no device until it is back");
    }
    return *context_->device;
}

void WebBackend::RunLoop(std::function<bool()> frame) {
    frame_ = std::move(frame);
    const bool pauseFirst = hidden_ || held_ || lost_;
    lastTime_ = emscripten_get_now();
    emscripten_set_main_loop_arg(
        [](void* self) {
            WebBackend& backend = *Self(self);
            bool keepGoing = false;
            try {
                keepGoing = backend.frame_();
            } catch (const std::exception& e) {
                Log::Error(std::string("The frame loop stopped: ") + e.what());
            }
            if (!keepGoing) emscripten_cancel_main_loop();
        },
        this, 0, EM_FALSE);
    // A hold that came before the loop started holds it from its first frame.
    if (pauseFirst) UpdatePause();
}

}  // namespace turnery

// The page's hold: 1 holds the game's loop, 0 lets it go on.
extern "C" EMSCRIPTEN_KEEPALIVE void turnery_hold(int held) {
    if (turnery::pageBackend != nullptr) turnery::pageBackend->SetHeld(held != 0);
}
