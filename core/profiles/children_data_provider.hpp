#pragma once
// The one source of the children's avatars (ids and pictures) and of the default child name.

#include "core/common/localized_texts.hpp"
#include "engine/render/sprite.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace core::profiles {

class IChildrenDataProvider {
public:
    virtual ~IChildrenDataProvider() = default;
    // In display order.
    virtual const std::vector<std::string>& GetIconIds() const = 0;
    // Throws std::out_of_range for an id without a picture.
    virtual engine::Ref<engine::Sprite> GetIcon(std::string_view id) = 0;
    virtual std::string GetDefaultIconId() const = 0;
    // The localized default child name in the current language.
    virtual std::string GetDefaultName() const = 0;
    // Whether the name is one of the default texts, in any letter case.
    virtual bool IsDefaultName(std::string_view name) const = 0;
};

// The avatar pictures shipped with the app; a picture's id is its asset name. Each picture is made
// when asked for: the menu shows one avatar, and the others are not made for it.
struct ChildrenIconsStorage {
    struct Icon {
        std::string Name;
        std::function<engine::Ref<engine::Sprite>()> Picture;
    };
    std::vector<Icon> ChildrenIcons;
};

// Loads a content asset by key and releases it again; the content service registers the real one.
class IChildrenIconsLoader {
public:
    virtual ~IChildrenIconsLoader() = default;
    virtual std::shared_ptr<const ChildrenIconsStorage> Load(std::string_view key) = 0;
    virtual void Release(std::string_view key) = 0;
};

class DefaultChildrenDataProvider final : public IChildrenDataProvider {
public:
    static constexpr std::string_view DefaultIconName = "Sparky";
    static constexpr std::string_view StoragePath = "ChildrenIconsStorage";
    static constexpr std::string_view DefaultChildKey = "default_child";
    static constexpr std::string_view YourKidKey = "your_kid";

    DefaultChildrenDataProvider(const ILocalizedTexts& localization, IChildrenIconsLoader& iconsLoader);
    ~DefaultChildrenDataProvider() override;
    DefaultChildrenDataProvider(const DefaultChildrenDataProvider&) = delete;
    DefaultChildrenDataProvider& operator=(const DefaultChildrenDataProvider&) = delete;

    const std::vector<std::string>& GetIconIds() const override { return _iconIds; }
    // The icon while anyone shows it; otherwise the icon asset is loaded again and released at
    // once, so that the avatars' pictures go with the last screen that shows them (a game holds
    // none of them).
    engine::Ref<engine::Sprite> GetIcon(std::string_view id) override;
    std::string GetDefaultIconId() const override { return std::string(DefaultIconName); }
    std::string GetDefaultName() const override;
    bool IsDefaultName(std::string_view name) const override;
    // Forgets the icons it knows; those still shown stay with whoever shows them.
    void Dispose();

private:
    const ILocalizedTexts& _localization;
    IChildrenIconsLoader& _iconsLoader;
    std::vector<std::string> _iconIds{"Sparky", "Tibo", "Luna", "Jack", "Tofu"};
    // Each icon given out, for as long as someone holds it.
    std::unordered_map<std::string, engine::Handle<engine::Sprite>> _childrenIcons;
};

}  // namespace core::profiles
