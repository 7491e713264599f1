/*
 * Draws one frame of an engine's scene through the graphics device: meshes, then particles, then
 * the interface. Render() fills the device's view inputs from the camera and light, sorts the
 * drawable meshes into an opaque and a blended list, and issues both. Particles of all effects
 * share one material and one mesh, which DrawParticles() refills for each effect. The draw
 * counters are reset at the start of each Render(), so they describe the latest frame only.
 * PrepareShaders() can run beforehand to move shader compilation out of the first frame.
 */
#include "platform/screen/Renderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Shader.h"
#include "platform/ui/UiRenderer.h"

namespace turnery {

namespace {

// Particles: unlit quads in the effect's colour, round-cornered by their corner coordinate
// and faded by the second UV channel.
constexpr const char* kParticleShader = R"(
uniform mat4 _WorldToCamera;
uniform mat4 _CameraToClip;
uniform vec4 _Color;
#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv0;
in vec2 a_uv1;
out vec2 v_corner;
out float v_fade;
void main() {
    v_corner = a_uv0;
    v_fade = a_uv1.x;
    gl_Position = _CameraToClip * _WorldToCamera * vec4(a_position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_corner;
in float v_fade;
out vec4 fragColor;
void main() {
    // Chips: a slightly rounded square, a little darker towards its rim.
    vec2 d = abs(v_corner * 2.0 - 1.0);
    float edge = max(d.x, d.y);
    if (length(max(d - 0.6, 0.0)) > 0.4) discard;
    fragColor = vec4(_Color.rgb * (1.0 - 0.25 * edge), _Color.a * v_fade);
}
#endif
)";

// One mesh draw collected for the current frame; these entries live only as long as the Render()
// call. `depth` is the distance in front of the camera, so larger means farther away.
struct Draw {
    MeshRenderer* renderer;
    std::shared_ptr<const Mesh> mesh;
    const Material* material;
    float depth;
};

}  // namespace

// Creating the particle shader here only checks its text; it is compiled later, in
// PrepareShaders() or when first drawn. Particles are not sorted, so they write no depth;
// otherwise a near one drawn first could cut out those behind it. The mesh is marked dynamic
// because its contents are replaced for every effect drawn.
Renderer::Renderer(GraphicsDevice& device)
    : device_(device),
      particleMaterial_(
          std::make_shared<Material>(Shader::FromSource("built-in particles", kParticleShader))),
      particleMesh_(std::make_shared<Mesh>()),
      ui_(std::make_unique<UiRenderer>()) {
    particleMaterial_->blendMode = BlendMode::Alpha;
    particleMaterial_->cullMode = CullMode::Off;
    particleMaterial_->depthWrite = false;
    particleMesh_->MarkDynamic();
}

Renderer::~Renderer() = default;

// The callback keeps `this` and a reference to the engine, so both must stay at the same address
// while it is installed.
void Renderer::Install(Engine& engine) {
    engine.SetRenderCallback([this, &engine] { Render(engine); });
}

void Renderer::Render(const Engine& engine) {
    // Reset before the camera check, so a frame without a camera reports zero instead of the
    // previous counts.
    lastMeshDraws_ = 0;
    lastParticles_ = 0;
    device_.SetActiveTarget(nullptr);
    const Camera* camera = Camera::Main(engine);
    if (!camera) {
        Graphics::Clear(Color(0, 0, 0, 1));
        ui_->Draw(engine, device_);
        // This early exit needs its own pruning, or meshes would pile up on the device for as long
        // as the scene has no camera.
        device_.PruneMeshes();
        return;
    }
    Graphics::Clear(camera->backgroundColor);

    GraphicsDevice::ViewInputs& view = device_.View();
    view.worldToCamera = camera->WorldToCameraMatrix();
    view.cameraToClip = camera->ProjectionMatrix();
    view.cameraPosition = camera->transform().Position();
    view.time = static_cast<float>(engine.Time().time);
    if (const Light* light = engine.FindObjectOfType<Light>()) {
        // The sign is flipped so that the vector points from the surface towards the light: a
        // light shining along (0, -1, 0) gives (0, 1, 0).
        view.lightDirection = -glm::normalize(light->Direction());
        view.lightColor = light->color * light->intensity;
        view.ambientColor = light->ambientColor;
    } else {
        // Without a light, the scene is lit from the viewer's side, so surfaces facing the camera
        // stay readable. The direct 0.8 and ambient 0.2 add up to 1.
        view.lightDirection = -camera->transform().Forward();
        view.lightColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
        view.ambientColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    }

    std::vector<Draw> opaque;
    std::vector<Draw> blended;
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled() || !renderer->visible) continue;
        const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh || filter->sharedMesh->Indices().empty()) continue;
        const Material* material = renderer->DrawMaterial().get();
        if (!material || !material->GetShader()) {
            const ObjectId id = renderer->gameObject().Id();
            // emplace() reports true only for a pair not yet in the set, which limits the warning
            // to one per object. The generation is part of the key, so a later object that reuses
            // the index gets its own warning.
            if (reportedObjects_.emplace(id.index, id.generation).second) {
                Log::Warning("MeshRenderer of '" + renderer->gameObject().Name() +
                             "' has no material with a shader; it is not drawn");
            }
            continue;
        }
        // The camera looks along negative z in its own space, so z is negated below: an object at
        // z = -5 has depth 5. Only the object's origin counts, not the extent of its mesh.
        const Vector3 inCamera =
            Vector3(view.worldToCamera * Vector4(renderer->transform().Position(), 1.0f));
        Draw draw{renderer, filter->sharedMesh, material, -inCamera.z};
        (material->blendMode == BlendMode::Opaque ? opaque : blended).push_back(draw);
    }
    // Blending depends on what is already drawn, so the farthest comes first. The stable sort
    // keeps draws of equal depth in the order found, which prevents them from swapping between
    // frames.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Draw& a, const Draw& b) { return a.depth > b.depth; });

    // Opaque meshes go first, so the blended ones have finished colours behind them to mix with.
    for (const std::vector<Draw>* list : {&opaque, &blended}) {
        for (const Draw& draw : *list) {
            // A material whose pass cannot be set skips only its own draw. The counter rises only
            // when DrawMesh() reports success.
            if (!draw.material->SetPass(0)) continue;
            device_.SetObjectMatrix(draw.renderer->transform().LocalToWorldMatrix());
            if (device_.DrawMesh(draw.mesh)) ++lastMeshDraws_;
        }
    }
    // Particles write no depth, so an opaque mesh drawn after them would paint over them even from
    // behind.
    DrawParticles(engine, *camera);
    ui_->Draw(engine, device_);
    device_.PruneMeshes();
}

int Renderer::LastUiQuadCount() const { return ui_->LastQuadCount(); }

int Renderer::LastUiBatchCount() const { return ui_->LastBatchCount(); }

// The results are ignored because TryCompile() logs failures itself. Activity and visibility are
// not checked here, so a renderer from the search that is shown later is prepared too. Shaders
// shared by several renderers cost little, since a repeated call returns the known outcome.
void Renderer::PrepareShaders(const Engine& engine) {
    particleMaterial_->GetShader()->TryCompile();
    ui_->PrepareShader();
    for (const MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        const Material* material = renderer->DrawMaterial().get();
        if (material && material->GetShader()) material->GetShader()->TryCompile();
    }
}

// The camera's right and up vectors span each quad, which keeps it parallel to the view plane.
// Each effect must be drawn before the next one refills the shared mesh.
void Renderer::DrawParticles(const Engine& engine, const Camera& camera) {
    const Vector3 right = camera.transform().Right();
    const Vector3 up = camera.transform().Up();
    for (const ParticleEffect* effect : engine.FindObjectsOfType<ParticleEffect>()) {
        if (!effect->IsActiveAndEnabled() || effect->Particles().empty()) continue;
        const std::vector<ParticleEffect::Particle>& particles = effect->Particles();
        std::vector<Vector3>& positions = particleMesh_->EditPositions();
        std::vector<Vector2>& corners = particleMesh_->EditUV(0);
        std::vector<Vector2>& fades = particleMesh_->EditUV(1);
        std::vector<std::uint32_t>& indices = particleMesh_->EditIndices();
        positions.clear();
        corners.clear();
        fades.clear();
        indices.clear();
        const float half = effect->size * 0.5f;
        // The lower bound keeps the division below defined for a lifetime of zero.
        const float lifetime = std::max(effect->lifetime, 1e-6f);
        for (const ParticleEffect::Particle& p : particles) {
            // With a lifetime of 3, age 1 leaves 2/3, which times 3 is clamped to full opacity;
            // age 2.5 leaves 1/6 and gives a fade of 0.5. Particles past their lifetime clamp to
            // 0.
            const float remaining = 1.0f - p.age / lifetime;
            const float fade = std::clamp(remaining * 3.0f, 0.0f, 1.0f);
            // Taken before this quad's corners are added, so it is the index of its first vertex.
            // The second particle has base 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
            const std::uint32_t base = static_cast<std::uint32_t>(positions.size());
            const Vector2 quad[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (const Vector2& c : quad) {
                // Maps corner values 0 and 1 to -1 and +1, so the quad is centred on the particle
                // and its sides measure `size`.
                positions.push_back(p.position + (c.x * 2.0f - 1.0f) * half * right +
                                    (c.y * 2.0f - 1.0f) * half * up);
                corners.push_back(c);
                fades.emplace_back(fade, 0.0f);
            }
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        }
        // The material is shared, so each effect sets its own colour before the pass is applied.
        particleMaterial_->SetColor("_Color", effect->color);
        // Leaves the whole method, since the remaining effects would use the same material and
        // shader.
        if (!particleMaterial_->SetPass(0)) return;
        if (device_.DrawMesh(particleMesh_)) lastParticles_ += static_cast<int>(particles.size());
    }
}

}  // namespace turnery
