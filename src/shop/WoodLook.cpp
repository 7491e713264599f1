/*
 * Copies a species' ring colours, ring density, figure and sheen to the material; its chips colour
 * and hardness are not passed on.
 */
#include "shop/WoodLook.h"

#include "platform/render/Material.h"
#include "shop/WoodSpecies.h"

namespace turnery {

void WoodLook::Apply(Material& material, const WoodSpecies& wood) {
    material.SetColor("_LightWood", wood.earlyWood);
    material.SetColor("_DarkWood", wood.lateWood);
    material.SetFloat("_RingsPerUnit", wood.ringsPerUnit);
    material.SetFloat("_Figure", wood.figure);
    material.SetFloat("_Sheen", wood.sheen);
}

}  // namespace turnery
