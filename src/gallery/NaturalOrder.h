#pragma once
// NaturalOrder: file names sorted the way a person reads them.
//
//   std::sort(names.begin(), names.end(), NaturalOrder::Less);   // img2 < img10 < Img11
//
// Runs of digits compare by their value ("2" < "10", leading zeros aside), everything else
// compares letter by letter without regard to ASCII case. Names that are then equal ("a01",
// "a1", "A1") fall back to a plain byte comparison, so the order is total and stable across
// runs.

#include <string_view>

namespace turnery::Gallery {

class NaturalOrder {
  public:
    /// True when `a` comes before `b`.
    static bool Less(std::string_view a, std::string_view b);
};

}  // namespace turnery::Gallery
