/*
 * Turns one combined source text into a linked GL program for the current device, together with a
 * list of its active uniforms. Creating a Shader only checks and stores the text; Compile() does
 * the GL work and records the device id, so later calls on that device return at once or throw the
 * stored failure again. Both stages are built from the same text with a different define, and
 * their full texts are the key under which the device's program cache is searched and filled.
 * TryCompile() wraps this for callers that draw, and Program(), Uniforms() and FindUniform()
 * describe the last successful compile.
 */
#include "platform/render/Shader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ProgramCache.h"

namespace turnery {

namespace {

std::string StageSource(const std::string& body, const char* stage) {
    return std::string("#version 300 es\n#define ") + stage +
           "\nprecision highp float;\nprecision highp int;\n#line 1\n" + body;
}

// Returns a shader object that the caller must delete. On failure the object is deleted here
// before the throw, so the caller has nothing to release for this stage.
GLuint CompileStage(GLenum kind, const std::string& source, const std::string& name,
                    const char* stage) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating NUL and is 0 when there is no log, so the
    // buffer holds at least one character. The trailing NULs and newlines are cut off afterwards
    // to keep the message on one line.
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    throw std::runtime_error("Shader '" + name + "': the " + stage +
                             " stage does not compile: " + log);
}

}  // namespace

// The checks are plain text searches that run without GL, so words inside comments count as well.
// They catch a text of the wrong form early; real syntax errors show up only in Compile().
std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string source) {
    auto fail = [&](const std::string& why) {
        throw std::invalid_argument("Shader '" + name + "' " + why);
    };
    if (source.find("#version") != std::string::npos) {
        fail("has its own #version line; the version is added when compiling");
    }
    if (source.find("#ifdef VERTEX") == std::string::npos) fail("has no #ifdef VERTEX section");
    if (source.find("#ifdef FRAGMENT") == std::string::npos) {
        fail("has no #ifdef FRAGMENT section");
    }
    if (source.find("main") == std::string::npos) fail("has no main()");
    // The constructor is private, which std::make_shared cannot reach, hence the direct `new`.
    return std::shared_ptr<Shader>(new Shader(std::move(name), std::move(source)));
}

std::shared_ptr<Shader> Shader::LoadAsset(std::string_view fileName) {
    return Load(Assets::Root() / "shaders" / fileName);
}

std::shared_ptr<Shader> Shader::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read shader file '" + file.string() + "'");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Cannot read shader file '" + file.string() + "'");
    // A malformed file is reported as the same exception type as an unreadable one. An empty file
    // ends up here too, because its text has no VERTEX section.
    try {
        return FromSource(file.string(), text.str());
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(e.what());
    }
}

Shader::Shader(std::string name, std::string source)
    : name_(std::move(name)), source_(std::move(source)) {}

Shader::~Shader() = default;

void Shader::Compile() {
    GraphicsDevice& device = GraphicsDevice::Require("Compiling a shader");
    // The outcome for this device stands, whether good or bad: a stored failure is thrown again
    // without compiling, and a ready program is kept.
    if (deviceId_ == device.Id()) {
        if (!failure_.empty()) throw std::runtime_error(failure_);
        if (program_) return;
    }
    // A program of an earlier device went with its context.
    program_ = 0;
    uniforms_.clear();
    failure_.clear();
    failureLogged_ = false;
    // Recorded before compiling, so that a failure below counts for this device and only a
    // different device leads to another attempt.
    deviceId_ = device.Id();

    const std::string vertexText = StageSource(source_, "VERTEX");
    const std::string fragmentText = StageSource(source_, "FRAGMENT");
    // On a hit the program name and uniforms are taken over without any GL call. The sampler units
    // were already assigned when that program was first linked, and they are part of the program's
    // state.
    if (const ProgramCache::Program* cached = device.Programs().Find(vertexText, fragmentText)) {
        program_ = cached->name;
        uniforms_ = cached->uniforms;
        return;
    }

    // Zero marks a stage that does not exist yet. If the vertex stage fails, both are still 0; if
    // the fragment stage fails, the vertex shader is left over and the handler deletes it.
    GLuint vertex = 0;
    GLuint fragment = 0;
    try {
        vertex = CompileStage(GL_VERTEX_SHADER, vertexText, name_, "vertex");
        fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentText, name_, "fragment");
    } catch (const std::runtime_error& e) {
        if (vertex) glDeleteShader(vertex);
        failure_ = e.what();
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect at the next link, so they must come before glLinkProgram.
    // Fixed locations let the same vertex layout serve every program, and binding a name the
    // shader does not use is harmless.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_normal");
    glBindAttribLocation(program, 2, "a_uv0");
    glBindAttribLocation(program, 3, "a_uv1");
    glBindAttribLocation(program, 4, "a_color");
    glLinkProgram(program);
    // An attached shader is only marked for deletion; GL frees it once the program no longer holds
    // it. Doing this before the status check covers both the linked and the failed case.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
        failure_ = "Shader '" + name_ + "' does not link: " + log;
        throw std::runtime_error(failure_);
    }

    // The active uniforms, each sampler on a texture unit of its own.
    GLint previous = 0;
    // glUniform1i writes to the program in use, so the new one is made current for the loop and
    // the previous one is put back afterwards.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    GLint maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::string buffer(static_cast<std::size_t>(maxLength + 1), '\0');
    int nextUnit = 0;
    ProgramCache::Program linked{.name = program, .uniforms = {}};
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), maxLength + 1, &length, &size, &type,
                           buffer.data());
        Uniform u;
        u.name.assign(buffer.data(), static_cast<std::size_t>(length));
        // GL reports an array such as `vec4 _Offsets[4]` as "_Offsets[0]"; it is stored as
        // "_Offsets", which glGetUniformLocation accepts for the first element.
        if (u.name.ends_with("[0]")) u.name.resize(u.name.size() - 3);
        u.location = glGetUniformLocation(program, u.name.c_str());
        u.type = type;
        u.textureUnit = -1;
        if (u.location < 0) continue;  // a member of a uniform block
        // Units are handed out in the order GL lists the uniforms: with two 2D samplers the first
        // gets unit 0 and the second unit 1. The value stays in the program, so drawing only has
        // to bind textures to these units.
        if (type == GL_SAMPLER_2D) {
            u.textureUnit = nextUnit++;
            glUniform1i(u.location, u.textureUnit);
        }
        linked.uniforms.push_back(std::move(u));
    }
    glUseProgram(static_cast<GLuint>(previous));
    gl::CheckError("linking a shader");
    // The cache takes the linked entry, and this shader then copies from the entry the cache
    // returns, just as it does on a hit.
    const ProgramCache::Program& kept =
        device.Programs().Add(vertexText, fragmentText, std::move(linked));
    program_ = kept.name;
    uniforms_ = kept.uniforms;
}

bool Shader::TryCompile() {
    try {
        Compile();
        return true;
    } catch (const std::runtime_error& e) {
        // Compile() throws the stored failure on each call, so this flag keeps a shader used every
        // frame from filling the log. Compile() clears it for a new device, where a failure is
        // logged once more. Exceptions other than std::runtime_error pass through.
        if (!failureLogged_) {
            failureLogged_ = true;
            Log::Error(e.what());
        }
        return false;
    }
}

const Shader::Uniform* Shader::FindUniform(std::string_view name) const {
    // The returned pointer refers into uniforms_, so it must not be kept across a Compile() for
    // another device, which refills that list.
    for (const Uniform& u : uniforms_) {
        if (u.name == name) return &u;
    }
    return nullptr;
}

}  // namespace turnery
