/*
 * Collects broken authoring rules as readable lines instead of stopping at the first. The entry
 * point runs the group, flow and view checks in turn, and each appends to the same list.
 * References are followed from group to flow and from flow to condition and view, but only when
 * the part they point into was passed as well.
 */
#include "screens/onboarding/onboarding_settings_validation.hpp"

#include "foundation/regex/regex.hpp"

#include <algorithm>
#include <set>

namespace screens::onboarding {

namespace {

// An empty text counts as blank, since all_of holds for an empty range. The unsigned char matters:
// std::isspace is undefined for negative values, which bytes of non-ASCII text can be.
bool Blank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

void CheckGroups(const OnboardingConfiguration& c, std::vector<std::string>& faults) {
    const auto& groups = c.settings->FlowGroups;
    if (groups.empty()) faults.emplace_back("OnBoardingSettings has no group");
    // groupIds is filled before the main loop, so a group may skip one that stands later in the
    // list. flowIds spans all groups, and a flow listed twice within one group is reported too.
    std::set<std::string> groupIds, flowIds;
    for (const auto& group : groups)
        if (!groupIds.insert(group.GroupId).second) faults.push_back("Group id " + group.GroupId + " is repeated");
    std::set<std::string> configured;
    if (c.flows)
        for (const auto& flow : c.flows->Flows) configured.insert(flow->Id);
    for (const auto& group : groups) {
        if (Blank(group.GroupId)) faults.emplace_back("A group has a blank id");
        if (group.FlowIds.empty()) faults.push_back("Group " + group.GroupId + " has no flow");
        for (const auto& id : group.FlowIds) {
            if (!flowIds.insert(id).second) faults.push_back("Flow " + id + " is in more than one place");
            if (c.flows && !configured.contains(id))
                faults.push_back("Group " + group.GroupId + " names no flow " + id);
        }
        // GroupsToSkip is dereferenced untested, so it must point to a list, if only the empty one
        // it starts with.
        for (const auto& skipped : *group.GroupsToSkip)
            if (!groupIds.contains(skipped))
                faults.push_back("Group " + group.GroupId + " skips an unknown group " + skipped);
    }
    const auto& s = *c.settings;
    if (s.HasSplitGroup() != s.HasSplitName()) faults.emplace_back("SplitGroup and SplitName are set together");
    // An unset value reads as an empty text, which Blank would report, so presence is tested
    // before content.
    if ((s.HasSplitGroup() && Blank(s.SplitGroup())) || (s.HasSplitName() && Blank(s.SplitName())))
        faults.emplace_back("SplitGroup and SplitName may not be blank");
}

void CheckFlows(const OnboardingConfiguration& c, std::vector<std::string>& faults) {
    // Accepts a version of two or three numbers closed by a bracket, or an [app] or [web] tag, at
    // the very end: [flow_onboarding_age_v1.0] and [flow_onboarding_age][web] pass,
    // [flow_onboarding_age] does not.
    static const foundation::Regex suffix(R"((_v[0-9]+\.[0-9]+(\.[0-9]+)?\]|\[(app|web)\])\z)");
    const auto& flows = c.flows->Flows;
    if (flows.empty()) faults.emplace_back("OnBoardingFlowSettings has no flow");
    std::set<std::string> ids;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& flow : flows) {
        if (Blank(flow->Id) || Blank(flow->ConditionId) || Blank(flow->ViewId))
            faults.push_back("Flow " + flow->Id + " has a blank id, condition or view");
        if (!ids.insert(flow->Id).second) faults.push_back("Flow id " + flow->Id + " is repeated");
        if (flow->Id.find("[flow_onboarding") == std::string::npos || !suffix.IsMatch(flow->Id))
            faults.push_back("Flow id " + flow->Id + " does not follow the naming rule");
        if (c.conditions && !c.conditions->Find(flow->ConditionId))
            faults.push_back("Flow " + flow->Id + " names no condition " + flow->ConditionId);
        if (c.views && !c.views->Find(flow->ViewId))
            faults.push_back("Flow " + flow->Id + " names no view " + flow->ViewId);
        // Only the pair has to be unique: two flows may share a view under different conditions.
        if (!pairs.insert({flow->ConditionId, flow->ViewId}).second)
            faults.push_back("Flow " + flow->Id + " repeats another flow's condition and view");
    }
}

void CheckViews(const OnboardingConfiguration& c, std::vector<std::string>& faults) {
    static const foundation::Regex version(R"(^v[0-9]+\.[0-9]+\z)");
    const auto& views = c.views->Settings();
    if (views.empty()) faults.emplace_back("OnBoardingViewsSettings has no view");
    std::set<std::string> ids;
    for (const auto& view : views) {
        const auto& id = view->Id();
        if (Blank(id)) faults.emplace_back("A view has a blank id");
        if (!ids.insert(id).second) faults.push_back("View id " + id + " is repeated");
        // Takes what follows the last underscore, or the whole id without one: onboarding_age_v1.2
        // gives v1.2, which passes; onboarding_age_v1.2.3 gives v1.2.3, which fails.
        auto last = id.substr(id.rfind('_') == std::string::npos ? 0 : id.rfind('_') + 1);
        if (id.rfind("onboarding", 0) != 0 || id.find("page") != std::string::npos || !version.IsMatch(last))
            faults.push_back("View id " + id + " does not follow the naming rule");
        if (view->PageType() == PageType::None) faults.push_back("View " + id + " has no page type");
        if (!view->Data().is_object()) {
            faults.push_back("View " + id + " has no page data");
        } else {
            // The record read is discarded; only whether reading throws counts. Catching it here
            // lets the remaining views be checked.
            try {
                if (view->PageType() == PageType::Greeting)
                    ReadPageSettings<GreetingsPageSettings>(view->Data());
                else
                    ReadPageSettings<PageSettings>(view->Data());
            } catch (const std::exception& error) {
                faults.push_back("View " + id + " has unreadable page data: " + error.what());
            }
        }
        if (c.hasViewAsset && !c.hasViewAsset(view->PrefabId()))
            faults.push_back("View " + id + " names no view asset " + view->PrefabId());
    }
}

}  // namespace

// A null part is left out, so one part can be checked alone. Conditions get no check of their own;
// they only resolve the ids flows name.
std::vector<std::string> ValidateOnboardingConfiguration(const OnboardingConfiguration& configuration) {
    std::vector<std::string> faults;
    if (configuration.settings) CheckGroups(configuration, faults);
    if (configuration.flows) CheckFlows(configuration, faults);
    if (configuration.views) CheckViews(configuration, faults);
    return faults;
}

}  // namespace screens::onboarding
