#pragma once
// The view side of a question: answer selectors, back, skip and continue buttons, a progress bar
// and the texts the settings name. A view reports taps and stores nothing.

#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "engine/core/event.hpp"
#include "screens/onboarding/page_view.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/localization/texts_keys_setter.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace flows::screens {
class ScreenStatefulEffects;
}

namespace screens::questions {

class AnswerSelector;
class ProgressBarView;

class IQuestionView : public virtual ui::core::IView {
public:
    engine::Event<> BackSelected;
    engine::Event<> SkipSelected;
    engine::Event<> ContinueSelected;
    engine::Event<AnswerSelector&> AnswerSelected;

    virtual void SetBackActive(bool active) = 0;
    // Shows or hides the progress bar, prepared for `count` points.
    virtual void SetProgressActive(bool active, int count) = 0;
    virtual void SetProgress(int progress) = 0;
    // Logs an error when no selector has that id (letter case ignored).
    virtual void SetAnswerSelectorActive(const std::string& id, bool active) = 0;
    virtual void SetTextLocalizationKeys(const std::map<std::string, std::string>& keys,
                                         const ui::localization::Formatters& formatters) = 0;
};

// The services a question view's texts use, given when the view is made; any may be null.
struct QuestionViewServices {
    std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage;
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager;
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider;
};

class QuestionView : public ui::core::BaseScreenView, public virtual IQuestionView {
public:
    static void Fields(engine::FieldTable<QuestionView>& t);

    // Authored, each optional.
    std::vector<std::shared_ptr<AnswerSelector>> answers;
    std::vector<onboarding::PageTextBind> textBinds;
    engine::Handle<ProgressBarView> progress;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Button> skipButton;
    engine::Handle<engine::Button> continueButton;
    engine::Handle<flows::screens::ScreenStatefulEffects> statefulEffect;

    void Construct(QuestionViewServices services) { _services = std::move(services); }

    // Activates the root object, starts the selectors listening and plays the shown effect.
    void Show() override;
    // Deactivates the root object and stops the selectors.
    void Hide() override;
    void SetBackActive(bool active) override;
    void SetProgressActive(bool active, int count) override;
    void SetProgress(int progress) override;
    void SetAnswerSelectorActive(const std::string& id, bool active) override;
    // Throws as the keys setter does for a text id the view has no text for.
    void SetTextLocalizationKeys(const std::map<std::string, std::string>& keys,
                                 const ui::localization::Formatters& formatters) override;

    engine::Button* ContinueButton() const;
    engine::Button* SkipButton() const;
    const std::vector<std::shared_ptr<AnswerSelector>>& Answers() const { return answers; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();
    virtual void AnswerClicked(AnswerSelector& selector) { AnswerSelected.Raise(selector); }
    virtual void BackClicked() { BackSelected.Raise(); }
    virtual void SkipClicked() { SkipSelected.Raise(); }
    virtual void ContinueClicked() { ContinueSelected.Raise(); }

private:
    QuestionViewServices _services;
    std::unique_ptr<ui::localization::ChildTextsKeysSetter> _keysSetter;
    std::vector<engine::ListenerId> _selectorListeners;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _buttonListeners;
};

void RegisterQuestionViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
