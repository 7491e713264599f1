/*
 * Appends one text line per frame to a file held open for the recorder's lifetime, and turns a
 * failed open or write into an exception.
 */
#include "platform/core/ReplayRecorder.h"

#include <stdexcept>

#include "platform/core/ReplayFile.h"

namespace turnery {

ReplayRecorder::ReplayRecorder(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("Cannot write replay file '" + file.string() + "'");
}

void ReplayRecorder::WriteFrame(int screenWidth, int screenHeight,
                                const std::vector<Touch>& touches,
                                const std::vector<KeyboardInput>& keyboard) {
    out_ << ReplayFile::FormatFrame(frames_ + 1, screenWidth, screenHeight, touches, keyboard)
         << '\n';
    out_.flush();
    if (!out_) throw std::runtime_error("Cannot write replay file '" + file_.string() + "'");
    // Counted only after a successful write, so the first frame is numbered 1 and a throw leaves
    // the count unchanged.
    ++frames_;
}

}  // namespace turnery
