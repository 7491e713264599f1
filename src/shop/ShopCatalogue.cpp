/*
 * Builds the list of things for sale from the wood species and an optional JSON asset of tools.
 * Each entry is kept twice: in full in its section's own list, and as a ShopItem whose index
 * points back into that list. The constructor does the checking and throws on the first problem,
 * so a finished catalogue has unique ids and a free first wood. Lookups are linear searches over
 * these lists, which do not change after construction.
 */
#include "shop/ShopCatalogue.h"

#include <stdexcept>

namespace turnery {

namespace {

// Both ends are allowed. A tool priced 0 is still not owned until it is bought.
int Price(const Assets::Value& value) {
    const int price = value.Int();
    if (price < 0 || price > WoodSpecies::kMaxPrice) {
        value.Fail("must lie from 0 to " + std::to_string(WoodSpecies::kMaxPrice));
    }
    return price;
}

// `Entry` needs a static FromJson that takes one element. An empty array is refused, so a set on
// sale always contains something.
template <typename Entry>
std::vector<Entry> Entries(const Assets::Value& array) {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < array.Size(); ++i) entries.push_back(Entry::FromJson(array.Element(i)));
    if (entries.empty()) array.Fail("a set needs at least one entry");
    return entries;
}

/// The elements of the optional array member `key`.
std::vector<Assets::Value> List(const Assets::Value& tools, std::string_view key) {
    std::vector<Assets::Value> values;
    // A missing key gives an empty list, so the constructor's loop does nothing and that section
    // has no items.
    if (std::optional<Assets::Value> array = tools.OptionalMember(key)) {
        for (std::size_t i = 0; i < array->Size(); ++i) values.push_back(array->Element(i));
    }
    return values;
}

}  // namespace

ShopCatalogue::ShopCatalogue(std::vector<WoodSpecies> woods,
                             const std::optional<Assets::Value>& tools)
    : woods_(std::move(woods)) {
    // Must come before front(), which is undefined on an empty vector. It also lets FirstWood go
    // without a check.
    if (woods_.empty()) throw std::invalid_argument("the shop has no wood species");
    // Only the first wood's price is tested; the cheapest-first order is taken from the caller.
    if (woods_.front().price != 0) {
        throw std::invalid_argument("the cheapest wood, " + woods_.front().id +
                                    ", must be free: every player owns it from the start");
    }
    for (std::size_t i = 0; i < woods_.size(); ++i) {
        AddItem({WoodItemId(woods_[i]), ShopSection::Woods, woods_[i].name, woods_[i].price,
                 static_cast<int>(i)});
    }
    if (!tools) return;
    for (const Assets::Value& value : List(*tools, "chisels")) {
        // Id, price and the chisel's own fields sit side by side in one JSON object, so FromJson
        // gets the whole element.
        ShopChisel chisel{value.Member("id").Name(), Price(value.Member("price")),
                          ChiselInfo::FromJson(value)};
        // The size before the push_back is the index the chisel is about to get: 0 for the first,
        // 1 for the second. AddItem also has to run before the move, while `chisel` still holds
        // its strings. The two loops below follow the same order.
        AddItem({"chisel/" + chisel.id, ShopSection::Chisels, chisel.info.name, chisel.price,
                 static_cast<int>(chisels_.size())});
        chisels_.push_back(std::move(chisel));
    }
    for (const Assets::Value& value : List(*tools, "colourSets")) {
        ColourSet set{value.Member("id").Name(), value.Member("name").Name(),
                      Price(value.Member("price")), Entries<ColorInfo>(value.Member("colours"))};
        AddItem({"colours/" + set.id, ShopSection::Colours, set.name, set.price,
                 static_cast<int>(colourSets_.size())});
        colourSets_.push_back(std::move(set));
    }
    for (const Assets::Value& value : List(*tools, "decalSets")) {
        DecalSet set{value.Member("id").Name(), value.Member("name").Name(),
                     Price(value.Member("price")), Entries<DecalInfo>(value.Member("decals"))};
        AddItem({"decals/" + set.id, ShopSection::Decals, set.name, set.price,
                 static_cast<int>(decalSets_.size())});
        decalSets_.push_back(std::move(set));
    }
}

// Without the catalogue asset the shop sells woods alone.
ShopCatalogue ShopCatalogue::Load() {
    std::optional<Assets::Document> document = Assets::Load(kAssetPath);
    std::optional<Assets::Value> tools;
    if (document) tools = document->Root();
    return ShopCatalogue(WoodSpecies::LoadAll(), tools);
}

// Uniqueness is judged on the full id, so a wood and a chisel may share the part after the prefix.
void ShopCatalogue::AddItem(ShopItem item) {
    if (Find(item.id) != nullptr) {
        throw std::invalid_argument("the shop sells two items with the id " + item.id);
    }
    items_.push_back(std::move(item));
}

// Matches the full id exactly. The pointer leads into items_, so it must not be used after the
// catalogue is gone.
const ShopItem* ShopCatalogue::Find(std::string_view id) const {
    for (const ShopItem& item : items_) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

const WoodSpecies* ShopCatalogue::FindWood(std::string_view id) const {
    // "wood/" has five characters, so "wood/Walnut" becomes "Walnut", the form stored in
    // WoodSpecies. Only the local view is shortened, not the caller's string.
    if (id.starts_with("wood/")) id.remove_prefix(5);
    for (const WoodSpecies& wood : woods_) {
        if (wood.id == id) return &wood;
    }
    return nullptr;
}

const char* ShopCatalogue::SectionTitle(ShopSection section) {
    switch (section) {
        case ShopSection::Woods: return "Woods";
        case ShopSection::Chisels: return "Chisels";
        case ShopSection::Colours: return "Colours";
        case ShopSection::Decals: return "Decals";
    }
    return "";
}

}  // namespace turnery
