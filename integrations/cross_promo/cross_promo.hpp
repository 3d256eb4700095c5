#pragma once
// The maker's other apps, promoted in the parents' area: the configured list ("CrossPromoSettings")
// and the opening of the store page of the one picked, through attribution (which records the click)
// or, when attribution is not running, through the item's plain link.

#include "integrations/attribution/attribution_endpoints.hpp"

#include <memory>
#include <string>
#include <vector>

namespace integrations {

struct CrossPromoItem {
    std::string ViewId;
    std::string PromotedAppId;
    std::string DefaultCrossPromoUrl;
};
void from_json(const nlohmann::ordered_json& json, CrossPromoItem& item);

class ICrossPromoInvoker {
public:
    virtual ~ICrossPromoInvoker() = default;
    virtual void InvokeCrossPromo(const CrossPromoItem& item) = 0;
};

class AppsFlyerCrossPromoInvoker final : public ICrossPromoInvoker {
public:
    AppsFlyerCrossPromoInvoker(std::string companyName, std::shared_ptr<IAppsFlyerBridge> appsFlyerBridge)
        : _companyName(std::move(companyName)), _appsFlyerBridge(std::move(appsFlyerBridge)) {}
    void InvokeCrossPromo(const CrossPromoItem& item) override;

private:
    std::string _companyName;
    std::shared_ptr<IAppsFlyerBridge> _appsFlyerBridge;
};

class CrossPromoInvoker final : public ICrossPromoInvoker {
public:
    void InvokeCrossPromo(const CrossPromoItem& item) override;
};

class ICrossPromoController {
public:
    virtual ~ICrossPromoController() = default;
    virtual const std::vector<CrossPromoItem>& CrossPromoItems() const = 0;
    virtual void ShowCrossPromo(const CrossPromoItem& item) = 0;
};

class CrossPromoController final : public ICrossPromoController {
public:
    const std::vector<CrossPromoItem>& CrossPromoItems() const override { return _items; }
    // Nothing until initialized with items.
    void ShowCrossPromo(const CrossPromoItem& item) override;
    // Throws std::invalid_argument for no invoker or no items.
    void Initialize(std::shared_ptr<ICrossPromoInvoker> invoker, std::vector<CrossPromoItem> items);

private:
    std::shared_ptr<ICrossPromoInvoker> _invoker;
    std::vector<CrossPromoItem> _items;
};

}  // namespace integrations
