#pragma once
// What opens the feedback form: where it was opened from, the popup it reports through, the screen
// it returns to when closed, and the screen (with its data) it opens once a message was accepted.
// The one record the form and the screens that open it agree on.

#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"

#include <memory>
#include <string>
#include <utility>

namespace ui::core {

class FeedbackScreenData final : public ScreenData {
public:
    FeedbackScreenData(std::string from, ScreenType informationPopupKey, ScreenType transitionKey,
                       ScreenType screenToOpenAfterSend, ScreenDataPtr screenToOpenData)
        : ScreenData(std::move(from)),
          InformationPopupKey(informationPopupKey),
          TransitionKey(transitionKey),
          ScreenToOpenAfterSend(screenToOpenAfterSend),
          ScreenToOpenData(std::move(screenToOpenData)) {}
    ScreenType InformationPopupKey;
    ScreenType TransitionKey;  // where closing the form leads
    ScreenType ScreenToOpenAfterSend;
    ScreenDataPtr ScreenToOpenData;
};

}  // namespace ui::core
