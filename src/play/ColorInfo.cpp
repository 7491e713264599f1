/*
 * Fills a colour entry from its JSON members, a name and a colour.
 */
#include "play/ColorInfo.h"

namespace turnery {

ColorInfo ColorInfo::FromJson(const Assets::Value& value) {
    ColorInfo info;
    info.name = value.Member("name").Name();
    info.color = value.Member("color").Colour();
    return info;
}

}  // namespace turnery
