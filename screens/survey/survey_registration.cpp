#include "screens/survey/survey_registration.hpp"

#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_screens.hpp"
#include "screens/survey/survey_popup.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/information/information_view_builder.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace screens::survey {
namespace {

using Kit = ui::tools::KitDrawing;

constexpr float CardWidth = 760, CardHeight = 440, CornerRadius = 36;

// The proposal and the thank-you note, each drawn on an object of its own beside the menu's
// screens; the factory removes what it made when the menu scene goes.
class BuiltSurveyViews final : public ui::core::IViewFactory {
public:
    BuiltSurveyViews(std::shared_ptr<const ProposalViewBuilder> proposal,
                     std::shared_ptr<const ui::information::InformationViewBuilder> notes,
                     engine::Handle<engine::SceneObject> root)
        : _proposal(std::move(proposal)), _notes(std::move(notes)), _root(root) {}
    ~BuiltSurveyViews() override { BuiltSurveyViews::Dispose(); }
    void Dispose() override {
        for (auto& made : _made)
            if (auto* object = made.TryGet(); object && !object->IsDestroyQueued()) object->Destroy();
        _made.clear();
    }

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject*,
                                  const ui::core::ViewLookup& lookup) override {
        bool proposal = key == ProposalViewBuilder::ViewKey;
        if (!proposal && key != SurveyScreenController::ThankYouViewKey)
            throw std::invalid_argument("No view '" + key + "'");
        auto* root = _root.TryGet();
        if (!root) throw std::logic_error("The menu's screen root is gone");
        std::erase_if(_made, [](const engine::Handle<engine::SceneObject>& made) { return !made.IsAlive(); });
        auto& object = root->GetScene().CreateObject(key);
        _made.emplace_back(&object);
        glm::ivec2 screen(static_cast<int>(foundation::ScreenUtils::Width()),
                          static_cast<int>(foundation::ScreenUtils::Height()));
        engine::Component* view = nullptr;
        if (proposal) {
            view = &_proposal->Build(object, screen);
        } else {
            _notes->Build(std::string(ui::information::InformationScreenDataFactory::DefaultCustomAutoViewId), object,
                          screen);
            view = object.GetComponent<ui::information::AutoInformationScreenView>();
        }
        return lookup.is(view) ? view : nullptr;
    }

private:
    std::shared_ptr<const ProposalViewBuilder> _proposal;
    std::shared_ptr<const ui::information::InformationViewBuilder> _notes;
    engine::Handle<engine::SceneObject> _root;
    std::vector<engine::Handle<engine::SceneObject>> _made;
};

}  // namespace

ProposalViewBuilder::ProposalViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                                         std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : _fonts(std::move(fonts)), _texts(std::move(texts)) {
    if (!_fonts || !_texts) throw std::invalid_argument("ProposalViewBuilder needs fonts and texts");
}

ProposalScreenView& ProposalViewBuilder::Build(engine::SceneObject& root, glm::ivec2 screenPixels) const {
    Kit::PopupRoot(root, screenPixels);
    auto rounded = Kit::RoundedSprite(static_cast<int>(CornerRadius));
    auto disc = Kit::RoundedSprite(36, 0);
    auto made = engine::New<ProposalScreenView>();
    auto& view = *made;
    std::vector<ui::localization::TextBind> binds;
    auto label = [&](engine::SceneObject& object, const Kit::LabelStyle& style, const char* id,
                     const std::string& key) -> ui::tools::LocalizedText& {
        auto& text = Kit::Label(object, _fonts, _texts, style, key);
        binds.emplace_back(id, &text.Setter());
        return text;
    };

    Kit::Dim(root);
    auto& card = Kit::Card(root, {Kit::CardWidthOn(root, CardWidth), CardHeight}, rounded);
    auto& icon = Kit::Child(card, "Icon");
    Kit::Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -72}, {84, 84});
    auto& picture = icon.AddComponent<engine::UiImage>();
    picture.picture = "noto:clipboard";
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    auto& title = Kit::Child(card, "Title");
    Kit::Place(title, {0, 1}, {1, 1}, {0, -160}, {-120, 60});
    label(title, {40, Kit::Ink(), true, true}, TitleId, "survey_proposal_title");
    auto& description = Kit::Child(card, "Description");
    Kit::Place(description, {0, 1}, {1, 1}, {0, -250}, {-120, 110});
    auto& text =
        label(description, {28, Kit::Hex(0x55507F), false, false}, DescriptionId, "survey_proposal_description");
    engine::TextSettings settings = text.Text().Settings();
    settings.wrap = true;
    text.Text().SetSettings(settings);

    auto& confirm = Kit::PillButton(card, "ConfirmButton", Kit::Violet(), rounded);
    Kit::Place(confirm.Owner(), {0.5f, 0}, {0.5f, 0}, {0, 76}, {360, 84});
    auto& caption = Kit::Child(confirm.Owner(), "Label");
    Kit::Place(caption, {0, 0}, {1, 1}, {0, Kit::ButtonShade / 2}, {-24, -Kit::ButtonShade});
    label(caption, {30, Kit::Violet().text, true, true}, ConfirmId, "survey_proposal_confirm");
    view._confirmButton = engine::Handle<engine::Button>(&confirm);

    auto& close = Kit::Child(card, "CloseButton");
    Kit::Place(close, {1, 1}, {1, 1}, {-12, -12}, {72, 72});  // astride the card's corner
    ui::layout::MirrorInRightToLeft(close, _texts);           // the corner where reading starts
    auto& closeFace = Kit::Fill(close, Kit::Coral().base, disc);
    auto& closeButton = close.AddComponent<engine::Button>();
    Kit::PaintButton(closeButton, closeFace, Kit::Coral().base);
    auto& cross = Kit::Child(close, "Label");
    Kit::Place(cross, {0, 0}, {1, 1});
    auto& glyph = Kit::Label(cross, _fonts, _texts, {44, Kit::Coral().text, false, false});
    glyph.Text().SetText("<b>\u00D7</b>");
    view._closeButtons.emplace_back(&closeButton);
    view._textsKeysSetter.TextBinds = std::move(binds);

    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
    return view;
}

void RegisterSurvey(engine::Ref<engine::FontLibrary> fonts,
                    std::shared_ptr<services::localization::ILocalizationSystem> texts,
                    std::shared_ptr<services::device_data::IDeviceData> deviceData) {
    if (!deviceData) throw std::invalid_argument("deviceData");
    auto proposal = std::make_shared<const ProposalViewBuilder>(fonts, texts);
    auto notes = std::make_shared<const ui::information::InformationViewBuilder>(fonts, texts);
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::Survey, menu::entry::MenuScreenKind::Popup, menu::entry::MenuContextKind::Main,
        [proposal, notes, texts, deviceData](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            if (!setup.screensRoot || !setup.container.HasBinding<menu::entry::MenuSceneServices>()) return nullptr;
            auto s = setup.container.Resolve<menu::entry::MenuSceneServices>();
            if (!s.configs || !s.connection || !s.profiles) return nullptr;
            auto* profiles = s.profiles;
            SurveyPopupServices services;
            services.configs = s.configs;
            services.localization = texts;
            services.deviceData = deviceData;
            services.connection = engine::Ref<services::web::IConnectionChecker>(s.connection);
            services.viewFactory = std::make_shared<BuiltSurveyViews>(proposal, notes, setup.screensRoot);
            services.proposalArguments = [profiles] {
                std::string name;
                engine::Ref<core::profiles::UserData> user;
                if (auto profile = profiles->CurrentProfile(); profile && profile->TryToGetData(user))
                    name = user->Name();
                return ui::localization::Formatters{std::vector<foundation::FormatArgument>{name}};
            };
            return engine::New<SurveyScreenController>(std::move(services));
        });
}

}  // namespace screens::survey
