/*
 * Gathers a judged piece from the objects around it and hands it to the store. The evaluation
 * event leaves the accuracy and level in fields, and the pass or fail event that follows calls
 * Keep, which joins them with the outline and paint found on the same game object. The evaluation
 * must therefore come first: without it Keep uses the values of the previous judgement, or the
 * defaults. Exceptions derived from std::exception end in the log and do not reach the event's
 * sender.
 */
#include "showroom/PieceKeeper.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "carving/TurningController.h"
#include "events/GUIEventCallback.h"
#include "events/GUIEventDispatcher.h"
#include "painting/PaintingController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/storage/PersistentData.h"
#include "progress/LevelManager.h"
#include "progress/PlayerData.h"
#include "showroom/PieceStore.h"

namespace turnery {

void PieceKeeper::OnCreate() {
    GUIEventDispatcher& events = GUIEventDispatcher::Instance();
    events.RegisterEvent(GUIEventID::StartEvaluating, GUIEventCallback::Bind<&PieceKeeper::OnEvaluated>(this));
    events.RegisterEvent(GUIEventID::CanRestartOrGoNext, GUIEventCallback::Bind<&PieceKeeper::OnPassed>(this));
    events.RegisterEvent(GUIEventID::LetTryAgain, GUIEventCallback::Bind<&PieceKeeper::OnFailed>(this));
}

// Mirrors OnCreate entry by entry, with the same ids and bindings. An event added there must be
// removed here too, or its callback stays bound to a keeper that is gone.
void PieceKeeper::OnDestroy() {
    GUIEventDispatcher& events = GUIEventDispatcher::Instance();
    events.RemoveEvent(GUIEventID::StartEvaluating, GUIEventCallback::Bind<&PieceKeeper::OnEvaluated>(this));
    events.RemoveEvent(GUIEventID::CanRestartOrGoNext, GUIEventCallback::Bind<&PieceKeeper::OnPassed>(this));
    events.RemoveEvent(GUIEventID::LetTryAgain, GUIEventCallback::Bind<&PieceKeeper::OnFailed>(this));
}

void PieceKeeper::OnEvaluated(const GUIEventPayload& payload) {
    // A payload without a float clears the field, so that the previous piece's accuracy is not
    // reused; Keep then writes 0.
    accuracy_ = payload.Holds<float>() ? std::optional<float>(payload.Get<float>()) : std::nullopt;
    // The record still holds the level being judged; a pass moves it on afterwards.
    const LevelManager* levels = engine().FindObjectOfType<LevelManager>();
    const PlayerData* record = levels ? levels->PlayerData() : nullptr;
    // Without a manager or a record, or with an index below 1, the level becomes 1, the lowest
    // that PieceFile accepts.
    level_ = record ? std::max(1, record->levelIndex) : 1;
}

void PieceKeeper::OnPassed() { Keep(true); }

void PieceKeeper::OnFailed() { Keep(false); }

PiecePaint PieceKeeper::Downscale(const Image& image, int side) {
    PiecePaint paint;
    if (image.width <= 0 || image.height <= 0 || side <= 0) return paint;
    paint.width = paint.height = side;
    paint.rgba.assign(static_cast<std::size_t>(side) * side * 4, 0);
    for (int y = 0; y < side; ++y) {
        // Neighbouring blocks meet without gaps: 300 rows onto 128 give rows 0–1, then 2–3. When
        // the image is smaller than side the division can give an empty block, and the max keeps
        // one row in it, so source rows are repeated.
        const int y0 = y * image.height / side, y1 = std::max(y0 + 1, (y + 1) * image.height / side);
        for (int x = 0; x < side; ++x) {
            const int x0 = x * image.width / side, x1 = std::max(x0 + 1, (x + 1) * image.width / side);
            double r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(sy) * image.width * 4;
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* t = row + sx * 4;
                    const double alpha = t[3];
                    // Weighting by alpha leaves transparent texels out of the colour. An opaque
                    // red and a transparent white average to pure red here, where a plain mean
                    // would give pink.
                    r += t[0] * alpha;
                    g += t[1] * alpha;
                    b += t[2] * alpha;
                    a += alpha;
                    ++count;
                }
            }
            std::uint8_t* out = paint.rgba.data() + (static_cast<std::size_t>(y) * side + x) * 4;
            if (a > 0.0) {
                out[0] = static_cast<std::uint8_t>(std::lround(r / a));
                out[1] = static_cast<std::uint8_t>(std::lround(g / a));
                out[2] = static_cast<std::uint8_t>(std::lround(b / a));
            } else {
                out[0] = out[1] = out[2] = 255;  // unpainted: transparent white, as the paint starts
            }
            // Alpha is divided by the number of texels, not by the summed alpha as the colours
            // are, so it tells how much of the block is painted: one opaque texel of two gives
            // 128.
            out[3] = static_cast<std::uint8_t>(std::lround(a / count));
        }
    }
    return paint;
}

std::string PieceKeeper::UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // Fills the local struct, where gmtime would return one shared by the whole process. The text
    // takes 20 characters and its terminator, well within the 32.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void PieceKeeper::Keep(bool passed) {
    try {
        const auto* controller = gameObject().GetComponent<TurningController>();
        if (controller == nullptr) throw std::logic_error("no TurningController on its object");
        const std::optional<std::vector<Vector2>> points = controller->Points();
        // An outline this short would be refused by PieceFile as an error; having nothing to keep
        // is an ordinary outcome, so it is only noted and lastKept_ stays as it was.
        if (!points || points->size() < 2) {
            Log::Info("showroom: nothing was left on the lathe to keep");
            return;
        }
        Piece piece;
        const Vector2 origin = controller->LatheOrigin();
        // Moves the outline from scene coordinates to (x, r) about the lathe's axis. A point
        // slightly below the axis is lifted to 0, because one negative radius would make the
        // encoder refuse the whole piece.
        for (const Vector2& p : *points) piece.profile.emplace_back(p.x - origin.x, std::max(0.0f, p.y - origin.y));
        piece.level = level_;
        piece.accuracy = std::clamp(accuracy_.value_or(0.0f), 0.0f, 1.0f);
        piece.passed = passed;
        piece.date = clock ? clock() : UtcNow();
        auto* paint = gameObject().GetComponent<PaintingController>();
        // When the component, its texture or a graphics device is missing, the paint stays 0 × 0
        // and the piece is stored as unpainted.
        if (paint && paint->mainTexture && GraphicsDevice::Current() != nullptr) {
            piece.paint = Downscale(paint->mainTexture->ReadPixels(), kPaintSide);
        }
        PieceStore store(folder.empty() ? PersistentData::Folder() / PieceStore::kFolderName : folder);
        // Assigned only once Add has returned, so after a failure the id still names the last
        // piece that was stored.
        lastKept_ = store.Add(piece);
    } catch (const std::exception& e) {
        Log::Error(std::string("showroom: the judged piece could not be kept: ") + e.what());
    }
}

}  // namespace turnery
