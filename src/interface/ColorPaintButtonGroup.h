#pragma once
// ColorPaintButtonGroup: the colour buttons shown while colour painting.
//
// Child i is a button for entry i of colorTable, its icon tinted the entry's colour (its
// picture is kept). Pressing it, or showing the group (child 0), selects it and sets the
// painter's colour when colour painting is current.

#include "interface/ToolButtonGroup.h"
#include "play/ColorTable.h"

namespace turnery {

/// One built colour button.
struct ColorButtonData {
    /// The button's background image, tinted to show the selection.
    Ref<ui::Image> layoutImage;
    /// The entry's brush colour, RGBA 0 … 1.
    Color color{1.0f};
};

class ColorPaintButtonGroup : public ToolButtonGroup<ColorButtonData> {
  public:
    ColorPaintButtonGroup() : ToolButtonGroup(0) {}

    /// The colours offered, in button order. Authored.
    ColorTable colorTable;

    /// Sets the brush colour of the colour painting state's painter when that state is
    /// current; otherwise does nothing.
    static void SetColor(const Color& color);

  protected:
    int EntryCount() const override { return colorTable.Count(); }
    ColorButtonData MakeRecord(int i, ui::Image& background, ui::Image& icon) override;
    void HandOver(const ColorButtonData& record) override { SetColor(record.color); }
    const char* GroupName() const override { return "ColorPaintButtonGroup"; }
};

}  // namespace turnery
