#pragma once
// DecalPaintButtonGroup: the decal buttons shown while decal painting.
//
// The first child and the first table entry are left for another control (the picture
// import): child i, from 1 on, is a button for entry i, its icon the entry's picture (looked
// up in the engine's TextureRegistry), and its record is the (i − 1)-th. Pressing it, or
// showing the group (child 1), selects it and makes its picture the brush when decal painting
// is current.

#include <memory>

#include "interface/ToolButtonGroup.h"
#include "platform/render/Texture.h"
#include "play/DecalTable.h"

namespace turnery {

/// One built decal button.
struct DecalButtonData {
    /// The button's background image, tinted to show the selection.
    Ref<ui::Image> layoutImage;
    /// The entry's picture. Shared with the registry.
    std::shared_ptr<Texture> texture;
};

class DecalPaintButtonGroup : public ToolButtonGroup<DecalButtonData> {
  public:
    DecalPaintButtonGroup() : ToolButtonGroup(1) {}

    /// The decal pictures offered, in button order; entry 0 gets no button. Authored.
    DecalTable decalTable;

    /// Makes `texture` the brush picture of the decal painting state's painter when that state
    /// is current; otherwise does nothing. Also for pictures from outside the table.
    static void SetDecal(std::shared_ptr<Texture> texture);

  protected:
    int EntryCount() const override { return decalTable.Count(); }
    DecalButtonData MakeRecord(int i, ui::Image& background, ui::Image& icon) override;
    void HandOver(const DecalButtonData& record) override { SetDecal(record.texture); }
    const char* GroupName() const override { return "DecalPaintButtonGroup"; }
};

}  // namespace turnery
