/*
 * Owns the GL state behind drawing: it activates a material's pass, uploads meshes when they are
 * first drawn or have changed, and draws them into the active target. ActivatePass must succeed
 * before DrawMesh, because uniforms are written to the program in use and looked up through
 * activeShader_. A cached copy of the GL state lets repeated settings be skipped, so code that
 * changes that state behind the device's back makes later calls skip work that is needed. Only one
 * device can be current at a time, and all GL calls assume its context.
 */
#include "platform/render/GraphicsDevice.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace turnery {

namespace {

// Set by the constructor and cleared by the destructor; it does not own the device.
GraphicsDevice* current = nullptr;
std::atomic<std::uint64_t> nextDeviceId{1};

// Vertex input locations shared by Upload, which describes the arrays, and DrawMesh, which sets
// constants for absent ones. A shader's inputs must sit at the same numbers.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv0 = 2, kUv1 = 3, kColor = 4 };

// Names the device fills in itself. ApplyProperties skips them, as a material without such a
// property would otherwise overwrite the matrices and lights with defaults.
bool IsViewInput(const std::string& name) {
    static const std::unordered_set<std::string> names{
        "_ObjectToWorld",  "_WorldToObject", "_WorldToCamera", "_CameraToClip", "_CameraPosition",
        "_LightDirection", "_LightColor",    "_AmbientColor",  "_Time"};
    return names.contains(name);
}

// Sends only as many components as the uniform declares, because GL rejects a glUniform call whose
// size differs from the declared type. Other types are left untouched.
void SetVectorUniform(const Shader::Uniform& u, const Vector4& v) {
    switch (u.type) {
        case GL_FLOAT_VEC4:
            glUniform4f(u.location, v.x, v.y, v.z, v.w);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(u.location, v.x, v.y, v.z);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(u.location, v.x, v.y);
            break;
        case GL_FLOAT:
            glUniform1f(u.location, v.x);
            break;
        default:
            break;
    }
}

// Compares exactly, without a tolerance: any difference, even in time alone, counts as a new view
// and makes the inputs go out again.
bool SameView(const GraphicsDevice::ViewInputs& a, const GraphicsDevice::ViewInputs& b) {
    return a.worldToCamera == b.worldToCamera && a.cameraToClip == b.cameraToClip &&
           a.cameraPosition == b.cameraPosition && a.lightDirection == b.lightDirection &&
           a.lightColor == b.lightColor && a.ambientColor == b.ambientColor && a.time == b.time;
}

}  // namespace

GraphicsDevice::GraphicsDevice() : id_(nextDeviceId++) {
    // Thrown before current is assigned. A constructor that throws runs no destructor, so the
    // earlier device stays current.
    if (current) throw std::logic_error("A graphics device is already current");
    current = this;
    // Front faces show their corners clockwise on screen (the scene is left-handed).
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    // Records what was just enabled, so the first pass with a depth test does not enable it again.
    state_.depthTest = 1;
    glDepthFunc(GL_LEQUAL);
    // Rows are packed without padding. With GL's default alignment of 4, a row of three RGB pixels
    // would be taken as 12 bytes instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The only blend function a pass uses; a context shared with an earlier device may hold
    // any program and texture unit.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
}

GraphicsDevice::~GraphicsDevice() {
    // Returns to the screen framebuffer, so the context is not left bound to a render texture
    // after the device is gone.
    if (activeTarget_) SetActiveTarget(nullptr);
    for (auto& [mesh, gpu] : meshes_) FreeMesh(gpu);
    meshes_.clear();
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    // GL postpones deleting a program that is in use, so it is unbound before the shader reference
    // is dropped.
    glUseProgram(0);
    activeShader_.reset();
    // Cleared last, so Current still answers this device while its resources are being released.
    if (current == this) current = nullptr;
}

GraphicsDevice* GraphicsDevice::Current() { return current; }

GraphicsDevice& GraphicsDevice::Require(const char* operation) {
    if (!current) {
        throw std::logic_error(std::string(operation) + " needs a current graphics device");
    }
    return *current;
}

void GraphicsDevice::SetScreenTarget(std::uint32_t framebuffer, int width, int height) {
    screenFramebuffer_ = framebuffer;
    screenWidth_ = width;
    screenHeight_ = height;
    // Rebinds at once only if the screen is the active target; otherwise the new values apply when
    // the target next returns to the screen.
    if (!activeTarget_) SetActiveTarget(nullptr);
}

void GraphicsDevice::SetActiveTarget(RenderTexture* target) {
    if (target) {
        // Fetched before binding, because creating the texture's framebuffer may bind framebuffers
        // of its own.
        const GLuint framebuffer = target->Framebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, target->Width(), target->Height());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
        glViewport(0, 0, screenWidth_, screenHeight_);
    }
    // A plain pointer that does not keep the target alive: ForgetTarget has to be called before an
    // active target is destroyed.
    activeTarget_ = target;
}

void GraphicsDevice::ForgetTarget(const RenderTexture* target) {
    if (activeTarget_ == target) SetActiveTarget(nullptr);
}

void GraphicsDevice::SetScissor(int x, int y, int width, int height) {
    glEnable(GL_SCISSOR_TEST);
    // Negative sizes become zero, since glScissor rejects them with an error. A zero size lets no
    // pixel through.
    glScissor(x, y, std::max(0, width), std::max(0, height));
    scissorOn_ = true;
    // Remembered so that DrawMesh can report just this rectangle of the target as changed.
    scissor_[0] = x;
    scissor_[1] = y;
    scissor_[2] = std::max(0, width);
    scissor_[3] = std::max(0, height);
}

void GraphicsDevice::ClearScissor() {
    glDisable(GL_SCISSOR_TEST);
    scissorOn_ = false;
}

// Makes the material's shader and render state current, then sends its properties, the view and an
// identity object matrix. Returns false, with no shader active, when the material has no shader or
// it does not compile.
bool GraphicsDevice::ActivatePass(const Material& material, int pass) {
    if (pass != 0)
        throw std::out_of_range("A material has one pass; pass " + std::to_string(pass) +
                                " does not exist");
    const std::shared_ptr<Shader>& shader = material.GetShader();
    if (!shader || !shader->TryCompile()) {
        // Drops the previous shader as well, so a following DrawMesh draws nothing instead of
        // using the former material.
        activeShader_.reset();
        return false;
    }
    if (state_.program != shader->Program()) {
        glUseProgram(shader->Program());
        state_.program = shader->Program();
    }
    switch (material.cullMode) {
        case CullMode::Off:
            SetCullMode(GL_NONE);
            break;
        case CullMode::Back:
            SetCullMode(GL_BACK);
            break;
        case CullMode::Front:
            SetCullMode(GL_FRONT);
            break;
    }
    SetCapability(GL_BLEND, material.blendMode == BlendMode::Alpha, state_.blend);
    SetCapability(GL_DEPTH_TEST, material.depthTest, state_.depthTest);
    SetDepthWrite(material.depthWrite);

    // The uniform writes from here on go to the program in use, so they must come after
    // glUseProgram.
    ApplyProperties(*shader, material);
    if (!ViewAlreadySent(*shader)) ApplyViewInputs(*shader);
    // SetObjectMatrix writes through activeShader_'s uniform locations: set it first, or the
    // previous program's locations overwrite this program's uniforms.
    activeShader_ = shader;
    // Object matrices persist in the program; identity replaces the one left by an earlier draw
    // until the caller sets its own.
    SetObjectMatrix(Matrix4(1.0f));
    gl::CheckError("activating a material pass");
    return true;
}

// Calls GL only when the cached value differs, then updates it. A cached value other than 0 or 1
// matches neither state and so forces the call.
void GraphicsDevice::SetCapability(std::uint32_t capability, bool on, int& known) {
    if (known == static_cast<int>(on)) return;
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
    known = static_cast<int>(on);
}

// Tracks the enable switch and the culled face as one value, where -1 stands for not yet known.
// Going from back to front only changes the face, while going from none to back also enables
// culling.
void GraphicsDevice::SetCullMode(int face) {
    if (state_.cullFace == face) return;
    if (face == GL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        // Enabled with the face it culls: the face is set again when culling comes back on.
        if (state_.cullFace == -1 || state_.cullFace == GL_NONE) glEnable(GL_CULL_FACE);
        glCullFace(static_cast<GLenum>(face));
    }
    state_.cullFace = face;
}

// The depth mask also affects glClear, which is why Graphics::Clear comes through here: a direct
// glDepthMask call would leave the cached value stale.
void GraphicsDevice::SetDepthWrite(bool write) {
    if (state_.depthWrite == static_cast<int>(write)) return;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    state_.depthWrite = static_cast<int>(write);
}

void GraphicsDevice::SetTextureUnit(std::uint32_t unit) {
    if (state_.textureUnit == unit) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    state_.textureUnit = unit;
}

bool GraphicsDevice::ViewAlreadySent(const Shader& shader) {
    // Uniform values stay with a program: a program drawn again under the same view keeps
    // them.
    const auto [it, added] = viewSent_.try_emplace(shader.Program(), view_);
    // A program seen for the first time has just been stored with the current view but has not
    // received it, so the caller must send it.
    if (added) return false;
    if (SameView(it->second, view_)) return true;
    // The new view is recorded before it is sent. Returning false therefore obliges the caller to
    // run ApplyViewInputs at once, or the program would keep old values while counting as up to
    // date.
    it->second = view_;
    return false;
}

// Walks the shader's uniforms rather than the material's properties, so that each supported one is
// written on every activation. Properties the material lacks get a default, because the program
// would otherwise keep the values of the last material that used it.
void GraphicsDevice::ApplyProperties(const Shader& shader, const Material& material) {
    for (const Shader::Uniform& u : shader.Uniforms()) {
        if (IsViewInput(u.name)) continue;
        switch (u.type) {
            case GL_SAMPLER_2D: {
                const std::shared_ptr<Texture> texture = material.GetTexture(u.name);
                GLuint handle = texture ? texture->DeviceHandle() : 0;
                SetTextureUnit(static_cast<std::uint32_t>(u.textureUnit));
                if (handle == 0) {
                    // White multiplies as 1, so a shader that tints its texture shows the plain
                    // tint.
                    glBindTexture(GL_TEXTURE_2D, WhiteTexture());
                    break;
                }
                glBindTexture(GL_TEXTURE_2D, handle);
                const GLint wrap =
                    texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
                const GLint filter =
                    texture->filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
                // A trilinear texture got its mipmap chain when it was uploaded.
                const GLint minFilter =
                    texture->filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : filter;
                // Sampling settings belong to the GL texture: set once until they change.
                const Texture::Sampling sampling{handle, wrap, minFilter, filter};
                // The GL handle is part of the comparison, so a texture that was given a new
                // handle gets its settings applied again.
                if (texture->appliedSampling == sampling) break;
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                texture->appliedSampling = sampling;
                break;
            }
            case GL_FLOAT_MAT4: {
                // glm stores matrices by column, as GL expects, hence no transposition.
                const Matrix4 m = material.GetMatrix(u.name).value_or(Matrix4(1.0f));
                glUniformMatrix4fv(u.location, 1, GL_FALSE, &m[0][0]);
                break;
            }
            case GL_FLOAT: {
                const std::optional<float> f = material.GetFloat(u.name);
                glUniform1f(u.location, f.value_or(0.0f));
                break;
            }
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                Vector4 v(0.0f);
                // A colour takes precedence over a vector of the same name; with neither, the
                // uniform becomes zero.
                if (auto c = material.GetColor(u.name)) {
                    v = *c;
                } else if (auto w = material.GetVector(u.name)) {
                    v = *w;
                }
                SetVectorUniform(u, v);
                break;
            }
            default:
                break;  // other types are not material properties
        }
    }
    // Unit 0 is where textures are bound for uploading.
    SetTextureUnit(0);
}

// Sends the view's values to the program in use. Inputs that the shader does not declare, or that
// GL has optimised away, are not found and are skipped.
void GraphicsDevice::ApplyViewInputs(const Shader& shader) {
    auto setMatrix = [&](const char* name, const Matrix4& m) {
        if (const Shader::Uniform* u = shader.FindUniform(name)) {
            if (u->type == GL_FLOAT_MAT4) glUniformMatrix4fv(u->location, 1, GL_FALSE, &m[0][0]);
        }
    };
    auto setVector = [&](const char* name, const Vector4& v) {
        if (const Shader::Uniform* u = shader.FindUniform(name)) SetVectorUniform(*u, v);
    };
    setMatrix("_WorldToCamera", view_.worldToCamera);
    setMatrix("_CameraToClip", view_.cameraToClip);
    // The fourth component is 1 for a point and 0 for the direction below, so a matrix translation
    // would move only the former.
    setVector("_CameraPosition", Vector4(view_.cameraPosition, 1.0f));
    setVector("_LightDirection", Vector4(view_.lightDirection, 0.0f));
    setVector("_LightColor", view_.lightColor);
    setVector("_AmbientColor", view_.ambientColor);
    // Repeats the time in all four components, so the first one is right whichever float type the
    // shader declares.
    setVector("_Time", Vector4(view_.time));
}

void GraphicsDevice::SetObjectMatrix(const Matrix4& objectToWorld) {
    const Shader* shader = activeShader_ ? activeShader_.get() : nullptr;
    if (!shader) return;
    if (const Shader::Uniform* u = shader->FindUniform("_ObjectToWorld")) {
        glUniformMatrix4fv(u->location, 1, GL_FALSE, &objectToWorld[0][0]);
    }
    if (const Shader::Uniform* u = shader->FindUniform("_WorldToObject")) {
        // Inverted only when the shader asks for it, which saves the work on each draw of the
        // others.
        const Matrix4 inverse = glm::inverse(objectToWorld);
        glUniformMatrix4fv(u->location, 1, GL_FALSE, &inverse[0][0]);
    }
}

// Draws with the active shader, first uploading the mesh if it is new or its version has moved on.
// Returns false when there is no mesh, no active shader or nothing drawable.
bool GraphicsDevice::DrawMesh(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || !activeShader_) return false;
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) {
        // The key is a weak pointer, so the cache does not keep a mesh alive; PruneMeshes later
        // frees the entries whose mesh is gone.
        it = meshes_.emplace(std::weak_ptr<const Mesh>(mesh), GpuMesh{}).first;
    }
    GpuMesh& gpu = it->second;
    if (!gpu.uploaded || gpu.version != mesh->Version()) Upload(*mesh, gpu);
    if (!gpu.drawable) return false;

    // Constant values for the inputs a mesh lacks (not part of the vertex array's state).
    if (gpu.lacksNormals) glVertexAttrib4f(kNormal, 0.0f, 0.0f, 0.0f, 0.0f);
    if (gpu.lacksUv0) glVertexAttrib4f(kUv0, 0.0f, 0.0f, 0.0f, 1.0f);
    if (gpu.lacksUv1) glVertexAttrib4f(kUv1, 0.0f, 0.0f, 0.0f, 1.0f);
    // Upload leaves the colour array disabled, so the shader's vertex colour input reads white for
    // every mesh.
    glVertexAttrib4f(kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    // The vertex array stays bound after the draw: whoever next changes vertex-array state
    // binds its own first (the uploads here and the interface's draw do).
    glBindVertexArray(gpu.vertexArray);
    // The null pointer means offset 0 in the index buffer that the vertex array remembers.
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    if (activeTarget_) {
        if (scissorOn_) {
            // MarkChanged takes corners, not a size: x 10 with width 20 is passed as 10 and 30.
            activeTarget_->MarkChanged(scissor_[0], scissor_[1], scissor_[0] + scissor_[2],
                                       scissor_[1] + scissor_[3]);
        } else {
            activeTarget_->MarkChanged(0, 0, activeTarget_->Width(), activeTarget_->Height());
        }
    }
    gl::CheckError("drawing a mesh");
    return true;
}

void GraphicsDevice::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // Marked as done before the checks, so a mesh that is rejected is examined and logged once per
    // version, not on every draw.
    gpu.uploaded = true;
    gpu.version = mesh.Version();
    gpu.drawable = false;

    const std::size_t n = mesh.VertexCount();
    const std::vector<std::uint32_t>& indices = mesh.Indices();
    // Drops an incomplete last triangle: 8 indices become 6.
    const std::size_t indexCount = indices.size() - indices.size() % 3;
    if (n == 0 || indexCount == 0) return;
    for (std::size_t i = 0; i < indexCount; ++i) {
        // An index past the last vertex would make the GPU read outside the vertex buffer, so one
        // bad index rejects the whole mesh.
        if (indices[i] >= n) {
            Log::Error("A mesh of " + std::to_string(n) + " vertices has index " +
                       std::to_string(indices[i]) + "; it is not drawn");
            return;
        }
    }
    // The count is kept as an int, which is also what glDrawElements takes.
    if (indexCount > static_cast<std::size_t>(INT32_MAX)) return;

    // Made once per mesh; later versions refill the same objects.
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // One buffer with the attributes one after another; an attribute whose count differs
    // from the positions' is left out and reads its constant default.
    const bool hasNormals = mesh.Normals().size() == n;
    const bool hasUv0 = mesh.UV(0).size() == n;
    const bool hasUv1 = mesh.UV(1).size() == n;
    const GLsizeiptr positionBytes = static_cast<GLsizeiptr>(n * sizeof(Vector3));
    const GLsizeiptr uvBytes = static_cast<GLsizeiptr>(n * sizeof(Vector2));
    const GLsizeiptr normalOffset = positionBytes;
    // An absent attribute takes no room. With 4 vertices, no normals and both uv sets, positions
    // fill bytes 0 to 47, uv0 starts at 48, uv1 at 80, and the total is 112.
    const GLsizeiptr uv0Offset = normalOffset + (hasNormals ? positionBytes : 0);
    const GLsizeiptr uv1Offset = uv0Offset + (hasUv0 ? uvBytes : 0);
    const GLsizeiptr total = uv1Offset + (hasUv1 ? uvBytes : 0);
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;

    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // Allocates the whole buffer without data; the calls below fill it one attribute at a time.
    glBufferData(GL_ARRAY_BUFFER, total, nullptr, usage);
    glBufferSubData(GL_ARRAY_BUFFER, 0, positionBytes, mesh.Positions().data());
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    auto attribute = [&](bool present, GLuint location, GLint size, GLsizeiptr offset,
                         GLsizeiptr bytes, const void* data) {
        if (!present) {
            // The vertex array remembers enabled inputs, so one that an earlier version of the
            // mesh had must be switched off, or it would read from a stale offset.
            glDisableVertexAttribArray(location);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, data);
        glEnableVertexAttribArray(location);
        // Captures the buffer now bound to GL_ARRAY_BUFFER, so the vertex buffer has to stay bound
        // until the last attribute is described.
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(hasNormals, kNormal, 3, normalOffset, positionBytes, mesh.Normals().data());
    attribute(hasUv0, kUv0, 2, uv0Offset, uvBytes, mesh.UV(0).data());
    attribute(hasUv1, kUv1, 2, uv1Offset, uvBytes, mesh.UV(1).data());
    glDisableVertexAttribArray(kColor);
    // This binding is stored in the vertex array, so it is made while that is bound and is not
    // undone before the vertex array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices.data(),
                 usage);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl::CheckError("uploading a mesh");
    gpu.indexCount = static_cast<int>(indexCount);
    gpu.lacksNormals = !hasNormals;
    gpu.lacksUv0 = !hasUv0;
    gpu.lacksUv1 = !hasUv1;
    // Set last, so each early return above leaves the mesh undrawable.
    gpu.drawable = true;
}

void GraphicsDevice::FreeMesh(GpuMesh& gpu) {
    // The three GL objects are created together, so the vertex array stands for all of them.
    if (gpu.vertexArray) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    // Back to the initial state, so the deleted names cannot be used or deleted again.
    gpu = GpuMesh{};
}

// Frees the GL objects of meshes that no longer exist; until it runs, they stay allocated. erase
// returns the next entry, which keeps the loop valid.
void GraphicsDevice::PruneMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->first.expired()) {
            FreeMesh(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

std::uint32_t GraphicsDevice::WhiteTexture() {
    if (!whiteTexture_) {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        GLint previous = 0;
        // Creating the texture has to bind it, so the unit's former binding is saved here and
        // restored below.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glGenTextures(1, &whiteTexture_);
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The default minification filter expects mipmaps; with a single level the texture would
        // be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    }
    return whiteTexture_;
}

}  // namespace turnery
