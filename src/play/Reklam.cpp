/*
 * Counts each advertisement request and logs it with the name of its object.
 */
#include "play/Reklam.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace turnery {

void reklam::Reklam() {
    ++requests_;
    Log::Info("\"" + gameObject().Name() + "\": advertisement requested; the game shows none");
}

}  // namespace turnery
