/*
 * Opens an SDL window with an OpenGL ES context and turns SDL's event queue into one frame's input
 * for the engine. The constructor makes the window, the context and the GraphicsDevice in that
 * order, and the nested Window takes them down in reverse. BeginFrame drains the queue: mouse
 * button, motion and finger events go through touches_, which outlives the frame, while scrolls
 * and keys are collected afresh. The drawable size, read again after the events, scales positions
 * to pixels. FrameDuration measures from its own previous call.
 */
#include "platform/backend/DesktopBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/render/GraphicsDevice.h"

namespace turnery {

namespace {

// The mouse is one contact, keyed apart from every SDL finger id.
constexpr std::int64_t kMouseKey = INT64_MIN;

// Maps only the keys that edit or navigate text. Others give nullopt and are dropped by
// BeginFrame, since typed characters arrive separately as SDL_TEXTINPUT.
std::optional<EditKey> ToEditKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return EditKey::Backspace;
        case SDLK_DELETE:
            return EditKey::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EditKey::Enter;
        case SDLK_ESCAPE:
            return EditKey::Escape;
        case SDLK_LEFT:
            return EditKey::Left;
        case SDLK_RIGHT:
            return EditKey::Right;
        case SDLK_HOME:
            return EditKey::Home;
        case SDLK_END:
            return EditKey::End;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Owns the SDL handles. They stay null until created, so the destructor also cleans up after a
// backend constructor that threw halfway: with a window but no context, it only destroys the
// window.
struct DesktopBackend::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GraphicsDevice> device;

    ~Window() {
        // The device goes first, with its context current, because GL objects can only be deleted
        // through a current context. The context then goes before the window it draws to.
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            device.reset();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        // SDL's video stays initialised for the rest of the process: quitting it unloads the
        // GL driver, whose own leftovers would then show as leaks from an unloaded library
        // (which no suppression can name) in sanitizer builds.
    }
};

DesktopBackend::DesktopBackend(const Settings& settings) : window_(std::make_unique<Window>()) {
    if (settings.width <= 0 || settings.height <= 0) {
        throw std::invalid_argument("The window needs a positive size");
    }
    // Touches and the mouse are read separately; neither should imitate the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    }
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    auto open = [&] {
        return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    };
    // The first attempt asks for 4 samples per pixel. The attributes are global to SDL, so `open`
    // can simply be called again once they are changed.
    window_->window = open();
    if (!window_->window) {
        // Without multisampling if the display offers none.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window_->window = open();
    }
    if (!window_->window) {
        throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    }
    window_->context = SDL_GL_CreateContext(window_->window);
    if (!window_->context) {
        throw std::runtime_error(std::string("Cannot create an OpenGL ES 3.0 context: ") +
                                 SDL_GetError());
    }
    SDL_GL_MakeCurrent(window_->window, window_->context);
    // Applies to the current context, so it has to follow SDL_GL_MakeCurrent. The result is
    // ignored: a driver that refuses the interval does not stop the start-up.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    window_->device = std::make_unique<GraphicsDevice>();
    SDL_GL_GetDrawableSize(window_->window, &drawableWidth_, &drawableHeight_);
    // Framebuffer 0 is the window's default framebuffer, the one that EndFrame swaps.
    window_->device->SetScreenTarget(0, drawableWidth_, drawableHeight_);
    // Starts the clock, so the first FrameDuration counts from here and not from a counter of
    // zero.
    lastCounter_ = SDL_GetPerformanceCounter();
}

// Defined here because the header only declares Window, and unique_ptr needs the complete type to
// delete it.
DesktopBackend::~DesktopBackend() = default;

// Converts window units to drawable pixels, which differ on high-DPI displays, and flips the rows.
// With a 540×960 window and a 1080×1920 drawable, (10, 20) becomes (20, 1880).
Vector2 DesktopBackend::ToScreen(float windowX, float windowY) const {
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_->window, &windowWidth, &windowHeight);
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight);
    // Window coordinates count rows from the top; the game counts from the bottom.
    return {windowX * sx, (static_cast<float>(windowHeight) - windowY) * sy};
}

bool DesktopBackend::BeginFrame(Input& input) {
    bool keepRunning = true;
    // SDL's text input follows the interface: on only while a text field has the keyboard.
    const bool wantsText = input.WantsText();
    // Calls SDL only when the wanted state differs from the current one, not on every frame.
    if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wantsText) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    std::vector<ScrollInput> scrolls;
    std::vector<KeyboardInput> keyboard;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_KEYDOWN:
                // Escape quits only when no text field had the keyboard at the start of this
                // frame; otherwise it reaches the field as EditKey::Escape. Key repeats are not
                // filtered, so holding Backspace keeps deleting.
                if (event.key.keysym.sym == SDLK_ESCAPE && !wantsText) {
                    keepRunning = false;
                } else if (const std::optional<EditKey> key = ToEditKey(event.key.keysym.sym)) {
                    keyboard.push_back(KeyboardInput{{}, *key});
                }
                break;
            case SDL_TEXTINPUT:
                keyboard.push_back(KeyboardInput{event.text.text, std::nullopt});
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                    int x = 0;
                    int y = 0;
                    // The scroll is placed at the pointer's position as SDL knows it now. Adding
                    // 0.5, here and for the buttons, aims at the centre of the window unit instead
                    // of its corner.
                    SDL_GetMouseState(&x, &y);
                    // A flipped wheel reports its amounts with the opposite sign; multiplying by
                    // −1 makes both kinds agree.
                    const float flip =
                        event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    scrolls.push_back(ScrollInput{
                        ToScreen(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
                        Vector2(static_cast<float>(event.wheel.x),
                                static_cast<float>(event.wheel.y)) *
                            flip});
                }
                break;
            case SDL_WINDOWEVENT:
                // Once the focus is gone, the release of a held button may never arrive here, so
                // contacts are cancelled instead of staying down.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) touches_.CancelAll();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    touches_.Press(kMouseKey,
                                   ToScreen(event.button.x + 0.5f, event.button.y + 0.5f));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion is passed on whether or not the button is held, so touches_ also gets
                // moves for a mouse that has not pressed.
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    touches_.Move(kMouseKey,
                                  ToScreen(event.motion.x + 0.5f, event.motion.y + 0.5f));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    touches_.Release(kMouseKey,
                                     ToScreen(event.button.x + 0.5f, event.button.y + 0.5f));
                }
                break;
            // Unlike the mouse, fingers scale straight to the drawable without ToScreen: on
            // 540×960 pixels, (0.5, 0.25) becomes (270, 720).
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window, rows from the top.
                const Vector2 position(
                    event.tfinger.x * static_cast<float>(drawableWidth_),
                    (1.0f - event.tfinger.y) * static_cast<float>(drawableHeight_));
                const std::int64_t key = event.tfinger.fingerId;
                if (event.type == SDL_FINGERDOWN) touches_.Press(key, position);
                if (event.type == SDL_FINGERMOTION) touches_.Move(key, position);
                if (event.type == SDL_FINGERUP) touches_.Release(key, position);
                break;
            }
            default:
                break;
        }
    }
    // The window is resizable, so the size is read again each frame and given to both the device
    // and the input, which must agree on it.
    SDL_GL_GetDrawableSize(window_->window, &drawableWidth_, &drawableHeight_);
    window_->device->SetScreenTarget(0, drawableWidth_, drawableHeight_);
    input.SetScreenSize(drawableWidth_, drawableHeight_);
    input.SetTouches(touches_.TakeFrame());
    input.SetScrolls(std::move(scrolls));
    input.SetKeyboard(std::move(keyboard));
    // A quit does not cut the frame's input short: the queue is drained and the input filled
    // before false is returned.
    return keepRunning;
}

float DesktopBackend::FrameDuration() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastCounter_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // A gap of 0.25 s is returned as 0.1; the excess is dropped, not carried over, because
    // lastCounter_ has already moved to now.
    return static_cast<float>(std::clamp(seconds, 0.0, 0.1));
}

// With vsync on, this may wait for the display, and that wait counts towards the next
// FrameDuration.
void DesktopBackend::EndFrame() { SDL_GL_SwapWindow(window_->window); }

GraphicsDevice& DesktopBackend::Device() { return *window_->device; }

}  // namespace turnery
