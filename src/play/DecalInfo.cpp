/*
 * Reads a decal entry from JSON, keeping its picture as an id.
 */
#include "play/DecalInfo.h"

namespace turnery {

DecalInfo DecalInfo::FromJson(const Assets::Value& value) {
    DecalInfo info;
    info.name = value.Member("name").Name();
    info.textureId = value.Member("texture").Name();
    return info;
}

}  // namespace turnery
