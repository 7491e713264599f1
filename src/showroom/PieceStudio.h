#pragma once
// PieceStudio: draws a kept piece, lit and painted, into a picture of its own.
//
//   PieceStudio studio(woodMaterial, {.width = 90, .segments = 50});
//   auto thumbnail = std::make_shared<RenderTexture>(320, 320, true);
//   studio.Draw(piece, orbit, *thumbnail);               // on the current graphics device
//   Image picture = studio.Picture(piece, orbit, 1080);  // for a file
//
// The piece stands upright in the middle, seen as the OrbitCamera sees it, on a plain
// background, with a light from above left in front. `wood` is the lathe's material; the
// studio draws a copy of it with the piece's paint as "_PaintTex". Drawing needs a current
// graphics device (GraphicsDevice::Require throws std::logic_error without one) and leaves
// the screen as the active target.

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "showroom/OrbitCamera.h"
#include "showroom/Piece.h"
#include "showroom/PieceMesh.h"

namespace turnery {

class Material;
class RenderTexture;
class Texture;

class PieceStudio {
  public:
    /// The background pictures are drawn on: a warm light grey.
    static inline const Color kBackground{0.93f, 0.91f, 0.88f, 1.0f};
    /// Vertical field of view, degrees.
    static constexpr float kFieldOfView = 30.0f;

    PieceStudio(std::shared_ptr<const Material> wood, const PieceMesh::Settings& mesh);

    /// The paint of `piece` as a texture (transparent white for an unpainted piece).
    static std::shared_ptr<Texture> PaintTexture(const Piece& piece);
    /// The camera distance at which `piece` fills about `fill` of a square view's height.
    static float FramingDistance(const Piece& piece, float fill = 0.8f);

    /// Draws `piece` into `target` (which should have depth) as `orbit` sees it.
    void Draw(const Piece& piece, const OrbitCamera& orbit, RenderTexture& target,
              const Color& background = kBackground);
    /// A `size` × `size` picture of `piece`, read back from the device.
    Image Picture(const Piece& piece, const OrbitCamera& orbit, int size);

    /// Mesh draws issued so far (for tests and measurements).
    int DrawCount() const { return draws_; }

  private:
    std::shared_ptr<const Material> wood_;
    PieceMesh::Settings meshSettings_;
    std::shared_ptr<Mesh> mesh_;
    int draws_ = 0;
};

}  // namespace turnery
