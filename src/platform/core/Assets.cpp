/*
 * Turns an asset path into a file below the asset folder, parses that file as JSON and hands out
 * typed reads that check the value before returning it. Load resolves the path with FileOf, reads
 * the whole file and passes the text to Parse, which wraps the JSON in a Document. Reads start
 * from the document's root Value and go down through Member and Element, which build new Values
 * with longer paths, so that Fail can say where a bad value sits. The chosen root folder is one
 * setting shared by the whole process.
 */
#include "platform/core/Assets.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

namespace turnery {

namespace {

// Empty means no override, which Root() answers with the default folder. The static is built on
// first use, so SetRoot also works during the initialisation of other statics.
std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

const char* TypeName(const nlohmann::json& json) { return json.type_name(); }

}  // namespace

// --- Value ---------------------------------------------------------------------------------

Assets::Value::Value(const nlohmann::json& json, const std::string& file, std::string where)
    : json_(&json), file_(&file), where_(std::move(where)) {}

// Builds "file: where: message" and leaves out the middle part at the top level, where the path is
// empty. A bad y in the fourth entry of "points" is reported at points[3][1].
void Assets::Value::Fail(std::string_view message) const {
    std::string text = *file_;
    if (!where_.empty()) text += ": " + where_;
    text += ": ";
    text += message;
    throw Error(text);
}

Assets::Value Assets::Value::Member(std::string_view key) const {
    std::optional<Value> member = OptionalMember(key);
    // Fail does not return, so the dereference below is reached only with a member present.
    if (!member) Fail("missing member \"" + std::string(key) + "\"");
    return *member;
}

std::optional<Assets::Value> Assets::Value::OptionalMember(std::string_view key) const {
    if (!json_->is_object()) Fail(std::string("expected an object, found ") + TypeName(*json_));
    auto it = json_->find(key);
    // Only an absent key gives none. A key whose value is JSON null is found and returned, and the
    // typed reads then reject it by its type.
    if (it == json_->end()) return std::nullopt;
    std::string where = where_.empty() ? std::string(key) : where_ + "." + std::string(key);
    return Value(*it, *file_, std::move(where));
}

std::size_t Assets::Value::Size() const {
    if (!json_->is_array()) Fail(std::string("expected an array, found ") + TypeName(*json_));
    return json_->size();
}

Assets::Value Assets::Value::Element(std::size_t index) const {
    // Size() runs first and rejects anything but an array, so the size in the message is a count
    // of elements.
    if (index >= Size()) {
        Fail("expected at least " + std::to_string(index + 1) + " elements, found " +
             std::to_string(json_->size()));
    }
    return Value((*json_)[index], *file_, where_ + "[" + std::to_string(index) + "]");
}

float Assets::Value::Float() const {
    if (!json_->is_number()) Fail(std::string("expected a number, found ") + TypeName(*json_));
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused
    // before the cast.
    const double value = json_->get<double>();
    // A finite double beyond the float range would become infinite.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail("expected a finite number");
    }
    return static_cast<float>(value);
}

int Assets::Value::Int() const {
    // The parser stores 3.0 as a floating-point value, so 3 passes here and 3.0 is refused.
    if (!json_->is_number_integer()) {
        Fail(std::string("expected a whole number, found ") + TypeName(*json_));
    }
    const std::optional<int> value = Int32Of(*json_);
    if (!value) Fail("whole number out of the 32-bit range");
    return *value;
}

bool Assets::Value::Bool() const {
    if (!json_->is_boolean()) {
        Fail(std::string("expected true or false, found ") + TypeName(*json_));
    }
    return json_->get<bool>();
}

std::string Assets::Value::String() const {
    if (!json_->is_string()) Fail(std::string("expected a string, found ") + TypeName(*json_));
    return json_->get<std::string>();
}

std::string Assets::Value::Name() const {
    std::string text = String();
    if (text.empty()) Fail("expected a non-empty string");
    return text;
}

// Takes any finite pair; Point also holds both numbers to the scene limits.
Vector2 Assets::Value::Vec2() const {
    if (Size() != 2) Fail("expected [x, y], found " + std::to_string(json_->size()) + " elements");
    const float x = Element(0).Float();
    return Vector2(x, Element(1).Float());
}

float Assets::Value::Coordinate() const {
    const float value = Float();
    if (!(std::fabs(value) <= kMaxSceneCoordinate)) {
        const int limit = static_cast<int>(kMaxSceneCoordinate);
        Fail("expected a coordinate from " + std::to_string(-limit) + " to " +
             std::to_string(limit));
    }
    return value;
}

Vector2 Assets::Value::Point() const {
    if (Size() != 2) Fail("expected [x, y], found " + std::to_string(json_->size()) + " elements");
    // One after the other, so that a fault in x is the one reported when both are bad.
    const float x = Element(0).Coordinate();
    return Vector2(x, Element(1).Coordinate());
}

std::vector<Vector2> Assets::Value::PointArray() const {
    // Size() rejects a non-array before the loop. An empty array gives an empty vector, and the
    // first bad point ends the read with its own index in the error.
    const std::size_t size = Size();
    std::vector<Vector2> points;
    points.reserve(size);
    for (std::size_t i = 0; i < size; ++i) points.push_back(Element(i).Point());
    return points;
}

Color Assets::Value::Colour() const {
    const std::size_t size = Size();
    if (size != 3 && size != 4) {
        Fail("expected [r, g, b] or [r, g, b, a], found " + std::to_string(size) + " elements");
    }
    // All four channels start at 1, so with three elements the loop leaves alpha untouched.
    Color color(1.0f);
    for (std::size_t i = 0; i < size; ++i) {
        const Value channel = Element(i);
        const float value = channel.Float();
        // Fail is called on the channel, not on the colour, so the path in the error ends with the
        // index, such as "tint[2]" for a bad blue.
        if (value < 0.0f || value > 1.0f) channel.Fail("colour channel outside 0 to 1");
        color[static_cast<int>(i)] = value;
    }
    return color;
}

std::vector<Vector2> Assets::Value::Vec2Array() const {
    const std::size_t size = Size();
    std::vector<Vector2> points;
    points.reserve(size);
    for (std::size_t i = 0; i < size; ++i) points.push_back(Element(i).Vec2());
    return points;
}

// --- Document ------------------------------------------------------------------------------

Assets::Document::Document(std::string assetPath, std::filesystem::path file, nlohmann::json json)
    : assetPath_(std::move(assetPath)),
      file_(std::move(file)),
      fileName_(file_.string()),
      json_(std::move(json)) {}

// --- Assets --------------------------------------------------------------------------------

std::optional<int> Assets::Int32Of(const nlohmann::json& json) {
    // Unsigned values are tested first because is_number_integer() is true for them too, and a
    // large one read as int64 could wrap: 18446744073709551615 would become -1 and pass.
    // 2147483647 is returned, 2147483648 gives none.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(value);
        }
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    return std::nullopt;
}

std::filesystem::path Assets::DefaultRoot() {
#ifdef TURNERY_ASSET_DIR
    return std::filesystem::path(TURNERY_ASSET_DIR);
#else
    return std::filesystem::path("assets");
#endif
}

std::filesystem::path Assets::Root() {
    const std::filesystem::path& root = RootOverride();
    return root.empty() ? DefaultRoot() : root;
}

void Assets::SetRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

std::filesystem::path Assets::FileOf(std::string_view assetPath) {
    const std::filesystem::path relative(assetPath);
    // The root name is tested as well because a Windows path such as "C:x" is not absolute, yet
    // joining it to the root would discard the root.
    if (assetPath.empty() || relative.is_absolute() || relative.has_root_name()) {
        throw std::invalid_argument("asset path \"" + std::string(assetPath) +
                                    "\" must be relative to the asset folder");
    }
    // Compares whole path parts, so the name "a..b" passes, while "a/../b" is refused even though
    // it would end up inside the root.
    for (const auto& part : relative) {
        if (part == "..") {
            throw std::invalid_argument("asset path \"" + std::string(assetPath) +
                                        "\" leaves the asset folder");
        }
    }
    std::filesystem::path file = Root() / relative;
    // Appended because replace_extension() would turn "v1.2" into "v1.json"; this gives
    // "v1.2.json".
    file += ".json";
    return file;
}

bool Assets::Exists(std::string_view assetPath) {
    std::error_code error;
    // With the error code, a failed lookup counts as false instead of throwing, but a path that
    // FileOf rejects still throws. A folder of that name gives false here, while Load throws for
    // it.
    return std::filesystem::is_regular_file(FileOf(assetPath), error);
}

std::optional<Assets::Document> Assets::Load(std::string_view assetPath) {
    const std::filesystem::path file = FileOf(assetPath);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // Tested before the error code, which may be set for a missing file too; a missing asset is an
    // ordinary result.
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (error) throw Error(file.string() + ": cannot be read: " + error.message());
    if (status.type() != std::filesystem::file_type::regular) {
        throw Error(file.string() + ": is not a regular file");
    }

    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw Error(file.string() + ": cannot be opened");
    std::ostringstream text;
    // An empty file leaves the text empty, and Parse then reports it as invalid JSON.
    text << stream.rdbuf();
    if (stream.bad()) throw Error(file.string() + ": cannot be read");

    return Parse(text.str(), std::string(assetPath), file);
}

Assets::Document Assets::Parse(std::string_view text, std::string assetPath,
                               std::filesystem::path file) {
    nlohmann::json json;
    try {
        // Nothing is opened here: the file path only goes into the message and the document.
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw Error(file.string() + ": not valid JSON: " + e.what());
    }
    return Document(std::move(assetPath), std::move(file), std::move(json));
}

}  // namespace turnery
