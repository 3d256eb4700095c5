#include "core/profiles/children_data_provider.hpp"

#include "core/common/text_case.hpp"

#include <stdexcept>

namespace core::profiles {

DefaultChildrenDataProvider::DefaultChildrenDataProvider(const ILocalizedTexts& localization,
                                                         IChildrenIconsLoader& iconsLoader)
    : _localization(localization), _iconsLoader(iconsLoader) {}

DefaultChildrenDataProvider::~DefaultChildrenDataProvider() { Dispose(); }

engine::Ref<engine::Sprite> DefaultChildrenDataProvider::GetIcon(std::string_view id) {
    if (auto cached = _childrenIcons.find(std::string(id)); cached != _childrenIcons.end()) return cached->second;
    if (!_childrenIconsStorage) {
        _childrenIconsStorage = _iconsLoader.Load(StoragePath);
        if (!_childrenIconsStorage) throw std::runtime_error(fmt::format("Asset {} could not be loaded", StoragePath));
    }
    for (auto& icon : _childrenIconsStorage->ChildrenIcons)
        if (icon.Name == id) {
            _childrenIcons.emplace(std::string(id), icon.Picture);
            return icon.Picture;
        }
    throw std::out_of_range(fmt::format("Icon with id {} not found", id));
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

void DefaultChildrenDataProvider::Dispose() {
    if (!_childrenIconsStorage) return;
    _childrenIconsStorage.reset();
    _iconsLoader.Release(StoragePath);
}

}  // namespace core::profiles
