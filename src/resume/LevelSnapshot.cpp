/*
 * Stores an unfinished level as a JSON file, with a PNG beside it when there is paint, and reads
 * it back after checking each part. The JSON leads: Load looks for it first and opens the PNG only
 * when the state it names is a painting one. For that reason Save puts the JSON in place after the
 * PNG, and Discard removes it first. Save reports failure by throwing, while Load turns a failed
 * check into a log entry and an empty result.
 */
#include "resume/LevelSnapshot.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace turnery {

namespace {

namespace fs = std::filesystem;

// Profile coordinates are scene units times MathExtension's scale; a real profile stays far
// inside this, so anything beyond is a damaged file.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 40;
// Load compares the point count with this before it converts the first point.
constexpr std::size_t kMaxProfilePoints = 1'000'000;
constexpr int kMaxLevel = 1000;
constexpr int kVersion = 1;

// Throws with `file` untouched when the temporary cannot be written or renamed. The temporary lies
// in the same folder, so the rename need not cross file systems.
void WriteAtomically(const fs::path& file, const std::string& bytes) {
    const fs::path temporary = fs::path(file).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Closing flushes the buffered bytes and sets the fail bit if that goes wrong. Testing
        // `out` any earlier could miss a disk that fills up on the last write.
        out.close();
        if (!out) throw std::runtime_error("Could not write " + temporary.string());
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        throw std::runtime_error("Could not rename " + temporary.string() + " to " +
                                 file.string() + ": " + error.message());
    }
}

void MoveAside(const fs::path& file, const std::string& why) {
    Log::Warning("The level in progress in " + file.string() + " cannot be gone on with (" +
                 why + "); it is moved to " + file.string() + ".corrupt");
    std::error_code error;
    fs::rename(file, fs::path(file).concat(".corrupt"), error);
    // When the rename fails the file is deleted instead, so that the next start does not meet it
    // again. The error_code overloads report failure without throwing, which matters because this
    // runs inside Load's catch block.
    if (error) fs::remove(file, error);
}

}  // namespace

bool LevelSnapshot::IsResumableState(const std::string& state) {
    return state == kCarving || state == kColourPainting || state == kDecalPainting;
}

void LevelSnapshot::Save(const fs::path& folder) const {
    fs::create_directories(folder);
    nlohmann::json json;
    json["version"] = kVersion;
    json["level"] = level;
    json["state"] = state;
    // Made an array explicitly, so that an empty profile is written as [] and not as null.
    nlohmann::json points = nlohmann::json::array();
    for (const IntPoint& p : profile) points.push_back({p.X, p.Y});
    json["profile"] = std::move(points);
    if (paint) {
        const fs::path png = folder / kPaintFileName;
        const fs::path temporary = fs::path(png).concat(".tmp");
        paint->SavePng(temporary);
        std::error_code error;
        fs::rename(temporary, png, error);
        if (error) throw std::runtime_error("Could not rename " + temporary.string());
        json["paint"] = kPaintFileName;
    }
    WriteAtomically(folder / kFileName, json.dump());
    // An older PNG goes only after the new JSON is in place. Removed earlier, it could leave an
    // old painting JSON without its paint, which Load rejects. A failed removal is ignored, since
    // Load does not open the PNG for a carving state.
    if (!paint) {
        std::error_code error;
        fs::remove(folder / kPaintFileName, error);
    }
}

std::optional<LevelSnapshot> LevelSnapshot::Load(const fs::path& folder) {
    const fs::path file = folder / kFileName;
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    LevelSnapshot snapshot;
    try {
        const nlohmann::json json = nlohmann::json::parse(text.str());
        // A missing key or a wrong type makes the JSON library throw a std::exception, so it ends
        // in the same catch as the checks written out here.
        if (json.at("version").get<int>() != kVersion) throw std::runtime_error("unknown version");
        snapshot.level = json.at("level").get<int>();
        if (snapshot.level < 1 || snapshot.level > kMaxLevel) {
            throw std::runtime_error("level " + std::to_string(snapshot.level));
        }
        snapshot.state = json.at("state").get<std::string>();
        if (!IsResumableState(snapshot.state)) throw std::runtime_error("state " + snapshot.state);
        const nlohmann::json& points = json.at("profile");
        if (!points.is_array() || points.size() < 3 || points.size() > kMaxProfilePoints) {
            throw std::runtime_error("a profile of " + std::to_string(points.size()) + " points");
        }
        for (const nlohmann::json& point : points) {
            if (!point.is_array() || point.size() != 2) {
                throw std::runtime_error("a profile point that is not x and y");
            }
            const auto x = point.at(0).get<std::int64_t>();
            const auto y = point.at(1).get<std::int64_t>();
            // Both limits are inclusive: 1099511627776 (2 to the 40th) passes and 1099511627777 is
            // refused.
            if (x < -kCoordinateLimit || x > kCoordinateLimit || y < -kCoordinateLimit ||
                y > kCoordinateLimit) {
                throw std::runtime_error("a profile point out of range");
            }
            snapshot.profile.push_back(IntPoint(x, y));
        }
        const bool painting = snapshot.state != kCarving;
        // State and paint must agree both ways: a painting state without the key fails as "no
        // paint", and a carving state with it as "paint while carving". Only the key's presence
        // counts; the file name comes from kPaintFileName.
        if (painting != json.contains("paint")) {
            throw std::runtime_error(painting ? "no paint" : "paint while carving");
        }
        if (painting) {
            const fs::path png = folder / kPaintFileName;
            std::shared_ptr<Texture> pixels = Texture::Load(png);
            if (!pixels || pixels->Pixels().empty()) {
                throw std::runtime_error("the paint " + png.string() + " cannot be read");
            }
            snapshot.paint = Image{pixels->Width(), pixels->Height(), pixels->Pixels()};
        }
    } catch (const std::exception& e) {
        MoveAside(file, e.what());
        return std::nullopt;
    }
    return snapshot;
}

// The JSON goes first: if the work stops between the two removals, the PNG left behind is no
// snapshot to Load. Files that do not exist are no error.
void LevelSnapshot::Discard(const fs::path& folder) {
    std::error_code error;
    fs::remove(folder / kFileName, error);
    fs::remove(folder / kPaintFileName, error);
}

}  // namespace turnery
