#pragma once
// FileFilter: a named set of file-name extensions that the file browser lists.
//
//   FileFilter pictures{"Resimler", {".jpg", ".jpeg", ".png"}, "Pictures"};
//   pictures.Passes("Photo.JPG");   // true: extensions match without regard to ASCII case
//   FileFilter::AllFiles().Passes("notes.txt");   // true: no extensions means every file
//
// A name's extension is what follows its last dot, dot included; a name without a dot (or
// whose only dot is its first character, ".profile") has none.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace turnery::Gallery {

struct FileFilter {
    FileFilter() = default;
    FileFilter(std::string filterName, std::vector<std::string> filterExtensions,
               std::string shown = {})
        : name(std::move(filterName)),
          extensions(std::move(filterExtensions)),
          shownName(std::move(shown)) {}

    /// The filter's name, its key (kept whatever language the player reads).
    std::string name;
    /// Extensions with their dot (".jpg"); empty: every file passes.
    std::vector<std::string> extensions;
    /// The name shown in the browser's filter choice, in the player's language; empty: `name`.
    std::string shownName;

    /// The browser's own filter that lists every file.
    static FileFilter AllFiles();
    /// True when `fileName` passes: the filter has no extensions or holds the name's.
    bool Passes(std::string_view fileName) const;
    /// True when the filter holds `extension` (compared without regard to case).
    bool Holds(std::string_view extension) const;
    /// The text shown for the filter: its shown name (else its name), and its extensions in
    /// brackets if it has any.
    std::string Label() const;

    /// `fileName`'s extension with its dot, in lower case; empty when it has none.
    static std::string ExtensionOf(std::string_view fileName);
};

}  // namespace turnery::Gallery
