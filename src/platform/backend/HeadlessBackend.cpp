#include "platform/backend/HeadlessBackend.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Input.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"

namespace turnery {

namespace {

std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string("Headless rendering: ") + what + " failed (EGL error " + code + ")";
}

bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        const bool startsWord = p == list || p[-1] == ' ';
        const bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

/// Paths of the shared libraries loaded in the process now.
std::set<std::string> LoadedLibraries() {
    std::set<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
            }
            return 0;
        },
        &paths);
    return paths;
}

/// Keeps every library loaded since `before` mapped for the rest of the process. Terminating
/// the display unloads Mesa's driver otherwise, and LeakSanitizer would then no longer see the
/// driver's globals (what they point to would count as leaked) nor name its frames (which the
/// suppressions in tests/lsan.supp match).
void PinLibrariesLoadedSince(const std::set<std::string>& before) {
    for (const std::string& path : LoadedLibraries()) {
        if (before.contains(path)) continue;
        // The handle is never closed: it is what keeps the library.
        (void)dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

EGLDisplay& OpenDisplay() {
    static EGLDisplay display = EGL_NO_DISPLAY;
    return display;
}

/// The process that opened the display. A child forked from it has none of the renderer's
/// threads, so terminating the display there could wait for threads that do not exist.
pid_t& DisplayOwner() {
    static pid_t owner = 0;
    return owner;
}

// Terminates the display at process exit. Mesa's software renderer keeps a pool of worker
// threads per display that only this stops. Exit handlers run in reverse order of
// registration, and this one is registered after start-up, so it runs before the leak check
// that LeakSanitizer registers at start-up: that check suspends and scans every thread, and its
// tracer crashed ("Tracer caught signal 11") on the renderer's threads while they ran.
void TerminateDisplayAtExit() {
    EGLDisplay& display = OpenDisplay();
    if (display == EGL_NO_DISPLAY || DisplayOwner() != getpid()) return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(display);
    eglReleaseThread();
    display = EGL_NO_DISPLAY;
}

// The surfaceless display, initialised on first use and kept until the process exits:
// terminating it earlier would tear Mesa's driver down and set it up again between contexts.
EGLDisplay SurfacelessDisplay() {
    EGLDisplay& display = OpenDisplay();
    if (display != EGL_NO_DISPLAY) return display;
    const std::set<std::string> librariesBefore = LoadedLibraries();
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        throw std::runtime_error(
            "Headless rendering needs Mesa's EGL with EGL_MESA_platform_surfaceless "
            "(Debian packages libegl-mesa0 and libgl1-mesa-dri)");
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        throw std::runtime_error("Headless rendering: eglGetPlatformDisplayEXT is missing");
    }
    EGLDisplay candidate =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (candidate == EGL_NO_DISPLAY) throw std::runtime_error(EglError("opening the display"));
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(candidate, &major, &minor)) {
        throw std::runtime_error(EglError("initialising EGL"));
    }
    display = candidate;
    PinLibrariesLoadedSince(librariesBefore);
    DisplayOwner() = getpid();
    std::atexit(TerminateDisplayAtExit);
    return display;
}

}  // namespace

struct HeadlessBackend::Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    // With multisampling, the screen is resolved into this framebuffer before reading.
    GLuint resolveFramebuffer = 0;
    GLuint resolveColour = 0;
    std::unique_ptr<GraphicsDevice> device;

    ~Context() {
        if (context == EGL_NO_CONTEXT) return;
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
        device.reset();
        const GLuint framebuffers[] = {framebuffer, resolveFramebuffer};
        const GLuint renderbuffers[] = {colour, depth, resolveColour};
        glDeleteFramebuffers(2, framebuffers);
        glDeleteRenderbuffers(3, renderbuffers);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
};

HeadlessBackend::HeadlessBackend(const Settings& settings)
    : settings_(settings), context_(std::make_unique<Context>()) {
    if (settings.width <= 0 || settings.height <= 0) {
        throw std::invalid_argument("Headless rendering needs a positive screen size");
    }
    if (!(settings.frameDuration > 0.0f)) {
        throw std::invalid_argument("Headless rendering needs a positive frame duration");
    }
    Context& c = *context_;
    c.display = SurfacelessDisplay();
    if (!eglBindAPI(EGL_OPENGL_ES_API)) throw std::runtime_error(EglError("choosing GLES"));

    EGLConfig config = nullptr;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLint configCount = 0;
    if (!eglChooseConfig(c.display, configAttributes, &config, 1, &configCount) ||
        configCount < 1) {
        // Surfaceless contexts need no config where EGL_KHR_no_config_context is offered.
        if (!HasExtension(eglQueryString(c.display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
            throw std::runtime_error(EglError("finding an OpenGL ES 3 configuration"));
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (c.context == EGL_NO_CONTEXT) {
        throw std::runtime_error(EglError("creating an OpenGL ES 3.0 context"));
    }
    if (!eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context)) {
        const std::string message = EglError("making the context current");
        eglDestroyContext(c.display, c.context);
        c.context = EGL_NO_CONTEXT;
        throw std::runtime_error(message);
    }

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = settings.samples > maxSamples ? maxSamples : settings.samples;
    auto makeTarget = [&](GLuint& framebuffer, GLuint& colour, GLuint* depth, int count) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, settings.width,
                                         settings.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        if (depth) {
            glGenRenderbuffers(1, depth);
            glBindRenderbuffer(GL_RENDERBUFFER, *depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH24_STENCIL8,
                                             settings.width, settings.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      *depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw std::runtime_error("Headless rendering: the offscreen framebuffer of " +
                                     std::to_string(settings.width) + "×" +
                                     std::to_string(settings.height) + " is not complete");
        }
    };
    makeTarget(c.framebuffer, c.colour, &c.depth, samples);
    if (samples > 0) makeTarget(c.resolveFramebuffer, c.resolveColour, nullptr, 0);

    c.device = std::make_unique<GraphicsDevice>();
    c.device->SetScreenTarget(c.framebuffer, settings.width, settings.height);
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::BeginFrame(Input& input) {
    input.SetScreenSize(settings_.width, settings_.height);
    input.SetTouches({});
    input.SetKeyboard(std::exchange(pendingKeyboard_, {}));
    input.SetScrolls(std::exchange(pendingScrolls_, {}));
    return true;
}

void HeadlessBackend::EndFrame() { glFlush(); }

GraphicsDevice& HeadlessBackend::Device() { return *context_->device; }

Image HeadlessBackend::ReadPixels() {
    Context& c = *context_;
    Image image;
    image.width = settings_.width;
    image.height = settings_.height;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    GLuint source = c.framebuffer;
    if (c.resolveFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, c.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, c.resolveFramebuffer);
        glBlitFramebuffer(0, 0, image.width, image.height, 0, 0, image.width, image.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = c.resolveFramebuffer;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    c.device->SetActiveTarget(c.device->ActiveTarget());
    gl::CheckError("reading the screen");
    return image;
}

}  // namespace turnery
