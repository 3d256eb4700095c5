#pragma once
// The keys of the menu's screens. The numbers are stored in authored view containers and the names
// in counters, remote conditions and analytics: neither may change.

#include "engine/data/enum_table.hpp"

namespace ui::core {

PELLO_ENUM(ScreenType, int32_t, None = 0, ParentalGate = 3, Policies = 5, Feedback = 6, RateMe = 11, Information = 17,
           OnBoarding = 21, Printables = 23, ChildrenProfilesOverlay = 35, GameSelection = 36, Survey = 39,
           AddDeviceGuide = 43, Settings = 44, Localization = 45, AddChildProfile = 48, EditChildProfile = 49,
           ProfilesManager = 50, MoreActivities = 58, GameRateMe = 59, ParentsContentSurvey = 60,
           WeWillContactYouSoon = 63, SignIn = 64, SignUp = 65, ResetPassword = 66, RestorePassword = 67,
           SignInSuccess = 72, DeleteFeedback = 74, ContactSupport = 79, TimeLimit = 81, InAppSurvey = 82,
           LocalizationPopup = 83, ReviewCollection = 84, ProgressReport = 85, AskAnExpert = 86,
           PrintablesPopupSpeechRedirect = 87)

}  // namespace ui::core
