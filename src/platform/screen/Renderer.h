#pragma once
// Renderer: draws an engine's scene onto the screen target once per frame.
//
// Install() puts it into the engine's frame loop (Engine::SetRenderCallback). Each frame it
//   1. makes the screen the render target and clears it with the main camera's background
//      colour (black without a camera, and nothing but the interface is drawn);
//   2. sets the view inputs from the main camera and the first active Light;
//   3. draws every active, visible MeshRenderer whose object has a MeshFilter with a mesh:
//      opaque materials in object order, then alpha-blended ones from far to near;
//   4. draws every active ParticleEffect's particles as camera-facing quads that fade out
//      over the last third of their life;
//   5. draws every active interface Canvas over it all (UiRenderer), also without a camera;
//   6. frees the GPU copies of meshes that no longer exist.
// Meshes upload when their Version() changes (see GraphicsDevice). A renderer whose material
// or shader is missing or broken is skipped, logged once per object.

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

namespace turnery {

class Camera;
class Engine;
class GraphicsDevice;
class Material;
class Mesh;
class Shader;
class UiRenderer;

class Renderer {
  public:
    /// Draws with the given device, which must outlive the renderer.
    explicit Renderer(GraphicsDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Makes the engine call Render() once per frame; the renderer must outlive that use.
    void Install(Engine& engine);
    /// Draws the engine's scene now.
    void Render(const Engine& engine);
    /// Compiles the shaders of the scene's renderers and of the particles now, so the first
    /// frame does not pay for it. Failures are logged as when drawing.
    void PrepareShaders(const Engine& engine);

    /// Mesh draws issued by the last Render(), particles not counted.
    int LastMeshDrawCount() const { return lastMeshDraws_; }
    /// Particles drawn by the last Render().
    int LastParticleCount() const { return lastParticles_; }
    /// Interface quads drawn by the last Render().
    int LastUiQuadCount() const;
    /// Interface draw calls (batches) issued by the last Render().
    int LastUiBatchCount() const;

  private:
    void DrawParticles(const Engine& engine, const Camera& camera);

    GraphicsDevice& device_;
    std::shared_ptr<Material> particleMaterial_;
    std::shared_ptr<Mesh> particleMesh_;
    std::unique_ptr<UiRenderer> ui_;
    std::set<std::pair<std::uint32_t, std::uint32_t>> reportedObjects_;
    int lastMeshDraws_ = 0;
    int lastParticles_ = 0;
};

}  // namespace turnery
