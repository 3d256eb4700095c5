#pragma once
// Authored links from view ids to view assets, optionally one per screen orientation, and the
// containers that hold them in authored order.

#include "engine/core/object.hpp"
#include "engine/data/enum_table.hpp"
#include "services/assets/asset_handles.hpp"
#include "ui/core/screen_type.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ui::core {

// None fits every orientation; Vertical fits portrait, Horizontal landscape.
PELLO_ENUM(ViewOrientation, int32_t, None = 0, Vertical = 1, Horizontal = 2)

class IViewBind {
public:
    virtual ~IViewBind() = default;
    virtual std::string Id() const = 0;
    // The view's asset; null when none was authored.
    virtual const services::assets::IAssetReference* Reference() const = 0;
    virtual ViewOrientation Orientation() const = 0;
};

// Bound by screen key; its id is the key's member name.
class ScreenViewBind final : public IViewBind {
public:
    ScreenViewBind(ScreenType screenType, std::shared_ptr<services::assets::IAssetReference> reference,
                   ViewOrientation orientation)
        : _screenType(screenType), _reference(std::move(reference)), _orientation(orientation) {}
    std::string Id() const override { return engine::EnumName(_screenType); }
    const services::assets::IAssetReference* Reference() const override { return _reference.get(); }
    ViewOrientation Orientation() const override { return _orientation; }

private:
    ScreenType _screenType;
    std::shared_ptr<services::assets::IAssetReference> _reference;
    ViewOrientation _orientation;
};

class ReferenceViewBind final : public IViewBind {
public:
    ReferenceViewBind(std::shared_ptr<services::assets::IAssetReference> reference, ViewOrientation orientation)
        : _reference(std::move(reference)), _orientation(orientation) {}
    void SetId(std::string id) { _id = std::move(id); }
    std::string Id() const override { return _id; }
    const services::assets::IAssetReference* Reference() const override { return _reference.get(); }
    ViewOrientation Orientation() const override { return _orientation; }

private:
    std::string _id;
    std::shared_ptr<services::assets::IAssetReference> _reference;
    ViewOrientation _orientation;
};

class ViewContainer : public engine::Object {
public:
    virtual std::vector<const IViewBind*> ViewBinds() const = 0;
};

class ScreensViewContainer final : public ViewContainer {
public:
    std::vector<ScreenViewBind> viewBinds;
    std::vector<const IViewBind*> ViewBinds() const override {
        std::vector<const IViewBind*> binds;
        for (auto& bind : viewBinds) binds.push_back(&bind);
        return binds;
    }
};

}  // namespace ui::core
