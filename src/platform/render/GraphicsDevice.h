#pragma once
// GraphicsDevice: the renderer's state for one OpenGL ES 3.0 context.
//
// A backend creates its GL context, makes it current and then constructs a GraphicsDevice,
// which becomes GraphicsDevice::Current() until it is destroyed (destroy it while its context
// is still current). The device holds what belongs to the context rather than to a scene:
//   - the screen target (framebuffer and size) and the active render target;
//   - the GPU copies of meshes, uploaded when a mesh's Version() changes and keyed by the
//     mesh's shared ownership, so a mesh destroyed and another allocated at the same address
//     never reuses stale buffers; entries of destroyed meshes are freed by PruneMeshes();
//   - the active pass (a material's shader, render state and properties) and the per-view
//     shader inputs that every pass receives;
//   - a 1×1 white texture bound wherever a material leaves a sampler unset;
//   - the linked shader programs, by source (ProgramCache), so a scene loaded again does not
//     compile its shaders again;
//   - the render state it last set (program, culling, blending, depth, active texture unit,
//     the view inputs each program last received), so a pass sets only what differs: in the
//     browser every GL call is a call out to WebGL. Code that changes that state behind the
//     device's back must go through it (SetDepthWrite) or the cache goes stale.
// GPU objects owned elsewhere (textures, render textures, shaders) remember the Id() of the
// device they were made on and are remade on demand for a later device.
//
// Vertex inputs of every shader: a_position (location 0), a_normal (1), a_uv0 (2), a_uv1 (3),
// a_color (4). Per-view and per-object inputs, set when present in the shader:
//   _ObjectToWorld, _WorldToObject (mat4)  the drawn object's matrices
//   _WorldToCamera, _CameraToClip (mat4)   the view; identity when no camera drew this frame
//   _CameraPosition (vec3/vec4)            world position of the camera
//   _LightDirection (vec3/vec4)            world direction towards the light, unit length
//   _LightColor, _AmbientColor (vec3/vec4) light colour times intensity; ambient light
//   _Time (float)                          scene time, seconds

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/ProgramCache.h"

namespace turnery {

class Material;
class Mesh;
class RenderTexture;
class Shader;

class GraphicsDevice {
  public:
    /// Per-view shader inputs; the renderer fills them before drawing a scene.
    struct ViewInputs {
        Matrix4 worldToCamera{1.0f};
        Matrix4 cameraToClip{1.0f};
        Vector3 cameraPosition{0.0f};
        Vector3 lightDirection{0.0f, 0.0f, -1.0f};
        Color lightColor{1.0f};
        Color ambientColor{0.25f, 0.25f, 0.25f, 1.0f};
        float time = 0.0f;
    };

    /// Takes over the GL context current on this thread. Throws std::logic_error when another
    /// device is current.
    GraphicsDevice();
    /// Frees the mesh buffers and the fallback texture; call with the context still current.
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    /// The device of the current context, or none.
    static GraphicsDevice* Current();
    /// Like Current(), but throws std::logic_error naming `operation` when there is none.
    static GraphicsDevice& Require(const char* operation);
    /// Unique over the process; GPU objects compare it to know whether they belong here.
    std::uint64_t Id() const { return id_; }

    // --- Targets -------------------------------------------------------------------------

    /// The framebuffer that stands for the screen (0 for a window) and its size in pixels.
    void SetScreenTarget(std::uint32_t framebuffer, int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    /// The render texture drawn into, or none for the screen.
    RenderTexture* ActiveTarget() const { return activeTarget_; }
    /// Binds a render texture (creating it on the device if needed) or, for none, the screen,
    /// and sets the viewport to its size.
    void SetActiveTarget(RenderTexture* target);
    /// Called by a render texture that is released, so the screen becomes active again.
    void ForgetTarget(const RenderTexture* target);
    /// Limits draws to the pixels [x, x + width) × [y, y + height) of the active target until
    /// ClearScissor; the device remembers the rectangle, so a kept render texture learns which
    /// texels a draw may have changed (RenderTexture::KeepContents).
    void SetScissor(int x, int y, int width, int height);
    void ClearScissor();

    // --- Passes --------------------------------------------------------------------------

    /// Makes the material's pass current: its shader, cull, blend and depth state, its
    /// properties (unset ones read zero, identity or white) and the view inputs. Returns false,
    /// after logging once per shader, when the shader is missing or does not compile.
    /// Throws std::out_of_range for a pass other than 0.
    bool ActivatePass(const Material& material, int pass);
    /// Sets _ObjectToWorld and _WorldToObject of the active pass.
    void SetObjectMatrix(const Matrix4& objectToWorld);
    /// True while a pass is active.
    bool HasActivePass() const { return activeShader_ != nullptr; }
    ViewInputs& View() { return view_; }
    /// Turns depth writes on or off through the device's record of the state.
    void SetDepthWrite(bool write);

    // --- Meshes --------------------------------------------------------------------------

    /// Uploads the mesh if it changed and draws its triangles with the active pass. Returns
    /// false when nothing was drawn (no active pass, empty or malformed mesh).
    bool DrawMesh(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the buffers of meshes that no longer exist.
    void PruneMeshes();
    /// Meshes with GPU buffers on this device (including not yet pruned dead ones).
    std::size_t CachedMeshCount() const { return meshes_.size(); }

    /// GL name of the 1×1 opaque white texture.
    std::uint32_t WhiteTexture();

    /// The programs linked on this device, shared by shaders of the same source.
    ProgramCache& Programs() { return programs_; }

  private:
    struct GpuMesh {
        std::uint32_t vertexArray = 0;
        std::uint32_t vertexBuffer = 0;
        std::uint32_t indexBuffer = 0;
        std::uint64_t version = 0;
        bool uploaded = false;
        bool drawable = false;
        int indexCount = 0;
        // Inputs the mesh has no array for: they read a constant, set before each draw.
        bool lacksNormals = true;
        bool lacksUv0 = true;
        bool lacksUv1 = true;
    };

    /// The GL state this device set last; -1 where it is not known.
    struct PassState {
        std::uint32_t program = 0;
        int cullFace = -1;  // GL_NONE for culling off
        int blend = -1;
        int depthTest = -1;
        int depthWrite = -1;
        std::uint32_t textureUnit = 0;
    };

    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void ApplyProperties(const Shader& shader, const Material& material);
    void ApplyViewInputs(const Shader& shader);
    /// True when `shader`'s program already holds the current view inputs; records that it
    /// will.
    bool ViewAlreadySent(const Shader& shader);
    void SetCapability(std::uint32_t capability, bool on, int& known);
    void SetCullMode(int face);
    void SetTextureUnit(std::uint32_t unit);
    static void FreeMesh(GpuMesh& gpu);

    std::uint64_t id_;
    std::uint32_t screenFramebuffer_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    RenderTexture* activeTarget_ = nullptr;
    std::shared_ptr<Shader> activeShader_;
    ViewInputs view_;
    std::map<std::weak_ptr<const Mesh>, GpuMesh, std::owner_less<>> meshes_;
    std::uint32_t whiteTexture_ = 0;
    PassState state_;
    bool scissorOn_ = false;
    int scissor_[4] = {0, 0, 0, 0};  // x, y, width, height
    // By program name: the cache keeps every program a pass used for the device's life, and
    // programs are shared by every Shader of the same source.
    std::unordered_map<std::uint32_t, ViewInputs> viewSent_;
    ProgramCache programs_;  // deleted after the body of ~GraphicsDevice, context still current
};

}  // namespace turnery
