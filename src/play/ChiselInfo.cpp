/*
 * Builds a chisel entry from four JSON strings; its references stay names, and none of them is
 * looked up here.
 */
#include "play/ChiselInfo.h"

namespace turnery {

ChiselInfo ChiselInfo::FromJson(const Assets::Value& value) {
    ChiselInfo info;
    info.name = value.Member("name").Name();
    info.buttonTextureId = value.Member("buttonTexture").Name();
    info.chiselTemplateName = value.Member("chiselTemplate").Name();
    info.chiselOutlineAsset = value.Member("chiselOutline").Name();
    return info;
}

}  // namespace turnery
