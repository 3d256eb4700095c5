/*
 * Keeps a component's displayed asset in step with the app language. Construct must come before
 * the start, which does the first update and then subscribes to language changes; each change runs
 * the same update. The update gives back the old asset, picks a binding, loads it and passes it to
 * the subclass through SetAsset. The language of the shown binding is the record of what is held.
 */
#pragma once
// Shows an asset chosen by the app language, loaded through the assets system; the fallback
// language's asset stands in for a language without one. It holds one loaded asset at a time and
// gives it back before loading another and when destroyed.

#include "engine/scene/component.hpp"
#include "foundation/log/dev_log.hpp"
#include "services/assets/assets_system.hpp"
#include "services/localization/localization_system.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ui::localization {

template <class T>
class AssetLocalizationSetter : public engine::Component {
public:
    struct Bind {
        services::localization::Language Language = services::localization::Language::None;
        std::shared_ptr<services::assets::BaseAssetReference> Reference;
    };

    // While a language is shown, its entry must keep its reference, because the release looks the
    // entry up again by language.
    std::vector<Bind> bindings;
    services::localization::Language fallbackLanguage = services::localization::Language::English;

    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem) {
        if (!localizationSystem)
            throw std::invalid_argument("An asset localization setter needs the localization system");
        _localizationSystem = std::move(localizationSystem);
    }

    services::localization::Language ShownLanguage() const noexcept { return _previousLanguage; }

protected:
    virtual void SetAsset(T& asset) = 0;

    void OnStarted() override {
        if (!_localizationSystem) throw std::logic_error("An asset localization setter started before Construct");
        UpdateView();
        _localizationSystem->LanguageChanged().Add(this, [this] { UpdateView(); });
    }

    void OnDestroyed() override {
        ReleaseAsset();
        if (_localizationSystem) _localizationSystem->LanguageChanged().RemoveAll(this);
    }

private:
    void UpdateView() {
        auto language = _localizationSystem->GetLanguage();
        // The comparison is with the shown binding's language, not the last app language. With
        // English standing in for French, a change to English returns here, while a change to
        // German without a binding releases English and loads it again.
        if (language == _previousLanguage) return;
        ReleaseAsset();
        const Bind* bind = Find(language);
        if (bind == nullptr) bind = Find(fallbackLanguage);
        if (bind == nullptr) {
            // None records that nothing is held, so a return to Arabic after this branch loads
            // Arabic again instead of counting as unchanged.
            _previousLanguage = services::localization::Language::None;
            auto failure = std::logic_error(
                fmt::format("No fallback asset binding found for language {}", engine::EnumName(fallbackLanguage)));
            foundation::DevLog::LogException(std::make_exception_ptr(failure));
            return;
        }
        // Set before the load, so that if the load or SetAsset throws, the next release still
        // finds this binding.
        _previousLanguage = bind->Language;
        auto* asset = bind->Reference->template LoadAsset<T>();
        if (asset == nullptr)
            throw std::runtime_error("The localized asset " + bind->Reference->Key() + " is not a " + typeid(T).name());
        SetAsset(*asset);
    }

    void ReleaseAsset() {
        if (_previousLanguage == services::localization::Language::None) return;
        const Bind* bind = Find(_previousLanguage);
        if (bind != nullptr && bind->Reference->IsValid() && !bind->Reference->IsReleased()) bind->Reference->Release();
    }

    // Entries without a reference are passed over, which lets the fallback stand in for them; of
    // two usable entries for one language the first wins.
    const Bind* Find(services::localization::Language language) const {
        auto found = std::find_if(bindings.begin(), bindings.end(),
                                  [&](const Bind& bind) { return bind.Language == language && bind.Reference; });
        return found == bindings.end() ? nullptr : &*found;
    }

    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    services::localization::Language _previousLanguage = services::localization::Language::None;
};

}  // namespace ui::localization
