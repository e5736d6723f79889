#pragma once
// Chooses the service clients from the installation settings, before the start-up scene's
// services come up:
//   remote_config_url          GET address of the remote values (empty: no remote configuration)
//   remote_config_cache_hours  hours fetched values serve before the server is asked again
//   analytics_enabled          "false" switches analytics collection off entirely
//   analytics_url              POST address of event batches (empty: the local log only)
//   attribution_url            POST address of attribution events (empty: kept locally)
//   attribution_dev_key        the attribution developer key (never logged)
//   messaging_topic            the messaging topic the device subscribes to
//   developer_console          "true" shows the developer console (F1)
#include <string>

namespace zen {

class ServiceClients {
public:
    /// Installs the clients for this launch.
    static void CreateFromSettings();
    /// A boolean installation setting ("true", "1", "yes", "on" are true).
    static bool SettingIsTrue(const std::string& key);
    /// A numeric installation setting; `fallback` (with a warning) when it is not a number.
    static float SettingNumber(const std::string& key, float fallback);
};

}  // namespace zen
