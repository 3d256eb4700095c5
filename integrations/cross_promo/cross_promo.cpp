/*
 * Reads promoted items from JSON and opens the one picked, either by an attribution call carrying
 * its app id and the company name or by its plain link. The controller hands the pick to the
 * invoker that Initialize stored.
 */
#include "integrations/cross_promo/cross_promo.hpp"

#include "integrations/outbox/opened_links.hpp"

#include <stdexcept>

namespace integrations {

void from_json(const nlohmann::ordered_json& json, CrossPromoItem& item) {
    item.ViewId = json.value("ViewId", std::string());
    item.PromotedAppId = json.value("PromotedAppId", std::string());
    item.DefaultCrossPromoUrl = json.value("DefaultCrossPromoUrl", std::string());
}

void AppsFlyerCrossPromoInvoker::InvokeCrossPromo(const CrossPromoItem& item) {
    _appsFlyerBridge->AttributeAndOpenStore(item.PromotedAppId, _companyName, {});
}

void CrossPromoInvoker::InvokeCrossPromo(const CrossPromoItem& item) { OpenedLinks::Open(item.DefaultCrossPromoUrl); }

void CrossPromoController::ShowCrossPromo(const CrossPromoItem& item) {
    // The item is not looked up in _items; the list only has to be filled.
    if (!_items.empty() && _invoker) _invoker->InvokeCrossPromo(item);
}

void CrossPromoController::Initialize(std::shared_ptr<ICrossPromoInvoker> invoker, std::vector<CrossPromoItem> items) {
    // Both checks precede the assignments, so a refused call keeps the earlier invoker and items.
    if (!invoker) throw std::invalid_argument("ICrossPromoInvoker can't be null");
    if (items.empty()) throw std::invalid_argument("crossPromoItems can't be null");
    _invoker = std::move(invoker);
    _items = std::move(items);
}

}  // namespace integrations
