/*
 * Matches file names to a filter by their last extension and builds the filter's caption. Both
 * sides are lowered at comparison time, so stored extensions keep their own spelling for the
 * caption.
 */
#include "gallery/FileFilter.h"

#include <algorithm>

namespace turnery::Gallery {

namespace {

// Changes only ASCII letters, whatever the locale, so the bytes of UTF-8 letters pass through
// intact.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

FileFilter FileFilter::AllFiles() { return FileFilter{"All files", {}}; }

std::string FileFilter::ExtensionOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    // "a.tar.GZ" gives ".gz"; "photo." gives ".", which is not empty.
    return Lower(fileName.substr(dot));
}

bool FileFilter::Holds(std::string_view extension) const {
    const std::string wanted = Lower(extension);
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const std::string& e) { return Lower(e) == wanted; });
}

bool FileFilter::Passes(std::string_view fileName) const {
    if (extensions.empty()) return true;
    const std::string extension = ExtensionOf(fileName);
    // Without the emptiness test, an empty string among the extensions would match names that have
    // none.
    return !extension.empty() && Holds(extension);
}

std::string FileFilter::Label() const {
    const std::string& shown = shownName.empty() ? name : shownName;
    if (extensions.empty()) return shown;
    // For example "Pictures (.jpg, .png)".
    std::string label = shown + " (";
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (i > 0) label += ", ";
        label += extensions[i];
    }
    return label + ")";
}

}  // namespace turnery::Gallery
