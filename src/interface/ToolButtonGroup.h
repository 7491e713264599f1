#pragma once
// ToolButtonGroup<Record>: a row of tool buttons, one per entry of a tool table.
//
// The group's children, in order, are the buttons: each carries a background Image and a
// Button, and its own first child carries the icon Image. At creation the group builds a
// button for each child index from firstButtonChild up to min(children, entries) − 1, child
// i for entry i: the subclass dresses the icon and keeps the entry's tool in a Record, and
// the button gets a press action selecting child i (actions already there stay and run
// first). Children past that keep their authored look, entries past it get no button.
//
// Selecting child i dims every built button's background to kNotSelected, then shows the
// record of child i in kSelected and hands its tool over to the play flow (which ignores it
// unless its phase is current). Each enabling selects firstButtonChild again. The tints are
// the only trace of the choice.
//
// A building or enabling step that cannot go on logs an error naming the object: an entry
// whose picture is missing ends the building there, and a group without buttons selects
// nothing.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace turnery {

/// Background tint of a tool button that is not selected: a dark translucent grey.
inline constexpr Color kToolButtonNotSelected{0.35f, 0.35f, 0.35f, 0.6f};
/// Background tint of the selected tool button: the image's own colours.
inline constexpr Color kToolButtonSelected{1.0f, 1.0f, 1.0f, 1.0f};

template <typename Record>
class ToolButtonGroup : public Component {
  public:
    /// The records of the built buttons, in button order (child firstButtonChild first).
    const std::vector<Record>& Records() const { return records_; }
    /// Index of the first child that gets a button.
    int FirstButtonChild() const { return firstButtonChild_; }

    /// Selects the button of child `idx`: see the header comment. Throws std::out_of_range
    /// when that child has no record, after dimming every button.
    void SelectButton(int idx) {
        for (Record& record : records_) Tint(record, kToolButtonNotSelected);
        const int position = idx - firstButtonChild_;
        if (position < 0 || position >= static_cast<int>(records_.size())) {
            throw std::out_of_range(Describe() + ": no button at child " + std::to_string(idx) +
                                    " (" + std::to_string(records_.size()) + " built from child " +
                                    std::to_string(firstButtonChild_) + ")");
        }
        Record& record = records_[static_cast<std::size_t>(position)];
        Tint(record, kToolButtonSelected);
        HandOver(record);
    }

  protected:
    /// `firstButtonChild`: 0, or 1 where the first child is left for another control.
    explicit ToolButtonGroup(int firstButtonChild) : firstButtonChild_(firstButtonChild) {}

    /// Number of entries in the group's table.
    virtual int EntryCount() const = 0;
    /// Dresses `icon` for entry `i` and returns the entry's record with `background` as its
    /// layout image. Throws when the entry cannot be shown (its picture is missing).
    virtual Record MakeRecord(int i, ui::Image& background, ui::Image& icon) = 0;
    /// Hands the record's tool to the current play state when its phase is current.
    virtual void HandOver(const Record& record) = 0;

    void OnCreate() override {
        const int children = static_cast<int>(transform().ChildCount());
        const int n = std::min(children, EntryCount());
        for (int i = firstButtonChild_; i < n; ++i) {
            try {
                BuildButton(i);
            } catch (const std::exception& error) {
                Log::Error(Describe() + ": no button for entry " + std::to_string(i) +
                           " or after it: " + error.what());
                return;
            }
        }
    }

    void OnEnable() override { SelectButton(firstButtonChild_); }

    /// "<class> on '<object>'", for messages.
    std::string Describe() const {
        return std::string(GroupName()) + " on '" + gameObject().Name() + "'";
    }
    /// The group's class name, for messages.
    virtual const char* GroupName() const = 0;

  private:
    void BuildButton(int i) {
        GameObject& child = transform().Child(static_cast<std::size_t>(i)).gameObject();
        auto* background = child.GetComponent<ui::Image>();
        auto* button = child.GetComponent<ui::Button>();
        ui::Image* icon = child.transform().ChildCount() > 0
                              ? child.transform().Child(0).gameObject().GetComponent<ui::Image>()
                              : nullptr;
        if (background == nullptr || button == nullptr || icon == nullptr) {
            throw std::logic_error("child '" + child.Name() +
                                   "' needs an Image, a Button and a first child with an Image");
        }
        Record record = MakeRecord(i, *background, *icon);
        // The button outlives no group it belongs to in a scene, but a handle keeps a press
        // after the group's end harmless.
        Ref<ToolButtonGroup> self(this);
        button->AddListener([self, i] {
            if (ToolButtonGroup* group = self.Get()) group->SelectButton(i);
        });
        records_.push_back(std::move(record));
    }

    static void Tint(Record& record, const Color& tint) {
        if (ui::Image* image = record.layoutImage.Get()) image->color = tint;
    }

    int firstButtonChild_;
    std::vector<Record> records_;
};

}  // namespace turnery
