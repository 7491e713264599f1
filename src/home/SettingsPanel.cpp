/*
 * Builds the settings overlay of a canvas: a gear that shows a hidden panel, and on the panel a
 * card of switches that take effect at once. The gear's picture is drawn in code and kept in the
 * engine's texture registry. Each switch starts from its stored value; a change goes back to the
 * store first, and then the scene's GameSounds rereads it. Opening and closing only toggle the
 * panel's active state, so the switches are built once per canvas.
 */
#include "home/SettingsPanel.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/PictureCanvas.h"
#include "look/Look.h"
#include "platform/audio/Vibration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuild.h"
#include "sound/GameSounds.h"
#include "sound/SoundSwitches.h"

namespace turnery {

namespace {

constexpr const char* kGearPicture = "home:gear";
const Color kGearColor{1.0f, 0.91f, 0.74f, 0.95f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kCardColor{0.22f, 0.14f, 0.09f, 0.97f};
const Color kDoneColor{0.93f, 0.56f, 0.15f, 1.0f};
const Color kText = look::kText;
constexpr float kEdge = look::kTouchEdgeMargin;
constexpr float kRowHeight = 160.0f;
constexpr float kRowWidth = 640.0f;

/// A gear of eight teeth with a hole, white on transparent (tinted by its image).
std::shared_ptr<Texture> GearPicture() {
    // The outer radius of 58 around the centre at 64 leaves 6 pixels free on each side of the
    // picture.
    constexpr int kSize = 128;
    PictureCanvas c(kSize, kSize);
    const Vector2 centre(0.5f * kSize);
    std::vector<Vector2> outline;
    constexpr int kTeeth = 8;
    // Four points make one tooth, two on the outer radius and two on the inner. Points 0 and 1 lie
    // at 5.6 and 16.9 degrees on radius 58, points 2 and 3 at 28.1 and 39.4 degrees on 44, and the
    // next tooth starts 45 degrees after the first.
    for (int i = 0; i < kTeeth * 4; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) /
                        (kTeeth * 4);
        const float r = (i % 4 < 2) ? 58.0f : 44.0f;
        outline.push_back(centre + r * Vector2(std::cos(a), std::sin(a)));
    }
    // The outline's bounds go to Fill with the shape; they must enclose every point, so they start
    // from a real point rather than from zero.
    PictureCanvas::Box box{outline.front(), outline.front()};
    for (const Vector2& point : outline) {
        box.min = glm::min(box.min, point);
        box.max = glm::max(box.max, point);
    }
    c.Fill(
        [&](Vector2 p) {
            const float gear = PictureCanvas::Polygon(p, outline);
            // Negating the circle's distance turns it inside out, so the larger of the two values
            // keeps what is inside the outline and outside the hole.
            const float hole = -PictureCanvas::Circle(p, centre, 18.0f);
            return std::max(gear, hole);
        },
        Color(1.0f), 1.0f, box);
    return c.ToTexture(kGearPicture);
}

ui::Toggle& AddSwitch(GameObject& card, const char* name, const char* label, float y,
                      std::string_view key, Engine& engine) {
    ui::Toggle& toggle = ui::Toggle::Build(card, name, Vector2(kRowWidth, kRowHeight * 0.85f), label);
    ui::RectOf(toggle.gameObject()).anchoredPosition = Vector2(0.0f, y);
    // Set silently and before the listener is added, so showing the stored value doesn't write it
    // back.
    toggle.SetIsOnWithoutNotify(SoundSwitches::IsOn(key));
    // The listener outlives this call, so it owns a copy of the key instead of a view; the engine
    // is held by reference and must outlive the toggle.
    const std::string stored(key);
    toggle.onValueChanged.push_back([stored, &engine](bool on) {
        // Store first, as ReadSwitches is there to pick up the new value. GameSounds is looked up
        // at each change, and without one the value is still stored.
        SoundSwitches::Set(stored, on);
        if (GameSounds* sounds = engine.FindObjectOfType<GameSounds>()) sounds->ReadSwitches();
    });
    return toggle;
}

}  // namespace

SettingsPanel::Parts SettingsPanel::Build(Engine& engine, GameObject& canvas) {
    Parts parts;
    ui::TextureRegistry& pictures = ui::TextureRegistry::Of(engine);
    // A registry that already holds the gear, as on a later build with the same engine, skips
    // drawing it again.
    if (!pictures.Contains(kGearPicture)) pictures.Register(kGearPicture, GearPicture());

    GameObject& gear = ui::CreateUiObject(engine, kGearName, canvas);
    ui::RectOf(gear).PlaceAt(Vector2(1.0f, 1.0f), Vector2(kGearSize), Vector2(-kEdge, -kEdge));
    ui::Image& gearImage = ui::AddPicture(engine, gear, kGearPicture, kGearColor);
    parts.gear = &gear.AddComponent<ui::Button>();
    parts.gear->targetGraphic = &gearImage;

    // The panel over everything else: a dimmed screen that closes it when tapped, the card.
    GameObject& panel = ui::CreateUiObject(engine, kPanelName, canvas, false);
    ui::RectOf(panel).Stretch();
    panel.AddComponent<ui::Image>().color = kDim;
    ui::Button& outside = panel.AddComponent<ui::Button>();
    parts.panel = &panel;

    const bool canVibrate = Vibration::Supported();
    const int rows = canVibrate ? 3 : 2;
    GameObject& card = ui::CreateUiObject(engine, "Settings/Card", panel);
    // 200 above the rows for the title and 200 below for the Done button: 880 high with three
    // rows, 720 with two.
    const float cardHeight = 200.0f + kRowHeight * static_cast<float>(rows) + 200.0f;
    ui::RectOf(card).PlaceAt(Vector2(0.5f, 0.5f), Vector2(kRowWidth + 120.0f, cardHeight), Vector2(0.0f));
    card.AddComponent<ui::Image>().color = kCardColor;
    // The card takes its own taps, so only a tap beside it closes the panel.
    card.AddComponent<ui::Button>();

    GameObject& title = ui::CreateUiObject(engine, "Settings/Title", card);
    ui::RectOf(title).PlaceAt(Vector2(0.5f, 1.0f), Vector2(kRowWidth, 120.0f), Vector2(0.0f, -90.0f));
    ui::AddLabel(title, "Settings", 72.0f, true, kText);

    // Centre of the first row, measured up from the card's middle: 440 - 200 - 80 = 160 with three
    // rows, then 0 and -160; with two rows, 80 and -80.
    float y = 0.5f * cardHeight - 200.0f - 0.5f * kRowHeight;
    parts.music = &AddSwitch(card, kMusicName, "Music", y, SoundSwitches::kMusic, engine);
    y -= kRowHeight;
    parts.sound = &AddSwitch(card, kSoundName, "Sound", y, SoundSwitches::kSound, engine);
    y -= kRowHeight;
    if (canVibrate) {
        parts.vibration = &AddSwitch(card, kVibrationName, "Vibration", y, SoundSwitches::kVibration, engine);
    }

    GameObject& done = ui::CreateUiObject(engine, kDoneName, card);
    ui::RectOf(done).PlaceAt(Vector2(0.5f, 0.0f), Vector2(360.0f, 140.0f), Vector2(0.0f, 110.0f));
    ui::Image& doneFace = ui::AddPicture(engine, done, "home:button", kDoneColor);
    GameObject& doneLabel = ui::CreateUiObject(engine, "Settings/Done/Label", done);
    ui::RectOf(doneLabel).Stretch();
    ui::AddLabel(doneLabel, "Done", 56.0f, true, kText);
    parts.done = &done.AddComponent<ui::Button>();
    parts.done->targetGraphic = &doneFace;

    // The listeners hold a reference that yields null once the panel is gone, so a late tap does
    // nothing.
    const ObjectRef panelRef = &panel;
    parts.gear->AddListener([panelRef] {
        if (GameObject* p = panelRef.Get()) p->SetActive(true);
    });
    auto close = [panelRef] {
        if (GameObject* p = panelRef.Get()) p->SetActive(false);
    };
    parts.done->AddListener(close);
    outside.AddListener(close);
    return parts;
}

}  // namespace turnery
