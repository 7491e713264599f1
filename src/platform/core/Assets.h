#pragma once
// Assets: authored data assets loaded by path from the asset folder.
//
// An asset path names a JSON file below the asset root without its extension: "Patterns/1" is
// <root>/Patterns/1.json. The root is the folder compiled in as TURNERY_ASSET_DIR unless
// SetRoot chose another one.
//
//   Assets::Load(path)      the parsed document, or none when no file exists at that path;
//                           a file that cannot be read or is not JSON throws Assets::Error
//   Assets::Parse(text, …)  the same from text in memory (the fuzz tests feed it)
//   Assets::Value           a position inside a document with typed, validating reads; every
//                           failed read throws Assets::Error naming the file and the member
//
// Loaders of the game's asset types (patterns, tool tables, chisel outlines) read their fields
// through Assets::Value, so a malformed asset is always a clear error and never a crash.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

class Assets {
  public:
    /// A malformed asset: the message names the file and, where known, the member at fault.
    class Error : public std::runtime_error {
      public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
    };

    /// A JSON value inside a loaded asset, with the place it came from for error messages.
    /// It refers into its Document, which must outlive it.
    class Value {
      public:
        /// `where` is the member path shown in errors, for instance "points[3]".
        Value(const nlohmann::json& json, const std::string& file, std::string where);

        /// The member `key` of this object; throws when this is not an object or lacks it.
        Value Member(std::string_view key) const;
        /// The member `key`, or none when absent; throws when this is not an object.
        std::optional<Value> OptionalMember(std::string_view key) const;
        /// Number of elements; throws when this is not an array.
        std::size_t Size() const;
        /// Element `index` of this array; throws when this is not an array or too short.
        Value Element(std::size_t index) const;

        /// A finite number.
        float Float() const;
        /// A whole number that fits in 32 bits.
        int Int() const;
        /// true or false.
        bool Bool() const;
        std::string String() const;
        /// A non-empty string.
        std::string Name() const;
        /// [x, y] of two finite numbers.
        Vector2 Vec2() const;
        /// A scene coordinate: a number from −kMaxSceneCoordinate to kMaxSceneCoordinate.
        float Coordinate() const;
        /// [x, y] of two scene coordinates.
        Vector2 Point() const;
        /// An array of Point()s.
        std::vector<Vector2> PointArray() const;
        /// [r, g, b] or [r, g, b, a], each 0 to 1; alpha 1 when omitted.
        Color Colour() const;
        /// An array of [x, y] pairs.
        std::vector<Vector2> Vec2Array() const;

        /// Throws Error with the file, the member path and `message`.
        [[noreturn]] void Fail(std::string_view message) const;

        const nlohmann::json& Json() const { return *json_; }
        const std::string& File() const { return *file_; }
        const std::string& Where() const { return where_; }

      private:
        const nlohmann::json* json_;
        const std::string* file_;
        std::string where_;
    };

    /// A parsed asset file.
    class Document {
      public:
        Document(std::string assetPath, std::filesystem::path file, nlohmann::json json);
        Document(const Document&) = delete;
        Document& operator=(const Document&) = delete;
        Document(Document&&) = default;
        Document& operator=(Document&&) = default;

        /// The asset path it was loaded from, for instance "Patterns/1".
        const std::string& AssetPath() const { return assetPath_; }
        /// The file on disk.
        const std::filesystem::path& File() const { return file_; }
        /// The top-level value; valid while this document lives and is not moved.
        Value Root() const { return Value(json_, fileName_, ""); }

      private:
        std::string assetPath_;
        std::filesystem::path file_;
        std::string fileName_;
        nlohmann::json json_;
    };

    /// The JSON value as an int when it is a whole number within the 32-bit range, else none.
    /// Shared by every reader of whole numbers from JSON files.
    static std::optional<int> Int32Of(const nlohmann::json& json);

    /// The folder asset paths are resolved against.
    static std::filesystem::path Root();
    /// Replaces the folder; an empty path restores the compiled-in default.
    static void SetRoot(std::filesystem::path root);
    /// The compiled-in asset folder.
    static std::filesystem::path DefaultRoot();

    /// The file of an asset path: <root>/<assetPath>.json. Throws std::invalid_argument for a
    /// path that is empty, absolute or climbs out of the root with "..".
    static std::filesystem::path FileOf(std::string_view assetPath);
    /// True when the asset's file exists.
    static bool Exists(std::string_view assetPath);
    /// The parsed asset, or none when its file does not exist. Throws Error when the file
    /// exists but cannot be read or does not hold JSON.
    static std::optional<Document> Load(std::string_view assetPath);
    /// The document of an asset file's text, as Load reads it; `file` names it in errors.
    /// Throws Error naming `file` when the text is not JSON.
    static Document Parse(std::string_view text, std::string assetPath, std::filesystem::path file);
};

}  // namespace turnery
