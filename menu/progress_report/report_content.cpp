/*
 * Turns a content pack into the providers the progress reports ask for skills, subjects, text keys
 * and completed activities. PackMappingLoader reads one typed storage from the pack, and each
 * provider is built over such loaders. A provider and what it depends on live in one shared block,
 * and callers get a pointer to the provider that keeps the whole block alive. The storage types
 * have to be registered before the first load, since loading resolves them through the global type
 * registry.
 */
#include "menu/progress_report/report_content.hpp"

#include "core/progress/progress_system.hpp"
#include "engine/data/data_asset.hpp"
#include "menu/progress_report/activity_report_transition.hpp"

#include <stdexcept>

namespace menu::progress_report {
namespace {

namespace report = core::activity_report;

// A storage read from the pack's data asset of its key, typed as the asset says.
template <class Storage>
class PackMappingLoader final : public report::IMappingLoader<Storage> {
public:
    explicit PackMappingLoader(engine::Ref<engine::ContentPack> pack) : _pack(std::move(pack)) {}
    // Gives null when the pack has no asset under the key, but throws when the asset holds another
    // type, so absent and wrong content stay distinguishable.
    std::shared_ptr<const Storage> Load(std::string_view key) override {
        if (!_pack->HasDataAsset(key)) return nullptr;
        engine::ReadOptions options;
        options.registry = &engine::TypeRegistry::Global();
        auto asset = engine::ReadDataAsset(_pack->DataAssetSource(key), options);
        // The cast below does no check of its own; this exact type comparison is what makes it
        // valid.
        if (!asset.type || !asset.type->type || *asset.type->type != typeid(Storage))
            throw std::runtime_error("Asset " + std::string(key) + " is no " + typeid(Storage).name());
        return std::static_pointer_cast<const Storage>(asset.value);
    }
    // The loader caches nothing, and the loaded storage is freed with its last shared pointer.
    void Release(std::string_view) override {}

private:
    engine::Ref<engine::ContentPack> _pack;
};

// The provider with everything it reads, kept together for as long as the provider is held.
struct ReportSources {
    // Members are built in the order they are declared below, not in the order of this list.
    // Progress and the loaders must stay ahead of the providers that are given them, and
    // destruction then runs in reverse.
    explicit ReportSources(engine::Ref<engine::ContentPack> pack)
        : skillsLoader(pack),
          subjectsLoader(pack),
          skills(skillsLoader, std::string(report::ActivityReportProvider::SkillMappingKey)),
          subjects(subjectsLoader, std::string(report::ActivityReportProvider::SubjectMappingKey)),
          provider(progress, skills, subjects) {}
    core::progress::ProgressSystem progress;
    PackMappingLoader<report::SkillTypeMappingStorage> skillsLoader;
    PackMappingLoader<report::SubjectTypeMappingStorage> subjectsLoader;
    report::SkillTypeProvider skills;
    report::SubjectTypeProvider subjects;
    report::ActivityReportProvider provider;
};

// A provider over the pack's storage it reads, kept together with its loader.
template <class Provider, class Storage>
struct ProviderOverPack {
    template <class... Arguments>
    ProviderOverPack(engine::Ref<engine::ContentPack> pack, Arguments... arguments)
        : loader(std::move(pack)), provider(loader, arguments...) {}
    // Runs before the members are destroyed, so the provider is disposed while its loader still
    // exists.
    ~ProviderOverPack() { provider.Dispose(); }
    // Declared before the provider, whose constructor receives it.
    PackMappingLoader<Storage> loader;
    Provider provider;
};

// Builds provider and loader together, passing any further arguments to the provider after the
// loader.
template <class Contract, class Provider, class Storage, class... Arguments>
std::shared_ptr<Contract> MakeOverPack(engine::Ref<engine::ContentPack> pack, Arguments... arguments) {
    if (!pack) throw std::invalid_argument("pack");
    auto held = std::make_shared<ProviderOverPack<Provider, Storage>>(std::move(pack), arguments...);
    // Shares ownership of the whole block while pointing at the provider inside it, so the loader
    // lasts as long as any copy of the result.
    return std::shared_ptr<Contract>(held, &held->provider);
}

}  // namespace

std::shared_ptr<report::ISkillTypeProvider> MakeSkillTypeProvider(engine::Ref<engine::ContentPack> pack) {
    return MakeOverPack<report::ISkillTypeProvider, report::SkillTypeProvider, report::SkillTypeMappingStorage>(
        std::move(pack), std::string(report::ActivityReportProvider::SkillMappingKey));
}

std::shared_ptr<report::ISubjectTypeProvider> MakeSubjectTypeProvider(engine::Ref<engine::ContentPack> pack) {
    return MakeOverPack<report::ISubjectTypeProvider, report::SubjectTypeProvider, report::SubjectTypeMappingStorage>(
        std::move(pack), std::string(report::ActivityReportProvider::SubjectMappingKey));
}

// No key is passed here, unlike for the skill and subject mappings: the provider is built from its
// loader alone.
std::shared_ptr<ISkillTypeLocalizationKeyProvider> MakeSkillTypeLocalizationKeyProvider(
    engine::Ref<engine::ContentPack> pack) {
    return MakeOverPack<ISkillTypeLocalizationKeyProvider, SkillTypeLocalizationKeyProvider,
                        SkillTypeLocalizationStorage>(std::move(pack));
}

std::shared_ptr<ISubjectTypeLocalizationKeyProvider> MakeSubjectTypeLocalizationKeyProvider(
    engine::Ref<engine::ContentPack> pack) {
    return MakeOverPack<ISubjectTypeLocalizationKeyProvider, SubjectTypeLocalizationKeyProvider,
                        SubjectTypeLocalizationStorage>(std::move(pack));
}

// The names are those the assets carry, so renaming one here breaks the reading of existing
// assets. PackMappingLoader looks only in TypeRegistry::Global().
void RegisterReportTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<report::SkillType>();
    registry.AddEnum<report::SubjectType>();
    registry.Add<report::SkillTypeMappingStorage>("SkillTypeMappingStorage");
    registry.Add<report::SubjectTypeMappingStorage>("SubjectTypeMappingStorage");
    registry.Add<SkillTypeLocalizationStorage>("SkillTypeLocalizationStorage");
    registry.Add<SubjectTypeLocalizationStorage>("SubjectTypeLocalizationStorage");
}

std::shared_ptr<report::IActivityReportProvider> MakeActivityReportProvider(engine::Ref<engine::ContentPack> pack) {
    if (!pack) throw std::invalid_argument("pack");
    auto sources = std::make_shared<ReportSources>(std::move(pack));
    // Points at the provider but owns all of ReportSources, including the progress it reads.
    return std::shared_ptr<report::IActivityReportProvider>(sources, &sources->provider);
}

}  // namespace menu::progress_report
