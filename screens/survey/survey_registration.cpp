#include "screens/survey/survey_registration.hpp"

#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_screens.hpp"
#include "screens/questions/question_flow_setup.hpp"
#include "screens/survey/in_app_survey.hpp"
#include "screens/survey/parents_content_survey.hpp"
#include "screens/survey/review_site.hpp"
#include "screens/survey/survey_popup.hpp"
#include "ui/core/screen_views.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/information/information_view_builder.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <optional>
#include <stdexcept>

namespace screens::survey {
namespace {

using Kit = ui::tools::KitDrawing;

constexpr float CardWidth = 760, CardHeight = 440, CornerRadius = 36;

}  // namespace

ProposalViewBuilder::ProposalViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                                         std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : _fonts(std::move(fonts)), _texts(std::move(texts)) {
    if (!_fonts || !_texts) throw std::invalid_argument("ProposalViewBuilder needs fonts and texts");
}

ProposalViewBuilder::Card ProposalViewBuilder::Draw(engine::SceneObject& root, glm::ivec2 screenPixels,
                                                    const CardTexts& texts) const {
    Kit::PopupRoot(root, screenPixels);
    auto rounded = Kit::RoundedSprite(static_cast<int>(CornerRadius));
    auto disc = Kit::RoundedSprite(36, 0);
    Card drawn;
    auto label = [&](engine::SceneObject& object, const Kit::LabelStyle& style, const char* id,
                     const std::string& key) -> ui::tools::LocalizedText& {
        auto& text = Kit::Label(object, _fonts, _texts, style, key);
        drawn.binds.emplace_back(id, &text.Setter());
        return text;
    };

    auto& dim = Kit::Dim(root);
    // The card is drawn straight while it stands, as the dimming around it is. A picture kept of it
    // would spare each frame its texts and rim, but it would hold 1.4 MiB in the menu that a game
    // was left for, where the proposal shows as the cover goes and the app holds the most.
    const glm::vec2 cardSize{Kit::CardWidthOn(root, CardWidth), CardHeight};
    auto& card = Kit::CardWithRim(root, cardSize, rounded);
    // Between its rounded corners the card hides the screen whole.
    auto& hiding = Kit::Child(card, "Hiding");
    drawn.hiding = &hiding.AddComponent<engine::RectTransform>();
    drawn.hiding->Stretch({CornerRadius, 1}, {CornerRadius, 1});
    drawn.dim = dim.GetComponent<engine::UiImage>();
    auto& icon = Kit::Child(card, "Icon");
    Kit::Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -72}, {84, 84});
    auto& picture = icon.AddComponent<engine::UiImage>();
    picture.picture = texts.icon;
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    auto& title = Kit::Child(card, "Title");
    Kit::Place(title, {0, 1}, {1, 1}, {0, -160}, {-120, 60});
    label(title, {40, Kit::Ink(), true, true}, TitleId, texts.title);
    // The description has the room between the title and the button, and shrinks to fit a longer text.
    auto& description = Kit::Child(card, "Description");
    Kit::Place(description, {0, 1}, {1, 1}, {0, -256}, {-120, 116});
    auto& text = label(description, {28, Kit::Hex(0x55507F), false, true}, DescriptionId, texts.description);
    engine::TextSettings settings = text.Text().Settings();
    settings.wrap = true;
    text.Text().SetSettings(settings);

    // Tall enough for a grown-up's finger on the smallest of the shapes.
    auto& confirm = Kit::PillButton(card, "ConfirmButton", Kit::Violet(), rounded);
    Kit::Place(confirm.Owner(), {0.5f, 0}, {0.5f, 0}, {0, 76}, {360, 96});
    auto& caption = Kit::Child(confirm.Owner(), "Label");
    Kit::Place(caption, {0, 0}, {1, 1}, {0, Kit::ButtonShade / 2}, {-24, -Kit::ButtonShade});
    label(caption, {30, Kit::Violet().text, true, true}, ConfirmId, texts.confirm);
    drawn.confirm = &confirm;

    auto& close = Kit::Child(card, "CloseButton");
    // Astride the card's corner, low enough to stay clear of Tibo at the top of the widest screens.
    Kit::Place(close, {1, 1}, {1, 1}, {-28, -28}, {72, 72});
    ui::layout::MirrorInRightToLeft(close, _texts);  // the corner where reading starts
    auto& closeFace = Kit::Fill(close, Kit::Coral().base, disc);
    auto& closeButton = close.AddComponent<engine::Button>();
    Kit::PaintButton(closeButton, closeFace, Kit::Coral().base);
    Kit::Reach(close, {24, 24});  // a fingertip's reach round the small disc
    auto& cross = Kit::Child(close, "Label");
    Kit::Place(cross, {0, 0}, {1, 1});
    auto& glyph = Kit::Label(cross, _fonts, _texts, {44, Kit::Coral().text, false, false});
    glyph.Text().SetText("<b>\u00D7</b>");
    drawn.close = &closeButton;
    return drawn;
}

ProposalScreenView& ProposalViewBuilder::Build(engine::SceneObject& root, glm::ivec2 screenPixels) const {
    auto drawn =
        Draw(root, screenPixels, {"survey_proposal_title", "survey_proposal_description", "survey_proposal_confirm"});
    // Over game selection, whose kept picture the frame copies whole, the dimming is blended over
    // it, so it leaves out what the card hides: a third fewer pixels to blend in each frame the
    // proposal stands. (Over the profiles, the renderer folds the dimming whole into what lies
    // beneath, which costs less than drawing any of it.)
    drawn.dim->LeaveOut(engine::Handle<engine::RectTransform>(drawn.hiding));
    auto made = engine::New<ProposalScreenView>();
    auto& view = *made;
    view._confirmButton = engine::Handle<engine::Button>(drawn.confirm);
    view._closeButtons.emplace_back(drawn.close);
    view._textsKeysSetter.TextBinds = std::move(drawn.binds);
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
    return view;
}

PrintablesPackScreenView& ProposalViewBuilder::BuildReward(engine::SceneObject& root, glm::ivec2 screenPixels) const {
    auto drawn = Draw(root, screenPixels,
                      {"survey_reward_title", "survey_reward_description", "survey_reward_download", "noto:printer"});
    auto made = engine::New<PrintablesPackScreenView>();
    auto& view = *made;
    view._downloadButton = engine::Handle<engine::Button>(drawn.confirm);
    view._closeButton = engine::Handle<engine::Button>(drawn.close);
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
    return view;
}

ParentsContentSurveyScreenView& ProposalViewBuilder::BuildParentsContent(engine::SceneObject& root,
                                                                         glm::ivec2 screenPixels) const {
    auto drawn =
        Draw(root, screenPixels,
             {"parents_content_survey_title", "parents_content_survey_description", "parents_content_survey_confirm"});
    auto made = engine::New<ParentsContentSurveyScreenView>();
    auto& view = *made;
    view._confirmButton = engine::Handle<engine::Button>(drawn.confirm);
    view._closeButton = engine::Handle<engine::Button>(drawn.close);
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
    return view;
}

void RegisterInAppSurvey(questions::QuestionServices services) {
    if (!services.formatParameters) throw std::invalid_argument("formatParameters");
    auto shared = std::make_shared<const questions::QuestionServices>(std::move(services));
    // The review-site question asks the backend for the parent's review link.
    questions::QuestionFactory::AddBuilder(
        questions::QuestionType::TrustPilot,
        [](const questions::QuestionFactory::BuildContext& c) -> engine::Ref<questions::IQuestionController> {
            const auto& s = c.factory.Services();
            if (!s.configs || !s.connection || !s.authentication || !s.localization)
                throw std::logic_error("The review-site question needs the settings, connection, accounts and texts");
            auto model =
                engine::New<TrustPilotRedirectModel>(s.localization, s.authentication, *s.configs, s.connection);
            return engine::New<TrustPilotAdapter>(&c.factory.MakeView<ui::core::BaseScreenView>(c.assetKey), model,
                                                  c.flowId);
        });
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::InAppSurvey, menu::entry::MenuScreenKind::Popup, menu::entry::MenuContextKind::Main,
        [shared](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            if (!setup.screensRoot || !setup.container.HasBinding<menu::entry::MenuSceneServices>()) return nullptr;
            auto s = setup.container.Resolve<menu::entry::MenuSceneServices>();
            if (!s.conditions) {
                foundation::DevLog::LogWarning(foundation::LogTags::UI(),
                                               "The in-app survey needs the display conditions; it is not offered");
                return nullptr;
            }
            return engine::New<InAppSurveyCoordinator>(questions::MakeQuestionFactory(setup, *shared), s.conditions);
        });
}

void RegisterSurvey(engine::Ref<engine::FontLibrary> fonts,
                    std::shared_ptr<services::localization::ILocalizationSystem> texts,
                    std::shared_ptr<services::device_data::IDeviceData> deviceData,
                    std::function<engine::Ref<DownloadPrintablesPackController>()> rewardDownload) {
    if (!deviceData) throw std::invalid_argument("deviceData");
    if (!rewardDownload) throw std::invalid_argument("rewardDownload");
    auto proposal = std::make_shared<const ProposalViewBuilder>(fonts, texts);
    auto notes = std::make_shared<const ui::information::InformationViewBuilder>(fonts, texts);
    // The information note that thanks for the answers, at the foot of the screen: it comes over
    // the screen the parent is back on, whose tabs and title stay in sight.
    auto thanks = [notes](engine::SceneObject& object, glm::ivec2 screen) {
        notes->Build(std::string(ui::information::InformationScreenDataFactory::DefaultCustomAutoViewId), object,
                     screen, ui::information::NotePlace::Bottom);
    };
    // The menu's services both popups need, or none when the menu lacks one.
    auto popupServices = [texts,
                          deviceData](menu::entry::MenuScreenSetup& setup) -> std::optional<SurveyPopupServices> {
        if (!setup.screensRoot || !setup.container.HasBinding<menu::entry::MenuSceneServices>()) return std::nullopt;
        auto s = setup.container.Resolve<menu::entry::MenuSceneServices>();
        if (!s.configs || !s.connection) return std::nullopt;
        SurveyPopupServices services;
        services.configs = s.configs;
        services.localization = texts;
        services.deviceData = deviceData;
        services.connection = engine::Ref<services::web::IConnectionChecker>(s.connection);
        return services;
    };
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::Survey, menu::entry::MenuScreenKind::Popup, menu::entry::MenuContextKind::Main,
        [proposal, thanks, popupServices,
         rewardDownload](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            auto services = popupServices(setup);
            if (!services) return nullptr;
            auto* profiles = setup.container.Resolve<menu::entry::MenuSceneServices>().profiles;
            if (!profiles) return nullptr;
            services->viewFactory = ui::core::ScreenViews::Drawn(
                setup.screensRoot,
                {{ProposalViewBuilder::ViewKey,
                  [proposal](engine::SceneObject& object, glm::ivec2 screen) { proposal->Build(object, screen); }},
                 {SurveyScreenController::ThankYouViewKey, thanks},
                 {PrintablesPackScreenController::ViewKey, [proposal](engine::SceneObject& object, glm::ivec2 screen) {
                      proposal->BuildReward(object, screen);
                  }}});
            services->reward = engine::New<PrintablesPackScreenController>(services->viewFactory, rewardDownload());
            services->proposalArguments = [profiles] {
                std::string name;
                engine::Ref<core::profiles::UserData> user;
                if (auto profile = profiles->CurrentProfile(); profile && profile->TryToGetData(user))
                    name = user->Name();
                return ui::localization::Formatters{std::vector<foundation::FormatArgument>{name}};
            };
            return engine::New<SurveyScreenController>(std::move(*services));
        });
    // Asked for by the profiles screen each time it opens; it shows until the parent answered it.
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::ParentsContentSurvey, menu::entry::MenuScreenKind::Popup,
        menu::entry::MenuContextKind::Main,
        [proposal, thanks, popupServices](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            auto services = popupServices(setup);
            if (!services) return nullptr;
            services->viewFactory = ui::core::ScreenViews::Drawn(
                setup.screensRoot, {{ParentsContentSurveyScreenAdapter::ViewId,
                                     [proposal](engine::SceneObject& object, glm::ivec2 screen) {
                                         proposal->BuildParentsContent(object, screen);
                                     }},
                                    {SurveyScreenController::ThankYouViewKey, thanks}});
            auto model = std::make_shared<const ParentsContentSurveyScreenModel>(*services->configs);
            return engine::New<ParentsContentSurveyScreenAdapter>(std::move(*services), std::move(model));
        });
}

}  // namespace screens::survey
