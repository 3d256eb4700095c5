#pragma once
// Offers the feedback forms to the menu: the contact-support window, the Feedback tab of the
// parents' zone and the question asked before the app is deleted, each made from its template.

#include "screens/parent_zone/parent_zone_registration.hpp"
#include "services/device_data/device_data.hpp"

#include <string_view>

namespace screens::feedback {

constexpr std::string_view ContactSupportTemplate = "contact_support";
constexpr std::string_view ParentZoneFeedbackTemplate = "parent_zone_feedback";
constexpr std::string_view DeleteFeedbackTemplate = "delete_feedback";

// Throws std::invalid_argument without the settings or the device's data.
void RegisterFeedback(parent_zone::ParentZoneServices zone, std::shared_ptr<services::device_data::IDeviceData> device);

}  // namespace screens::feedback
