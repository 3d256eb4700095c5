#pragma once
// The printable worksheets as the remote settings describe them: pack editions by language, where
// their images are downloaded from, and the content ids that stand for packs.

#include "engine/data/enum_table.hpp"
#include "services/localization/language.hpp"
#include "services/remote_configs/config_source.hpp"
#include "services/web/endpoint.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core::printables {

using services::localization::Language;

// The outcome of saving or downloading printables.
PELLO_ENUM(Result, int32_t, None = 0, Failed = 1, PermissionDenied = 2, NoConnection = 3, Success = 4)

// One pack edition, read-only for everyone it is handed to.
class IPrintablesPack {
public:
    virtual ~IPrintablesPack() = default;
    virtual const std::string& PackId() const = 0;
    virtual const std::vector<Language>& Languages() const = 0;
    // The worksheet images, in display order; each is also the image's file name without ".png".
    virtual const std::vector<std::string>& PrintablesIds() const = 0;
};

class PrintablesPack final : public IPrintablesPack {
public:
    PrintablesPack() = default;
    PrintablesPack(std::string packId, std::vector<Language> languages)
        : _packId(std::move(packId)), _languages(std::move(languages)) {}
    PrintablesPack(std::string packId, std::vector<Language> languages, std::vector<std::string> printablesIds)
        : _packId(std::move(packId)), _languages(std::move(languages)), _printablesIds(std::move(printablesIds)) {}

    const std::string& PackId() const override { return _packId; }
    const std::vector<Language>& Languages() const override { return _languages; }
    const std::vector<std::string>& PrintablesIds() const override { return _printablesIds; }

    // Every property required; others are ignored.
    static PrintablesPack FromJson(const services::remote_configs::ConfigJson& json);

private:
    std::string _packId;
    std::vector<Language> _languages;
    std::vector<std::string> _printablesIds;
};

class PrintablesContentIdToPackId final {
public:
    PrintablesContentIdToPackId(std::string packId, std::string contentId)
        : _packId(std::move(packId)), _contentId(std::move(contentId)) {}
    const std::string& PackId() const { return _packId; }
    const std::string& ContentId() const { return _contentId; }

private:
    std::string _packId;
    std::string _contentId;
};

// Settings "PrintablesSettings". Strict: a property it does not declare fails the read, as in its
// content id mappings.
struct PrintablesSettings {
    static constexpr const char* Key = "PrintablesSettings";

    PrintablesSettings() = default;
    PrintablesSettings(std::vector<std::shared_ptr<PrintablesPack>> packs,
                       std::shared_ptr<services::web::Endpoint> endpoint,
                       std::vector<PrintablesContentIdToPackId> contentIdToPackId)
        : PrintablesPacks(std::move(packs)),
          PrintablesPacksEndpoint(std::move(endpoint)),
          PrintablesContentIdToPackId(std::move(contentIdToPackId)) {}

    std::vector<std::shared_ptr<PrintablesPack>> PrintablesPacks;
    // Its Url is also the version mark of the images' cache.
    std::shared_ptr<services::web::Endpoint> PrintablesPacksEndpoint;
    std::vector<printables::PrintablesContentIdToPackId> PrintablesContentIdToPackId;
};

void from_json(const services::remote_configs::ConfigJson& json, PrintablesSettings& settings);

// One pack as a printables tab shows it. Strict.
struct PackSettings {
    std::optional<std::vector<std::string>> ContentIds;
    std::optional<std::string> PackId;
    std::string PackIconId;
    std::string PackLocalizationKey;
    std::vector<std::string> BadgesLocalizationKeys;
    glm::vec4 BackgroundColor{0};
};

void from_json(const services::remote_configs::ConfigJson& json, PackSettings& settings);

}  // namespace core::printables
