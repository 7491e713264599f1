#pragma once
// reklam: the advertising component. The game shows no advertising, so Reklam() shows
// nothing and returns at once; it leaves a debug line so a run shows when one was asked for.

#include "platform/core/Component.h"

namespace turnery {

class reklam : public Component {  // NOLINT(readability-identifier-naming): the game's name
  public:
    /// Asked for when evaluation begins; logs the request and returns.
    void Reklam();
    /// How many times Reklam() was called.
    int RequestCount() const { return requests_; }

  private:
    int requests_ = 0;
};

}  // namespace turnery
