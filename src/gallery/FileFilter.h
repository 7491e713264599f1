#pragma once
// FileFilter: a named set of file-name extensions that the file browser lists.
//
//   FileFilter pictures{"Resimler", {".jpg", ".png"}};
//   pictures.Passes("Photo.JPG");   // true: extensions match without regard to ASCII case
//   FileFilter::AllFiles().Passes("notes.txt");   // true: no extensions means every file
//
// A name's extension is what follows its last dot, dot included; a name without a dot (or
// whose only dot is its first character, ".profile") has none.

#include <string>
#include <string_view>
#include <vector>

namespace turnery::Gallery {

struct FileFilter {
    /// The name shown in the browser's filter choice.
    std::string name;
    /// Extensions with their dot (".jpg"); empty: every file passes.
    std::vector<std::string> extensions;

    /// The browser's own filter that lists every file.
    static FileFilter AllFiles();
    /// True when `fileName` passes: the filter has no extensions or holds the name's.
    bool Passes(std::string_view fileName) const;
    /// True when the filter holds `extension` (compared without regard to case).
    bool Holds(std::string_view extension) const;
    /// The text shown for the filter: its name, and its extensions in brackets if it has any.
    std::string Label() const;

    /// `fileName`'s extension with its dot, in lower case; empty when it has none.
    static std::string ExtensionOf(std::string_view fileName);
};

}  // namespace turnery::Gallery
