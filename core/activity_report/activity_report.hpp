#pragma once
// How many activities the child completed and how they spread over skills and subjects, from the
// progress counters and two mappings of game ids. An activity is one completed level (or video).

#include "core/progress/progress_system.hpp"
#include "engine/data/field_table.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace core::activity_report {

PELLO_ENUM(SkillType, int32_t, None = 0, Reading = 1, Speech = 2, Logic = 3, BasicMath = 4, SocialSkills = 5)
PELLO_ENUM(SubjectType, int32_t, None = 0, AbcReading = 1, LogicMemory = 2, AdhdSmartPlay = 3, NumbersCounting = 4,
           SocialSkills = 5, FlashCards = 6, AbcReadingAndSpeech = 7)

// One type and the games it holds; the first map that lists a game decides its type.
template <class Type>
struct TypeMap {
    Type Kind{};
    std::vector<std::string> GameIds;
    static void Fields(engine::FieldTable<TypeMap>& t) {
        t.Add("type", &TypeMap::Kind);
        t.Add("gameIds", &TypeMap::GameIds);
    }
};

template <class Type>
struct TypeMappingStorage {
    std::vector<TypeMap<Type>> Maps;
    static void Fields(engine::FieldTable<TypeMappingStorage>& t) { t.Add("maps", &TypeMappingStorage::Maps); }
};

using SkillTypeMappingStorage = TypeMappingStorage<SkillType>;
using SubjectTypeMappingStorage = TypeMappingStorage<SubjectType>;

// Loads a mapping asset by key and releases it; the content service registers the real one.
template <class Storage>
class IMappingLoader {
public:
    virtual ~IMappingLoader() = default;
    virtual std::shared_ptr<const Storage> Load(std::string_view key) = 0;
    virtual void Release(std::string_view key) = 0;
};

template <class Type>
class ITypeProvider {
public:
    virtual ~ITypeProvider() = default;
    // Every game id once, in order of first appearance.
    virtual std::vector<std::string> GetAllGameIds() = 0;
    // Throws std::invalid_argument "No type mapping found for " + id.
    virtual Type GetByGameId(std::string_view gameId) = 0;
    virtual void Dispose() = 0;
};

using ISkillTypeProvider = ITypeProvider<SkillType>;
using ISubjectTypeProvider = ITypeProvider<SubjectType>;

// The mapping is loaded on first use and held until Dispose.
template <class Type>
class TypeProvider final : public ITypeProvider<Type> {
public:
    TypeProvider(IMappingLoader<TypeMappingStorage<Type>>& loader, std::string key)
        : _loader(loader), _key(std::move(key)) {}
    ~TypeProvider() override { Dispose(); }
    TypeProvider(const TypeProvider&) = delete;
    TypeProvider& operator=(const TypeProvider&) = delete;

    std::vector<std::string> GetAllGameIds() override {
        std::vector<std::string> ids;
        for (auto& map : Mapping().Maps)
            for (auto& id : map.GameIds)
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        return ids;
    }
    Type GetByGameId(std::string_view gameId) override {
        for (auto& map : Mapping().Maps)
            if (std::find(map.GameIds.begin(), map.GameIds.end(), gameId) != map.GameIds.end()) return map.Kind;
        throw std::invalid_argument("No type mapping found for " + std::string(gameId));
    }
    void Dispose() override {
        if (!_mapping) return;
        _mapping.reset();
        _loader.Release(_key);
    }

private:
    const TypeMappingStorage<Type>& Mapping() {
        if (!_mapping) {
            _mapping = _loader.Load(_key);
            if (!_mapping) throw std::runtime_error("Asset " + _key + " could not be loaded");
        }
        return *_mapping;
    }

    IMappingLoader<TypeMappingStorage<Type>>& _loader;
    std::string _key;
    std::shared_ptr<const TypeMappingStorage<Type>> _mapping;
};

using SkillTypeProvider = TypeProvider<SkillType>;
using SubjectTypeProvider = TypeProvider<SubjectType>;

class IActivityReportProvider {
public:
    virtual ~IActivityReportProvider() = default;
    virtual int32_t GetTotalActivitiesCompleted() = 0;
    // In the order skills were first met.
    virtual std::vector<std::pair<SkillType, int32_t>> GetCompletedSkillTypes() = 0;
    // None while nothing was counted; on a tie the one met first.
    virtual SkillType GetMostUsedSkillType() = 0;
    virtual SubjectType GetMostPlayedSubjectType() = 0;
    virtual void Dispose() = 0;
};

class ActivityReportProvider final : public IActivityReportProvider {
public:
    static constexpr std::string_view SkillMappingKey = "SkillTypeMappingStorage";
    static constexpr std::string_view SubjectMappingKey = "SubjectTypeMappingStorage";

    ActivityReportProvider(const progress::IProgressSystem& progress, ISkillTypeProvider& skills,
                           ISubjectTypeProvider& subjects);
    int32_t GetTotalActivitiesCompleted() override;
    std::vector<std::pair<SkillType, int32_t>> GetCompletedSkillTypes() override;
    SkillType GetMostUsedSkillType() override;
    SubjectType GetMostPlayedSubjectType() override;
    void Dispose() override;

private:
    const progress::IProgressSystem& _progress;
    ISkillTypeProvider& _skills;
    ISubjectTypeProvider& _subjects;
};

}  // namespace core::activity_report
