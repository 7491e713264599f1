#pragma once
// UiRenderer: the renderer's interface pass.
//
// After the 3D scene and the particles, Draw() collects every active Canvas of the engine
// (by sortingOrder, then object order) into one UiDrawList and draws it on the active target
// with the built-in shader assets/shaders/UI.glsl: screen-pixel quads, texture times vertex
// colour, alpha-blended, no depth test or write, no culling. Quads are drawn in list order,
// one draw call per batch of quads sharing a texture, from one dynamic vertex buffer. The
// shader is read when there is first something to draw; a missing or broken one is logged
// once and the interface is then not drawn.

#include <cstdint>
#include <memory>

#include "platform/ui/UiDrawList.h"

namespace turnery {

class Engine;
class GraphicsDevice;
class Material;

class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws every active canvas of `engine` onto `device`'s active target.
    void Draw(const Engine& engine, GraphicsDevice& device);
    /// Compiles the interface shader now (a failure is logged once).
    void PrepareShader();
    /// Quads drawn by the last Draw().
    int LastQuadCount() const { return lastQuads_; }
    /// Draw calls issued by the last Draw().
    int LastBatchCount() const { return lastBatches_; }

  private:
    void ReleaseBuffers();
    /// Reads the shader on first use; false (logged once) when it cannot be read.
    bool EnsureMaterial();

    std::shared_ptr<Material> material_;
    bool materialFailed_ = false;
    ui::UiDrawList list_;
    std::uint32_t vertexArray_ = 0;
    std::uint32_t vertexBuffer_ = 0;
    std::uint32_t indexBuffer_ = 0;
    std::uint64_t deviceId_ = 0;
    std::size_t indexCapacity_ = 0;
    int lastQuads_ = 0;
    int lastBatches_ = 0;
};

}  // namespace turnery
