#pragma once
// WoodLook: a wood species on the workpiece material of assets/shaders/Workpiece.glsl.
//
//   WoodLook::Apply(*workpieceMaterial, species);
//
// Sets "_LightWood", "_DarkWood", "_RingsPerUnit", "_Figure" and "_Sheen" from the species.

namespace turnery {

class Material;
struct WoodSpecies;

class WoodLook {
  public:
    static void Apply(Material& material, const WoodSpecies& wood);
};

}  // namespace turnery
