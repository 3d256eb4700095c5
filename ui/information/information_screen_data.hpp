#pragma once
// What an information popup shows: one record per opening, built by the caller (mostly through
// InformationScreenDataFactory) and handed over with the screen request. Answers come back only
// through the callbacks inside the record.

#include "foundation/common/string_extensions.hpp"
#include "integrations/native_popup/native_popup.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/view_binds.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui::information {

PELLO_ENUM(AnswerType, int32_t, None = 0, Yes = 1, No = 2, Skip = 3)
PELLO_ENUM(MessageType, int32_t, None = 0, Success = 1, Error = 2)
// CustomAction: a popup with answer buttons; CustomAuto: a note that fades in and out by itself;
// NativeAction: the platform's alert dialog.
PELLO_ENUM(ViewType, int32_t, None = 0, CustomAction = 1, CustomAuto = 2, NativeAction = 3)

using Formatters = std::optional<std::vector<foundation::FormatArgument>>;

struct ButtonAction {
    ButtonAction(AnswerType answerType, std::function<void()> action, std::string textKey,
                 integrations::ButtonStyle style = integrations::ButtonStyle::Default)
        : AnswerType(answerType), Action(std::move(action)), TextKey(std::move(textKey)), Style(style) {}

    information::AnswerType AnswerType;  // unique within one popup
    std::function<void()> Action;        // run after the popup closed on this answer; may be empty
    std::string TextKey;                 // empty keeps the label the view gives the button
    integrations::ButtonStyle Style;     // read by the native dialog only
};

using ButtonActions = std::optional<std::vector<ButtonAction>>;

class InformationScreenData final : public core::ScreenData {
public:
    InformationScreenData(std::string viewId, information::ViewType viewType, ButtonActions buttonActions,
                          std::string headerTextKey, std::string messageTextKey, information::MessageType messageType,
                          Formatters messageFormatters, std::optional<std::string> showEventKey, std::string from,
                          float timeOnScreen)
        : ScreenData(std::move(from)),
          _viewId(std::move(viewId)),
          _showEventKey(std::move(showEventKey)),
          _headerTextKey(std::move(headerTextKey)),
          _messageTextKey(std::move(messageTextKey)),
          _messageFormatters(std::move(messageFormatters)),
          _messageType(messageType),
          _buttonActions(std::move(buttonActions)),
          _viewType(viewType),
          _timeOnScreen(timeOnScreen) {}
    // Without a title.
    InformationScreenData(std::string viewId, information::ViewType viewType, ButtonActions buttonActions,
                          std::string messageTextKey, Formatters messageFormatters,
                          std::optional<std::string> showEventKey, std::string from, float timeOnScreen)
        : InformationScreenData(std::move(viewId), viewType, std::move(buttonActions), "", std::move(messageTextKey),
                                MessageType::None, std::move(messageFormatters), std::move(showEventKey),
                                std::move(from), timeOnScreen) {}
    InformationScreenData(std::string viewId, information::ViewType viewType, ButtonActions buttonActions,
                          std::string headerTextKey, std::string messageTextKey, Formatters messageFormatters,
                          std::optional<std::string> showEventKey, std::string from, float timeOnScreen)
        : InformationScreenData(std::move(viewId), viewType, std::move(buttonActions), std::move(headerTextKey),
                                std::move(messageTextKey), MessageType::None, std::move(messageFormatters),
                                std::move(showEventKey), std::move(from), timeOnScreen) {}
    // Without a title or buttons.
    InformationScreenData(std::string viewId, information::ViewType viewType, std::string messageTextKey,
                          information::MessageType messageType, Formatters messageFormatters,
                          std::optional<std::string> showEventKey, std::string from, float timeOnScreen)
        : InformationScreenData(std::move(viewId), viewType, std::nullopt, "", std::move(messageTextKey), messageType,
                                std::move(messageFormatters), std::move(showEventKey), std::move(from), timeOnScreen) {}

    const std::string& ViewId() const noexcept { return _viewId; }
    const std::optional<std::string>& ShowEventKey() const noexcept { return _showEventKey; }
    const std::string& HeaderTextKey() const noexcept { return _headerTextKey; }  // empty: no title
    const std::string& MessageTextKey() const noexcept { return _messageTextKey; }
    const Formatters& MessageFormatters() const noexcept { return _messageFormatters; }
    information::MessageType MessageType() const noexcept { return _messageType; }
    const information::ButtonActions& ButtonActions() const noexcept { return _buttonActions; }
    information::ViewType ViewType() const noexcept { return _viewType; }
    float TimeOnScreen() const noexcept { return _timeOnScreen; }  // seconds fully visible

    // The first button of the answer, or null.
    const ButtonAction* FindButton(AnswerType answer) const;

private:
    std::string _viewId;
    std::optional<std::string> _showEventKey;
    std::string _headerTextKey;
    std::string _messageTextKey;
    Formatters _messageFormatters;
    information::MessageType _messageType;
    information::ButtonActions _buttonActions;
    information::ViewType _viewType;
    float _timeOnScreen;
};

class InformationViewBind final : public core::IViewBind {
public:
    InformationViewBind(std::string id, std::shared_ptr<services::assets::IAssetReference> reference,
                        core::ViewOrientation orientation)
        : _id(std::move(id)), _reference(std::move(reference)), _orientation(orientation) {}
    std::string Id() const override { return _id; }
    const services::assets::IAssetReference* Reference() const override { return _reference.get(); }
    core::ViewOrientation Orientation() const override { return _orientation; }

private:
    std::string _id;
    std::shared_ptr<services::assets::IAssetReference> _reference;
    core::ViewOrientation _orientation;
};

// The authored binds of every information view id; the menu binds it as "InformationViewContainer".
class InformationViewContainer final : public core::ViewContainer {
public:
    static constexpr std::string_view AssetKey = "InformationViewContainer";
    std::vector<InformationViewBind> viewBinds;
    std::vector<const core::IViewBind*> ViewBinds() const override {
        std::vector<const core::IViewBind*> binds;
        for (auto& bind : viewBinds) binds.push_back(&bind);
        return binds;
    }
};

}  // namespace ui::information
