/*
 * Hands out avatar sprites and the default child name. GetIcon reuses a sprite that someone still
 * shows; otherwise it loads the icon asset, makes the picture asked for and releases the asset,
 * keeping a handle that does not own the sprite. The localization and the loader are held by
 * reference and must outlive the provider.
 */
#include "core/profiles/children_data_provider.hpp"

#include "core/common/text_case.hpp"

#include <stdexcept>

namespace core::profiles {

DefaultChildrenDataProvider::DefaultChildrenDataProvider(const ILocalizedTexts& localization,
                                                         IChildrenIconsLoader& iconsLoader)
    : _localization(localization), _iconsLoader(iconsLoader) {}

DefaultChildrenDataProvider::~DefaultChildrenDataProvider() { Dispose(); }

engine::Ref<engine::Sprite> DefaultChildrenDataProvider::GetIcon(std::string_view id) {
    if (auto cached = _childrenIcons.find(std::string(id)); cached != _childrenIcons.end())
        if (auto shown = cached->second.TryLock()) return shown;
    auto storage = _iconsLoader.Load(StoragePath);
    if (!storage) throw std::runtime_error(fmt::format("Asset {} could not be loaded", StoragePath));
    engine::Ref<engine::Sprite> found;
    // Kept apart from found, so that a listed icon whose picture is null is not reported as
    // unknown.
    bool known = false;
    for (const auto& icon : storage->ChildrenIcons)
        if (icon.Name == id) {
            found = icon.Picture();
            known = true;
            _childrenIcons.insert_or_assign(icon.Name, engine::Handle<engine::Sprite>(found));
        }
    storage.reset();
    // Released before the throw below, so an unknown id does not leave the asset loaded; our own
    // pointer to it goes first.
    _iconsLoader.Release(StoragePath);
    if (!known) throw std::out_of_range(fmt::format("Icon with id {} not found", id));
    return found;
}

std::string DefaultChildrenDataProvider::GetDefaultName() const {
    return _localization.GetText(DefaultChildKey, _localization.CurrentLanguage());
}

bool DefaultChildrenDataProvider::IsDefaultName(std::string_view name) const {
    auto language = _localization.CurrentLanguage();
    for (auto key : {DefaultChildKey, YourKidKey})
        if (EqualsIgnoreCase(name, _localization.GetText(key, language))) return true;
    return false;
}

void DefaultChildrenDataProvider::Dispose() { _childrenIcons.clear(); }

}  // namespace core::profiles
