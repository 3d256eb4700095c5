/*
 * Checks the printables settings: the packs, the endpoint they come from and the mapping of
 * content ids to packs. All of it lies in one record, read by the constructor, so no other record
 * is consulted. CallAllTests goes from the packs to the endpoint to the mappings, and looks up the
 * mappings' pack ids among the packs at the end. Duplicates are joined into one failure, while
 * most checks on a single pack or mapping write a failure for each offender, so a check name can
 * occur several times in a run.
 */
#include "foundation/log/log_tag.hpp"
#include "screens/config_checks/check_json.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "services/localization/language.hpp"

#include <algorithm>
#include <optional>
#include <set>

namespace screens::config_checks {

using namespace detail;

namespace {

// A language value as a name; none when it is no member of the enumeration.
std::optional<std::string> LanguageName(const Json& value) {
    // A language may be given by name or by number. Both come out as the name, which lets the
    // duplicate check see that they mean the same language.
    const auto& table = engine::TableOfEnum<services::localization::Language>();
    if (value.is_string() && table.ValueOf(value.get<std::string>())) return value.get<std::string>();
    if (value.is_number_integer())
        if (const auto* name = table.FindName(value.get<int64_t>())) return *name;
    return std::nullopt;
}

// The separator goes in only once there is text: "a" and "b" give "a, b", and a single item stands
// alone.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// A string is shown without quotes, any other value as JSON, so 7 gives "7" and null gives "null".
std::string ValueText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

PrintablesSettingsTests::PrintablesSettingsTests(IConfigSource& source, CheckReport& report)
    : _report(report), _config(ReadRecord(source, "PrintablesSettings")) {}

void PrintablesSettingsTests::CallAllTests() {
    // Anything but an object, a list included, counts as null here and ends the checks with this
    // one failure.
    if (!_config.is_object()) {
        _report.Fail("Config_is_not_null", "PrintablesSettings is null");
        return;
    }
    const auto& packs = ListAt(_config, "PrintablesPacks");
    if (packs.empty()) _report.Fail("PrintablesPacks_is_not_null_or_empty", "PrintablesPacks is null or empty");
    if (std::any_of(packs.begin(), packs.end(), [](const Json& pack) { return pack.is_null(); }))
        _report.Fail("PrintablesPacks_does_not_contain_null_elements", "PrintablesPacks contains a null element");

    // One "PackId/language" text per language of each pack. A pack id may return for another
    // language, but not for the same one. A language listed once by name and once by number gives
    // two equal texts and is a duplicate; an unknown language is compared by its own text.
    std::vector<std::string> pairs;
    for (const auto& pack : packs)
        for (const auto& language : ListAt(pack, "Languages"))
            pairs.push_back(TextAt(pack, "PackId") + "/" + LanguageName(language).value_or(ValueText(language)));
    if (auto repeated = Repeated(pairs); !repeated.empty())
        _report.Fail("PrintablesPacks_does_not_contain_duplicated_PackId_per_Language",
                     "PrintablesPacks contains duplicated PackId+Language pairs: " + Joined(repeated));

    for (const auto& pack : packs)
        if (!pack.is_null() && IsBlankAt(pack, "PackId"))
            _report.Fail("Each_pack_has_not_null_or_empty_PackId", "A pack has null or empty PackId");
    for (const auto& pack : packs)
        if (!pack.is_null() && !HasItems(pack, "Languages"))
            _report.Fail("Each_pack_has_not_empty_Languages",
                         "Pack '" + TextAt(pack, "PackId") + "' has null or empty Languages");
    for (const auto& pack : packs) {
        // Collected per pack, so a pack with several unknown languages gets one failure that names
        // them all.
        std::vector<std::string> invalid;
        for (const auto& language : ListAt(pack, "Languages"))
            if (!LanguageName(language)) invalid.push_back(ValueText(language));
        if (!invalid.empty())
            _report.Fail("Each_pack_has_convertable_Languages_to_enum",
                         "Pack '" + TextAt(pack, "PackId") + "' contains invalid Language values: " + Joined(invalid));
    }
    for (const auto& pack : packs)
        if (!pack.is_null() && !HasItems(pack, "PrintablesIds"))
            _report.Fail("Each_pack_PrintablesIds_is_not_null_or_empty",
                         "Pack '" + TextAt(pack, "PackId") + "' has null or empty PrintablesIds");
    for (const auto& pack : packs) {
        const auto& ids = ListAt(pack, "PrintablesIds");
        // An id that is no string counts as empty, and testing that first keeps get from throwing
        // on it. An empty list passes here because the check above reports it.
        if (std::any_of(ids.begin(), ids.end(),
                        [](const Json& id) { return !id.is_string() || foundation::IsBlank(id.get<std::string>()); }))
            _report.Fail("Each_pack_PrintablesIds_does_not_contain_null_or_empty_elements",
                         "Pack '" + TextAt(pack, "PackId") + "' contains a null or empty printable ID");
    }

    // An endpoint that is missing or no object fails both checks below, since it has no Url
    // either. Testing hasEndpoint first keeps the Url lookup from running without an endpoint
    // object.
    bool hasEndpoint = _config.contains("PrintablesPacksEndpoint") && _config["PrintablesPacksEndpoint"].is_object();
    if (!hasEndpoint) _report.Fail("PrintablesPacksEndpoint_is_not_null", "PrintablesPacksEndpoint is null");
    if (!hasEndpoint || IsBlankAt(_config["PrintablesPacksEndpoint"], "Url"))
        _report.Fail("PrintablesPacksEndpoint_Url_is_not_null_or_empty",
                     "PrintablesPacksEndpoint Url is null or empty");

    const auto& mappings = ListAt(_config, "PrintablesContentIdToPackId");
    if (mappings.empty())
        _report.Fail("PrintablesContentIdToPackId_is_not_null_or_empty",
                     "PrintablesContentIdToPackId is null or empty");
    if (std::any_of(mappings.begin(), mappings.end(), [](const Json& mapping) { return mapping.is_null(); }))
        _report.Fail("PrintablesContentIdToPackId_does_not_contain_null_elements",
                     "PrintablesContentIdToPackId contains a null element");
    // A content id may be mapped once only, whereas several content ids may share a pack, so
    // PackId has no such check. Blank ids are left to the check that follows.
    std::vector<std::string> contentIds;
    for (const auto& mapping : mappings)
        if (!IsBlankAt(mapping, "ContentId")) contentIds.push_back(TextAt(mapping, "ContentId"));
    if (auto repeated = Repeated(contentIds); !repeated.empty())
        _report.Fail("PrintablesContentIdToPackId_does_not_contain_duplicated_ContentId",
                     "PrintablesContentIdToPackId contains duplicated ContentIds: " + Joined(repeated));
    // The mapping is named by its other id, as the blank one can't tell the reader which mapping
    // is meant. The PackId check below does the same the other way round.
    for (const auto& mapping : mappings)
        if (!mapping.is_null() && IsBlankAt(mapping, "ContentId"))
            _report.Fail("Each_ContentIdToPackId_has_not_null_or_empty_ContentId",
                         "ContentIdToPackId mapping with PackId '" + TextAt(mapping, "PackId") +
                             "' has null or empty ContentId");
    for (const auto& mapping : mappings)
        if (!mapping.is_null() && IsBlankAt(mapping, "PackId"))
            _report.Fail("Each_ContentIdToPackId_has_not_null_or_empty_PackId",
                         "ContentIdToPackId mapping with ContentId '" + TextAt(mapping, "ContentId") +
                             "' has null or empty PackId");
    // Gathered from every pack before the lookup, so the order of the packs doesn't matter. Blank
    // ids are left out and can't serve as a target.
    std::set<std::string> packIds;
    for (const auto& pack : packs)
        if (!IsBlankAt(pack, "PackId")) packIds.insert(TextAt(pack, "PackId"));
    // With packs p1 and p2, a mapping of c1 to p9 is reported with both ids. A blank PackId is
    // skipped, having been reported just above, so it doesn't fail twice.
    for (const auto& mapping : mappings)
        if (!mapping.is_null() && !IsBlankAt(mapping, "PackId") && !packIds.contains(TextAt(mapping, "PackId")))
            _report.Fail("Each_ContentIdToPackId_PackId_exists_in_PrintablesPacks",
                         "ContentId '" + TextAt(mapping, "ContentId") + "' maps to PackId '" +
                             TextAt(mapping, "PackId") + "' which does not exist in PrintablesPacks");
}

}  // namespace screens::config_checks
