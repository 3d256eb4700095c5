/*
 * Fills in the localization of texts on instantiated objects and keeps a card's badges in step
 * with a list of keys. Badges are rebuilt, not reused: the old instances are released before the
 * first new one is made.
 */
#include "screens/printables/instanced_views.hpp"

#include "screens/printables/printables_tabs.hpp"

namespace screens::printables {

void ConstructTexts(engine::SceneObject& object,
                    const std::shared_ptr<services::localization::ILocalizationSystem>& localization) {
    for (auto* text : object.GetComponentsInChildren<ui::tools::LocalizedText>(true))
        if (!text->IsConstructed()) text->Construct(localization);
}

void ReleaseTextBadges(TextBadges& badges) {
    for (auto& badge : badges)
        if (badge) badge->Release();
    badges.clear();
}

void MakeTextBadges(TextBadges& badges, engine::SceneObject* parent, const std::vector<std::string>& keys,
                    const std::shared_ptr<services::localization::ILocalizationSystem>& localization) {
    ReleaseTextBadges(badges);
    for (const auto& key : keys) {
        auto badge =
            services::assets::AssetsSystem::Instantiate(std::string(PrintablesConstants::BadgeTextId), parent, false);
        auto* object = badge ? badge->Instance() : nullptr;
        if (!object) throw std::logic_error("The badge asset made no object");
        // Stored before its text is looked up, so that if the lookup throws, the caller's list
        // still owns the instance.
        badges.push_back(badge);
        auto* text = object->GetComponentInChildren<ui::tools::LocalizedText>(true);
        if (!text) throw std::logic_error("The badge has no localized text");
        if (!text->IsConstructed() && localization) text->Construct(localization);
        text->SetKey(key);
    }
}

}  // namespace screens::printables
