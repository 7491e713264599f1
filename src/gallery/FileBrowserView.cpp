/*
 * Builds the dialog's widgets once and then keeps them in step with the browser's state. Input
 * travels one way: button and field callbacks change the dialog or its browser and leave the
 * widgets alone. Display travels the other way: OnLateFrame copies titles, path, name, rows,
 * choices and messages from the browser into the widgets. The callbacks hold Ref handles and test
 * them before use, since a widget's callback may run when its target is gone. Listing id, revision
 * and name are remembered, so that the row list is touched only when one of them changed.
 */
#include "gallery/FileBrowserView.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "look/Look.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "platform/ui/UiBuild.h"

namespace turnery::Gallery {

namespace {

constexpr Vector2 kReference = look::kReference;
constexpr Color kPanelColor{0.13f, 0.09f, 0.07f, 1.0f};
/// A choice not in use: the button's colour, dimmed.
constexpr Color kChoiceOff{0.24f, 0.16f, 0.10f, 1.0f};
// Marks the current filter and also the row of the chosen file.
constexpr Color kChoiceOn{0.62f, 0.40f, 0.20f, 1.0f};
constexpr Color kButtonColor = look::kButtonWood;
constexpr Color kTextColor = look::kText;
constexpr Color kRefusalColor{1.0f, 0.55f, 0.45f, 1.0f};
/// Rows alternate between two shades, so that each reads as one touch target.
constexpr Color kRowColor{0.22f, 0.15f, 0.10f, 1.0f};
constexpr Color kRowColorOdd{0.18f, 0.12f, 0.08f, 1.0f};
// Tints the icon and the name of a folder that cannot be read.
constexpr Color kDimmed{1.0f, 1.0f, 1.0f, 0.4f};

// Names grow along the tree, as in "FileBrowser/Panel/Title".
ui::RectTransform& Child(GameObject& parent, const std::string& name) {
    return ui::RectTransform::CreateChild(parent, parent.Name() + "/" + name);
}

ui::Text& AddText(GameObject& object, const std::string& text, float size, bool bold,
                  ui::Alignment alignment = ui::Alignment::MiddleCenter) {
    return ui::AddLabel(object, text, size, bold, kTextColor, alignment);
}

/// A button with a tinted background of `look` and a centred label; returns its Button.
ui::Button& AddButton(ui::RectTransform& rect, const ui::Sprite& look, const std::string& label,
                      ui::Text** text = nullptr) {
    auto& background = rect.gameObject().AddComponent<ui::Image>();
    background.sprite = look;
    background.color = kButtonColor;
    ui::Button& button = rect.gameObject().AddComponent<ui::Button>();
    // The label has to stay the first child: ArrangeChoices reaches it as Child(0).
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
    // With bottom 300 and top 200 in a parent 1000 high, the height is 1000 - 500 = 500 and the
    // centre moves up by 50, so the band runs from 300 to 800.
    rect.sizeDelta = Vector2(-2.0f * FileBrowserView::kMargin, -(bottom + top));
    rect.anchoredPosition = Vector2(0.0f, 0.5f * (bottom - top));
}

/// The last characters of `text` that fit about `room` characters, "…" first when cut.
std::string Tail(const std::string& text, std::size_t room) {
    if (text.size() <= room) return text;
    // Sizes count bytes, so a cut at 50 - 44 = 6 may fall inside a UTF-8 character. The loop moves
    // on past continuation bytes, and the kept part starts with a whole character.
    std::size_t from = text.size() - room;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
    return "…" + text.substr(from);
}

/// A white folder (a tab over a body) or a picture (a frame round a hill and a sun), 64 × 64
/// on a transparent ground, tinted by the row.
std::shared_ptr<Texture> Icon(bool folder) {
    constexpr int kSide = 64;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4, 0);
    auto set = [&](int x, int y) {  // y from the bottom
        // Four bytes a pixel, row by row: x = 1, y = 2 starts at (2 * 64 + 1) * 4 = 516.
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
    };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            bool on = false;
            if (folder) {
                // The body is 56 by 38 pixels, and the tab of 24 by 6 sits on its upper left.
                on = (x >= 4 && x < 60 && y >= 8 && y < 46) ||
                     (x >= 4 && x < 28 && y >= 46 && y < 52);
            } else {
                // The two rectangles differ by 4 pixels on each side, which leaves a frame 4
                // pixels thick.
                const bool frame = x >= 6 && x < 58 && y >= 10 && y < 54;
                const bool inside = x >= 10 && x < 54 && y >= 14 && y < 50;
                // The slopes rise one pixel per column from both sides and meet in the middle:
                // column 31 is filled below y = 35 and column 32 below y = 36.
                const bool hill = inside && y < 14 + (x < 32 ? x - 10 : 54 - x);
                // A disc around (42, 40): x = 46 gives 16 and is drawn, x = 47 gives 25 and is
                // not.
                const bool sun = (x - 42) * (x - 42) + (y - 40) * (y - 40) < 25;
                on = (frame && !inside) || hill || sun;
            }
            if (on) set(x, y);
        }
    }
    auto texture = Texture::FromPixels(kSide, kSide, std::move(rgba),
                                       folder ? "gallery:folder" : "gallery:picture");
    texture->wrap = TextureWrap::Clamp;
    return texture;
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
    // Captured by the callbacks in place of the plain pointer, so each can find out whether the
    // dialog still exists.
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
        // ShowLoadDialog creates the browser before it sets the open state, so Browser() needs no
        // null check of its own while IsOpen holds.
        if (FileBrowserDialog* d = handle.Get(); d && d->IsOpen()) d->Browser()->Up();
    });
    const Ref<FileBrowserView> self(&view);
    // A fixed set of buttons: the first kChoiceCount are quick links, the others filters. Links or
    // filters beyond kChoiceCount get no button.
    for (int i = 0; i < 2 * kChoiceCount; ++i) {
        const bool isLink = i < kChoiceCount;
        ui::RectTransform& choice = Child(panel.gameObject(), "Choice" + std::to_string(i));
        // Width and horizontal place are provisional, as ArrangeChoices sets them from the label.
        // The vertical place and the height stay.
        choice.PlaceAt(Vector2(0.0f, 1.0f), Vector2(200.0f, kRowHeight),
                       Vector2(kMargin, -(isLink ? kPlacesTop : kFiltersTop)));
        ui::Button& button = AddButton(choice, look, "");
        button.AddListener([self, i] {
            if (FileBrowserView* v = self.Get()) v->Choose(i);
        });
        // The position in this list must equal `i`, because ArrangeChoices tells links from
        // filters by position and Choose by `i`.
        view.choices.emplace_back(&button);
    }

    // The name: a tap on a file fills it, the keyboard can edit it, Enter submits it.
    ui::InputField& field =
        ui::InputField::Build(panel.gameObject(), panel.gameObject().Name() + "/Name",
                              Vector2(kReference.x - 2 * kMargin, kRowHeight), 48.0f);
    // Lies above the row of Cancel and Submit, with a gap of 40 reference pixels.
    field.gameObject().GetComponent<ui::RectTransform>()->PlaceAt(
        Vector2(0.5f, 0.0f), Vector2(kReference.x - 2 * kMargin, kRowHeight),
        Vector2(0.0f, kMargin + kRowHeight + 40.0f));
    if (ui::Text* hint = field.placeholder.Get()) hint->text = "Tap a picture";
    // Each edit goes straight to the browser, so the two texts agree when the field loses focus
    // and OnLateFrame does not put an old name back.
    field.onValueChanged.push_back([handle](const std::string& text) {
        if (FileBrowserDialog* d = handle.Get(); d && d->IsOpen()) d->Browser()->nameField = text;
    });
    field.onSubmit.push_back([handle](const std::string& text) {
        if (FileBrowserDialog* d = handle.Get(); d && d->IsOpen()) {
            // The browser submits its own nameField, so the text has to be stored there first.
            d->Browser()->nameField = text;
            d->Submit();
        }
    });
    view.nameField = &field;

    // The folder's rows: only those in view exist, so a folder of 10,000 files costs no
    // more than a screenful.
    ui::ListView& list =
        ui::ListView::Build(panel.gameObject(), panel.gameObject().Name() + "/Rows",
                            Vector2(kReference.x, 800.0f), kRowHeight);
    // The height of 800 given above is provisional; the band makes the list follow the panel's
    // height.
    Band(*list.gameObject().GetComponent<ui::RectTransform>(), kListBottom, kListTop);
    // Made once and shared by all rows; the copies captured in bindRow keep both textures alive as
    // long as that callback.
    const std::shared_ptr<Texture> folderIcon = Icon(true);
    const std::shared_ptr<Texture> fileIcon = Icon(false);
    // Creates the parts of a row without content. Icon must be made before Name, since bindRow
    // finds them as children 0 and 1.
    list.makeRow = [](ui::RectTransform& row) {
        row.gameObject().AddComponent<ui::Image>().color = kRowColor;
        row.gameObject().AddComponent<ui::Button>();
        ui::RectTransform& icon = Child(row.gameObject(), "Icon");
        icon.PlaceAt(Vector2(0.0f, 0.5f), Vector2(96.0f), Vector2(24.0f, 0.0f));
        // Lets a touch on the icon reach the row's button.
        icon.gameObject().AddComponent<ui::Image>().raycastTarget = false;
        ui::RectTransform& name = Child(row.gameObject(), "Name");
        name.Stretch();
        name.anchorMin = Vector2(0.0f, 0.0f);
        // Narrower by 150 and moved right by half of that, so the name starts 150 from the left
        // edge, clear of the icon that ends at 120, and still reaches the right edge.
        name.sizeDelta = Vector2(-150.0f, 0.0f);
        name.anchoredPosition = Vector2(75.0f, 0.0f);
        AddText(name.gameObject(), "", 44.0f, false, ui::Alignment::MiddleLeft);
    };
    // Fills a row for one item. A row may have shown another entry before, so colour, state,
    // listener, icon and text are all set again on each call.
    list.bindRow = [self = Ref<FileBrowserView>(&view), folderIcon, fileIcon](
                       ui::RectTransform& row, int item) {
        FileBrowserView* v = self.Get();
        FileBrowserDialog* d = v ? v->dialog.Get() : nullptr;
        if (d == nullptr || d->Browser() == nullptr) return;
        const auto& entries = d->Browser()->Listing().Entries();
        // The item count is updated only in OnLateFrame, so after a change to a folder with fewer
        // entries the list may still ask for an item that is not there.
        if (item < 0 || static_cast<std::size_t>(item) >= entries.size()) return;
        const FolderListing::Entry& entry = entries[static_cast<std::size_t>(item)];
        GameObject& object = row.gameObject();
        // Compared with the name field, so typing the full name of a listed file marks its row
        // just as a tap does.
        const bool chosen = !entry.folder && entry.name == d->Browser()->nameField;
        object.GetComponent<ui::Image>()->color = chosen          ? kChoiceOn
                                                  : item % 2 == 0 ? kRowColor
                                                                  : kRowColorOdd;
        auto* button = object.GetComponent<ui::Button>();
        button->interactable = !entry.folder || entry.readable;
        // Otherwise a reused row would also act on the entries it showed earlier.
        button->RemoveAllListeners();
        // The row acts on the entry it shows, even if entries read since moved it.
        button->AddListener([self, name = entry.name] {
            if (FileBrowserView* view = self.Get()) view->TapRow(name);
        });
        auto* icon = object.transform().Child(0).gameObject().GetComponent<ui::Image>();
        icon->sprite = ui::Sprite::Whole(entry.folder ? folderIcon : fileIcon);
        icon->color = entry.folder && !entry.readable ? kDimmed : kTextColor;
        auto* name = object.transform().Child(1).gameObject().GetComponent<ui::Text>();
        name->text =
            entry.folder && !entry.readable ? entry.name + "  (cannot be opened)" : entry.name;
        name->color = entry.folder && !entry.readable ? kDimmed : kTextColor;
    };
    view.rows = &list;

    ui::RectTransform& refusal = Child(panel.gameObject(), "Refusal");
    // Sits just above the name field: the field ends 40 over the two row heights and the margin,
    // and this starts at 50.
    refusal.PlaceAt(Vector2(0.5f, 0.0f), Vector2(kReference.x - 2 * kMargin, 70.0f),
                    Vector2(0.0f, kMargin + 2 * kRowHeight + 50.0f));
    view.refusal = &AddText(refusal.gameObject(), "", 40.0f, false);
    view.refusal->color = kRefusalColor;

    ui::RectTransform& cancel = Child(panel.gameObject(), "Cancel");
    cancel.PlaceAt(Vector2(0.0f, 0.0f), Vector2(400.0f, kRowHeight), Vector2(kMargin));
    AddButton(cancel, look, "Cancel").AddListener([handle] {
        // Cancel and Submit test for an open dialog themselves, so only the handle is checked
        // here.
        if (FileBrowserDialog* d = handle.Get()) d->Cancel();
    });
    ui::RectTransform& submit = Child(panel.gameObject(), "Submit");
    submit.PlaceAt(Vector2(1.0f, 0.0f), Vector2(400.0f, kRowHeight), Vector2(-kMargin, kMargin));
    // The button text differs from dialog to dialog, so the label is kept for OnLateFrame to fill.
    ui::Text* submitLabel = nullptr;
    AddButton(submit, look, "", &submitLabel).AddListener([handle] {
        if (FileBrowserDialog* d = handle.Get()) d->Submit();
    });
    view.submitLabel = submitLabel;

    ui::RectTransform& note = Child(panel.gameObject(), "Note");
    // Covers the same area as the rows; its text is empty whenever there are rows to show from a
    // readable folder.
    Band(note, kListBottom, kListTop);
    view.note = &AddText(note.gameObject(), "", 44.0f, false);
    return dialog;
}

// Looks the entry up by name, since its index may have changed since the row was bound. A name
// that is no longer listed does nothing.
void FileBrowserView::TapRow(const std::string& name) {
    FileBrowserDialog* shown = dialog.Get();
    if (shown == nullptr || !shown->IsOpen()) return;
    const auto& entries = shown->Browser()->Listing().Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) {
            // Leave right after the tap: opening a folder replaces the listing, and `entries` then
            // refers to a destroyed one.
            shown->Browser()->Tap(i);
            return;
        }
    }
}

// Undoes the numbering used in Build: kChoiceCount + 1 is filter 1. An index past the end is left
// to the browser, which ignores it.
void FileBrowserView::Choose(int index) {
    FileBrowserDialog* shown = dialog.Get();
    if (shown == nullptr || !shown->IsOpen() || index < 0) return;
    if (index < kChoiceCount) {
        shown->Browser()->OpenQuickLink(static_cast<std::size_t>(index));
    } else {
        shown->Browser()->ChooseFilter(static_cast<std::size_t>(index - kChoiceCount));
    }
}

// Lays out links and filters in two rows, each from left to right, and hides the buttons that have
// nothing to offer.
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
        // Switched only on a change, as this runs in every late frame.
        if (object.ActiveSelf() != used) object.SetActive(used);
        if (!used) continue;
        auto* text = object.transform().Child(0).gameObject().GetComponent<ui::Text>();
        text->text = isLink ? links[at].name : filters[at].Label();
        // Wide enough for the label, never narrower than a touch target.
        const float width = std::max(kRowHeight + 60.0f, text->PreferredSize().x + 60.0f);
        // A reference, so that the step below advances the row this button belongs to. A button
        // 200 wide at x = 40 puts the next one at 260.
        float& x = isLink ? linkX : filterX;
        auto* rect = object.GetComponent<ui::RectTransform>();
        rect->sizeDelta.x = width;
        rect->anchoredPosition.x = x;
        x += width + 20.0f;
        // Only a filter can be current; a quick link keeps the plain button colour.
        const bool on = !isLink && at == browser.Filter();
        object.GetComponent<ui::Image>()->color = isLink ? kButtonColor
                                                  : on   ? kChoiceOn
                                                         : kChoiceOff;
    }
}

void FileBrowserView::OnLateFrame() {
    FileBrowserDialog* shown = dialog.Get();
    // There is no browser until the first dialog has been shown.
    if (shown == nullptr || shown->Browser() == nullptr) return;
    FileBrowser& browser = *shown->Browser();
    if (ui::Text* t = title.Get()) t->text = shown->Title();
    if (ui::Text* t = submitLabel.Get()) t->text = shown->SubmitText();
    if (ui::Text* t = path.Get()) t->text = Tail(browser.FolderText(), 44);
    // A focused field is left alone, or the text would change under the player's typing. A name
    // filled by a tap appears once the focus is gone.
    if (ui::InputField* field = nameField.Get();
        field && !field->IsFocused() && field->GetText() != browser.nameField) {
        field->SetText(browser.nameField);
    }
    if (ui::ListView* list = rows.Get()) {
        const FolderListing& listing = browser.Listing();
        // Tested before the revision, because two listings may have equal revision numbers.
        // Revision and name are stored too, so the next frame does not take them for changes.
        if (browser.ListingId() != shownListing_) {  // another folder or filter: from the top
            shownListing_ = browser.ListingId();
            shownRevision_ = listing.Revision();
            shownName_ = browser.nameField;
            list->SetItemCount(static_cast<int>(listing.Entries().size()));
            list->ScrollTo(0);
        } else if (listing.Revision() != shownRevision_) {
            // More entries of the same folder were read: the count grows but the scroll position
            // is not reset.
            shownRevision_ = listing.Revision();
            list->SetItemCount(static_cast<int>(listing.Entries().size()));
        } else if (browser.nameField != shownName_) {
            // A name that changed together with the revision is handled in a later frame, since
            // shownName_ still differs then.
            shownName_ = browser.nameField;
            list->Refresh();  // the chosen file's row lights up
        }
    }
    if (ui::Text* t = refusal.Get()) t->text = browser.Refusal();
    ArrangeChoices(browser);
    if (ui::Text* t = note.Get()) {
        const FolderListing& listing = browser.Listing();
        // The note about an empty folder waits until the listing is complete; otherwise it would
        // show while the first entries are still being read.
        t->text = !listing.Readable()                               ? listing.Problem()
                  : listing.Complete() && listing.Entries().empty() ? "Nothing to show here"
                                                                    : "";
    }
}

}  // namespace turnery::Gallery
