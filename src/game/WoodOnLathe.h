#pragma once
// WoodOnLathe: which wood species the workpiece it sits on is, for whoever reads the scene
// (the summary, the browser's status).

#include <string>

#include "platform/core/Component.h"

namespace turnery {

class WoodOnLathe : public Component {
  public:
    /// The species' id ("Walnut"). Authored.
    std::string species;
};

}  // namespace turnery
