#pragma once
// Hints: the one registry of a game's hints.
//
// A game registers each hint once, by its typed id, as a show and a hide coroutine (usually two
// members, through Game::RegisterHint). What runs a hint is one of two kinds of rule:
//
// - Configured: the shipped (or remote) "GamesHelpersSettings" list this game's hints in order of
//   precedence, each with a condition on counted player actions. The game reports actions by
//   trigger (`Report`, `TryAsync`); each report is counted, then the first listed hint that is
//   registered and whose condition holds is shown, awaited, hidden, and its counters are reset.
//   The idle trigger is reported once a second while hints are enabled.
// - Written in code, where a game's rules fix them: `ShowAfterIdle` (seconds of game time without
//   a touch, optionally repeating) and `ShowAfterMisTaps` (taps that hit nothing useful).
//
// Only configured hints need an entry in the settings; a test checks that the ids a game registers
// for them and those its shipped entry lists are the same.
//
// The registry belongs to its game: every hint runs in the game's task scope and ends with it.

#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/hints/game_actions_register.hpp"
#include "games/framework/hints/game_condition.hpp"
#include "games/framework/hints/game_helpers_settings.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games {

// A hint's id: the name the hint settings give it.
class HintId final {
public:
    constexpr explicit HintId(std::string_view id) : _id(id) {}
    constexpr std::string_view View() const noexcept { return _id; }
    std::string String() const { return std::string(_id); }
    friend constexpr bool operator==(HintId, HintId) = default;
    friend constexpr auto operator<=>(HintId a, HintId b) { return a._id <=> b._id; }

private:
    std::string_view _id;
};

// A kind of player action the configured hints count.
class HintTrigger final {
public:
    constexpr explicit HintTrigger(std::string_view id) : _id(id) {}
    constexpr std::string_view View() const noexcept { return _id; }
    std::string String() const { return std::string(_id); }
    friend constexpr bool operator==(HintTrigger, HintTrigger) = default;

    // A second without any action, reported by the registry itself while enabled.
    static const HintTrigger Idle;

private:
    std::string_view _id;
};
inline constexpr HintTrigger HintTrigger::Idle{"time_without_action"};

class GameHints final : public engine::ScopedObject {
public:
    using Show = std::function<engine::Task<>()>;
    // `force`: hide at once rather than with the hint's animation.
    using Hide = std::function<engine::Task<>(bool force)>;

    // `scope`: the game's, which every hint runs in.
    GameHints(engine::Ref<engine::TaskScope> scope, std::string gameId, std::shared_ptr<IConditionChecker> conditions,
              std::shared_ptr<IDifficultyProvider> difficulty, std::optional<GameHelpersSettings> settings);
    ~GameHints() override;

    // Registers a hint. A second registration of an id is an error (logged, ignored).
    void Register(HintId id, Show show, Hide hide = {});
    // Registers a hint as members of `object` (a game part, a hint controller): `show` runs while the
    // hint shows, `hide` (optional) takes it away. Once the object is gone the hint does nothing.
    template <class T>
    void Register(HintId id, T& object, engine::Task<> (T::*show)(), engine::Task<> (T::*hide)(bool force) = nullptr) {
        engine::Handle<T> self(&object);
        Hide hider;
        if (hide)
            hider = [self, hide](bool force) { return self ? (self.Get().*hide)(force) : engine::Task<>::Completed(); };
        Register(id, Member(self, show), std::move(hider));
    }
    template <class T>
    void Register(HintId id, T& object, engine::Task<> (T::*show)(), engine::Task<> (T::*hide)()) {
        engine::Handle<T> self(&object);
        Hide hider;
        if (hide) hider = [self, hide](bool) { return self ? (self.Get().*hide)() : engine::Task<>::Completed(); };
        Register(id, Member(self, show), std::move(hider));
    }
    // Registers a hint as members of `object` that are told the hint's id: one object that answers
    // several hints (a router that hands each to the part that shows it).
    template <class T>
    void Register(HintId id, T& object, engine::Task<> (T::*show)(HintId),
                  engine::Task<> (T::*hide)(HintId, bool force)) {
        engine::Handle<T> self(&object);
        Register(
            id, [self, show, id] { return self ? (self.Get().*show)(id) : engine::Task<>::Completed(); },
            [self, hide, id](bool force) {
                return self ? (self.Get().*hide)(id, force) : engine::Task<>::Completed();
            });
    }
    bool IsRegistered(HintId id) const;
    // A game of several parts offers only the running part's hints: a hint set unavailable is
    // passed over when a configured hint is chosen (hidden at once if it shows) until it is made
    // available again. Registered hints start available.
    void SetAvailable(HintId id, bool available);
    bool IsAvailable(HintId id) const;
    // The same by phases: a game names the hints of each of its phases once, as a group (each
    // registered; a hint may be in several), and tells which phase runs. Entering a group offers its
    // hints and sets every other group's unavailable; leaving them all offers none of them. A hint
    // in no group is left as it is. A group starts unavailable; an unknown group is an error.
    void DefineGroup(std::string_view name, std::vector<HintId> ids);
    void EnterGroup(std::string_view name);
    void LeaveGroups();
    // The registered ids that no code rule runs: those the settings must list.
    std::vector<std::string> ConfiguredIds() const;
    // The ids the settings list for this game, in order.
    std::vector<std::string> ListedIds() const;

    // Configured hints run only while enabled (and only when the settings list any); code rules
    // only while theirs are, which the game switches with its input (Game::LockInputAndHelpers).
    // Switching either hides what it runs, at once, and starts its counters and clocks afresh.
    void SetEnabled(bool enabled);
    bool IsEnabled() const noexcept { return _enabled && _settings && !_settings->Helpers.empty(); }
    void SetRulesEnabled(bool enabled);
    bool AreRulesEnabled() const noexcept { return _rulesEnabled; }

    // Configured hints: counts the action, then runs the first fitting hint. True when one ran to
    // its end.
    engine::Task<bool> TryAsync(HintTrigger trigger);
    // The same, not awaited.
    void Report(HintTrigger trigger);
    // Forgets the session count of a trigger; ResetAll forgets them all and hides what shows.
    void Reset(HintTrigger trigger);
    void ResetAll();

    // Code rules: show the hint after `seconds` of game time without a touch (again every
    // `seconds` when `repeat`), or after `count` taps that hit nothing useful (again every `count`
    // when `repeat`). The hint must be registered. A hint has one rule of each kind: a new one for
    // its id replaces the one before (a game that sets a level's rules at every level start).
    void ShowAfterIdle(HintId id, float seconds, bool repeat = false);
    void ShowAfterMisTaps(HintId id, int count, bool repeat = false);
    // Takes both code rules of the hint away (hiding it if it shows), until they are set again:
    // a game of several parts keeps the rules of the part that runs.
    void WithdrawRules(HintId id);
    // A touch: the idle clock starts again. A tap that hit nothing useful counts too.
    void Touched();
    void MisTapped();
    // Both code-rule counts start again.
    void ResetRules();
    float IdleSeconds() const noexcept { return _idle; }
    // Taps that hit nothing useful since the code rules were last switched or reset.
    int MisTaps() const noexcept { return _misTaps; }

    // Hides every hint that shows (`force`: at once).
    void HideAll(bool force = true);
    bool IsShowing(HintId id) const;

    // Advances the idle clock and the once-a-second idle report; the game calls it every frame.
    void Update(double now);

    // Ends for good: nothing shows or runs any more.
    void Dispose();

private:
    template <class T>
    static Show Member(engine::Handle<T> self, engine::Task<> (T::*show)()) {
        return [self, show] { return self ? (self.Get().*show)() : engine::Task<>::Completed(); };
    }

    struct Entry;
    struct Rule;
    Entry* Find(std::string_view id);
    const Entry* Find(std::string_view id) const;
    const HelperSettings* Select();
    engine::Task<> RunConfigured(HelperSettings settings);
    // Shows the hint and hides it when it is done; `shownMessage`, when given, is logged once the
    // showing has ended.
    engine::Task<> RunEntry(std::string id, std::string shownMessage = {});
    void Fire(Entry& entry);
    void ResetCounters(const HelperSettings& settings);
    void HideWhere(bool ruledByCode);
    void UpdateRules(double now);
    static void InsertRule(std::vector<Rule>& rules, Rule rule);

    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::pair<std::string, std::vector<std::string>>> _groups;
    std::vector<Rule> _idleRules;
    std::vector<Rule> _misTapRules;
    std::shared_ptr<GameActionsRegister> _actions;
    GameConditionChecker _conditions;
    std::optional<GameHelpersSettings> _settings;
    bool _enabled = false;
    bool _rulesEnabled = false;
    bool _disposed = false;
    float _idle = 0;
    int _misTaps = 0;
    double _lastUpdate = -1;
    double _nextIdleReport = -1;
};

}  // namespace games
