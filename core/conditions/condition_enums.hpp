#pragma once
// Enumerations that display conditions test, with the numbers the settings use.

#include "engine/data/enum_table.hpp"

namespace core::conditions {

// How the current account was obtained.
PELLO_ENUM(AuthenticationType, int32_t, NotAuthenticated = 0, SignUp = 1, SignIn = 2)
// The push notification permission.
PELLO_ENUM(PushPermissionStatus, int32_t, NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4,
           NotSupported = 5)
// The microphone and speech-recognition permissions.
PELLO_ENUM(SpeechPermissionStatus, int32_t, NotDetermined = 0, Denied = 1, Restricted = 2, Authorized = 3)
PELLO_ENUM(ScreenOrientation, int32_t, Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3,
           Landscape = LandscapeLeft, LandscapeRight = 4, AutoRotation = 5)
// The device's own language setting.
PELLO_ENUM(SystemLanguage, int32_t, Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5,
           Chinese = 6, Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
           French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20,
           Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27,
           Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34,
           Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40,
           ChineseTraditional = 41, Hindi = 42, Unknown = 43)
PELLO_ENUM(QuizAnswerMatchType, int32_t, Exact = 0, Contains = 1)

}  // namespace core::conditions
