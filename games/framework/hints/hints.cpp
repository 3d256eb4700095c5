/*
 * Runs a game's hints, chosen either by the settings or by rules set in code. A reported action is
 * counted, Select picks the first settings entry that fits, and RunConfigured shows it; Update and
 * MisTapped instead compare idle time and missed taps with the code rules and Fire what is due.
 * Both ways meet in RunEntry, which awaits the show and then the hide. They share each entry's
 * showing flag: whoever hides a hint early clears it first, and RunEntry reads it after the show
 * to learn that.
 */
#include "games/framework/hints/hints.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tag.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>

namespace games {

namespace {
const foundation::LogTag& HintsTag() {
    // Built at the first message and kept, so the text is coloured once.
    static const foundation::LogTag tag = [] {
        std::string helpers = "Helpers";
        foundation::ColorTextFormatter::TryGetColorful(helpers, foundation::LogColor::Avocado);
        return foundation::LogTag{foundation::LogTags::Game(), helpers};
    }();
    return tag;
}
void Log(const std::string& message) { foundation::DevLog::LogMessage(HintsTag(), message); }
void LogError(const std::string& message) { foundation::DevLog::LogError(HintsTag(), message); }
}  // namespace

struct GameHints::Entry {
    std::string id;
    Show show;
    Hide hide;
    bool showing = false;
    // Set by the hint's first code rule and kept even after WithdrawRules, so HideWhere and
    // ConfiguredIds go on treating the hint as code-ruled.
    bool ruledByCode = false;
    bool available = true;
};

struct GameHints::Rule {
    std::string id;
    float every = 0;  // seconds or taps
    bool repeat = false;
    // Times the rule came due since its last reset. It goes up even when the hint was already
    // showing and Fire did nothing.
    int fired = 0;
};

// The checker reads the same action register that TryAsync writes to. Members are built in
// declaration order, so _actions must stay declared before _conditions.
GameHints::GameHints(engine::Ref<engine::TaskScope> scope, std::string gameId,
                     std::shared_ptr<IConditionChecker> conditions, std::shared_ptr<IDifficultyProvider> difficulty,
                     std::optional<GameHelpersSettings> settings)
    : ScopedObject(std::move(scope)),
      _actions(std::make_shared<GameActionsRegister>(gameId)),
      _conditions(std::move(conditions), _actions, std::move(difficulty)),
      _settings(std::move(settings)) {
    Log(_settings && !_settings->Helpers.empty() ? "Are enabled for this game" : "Are disabled for this game");
}

// Defined here because the header only declares Entry, and destroying the owned entries needs the
// full type.
GameHints::~GameHints() = default;

GameHints::Entry* GameHints::Find(std::string_view id) {
    for (auto& entry : _entries)
        if (entry->id == id) return entry.get();
    return nullptr;
}

const GameHints::Entry* GameHints::Find(std::string_view id) const {
    for (const auto& entry : _entries)
        if (entry->id == id) return entry.get();
    return nullptr;
}

void GameHints::Register(HintId id, Show show, Hide hide) {
    if (!show) throw std::invalid_argument("a hint needs a show function: " + id.String());
    if (Find(id.View())) {
        LogError("Helper: " + id.String() + ", Already registered");
        return;
    }
    // Each entry has its own allocation, so its address holds if the vector grows while RunEntry
    // awaits that entry's show.
    _entries.push_back(std::make_unique<Entry>(Entry{id.String(), std::move(show), std::move(hide)}));
    Log("Helper: " + id.String() + ", Registered");
}

bool GameHints::IsRegistered(HintId id) const { return Find(id.View()) != nullptr; }

void GameHints::SetAvailable(HintId id, bool available) {
    auto* entry = Find(id.View());
    if (!entry) {
        LogError("Hint " + id.String() + " is not registered");
        return;
    }
    entry->available = available;
    if (available || !entry->showing) return;
    // Cleared before the hide runs, so that RunEntry, coming back from the show, does not hide the
    // hint a second time.
    entry->showing = false;
    if (entry->hide) foundation::FrameTaskExtensions::Run(entry->hide(true));
}

void GameHints::DefineGroup(std::string_view name, std::vector<HintId> ids) {
    std::vector<std::string> names;
    for (HintId id : ids) {
        SetAvailable(id, false);
        // A HintId only views its text, so the group keeps its own copy.
        names.push_back(id.String());
    }
    _groups.emplace_back(std::string(name), std::move(names));
}

void GameHints::EnterGroup(std::string_view name) {
    auto entered = std::ranges::find(_groups, name, &decltype(_groups)::value_type::first);
    if (entered == _groups.end()) return LogError("Hint group " + std::string(name) + " is not defined");
    const auto& offered = entered->second;
    // Hints shared with the entered group are passed over, so one that shows stays up. With groups
    // A {x, y} and B {y, z}, entering B from A turns x off, leaves y alone and then offers z.
    for (const auto& [group, ids] : _groups)
        for (const auto& id : ids)
            if (std::ranges::find(offered, id) == offered.end()) SetAvailable(HintId(id), false);
    for (const auto& id : offered) SetAvailable(HintId(id), true);
}

void GameHints::LeaveGroups() {
    for (const auto& [group, ids] : _groups)
        for (const auto& id : ids) SetAvailable(HintId(id), false);
}

bool GameHints::IsAvailable(HintId id) const {
    const auto* entry = Find(id.View());
    return entry && entry->available;
}

bool GameHints::IsShowing(HintId id) const {
    const auto* entry = Find(id.View());
    return entry && entry->showing;
}

std::vector<std::string> GameHints::ConfiguredIds() const {
    std::vector<std::string> ids;
    for (const auto& entry : _entries)
        if (!entry->ruledByCode) ids.push_back(entry->id);
    return ids;
}

std::vector<std::string> GameHints::ListedIds() const {
    std::vector<std::string> ids;
    if (_settings)
        for (const auto& helper : _settings->Helpers) ids.push_back(helper.Id);
    return ids;
}

void GameHints::SetEnabled(bool enabled) {
    // A repeated call with the same state ends here and keeps the session counts.
    if (_disposed || enabled == _enabled) return;
    Log(std::string("Processing state changed to: ") + (enabled ? "Enabled" : "Disabled"));
    HideWhere(false);
    _actions->ResetForSession();
    _nextIdleReport = -1;
    _enabled = enabled;
}

void GameHints::SetRulesEnabled(bool enabled) {
    if (_disposed) return;
    // Hiding needs a real change, but the reset below happens on every call, so repeating the same
    // value still restarts the idle clock and the tap count.
    if (enabled != _rulesEnabled) HideWhere(true);
    ResetRules();
    _rulesEnabled = enabled;
}

void GameHints::HideWhere(bool ruledByCode) {
    for (auto& entry : _entries) {
        if (!entry->showing || entry->ruledByCode != ruledByCode) continue;
        entry->showing = false;
        if (entry->hide) foundation::FrameTaskExtensions::Run(entry->hide(true));
    }
}

engine::Task<bool> GameHints::TryAsync(HintTrigger trigger) {
    if (!IsEnabled() || _disposed) co_return false;
    // Counted before the choice, so the conditions already see this action.
    _actions->IncreaseActionAmount(trigger.String());
    const HelperSettings* selected = Select();
    if (!selected) co_return false;
    co_await RunConfigured(*selected);
    co_return true;
}

void GameHints::Report(HintTrigger trigger) { foundation::FrameTaskExtensions::Run(TryAsync(trigger)); }

void GameHints::Reset(HintTrigger trigger) { _actions->ResetForSession(trigger.String()); }

void GameHints::ResetAll() {
    _actions->ResetForSession();
    // Hints that have had a code rule are left showing.
    HideWhere(false);
}

// Needs the settings to be present, which TryAsync ensures through IsEnabled. The returned pointer
// is into _settings.
const HelperSettings* GameHints::Select() {
    for (const auto& entry : _settings->Helpers) {
        const auto* registered = Find(entry.Id);
        if (!registered || !registered->available) continue;
        if (_conditions.IsFit(entry.Condition ? &*entry.Condition : nullptr)) return &entry;
    }
    return nullptr;
}

void GameHints::ResetCounters(const HelperSettings& settings) {
    if (settings.ResetAllCountersAfterInvoke)
        _actions->ResetForSession();
    else
        for (const auto& type : settings.ResetTypesCounterAfterInvoke) _actions->ResetForSession(type);
}

// The settings are taken by value, so the coroutine has its own copy across its awaits.
engine::Task<> GameHints::RunConfigured(HelperSettings settings) {
    auto* entry = Find(settings.Id);
    // Any action counted while a hint shows can select it again: ordinary play, nothing to start.
    if (!entry || entry->showing) co_return;
    HideAll(true);
    const std::string conditionId = settings.Condition ? settings.Condition->Id : std::string();
    core::conditions::ConditionsCounterRegister::IncreaseCounter(conditionId);
    core::conditions::ConditionsBuffer::SetCurrentProcessedConditionId(conditionId);
    Log("Helper: " + settings.Id + ", Activating, condition: " + conditionId);
    ResetCounters(settings);
    co_await RunEntry(settings.Id, "Helper: " + settings.Id + " Completed, condition: " + conditionId);
    // The counters were already reset before the show. This second reset drops what was counted
    // while the hint was up, so those actions do not help to select the next one.
    ResetCounters(settings);
}

engine::Task<> GameHints::RunEntry(std::string id, std::string shownMessage) {
    engine::Ref<GameHints> keep(this);
    auto* entry = Find(id);
    if (!entry || entry->showing) co_return;
    entry->showing = true;
    std::exception_ptr failure;
    try {
        co_await entry->show();
    } catch (const engine::TaskCancelledError&) {
        // Cancellation goes on to the caller and skips the hide. Any other failure is logged, and
        // the hint is still hidden.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        LogError("Helper: " + id +
                 ", error received in activation process: " + foundation::DevLog::ExceptionText(failure));
    if (!shownMessage.empty()) Log(shownMessage);
    entry = Find(id);
    // A cleared flag means that HideAll, HideWhere, SetAvailable or WithdrawRules took the hint
    // away during the show and has run its hide already.
    if (!entry || !entry->showing) co_return;
    if (entry->hide && !_disposed) {
        try {
            co_await entry->hide(false);
        } catch (const engine::TaskCancelledError&) {
            throw;
        } catch (...) {
            LogError("Helper: " + id + ", error received in deactivation process: " +
                     foundation::DevLog::ExceptionText(std::current_exception()));
        }
    }
    // Cleared only once the hide has finished, so a rule or report that comes due meanwhile does
    // not start the hint again.
    if ((entry = Find(id))) entry->showing = false;
}

// Availability is not asked here: it steers only the choice of configured hints.
void GameHints::Fire(Entry& entry) {
    if (entry.showing) return;
    HideAll(true);
    foundation::FrameTaskExtensions::Run(RunEntry(entry.id));
}

void GameHints::HideAll(bool force) {
    for (auto& entry : _entries) {
        if (!entry->showing) continue;
        entry->showing = false;
        if (entry->hide) foundation::FrameTaskExtensions::Run(entry->hide(force));
    }
}

void GameHints::ShowAfterIdle(HintId id, float seconds, bool repeat) {
    auto* entry = Find(id.View());
    if (!entry) throw std::logic_error("hint " + id.String() + " is not registered");
    entry->ruledByCode = true;
    // The idle clock is not restarted: a 5-second rule added after 8 idle seconds is already due.
    InsertRule(_idleRules, Rule{id.String(), seconds, repeat});
}

void GameHints::ShowAfterMisTaps(HintId id, int count, bool repeat) {
    auto* entry = Find(id.View());
    if (!entry) throw std::logic_error("hint " + id.String() + " is not registered");
    // MisTapped divides by the count, so zero must not get through.
    if (count <= 0) throw std::invalid_argument("a mis-tap hint needs a count above zero");
    entry->ruledByCode = true;
    // A float holds whole numbers exactly up to 16,777,216, so within that range the cast back in
    // MisTapped gives the same count.
    InsertRule(_misTapRules, Rule{id.String(), static_cast<float>(count), repeat});
}

void GameHints::WithdrawRules(HintId id) {
    auto same = [&id](const Rule& rule) { return rule.id == id.View(); };
    std::erase_if(_idleRules, same);
    std::erase_if(_misTapRules, same);
    auto* entry = Find(id.View());
    // A hint that never had a code rule stays up, even if it shows now.
    if (!entry || !entry->showing || !entry->ruledByCode) return;
    entry->showing = false;
    if (entry->hide) foundation::FrameTaskExtensions::Run(entry->hide(true));
}

// Rules stay in order of their threshold; equal ones in the order added.
void GameHints::InsertRule(std::vector<Rule>& rules, Rule rule) {
    std::erase_if(rules, [&rule](const Rule& other) { return other.id == rule.id; });
    // The search gives the place after equal thresholds: adding c at 5 to a at 5 and b at 10 gives
    // a, c, b.
    auto at = std::upper_bound(rules.begin(), rules.end(), rule.every,
                               [](float every, const Rule& other) { return every < other.every; });
    rules.insert(at, std::move(rule));
}

void GameHints::ResetRules() {
    _idle = 0;
    _misTaps = 0;
    // With -1 the next Update only notes the time, so the span before it does not count as idle.
    _lastUpdate = -1;
    for (auto& rule : _idleRules) rule.fired = 0;
    for (auto& rule : _misTapRules) rule.fired = 0;
}

// Restarts the idle side only; missed taps and the rules that count them go on.
void GameHints::Touched() {
    _idle = 0;
    _lastUpdate = -1;
    for (auto& rule : _idleRules) rule.fired = 0;
}

void GameHints::MisTapped() {
    if (!_rulesEnabled || _disposed) return;
    ++_misTaps;
    for (auto& rule : _misTapRules) {
        auto count = static_cast<int>(rule.every);
        // With a count of 3, a repeating rule is due at taps 3, 6 and 9. A one-time rule uses "at
        // least", so it still fires if it was added or passed over after tap 3.
        bool due = rule.repeat ? _misTaps % count == 0 : (rule.fired == 0 && _misTaps >= count);
        if (!due) continue;
        ++rule.fired;
        if (auto* entry = Find(rule.id)) Fire(*entry);
        // A one-time rule ends the pass, because firing another would hide this hint at once.
        // Later rules get their turn at the next missed tap.
        if (!rule.repeat) break;
    }
}

void GameHints::Update(double now) {
    if (_disposed) return;
    if (_rulesEnabled) UpdateRules(now);
    if (!IsEnabled()) {
        _nextIdleReport = -1;
        return;
    }
    // The first report comes a full second after the first enabled Update: at 20.0 it is set for
    // 21.0.
    if (_nextIdleReport < 0) _nextIdleReport = now + 1.0;
    if (now >= _nextIdleReport) {
        // Counted from now, not from the planned time, so a long frame gives one report and no
        // burst: a report made at 21.4 sets the next for 22.4.
        _nextIdleReport = now + 1.0;
        Report(HintTrigger::Idle);
    }
}

void GameHints::UpdateRules(double now) {
    if (_lastUpdate >= 0) _idle += static_cast<float>(now - _lastUpdate);
    _lastUpdate = now;
    for (auto& rule : _idleRules) {
        // Thresholds are multiples of the period since the last touch: every 5 seconds means 5,
        // 10, 15. The fired count picks the next one, so each is used once.
        bool due = rule.repeat ? _idle >= rule.every * static_cast<float>(rule.fired + 1)
                               : (rule.fired == 0 && _idle >= rule.every);
        if (!due) continue;
        ++rule.fired;
        if (auto* entry = Find(rule.id)) Fire(*entry);
        if (!rule.repeat) break;
    }
}

// Final, since _disposed is not set back: from here SetEnabled, SetRulesEnabled, TryAsync,
// MisTapped and Update do nothing. The entries stay, so a RunEntry still waiting on its show can
// look its hint up.
void GameHints::Dispose() {
    HideAll(true);
    _enabled = false;
    _rulesEnabled = false;
    _disposed = true;
    _idleRules.clear();
    _misTapRules.clear();
    Log("Disposed");
}

}  // namespace games
