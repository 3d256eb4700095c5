#pragma once
// The languages the app can speak and show; stored data keeps their numbers. One type with the
// localization's own, so that the core and the services speak of the same languages.

#include "services/localization/language.hpp"

namespace core {

using services::localization::Language;

}  // namespace core
