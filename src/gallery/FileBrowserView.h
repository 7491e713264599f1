#pragma once
// FileBrowserView: how the file browser dialog looks, built from the engine's widgets, and
// what its controls do.
//
//   FileBrowserDialog& dialog = FileBrowserView::Build(engine);   // hidden until shown
//
// A canvas of its own above the game's (sortingOrder kSortingOrder), covered by an opaque
// panel that takes every touch, so nothing under the dialog is touched while it is open. Top
// down on the 1080 × 1920 reference screen: the title; the current folder's path; the up
// button and the quick links; the filters (the one in use bright); the folder's rows, 140 px
// high (folders first, an unreadable folder dimmed and marked, a note when the folder itself
// cannot be read); the name field that a tap on a file fills; the refusal of the last submit;
// Cancel at the bottom left and the submit button at the bottom right. Every control is at
// least 140 px tall and 40 px from the screen's edges.

#include <cstddef>
#include <string>
#include <vector>

#include "gallery/FileBrowserDialog.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace turnery {
namespace ui {
class Text;
class Button;
class InputField;
class ListView;
}  // namespace ui
}  // namespace turnery

namespace turnery::Gallery {

class FileBrowserView : public Component {
  public:
    /// Canvas order of the dialog: above the play interface.
    static constexpr int kSortingOrder = 10;
    /// Height of a row, of the bars and of every button, reference pixels.
    static constexpr float kRowHeight = 140.0f;
    /// Free margin along the screen's edges, reference pixels.
    static constexpr float kMargin = 40.0f;

    /// Builds the dialog's objects (inactive) into the active scene; returns its dialog.
    static FileBrowserDialog& Build(Engine& engine);

    /// The dialog shown. Set by Build.
    Ref<FileBrowserDialog> dialog;
    /// The texts the view keeps up to date. Set by Build.
    Ref<ui::Text> title, path, refusal, submitLabel, note;
    /// The file-name field. Set by Build.
    Ref<ui::InputField> nameField;
    /// The folder's rows. Set by Build.
    Ref<ui::ListView> rows;
    /// The choice buttons: kChoiceCount for quick links (beside the up button), then
    /// kChoiceCount for filters (the bar below). Those past the settings' links and filters
    /// are hidden. Set by Build.
    std::vector<Ref<ui::Button>> choices;

    /// Most quick links, and most filters, shown.
    static constexpr int kChoiceCount = 3;
    /// Tops of the path line, of the bar of places (up, quick links) and of the filter bar,
    /// below the top of the screen, reference pixels.
    static constexpr float kPathTop = 150.0f;
    static constexpr float kPlacesTop = 230.0f;
    static constexpr float kFiltersTop = 390.0f;
    /// Top of the list of rows below the top of the screen, reference pixels.
    static constexpr float kListTop = 550.0f;
    /// Bottom of the list above the bottom of the screen, reference pixels.
    static constexpr float kListBottom = 450.0f;

    /// A press of choice button `index`: opens that quick link or chooses that filter.
    void Choose(int index);
    /// A tap on the row showing the entry `name`: see FileBrowser::Tap.
    void TapRow(const std::string& name);

  protected:
    /// Brings the texts, buttons and rows in line with the browser's state.
    void OnLateFrame() override;

  private:
    void ArrangeChoices(FileBrowser& browser);

    // What the rows show now, to rebind them only when it changes.
    std::size_t shownListing_ = 0;
    std::size_t shownRevision_ = 0;
    std::string shownName_;
};

}  // namespace turnery::Gallery
