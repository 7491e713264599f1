/*
 * Assembles interface objects from engine objects, RectTransforms and graphics. CreateUiObject
 * gives the placed base, AddLabel and AddPicture put a graphic on it, and MakeLabelledButton
 * combines all three. Pictures are looked up in the TextureRegistry at the time of the call, so
 * they must be registered before a screen is built.
 */
#include "platform/ui/UiBuild.h"

#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"

namespace turnery::ui {

GameObject& CreateUiObject(Engine& engine, const std::string& name, GameObject& parent,
                           bool active) {
    GameObject& object = engine.CreateObject(name, active);
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<RectTransform>();
    return object;
}

RectTransform& RectOf(GameObject& object) { return *object.GetComponent<RectTransform>(); }

Text& AddLabel(GameObject& object, const std::string& text, float size, bool bold,
               const Color& color, Alignment alignment) {
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    label.raycastTarget = false;
    // Only bold picks a font here; a regular label keeps the default that Text resolves for
    // itself.
    if (bold) label.font = Font::DefaultBold();
    return label;
}

Text& AddLabel(GameObject& object, const std::string& text, const LabelStyle& style) {
    Text& label = AddLabel(object, text, style.size, style.bold, style.color, style.alignment);
    // Without a shadow the text's own transparent shadow colour stays, which draws none.
    if (style.shadow) {
        label.shadowColor = *style.shadow;
        // The shift grows with the text: size 120 gives 6 right and 6 down.
        label.shadowOffset = Vector2(0.05f * style.size, -0.05f * style.size);
    }
    return label;
}

void EnsureEventSystem(Engine& engine) {
    if (engine.FindObjectOfType<EventSystem>() == nullptr) {
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    }
}

GameObject& CreateScreenCanvas(Engine& engine, const std::string& name, Vector2 reference) {
    GameObject& canvas = engine.CreateObject(name);
    canvas.AddComponent<RectTransform>();
    canvas.AddConfiguredComponent<Canvas>(
        [reference](Canvas& c) { c.referenceResolution = reference; });
    return canvas;
}

Button& MakeLabelledButton(Engine& engine, GameObject& object, std::string_view pictureId,
                           const Color& tint, const std::string& text, const LabelStyle& style) {
    Image& face = AddPicture(engine, object, pictureId, tint);
    // AddPicture turns touches off and the label takes none either, so without this line no
    // graphic made here would receive the button's touches.
    face.raycastTarget = true;
    // The label is a child object with its own rectangle, so it can stretch over the face whatever
    // size the button was given.
    GameObject& label = CreateUiObject(engine, object.Name() + "/Label", object);
    RectOf(label).Stretch();
    AddLabel(label, text, style);
    auto& button = object.AddComponent<Button>();
    // The button refers to the face, not the label, as its target graphic.
    button.targetGraphic = &face;
    return button;
}

Image& AddPicture(Engine& engine, GameObject& object, std::string_view id, const Color& tint) {
    auto& image = object.AddComponent<Image>();
    // Require throws for an unknown id, so a misspelt name stops the building code instead of
    // showing a flat tinted rectangle.
    image.sprite = Sprite::Whole(TextureRegistry::Of(engine).Require(id));
    image.color = tint;
    image.raycastTarget = false;
    return image;
}

}  // namespace turnery::ui
