#pragma once
// ChiselButtonGroup: the chisel buttons shown while carving.
//
// Child i is a button for entry i of chiselTabel, its icon the entry's button picture (looked
// up in the engine's TextureRegistry). Pressing it, or showing the group (child 0), selects
// it and hands its chisel template to the carving state when carving is current.

#include <string>

#include "interface/ToolButtonGroup.h"
#include "play/ChiselTable.h"

namespace turnery {

/// One built chisel button.
struct ChiselButtonData {
    /// The button's background image, tinted to show the selection.
    Ref<ui::Image> layoutImage;
    /// Name of the chisel's object template.
    std::string chiselTemplate;
};

class ChiselButtonGroup : public ToolButtonGroup<ChiselButtonData> {
  public:
    ChiselButtonGroup() : ToolButtonGroup(0) {}

    /// The chisels offered, in button order. Authored.
    ChiselTable chiselTabel;

    /// Makes a clone of `chiselTemplate` the live chisel when the carving state is current;
    /// otherwise does nothing.
    static void SetChisel(const std::string& chiselTemplate);

  protected:
    int EntryCount() const override { return chiselTabel.Count(); }
    ChiselButtonData MakeRecord(int i, ui::Image& background, ui::Image& icon) override;
    void HandOver(const ChiselButtonData& record) override { SetChisel(record.chiselTemplate); }
    const char* GroupName() const override { return "ChiselButtonGroup"; }
};

}  // namespace turnery
