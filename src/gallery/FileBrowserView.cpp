#include "gallery/FileBrowserView.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"

namespace turnery::Gallery {

namespace {

constexpr Vector2 kReference{1080.0f, 1920.0f};
constexpr Color kPanelColor{0.13f, 0.09f, 0.07f, 1.0f};
/// A choice not in use: the button's colour, dimmed.
constexpr Color kChoiceOff{0.24f, 0.16f, 0.10f, 1.0f};
constexpr Color kChoiceOn{0.62f, 0.40f, 0.20f, 1.0f};
constexpr Color kButtonColor{0.36f, 0.22f, 0.12f, 1.0f};
constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRefusalColor{1.0f, 0.55f, 0.45f, 1.0f};

ui::RectTransform& Child(GameObject& parent, const std::string& name) {
    return ui::RectTransform::CreateChild(parent, parent.Name() + "/" + name);
}

ui::Text& AddText(GameObject& object, const std::string& text, float size, bool bold,
                  ui::Alignment alignment = ui::Alignment::MiddleCenter) {
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.color = kTextColor;
    label.raycastTarget = false;
    if (bold) label.font = ui::Font::DefaultBold();
    return label;
}

/// A button with a tinted background of `look` and a centred label; returns its Button.
ui::Button& AddButton(ui::RectTransform& rect, const ui::Sprite& look, const std::string& label,
                      ui::Text** text = nullptr) {
    auto& background = rect.gameObject().AddComponent<ui::Image>();
    background.sprite = look;
    background.color = kButtonColor;
    ui::Button& button = rect.gameObject().AddComponent<ui::Button>();
    ui::RectTransform& labelRect = Child(rect.gameObject(), "Label");
    labelRect.Stretch(12.0f);
    ui::Text& shown = AddText(labelRect.gameObject(), label, 44.0f, true);
    if (text != nullptr) *text = &shown;
    return button;
}

/// Stretches `rect` across its parent between `bottom` and `top` reference pixels from the
/// parent's lower and upper edges, `kMargin` in from each side.
void Band(ui::RectTransform& rect, float bottom, float top) {
    rect.anchorMin = Vector2(0.0f, 0.0f);
    rect.anchorMax = Vector2(1.0f, 1.0f);
    rect.pivot = Vector2(0.5f);
    rect.sizeDelta = Vector2(-2.0f * FileBrowserView::kMargin, -(bottom + top));
    rect.anchoredPosition = Vector2(0.0f, 0.5f * (bottom - top));
}

/// The last characters of `text` that fit about `room` characters, "…" first when cut.
std::string Tail(const std::string& text, std::size_t room) {
    if (text.size() <= room) return text;
    std::size_t from = text.size() - room;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
    return "…" + text.substr(from);
}

}  // namespace

FileBrowserDialog& FileBrowserView::Build(Engine& engine) {
    GameObject& root = engine.CreateObject("FileBrowser", false);
    root.AddComponent<ui::RectTransform>();
    root.AddConfiguredComponent<ui::Canvas>([](ui::Canvas& c) {
        c.referenceResolution = kReference;
        c.sortingOrder = kSortingOrder;
    });
    FileBrowserDialog& dialog = root.AddComponent<FileBrowserDialog>();
    FileBrowserView& view = root.AddComponent<FileBrowserView>();
    view.dialog = &dialog;
    const Ref<FileBrowserDialog> handle(&dialog);
    // The game's rounded button picture when it is registered, else plain rectangles.
    ui::Sprite look;
    if (auto rounded = ui::TextureRegistry::Of(engine).Find("ui:button")) {
        look = ui::Sprite::Whole(std::move(rounded));
    }

    ui::RectTransform& panel = Child(root, "Panel");
    panel.Stretch();
    panel.gameObject().AddComponent<ui::Image>().color = kPanelColor;  // takes every touch

    ui::RectTransform& title = Child(panel.gameObject(), "Title");
    title.PlaceAt(Vector2(0.5f, 1.0f), Vector2(kReference.x - 2 * kMargin, 100.0f),
                  Vector2(0.0f, -kMargin));
    view.title = &AddText(title.gameObject(), "", 60.0f, true);
    ui::RectTransform& path = Child(panel.gameObject(), "Path");
    path.PlaceAt(Vector2(0.5f, 1.0f), Vector2(kReference.x - 2 * kMargin, 70.0f),
                 Vector2(0.0f, -kPathTop));
    view.path = &AddText(path.gameObject(), "", 36.0f, false, ui::Alignment::MiddleLeft);

    // Where to go: up, then the quick links; below, the filters. Laid out as labels need.
    ui::RectTransform& up = Child(panel.gameObject(), "Up");
    up.PlaceAt(Vector2(0.0f, 1.0f), Vector2(kRowHeight), Vector2(kMargin, -kPlacesTop));
    AddButton(up, look, "↑").AddListener([handle] {
        if (FileBrowserDialog* d = handle.Get(); d && d->IsOpen()) d->Browser()->Up();
    });
    const Ref<FileBrowserView> self(&view);
    for (int i = 0; i < 2 * kChoiceCount; ++i) {
        const bool isLink = i < kChoiceCount;
        ui::RectTransform& choice = Child(panel.gameObject(), "Choice" + std::to_string(i));
        choice.PlaceAt(Vector2(0.0f, 1.0f), Vector2(200.0f, kRowHeight),
                       Vector2(kMargin, -(isLink ? kPlacesTop : kFiltersTop)));
        ui::Button& button = AddButton(choice, look, "");
        button.AddListener([self, i] {
            if (FileBrowserView* v = self.Get()) v->Choose(i);
        });
        view.choices.emplace_back(&button);
    }

    ui::RectTransform& nameField = Child(panel.gameObject(), "Name");
    nameField.PlaceAt(Vector2(0.5f, 0.0f), Vector2(kReference.x - 2 * kMargin, kRowHeight),
                      Vector2(0.0f, kMargin + kRowHeight + 40.0f));
    nameField.gameObject().AddComponent<ui::Image>().color = Color(0.95f, 0.93f, 0.88f, 1.0f);
    ui::RectTransform& nameText = Child(nameField.gameObject(), "Text");
    nameText.Stretch(20.0f);
    view.nameText = &AddText(nameText.gameObject(), "", 48.0f, false, ui::Alignment::MiddleLeft);
    view.nameText->color = Color(0.12f, 0.10f, 0.08f, 1.0f);

    ui::RectTransform& refusal = Child(panel.gameObject(), "Refusal");
    refusal.PlaceAt(Vector2(0.5f, 0.0f), Vector2(kReference.x - 2 * kMargin, 70.0f),
                    Vector2(0.0f, kMargin + 2 * kRowHeight + 50.0f));
    view.refusal = &AddText(refusal.gameObject(), "", 40.0f, false);
    view.refusal->color = kRefusalColor;

    ui::RectTransform& cancel = Child(panel.gameObject(), "Cancel");
    cancel.PlaceAt(Vector2(0.0f, 0.0f), Vector2(400.0f, kRowHeight), Vector2(kMargin));
    AddButton(cancel, look, "Cancel").AddListener([handle] {
        if (FileBrowserDialog* d = handle.Get()) d->Cancel();
    });
    ui::RectTransform& submit = Child(panel.gameObject(), "Submit");
    submit.PlaceAt(Vector2(1.0f, 0.0f), Vector2(400.0f, kRowHeight), Vector2(-kMargin, kMargin));
    ui::Text* submitLabel = nullptr;
    AddButton(submit, look, "", &submitLabel).AddListener([handle] {
        if (FileBrowserDialog* d = handle.Get()) d->Submit();
    });
    view.submitLabel = submitLabel;

    ui::RectTransform& note = Child(panel.gameObject(), "Note");
    Band(note, kListBottom, kListTop);
    view.note = &AddText(note.gameObject(), "", 44.0f, false);
    return dialog;
}

void FileBrowserView::Choose(int index) {
    FileBrowserDialog* shown = dialog.Get();
    if (shown == nullptr || !shown->IsOpen() || index < 0) return;
    if (index < kChoiceCount) {
        shown->Browser()->OpenQuickLink(static_cast<std::size_t>(index));
    } else {
        shown->Browser()->ChooseFilter(static_cast<std::size_t>(index - kChoiceCount));
    }
}

void FileBrowserView::ArrangeChoices(FileBrowser& browser) {
    const auto& links = browser.GetSettings().QuickLinks();
    const auto& filters = browser.GetSettings().Filters();
    float linkX = kMargin + kRowHeight + 20.0f;  // after the up button
    float filterX = kMargin;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        ui::Button* button = choices[i].Get();
        if (button == nullptr) continue;
        GameObject& object = button->gameObject();
        const bool isLink = i < static_cast<std::size_t>(kChoiceCount);
        const std::size_t at = isLink ? i : i - kChoiceCount;
        const bool used = at < (isLink ? links.size() : filters.size());
        if (object.ActiveSelf() != used) object.SetActive(used);
        if (!used) continue;
        auto* text = object.transform().Child(0).gameObject().GetComponent<ui::Text>();
        text->text = isLink ? links[at].name : filters[at].Label();
        // Wide enough for the label, never narrower than a touch target.
        const float width = std::max(kRowHeight + 60.0f, text->PreferredSize().x + 60.0f);
        float& x = isLink ? linkX : filterX;
        auto* rect = object.GetComponent<ui::RectTransform>();
        rect->sizeDelta.x = width;
        rect->anchoredPosition.x = x;
        x += width + 20.0f;
        const bool on = !isLink && at == browser.Filter();
        object.GetComponent<ui::Image>()->color = isLink ? kButtonColor
                                                  : on   ? kChoiceOn
                                                         : kChoiceOff;
    }
}

void FileBrowserView::OnLateFrame() {
    FileBrowserDialog* shown = dialog.Get();
    if (shown == nullptr || shown->Browser() == nullptr) return;
    FileBrowser& browser = *shown->Browser();
    if (ui::Text* t = title.Get()) t->text = shown->Title();
    if (ui::Text* t = submitLabel.Get()) t->text = shown->SubmitText();
    if (ui::Text* t = path.Get()) t->text = Tail(browser.FolderText(), 44);
    if (ui::Text* t = nameText.Get()) t->text = browser.nameField;
    if (ui::Text* t = refusal.Get()) t->text = browser.Refusal();
    ArrangeChoices(browser);
    if (ui::Text* t = note.Get()) {
        const FolderListing& listing = browser.Listing();
        t->text = !listing.Readable()                               ? listing.Problem()
                  : listing.Complete() && listing.Entries().empty() ? "Nothing to show here"
                                                                    : "";
    }
}

}  // namespace turnery::Gallery
