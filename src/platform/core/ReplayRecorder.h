#pragma once
// ReplayRecorder: writes each frame's touches to a replay file (format in ReplayFile.h).
//
// Every line is flushed as it is written, so a run that ends abruptly still leaves a replay
// of the frames it ran.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/Input.h"

namespace turnery {

class ReplayRecorder {
  public:
    /// Creates (or replaces) the file. Throws std::runtime_error naming it when it cannot.
    explicit ReplayRecorder(const std::filesystem::path& file);

    /// Appends the next frame (its touches and keyboard events). Throws std::runtime_error
    /// naming the file when writing fails.
    void WriteFrame(int screenWidth, int screenHeight, const std::vector<Touch>& touches,
                    const std::vector<KeyboardInput>& keyboard = {});
    std::size_t FramesWritten() const { return frames_; }

  private:
    std::filesystem::path file_;
    std::ofstream out_;
    std::size_t frames_ = 0;
};

}  // namespace turnery
