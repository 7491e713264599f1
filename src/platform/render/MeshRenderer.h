#pragma once
// MeshRenderer: draws the mesh of its object's MeshFilter with a material.
//
// `sharedMaterial` may be shared by several renderers; MaterialInstance() makes a private copy
// on first use, which this renderer then draws with. Animation tracks of the component
// "material" write colours and floats of that instance by property name.

#include <memory>

#include "platform/anim/AnimatablePropertyTarget.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace turnery {

class MeshRenderer : public Component, public AnimatablePropertyTarget {
public:
    /// The material drawn with until MaterialInstance() is first called.
    std::shared_ptr<Material> sharedMaterial;

    /// This renderer's own copy of the material, made from sharedMaterial on first use.
    Material& MaterialInstance();
    /// The material the renderer draws with: the instance if made, else the shared one.
    const std::shared_ptr<Material>& DrawMaterial() const {
        return instance_ ? instance_ : sharedMaterial;
    }

    /// Whether the renderer draws at all.
    bool visible = true;

    /// "material": animation tracks of that component write the material instance.
    std::string_view AnimationTargetName() const override { return "material"; }
    /// Sets the colour on the material instance (made on first use); any name is accepted.
    bool SetAnimatedColor(std::string_view property, const Color& value) override;
    /// Sets the float on the material instance (made on first use); any name is accepted.
    bool SetAnimatedFloat(std::string_view property, float value) override;

private:
    std::shared_ptr<Material> instance_;
};

}  // namespace turnery
