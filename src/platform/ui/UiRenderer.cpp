/*
 * Draws all active canvases in one pass. Draw sorts the canvases, lets them fill the shared draw
 * list, uploads its vertices, extends the index buffer if needed and issues one indexed draw per
 * batch. The material is made once, on first need, and a failed read is remembered. The GL buffers
 * belong to the device whose id is stored beside them, so both Draw and ReleaseBuffers compare
 * that id before they use or delete the names.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Canvas.h"

namespace turnery {

namespace {

// Attribute locations for the three members of UiVertex; the shader's inputs must sit at the same
// numbers.
enum Attribute : GLuint { kPosition = 0, kUv0 = 2, kColor = 4 };

}  // namespace

UiRenderer::UiRenderer() = default;

bool UiRenderer::EnsureMaterial() {
    if (material_) return true;
    if (materialFailed_) return false;
    try {
        material_ = std::make_shared<Material>(Shader::LoadAsset("UI.glsl"));
    } catch (const std::runtime_error& e) {
        // Remembered so that later frames return at the top instead of reading the asset and
        // logging again.
        materialFailed_ = true;
        Log::Error(std::string(e.what()) + "; the interface is not drawn");
        return false;
    }
    material_->blendMode = BlendMode::Alpha;
    material_->cullMode = CullMode::Off;
    material_->depthTest = false;
    material_->depthWrite = false;
    return true;
}

UiRenderer::~UiRenderer() { ReleaseBuffers(); }

// Deletes the GL objects only while the device that made them is current. Names mean nothing in
// another context and could match unrelated objects there, so otherwise they are just forgotten.
void UiRenderer::ReleaseBuffers() {
    const GraphicsDevice* device = GraphicsDevice::Current();
    if (vertexArray_ && device && device->Id() == deviceId_) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    indexCapacity_ = 0;
}

void UiRenderer::PrepareShader() {
    if (EnsureMaterial()) material_->GetShader()->TryCompile();
}

void UiRenderer::Draw(const Engine& engine, GraphicsDevice& device) {
    lastQuads_ = 0;
    lastBatches_ = 0;
    list_.Clear();
    std::vector<ui::Canvas*> canvases;
    for (ui::Canvas* canvas : engine.FindObjectsOfType<ui::Canvas>()) {
        if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    }
    // A stable sort keeps canvases of equal order as they were found: orders 1, 0, 1 become 0,
    // then the two 1s in their earlier sequence. Later canvases are drawn over earlier ones.
    std::stable_sort(
        canvases.begin(), canvases.end(),
        [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const ui::Canvas* canvas : canvases) canvas->BuildDrawList(list_);
    if (list_.HasResizedTexture()) {
        // A glyph atlas grew for a later text; the earlier texts' coordinates are for its old
        // size. Every glyph is in now, so the second build grows nothing.
        list_.Clear();
        for (const ui::Canvas* canvas : canvases) canvas->BuildDrawList(list_);
    }
    // With nothing to draw the shader is not even read, and both counters stay at the 0 set above.
    if (list_.QuadCount() == 0 || !EnsureMaterial()) return;

    const Input& input = engine.GetInput();
    material_->SetVector("_ScreenSize", Vector4(static_cast<float>(input.ScreenWidth()),
                                                static_cast<float>(input.ScreenHeight()), 0, 0));
    if (deviceId_ != device.Id()) {
        // Buffers of an earlier device went with its context.
        vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
        indexCapacity_ = 0;
        deviceId_ = device.Id();
    }
    if (!vertexArray_) {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        const auto stride = static_cast<GLsizei>(sizeof(ui::UiVertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ui::UiVertex, position)));
        glEnableVertexAttribArray(kUv0);
        glVertexAttribPointer(kUv0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ui::UiVertex, uv)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ui::UiVertex, color)));
        // The vertex array records this element buffer binding, so binding the array is enough for
        // later index uploads and draws. The GL_ARRAY_BUFFER binding is not recorded, which is why
        // it is bound again before each vertex upload.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBindVertexArray(0);
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::vector<ui::UiVertex>& vertices = list_.Vertices();
    // Replaces the whole vertex store each frame, so its size follows the list and needs no
    // capacity of its own.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ui::UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    const std::size_t quads = list_.QuadCount();
    // Growth at least doubles: 101 quads after a capacity of 100 allocate 200. A smaller frame
    // reuses the existing indices, since they depend only on a quad's position in the list.
    if (quads > indexCapacity_) {
        // Two triangles a quad, the same pattern for every quad: written once per growth.
        const std::size_t capacity = std::max<std::size_t>(quads, indexCapacity_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(capacity * 6);
        for (std::size_t q = 0; q < capacity; ++q) {
            // Quad 2 starts at vertex 8 and yields 8, 9, 10 and 8, 10, 11.
            const auto base = static_cast<std::uint32_t>(q * 4);
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexCapacity_ = capacity;
    }
    glBindVertexArray(0);

    for (const ui::UiDrawList::Batch& batch : list_.Batches()) {
        material_->SetTexture("_MainTex", batch.texture);
        // A pass that cannot be set ends the loop, so the counters cover only the batches really
        // drawn.
        if (!material_->SetPass(0)) break;
        glBindVertexArray(vertexArray_);
        // Four vertices correspond to six indices: a batch starting at vertex 8 starts at index
        // 12, which is byte 48 of the index buffer.
        const std::size_t firstIndex = batch.firstVertex / 4 * 6;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
        glBindVertexArray(0);
        ++lastBatches_;
        lastQuads_ += static_cast<int>(batch.quadCount);
    }
    material_->SetTexture("_MainTex", nullptr);  // hold no texture between frames
    gl::CheckError("drawing the interface");
}

}  // namespace turnery
