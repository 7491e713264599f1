#include "platform/backend/WebPicturePicker.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace turnery {

namespace {

std::optional<std::filesystem::path> picked;
std::optional<std::string> failure;
bool cancelled = false;

}  // namespace

// The page's side of the picker is web/page/picker.js, compiled into turnery.js.
void WebPicturePicker::Open() {
    EM_ASM({ Module.turneryOpenPicturePicker(UTF8ToString($0)); }, kFolder);
}

void WebPicturePicker::Collect() {
    // What the page copied since the last look: 0 nothing, 1 a PNG, 2 a JPEG, 3 a file of
    // another name (the loader decides), -1 a file that could not be read, -2 a cancel.
    const int kind = EM_ASM_INT({
        var picked = Module.turneryPicked;
        Module.turneryPicked = null;
        return picked ? picked.kind : 0;
    });
    if (kind == 0) return;
    if (kind == -2) {
        cancelled = true;
        return;
    }
    if (kind < 0) {
        picked.reset();
        failure = "The picked picture could not be read";
        return;
    }
    const char* name = kind == 1 ? "picked.png" : kind == 2 ? "picked.jpg" : "picked";
    picked = std::filesystem::path(kFolder) / name;
}

std::optional<std::filesystem::path> WebPicturePicker::TakePicked() {
    Collect();
    return std::exchange(picked, std::nullopt);
}

std::optional<std::string> WebPicturePicker::TakeError() {
    Collect();
    return std::exchange(failure, std::nullopt);
}

bool WebPicturePicker::TakeCancelled() {
    Collect();
    return std::exchange(cancelled, false);
}

}  // namespace turnery
