#pragma once
// HomePictures: the pictures of the home screen, drawn at start, under their texture ids.
//
//   HomePictures::RegisterAll(ui::TextureRegistry::Of(engine), 14);  // with level 14's piece
//
// Ids:
//   home:backdrop   the workshop wall: warm dark planks, lighter towards the floor
//   home:panel      a white rounded card, tinted by its image
//   home:button     a white rounded button face, lighter at the top, tinted by its image
//   home:piece:<n>  level n's target piece as it will stand on the lathe: the pattern turned
//                   about its axis, in wood with a white outline, on the blank's scale (so
//                   pieces of different levels compare); drawn only for the level shown
// Pictures already registered are kept, so revisits of the home screen draw nothing again.

#include <memory>
#include <string>

#include "geometry/PatternShape.h"
#include "platform/render/Texture.h"

namespace turnery {

namespace ui {
class TextureRegistry;
}

class HomePictures {
  public:
    /// Size of a piece picture, pixels.
    static constexpr int kPieceWidth = 640;
    static constexpr int kPieceHeight = 320;

    /// Texture id of level `level`'s piece.
    static std::string PieceId(int level);

    /// The workshop wall, tall and narrow (stretched over the screen).
    static std::shared_ptr<Texture> Backdrop();
    /// A white rounded rectangle of width × height pixels with corners of `radius`.
    static std::shared_ptr<Texture> Panel(int width, int height, float radius);
    /// A button face: as Panel, shaded from white at the top to light grey at the bottom.
    static std::shared_ptr<Texture> ButtonFace(int width, int height, float radius);
    /// The piece that `pattern` asks for, kPieceWidth × kPieceHeight.
    static std::shared_ptr<Texture> Piece(const PatternShape& pattern, const std::string& name);

    /// Registers the backdrop, the panel, the button face and level `level`'s piece (where the
    /// level has a pattern) where they are not registered, drawing them side by side on
    /// workers. Throws Assets::Error naming the file when an authored level's pattern is
    /// malformed.
    static void RegisterAll(ui::TextureRegistry& registry, int level);
};

}  // namespace turnery
