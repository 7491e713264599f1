/*
 * Keeps pieces as numbered files in one folder, where the number in the name gives both the id and
 * the age. The object holds only the folder's path; each call looks at the disk afresh, so nothing
 * needs loading before an Add or a Remove. Names are made by one helper and read back by NumberOf,
 * which the listing, numbering and removal all rely on. Files that fail to load are moved to a
 * subfolder, whose names still count when the next number is chosen.
 */
#include "showroom/PieceStore.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"
#include "showroom/PieceFile.h"

namespace turnery {

namespace {

constexpr const char* kPrefix = "piece-";
constexpr const char* kSuffix = ".json";

// Six digits are a minimum, not a limit: 12 gives "piece-000012.json" and 1234567 gives
// "piece-1234567.json".
std::string NameOf(long long number) {
    char name[48];
    std::snprintf(name, sizeof name, "%s%06lld%s", kPrefix, number, kSuffix);
    return name;
}

/// The file's bytes, at most `limit` + 1 of them (so a file over the limit shows as such).
std::string ReadAtMost(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PieceFile::Error("piece file: cannot be opened");
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, which is the usual case; gcount tells
    // how much really came.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

/// Moves a file that is not a readable piece into the damaged folder, under a name not taken.
void SetAside(const std::filesystem::path& file, const std::string& why) {
    const std::filesystem::path damaged = file.parent_path() / PieceStore::kDamagedFolderName;
    std::error_code error;
    // A failure here is not tested on its own, since the rename below then fails too and is
    // logged.
    std::filesystem::create_directories(damaged, error);
    std::filesystem::path target = damaged / file.filename();
    // Looks for a free name because a rename can replace an existing file: "piece-000012.json",
    // then "piece-000012.json.1", then ".2".
    for (int n = 1; std::filesystem::exists(target, error); ++n) {
        target = damaged / (file.filename().string() + "." + std::to_string(n));
    }
    std::filesystem::rename(file, target, error);
    if (error) {
        Log::Error("showroom: " + file.string() + " is damaged (" + why +
                   ") and could not be set aside: " + error.message());
    } else {
        Log::Warning("showroom: " + file.string() + " is damaged (" + why + "); set aside as " +
                     target.string());
    }
}

}  // namespace

PieceStore::PieceStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

PieceStore PieceStore::InDataFolder() { return PieceStore(PersistentData::Folder() / kFolderName); }

bool PieceStore::IsPieceName(const std::string& name) { return NumberOf(name) >= 0; }

long long PieceStore::NumberOf(const std::string& name) {
    const std::string prefix = kPrefix;
    const std::string suffix = kSuffix;
    // The length test demands at least one digit, so "piece-.json" is refused, and it also keeps
    // the two compares and the substr within the name.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Fifteen digits always fit a long long, so stoll cannot overflow.
    if (digits.size() > 15 || !std::all_of(digits.begin(), digits.end(),
                                           [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoll(digits);
}

std::string PieceStore::Add(const Piece& piece) {
    // Encoded before the disk is touched, so a piece that breaks the limits throws without leaving
    // a folder or file behind.
    const std::string text = PieceFile::Encode(piece);
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) throw std::runtime_error(folder_.string() + ": cannot be made: " + error.message());
    // The next number is one past every name in the folder and among the damaged ones, so an
    // id is never reused while its file (or its set-aside copy) exists.
    long long highest = 0;
    for (const std::filesystem::path& dir : {folder_, folder_ / kDamagedFolderName}) {
        // With the error argument, a folder that does not exist gives an empty loop instead of an
        // exception; this is the normal case for the damaged one.
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            std::string name = entry.path().filename().string();
            // Cuts off what follows ".json", so that the set-aside "piece-000012.json.1" still
            // counts as 12.
            if (const auto dot = name.find(".json"); dot != std::string::npos) {
                name = name.substr(0, dot + 5);
            }
            // Foreign names give -1 and never win over the starting 0, so the first piece in an
            // empty folder is number 1.
            highest = std::max(highest, NumberOf(name));
        }
    }
    const std::string id = NameOf(highest + 1);
    PersistentData::WriteFileAtomically(folder_ / id, text);
    return id;
}

std::vector<Piece> PieceStore::LoadAll() {
    std::vector<std::pair<long long, std::filesystem::path>> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (IsPieceName(name)) {
            files.emplace_back(NumberOf(name), entry.path());
        } else if (const std::string tmp = ".tmp";
                   name.size() > tmp.size() && name.ends_with(tmp) &&
                   IsPieceName(name.substr(0, name.size() - tmp.size()))) {
            // A save killed before its rename; the piece it was writing never counted.
            std::filesystem::remove(entry.path(), error);
        }
    }
    // Newest first, by number and not by text, which would put "piece-999999.json" ahead of
    // "piece-1000000.json".
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<Piece> pieces;
    pieces.reserve(files.size());
    for (const auto& [number, file] : files) {
        try {
            // A directory can bear a piece's name as well; it is treated like a damaged file.
            if (!std::filesystem::is_regular_file(file, error)) {
                throw PieceFile::Error("piece file: not a regular file");
            }
            Piece piece = PieceFile::Decode(ReadAtMost(file, PieceFile::kMaxFileBytes));
            piece.id = file.filename().string();
            pieces.push_back(std::move(piece));
        } catch (const std::exception& e) {
            // Caught inside the loop, so one bad file does not stop the rest from loading. The
            // listing is finished by now, so the move does not disturb it.
            SetAside(file, e.what());
        }
    }
    return pieces;
}

bool PieceStore::Remove(const std::string& id) {
    // A name made of the prefix, digits and the suffix holds no path separator, so the path below
    // always names an entry directly in folder_.
    if (!IsPieceName(id)) throw std::invalid_argument("'" + id + "' is not a piece's id");
    std::error_code error;
    // A file that is already gone gives false without an error, so only a real failure throws.
    const bool removed = std::filesystem::remove(folder_ / id, error);
    if (error) throw std::runtime_error((folder_ / id).string() + ": cannot be removed: " + error.message());
    return removed;
}

}  // namespace turnery
