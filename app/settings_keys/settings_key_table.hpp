#pragma once
// Every settings key of the app with the record type the app reads it as, as the configuration
// checks ask for it: each module reads its own records, and only here are they all in view.

#include "screens/config_checks/config_checks.hpp"

namespace app {

screens::config_checks::SettingsKeyTable AppSettingsKeyTable();

}  // namespace app
