/*
 * Counts each request and logs it under the object's name.
 */
#include "play/Reklam.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace turnery {

void reklam::Reklam() {
    ++requests_;
    Log::Info("\"" + gameObject().Name() + "\": advertisement requested; the game shows none");
}

}  // namespace turnery
