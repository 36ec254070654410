#pragma once

#include <string>

namespace kelvora {

/// The values of the KELVORA_* cache variables of the build. Servers are given as scheme and host;
/// an empty server or link means that there is none.
struct BuildSettings {
    std::string version;
    std::string makerServer;
    std::string promotionServer;
    /// What the quit dialog opens while no promoted game is on show.
    std::string quitDialogLink;
    /// Of the save files. Never log it.
    std::string archivePassword;
};

/// A host may change a setting before the launch.
BuildSettings& buildSettings();

} // namespace kelvora
