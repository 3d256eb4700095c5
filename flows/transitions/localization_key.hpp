#pragma once
// What remote settings say a text of a template shows: the records of the flows' localization
// service, under the names the transition settings use.

#include "flows/localization/localization_setter_service.hpp"

namespace flows::transitions {

using localization::FixedLocalizationKey;
using localization::LocalizationKey;
using localization::ProfileNameLocalizationKey;

}  // namespace flows::transitions
