/*
 * Builds the content of a level by dealing a short repeating unit of values, filling the row by
 * walking that unit round and round, and offering the unit's distinct values, shuffled, as
 * choices. GetPatternsFactory picks the factory, and its GetPatternTask stores the counts before
 * anything is dealt, because the dealing helpers read them from members. The colour, shape and
 * size kinds share two virtual steps that create the descriptors; colour and size fill in values
 * afterwards, while shape overrides the steps. A holder and its choice match by key text, so both
 * must build it from the same parts in the same order.
 */
#include "games/patterns/pattern_tasks.hpp"

#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::patterns {

namespace {

// Every draw goes through here, so an empty set of colours, shapes or sizes ends in an exception
// instead of a draw from nothing.
template <class T>
T Deal(foundation::RandomList<T>& deck) {
    if (deck.Count() == 0) throw std::invalid_argument("A pattern's deck has nothing to deal");
    return deck.Get();
}

std::string Name(engine::EnumKey key) { return key.Name(); }

Element MakeElement(engine::EnumKey shape, ElementColor color, ElementSize size, std::string key) {
    auto element = std::make_shared<ElementDescriptor>(shape, color);
    element->Size = size;
    element->Key = std::move(key);
    return element;
}

}  // namespace

void TaskElementsCounts::Fields(engine::FieldTable<TaskElementsCounts>& t) {
    t.Add("elementsCount", &TaskElementsCounts::ElementsCount);
    t.Add("choicesCount", &TaskElementsCounts::ChoicesCount);
    t.Add("differentElementsCount", &TaskElementsCounts::DifferentElementsCount);
}

// Order matters: {"Crab", "Small"} gives "Crab_Small", which does not match "Small_Crab".
std::string GetKey(const std::vector<std::string>& parts) {
    if (parts.empty()) throw std::invalid_argument("Key could not be empty in BaseTaskFactory");
    std::string key;
    for (size_t i = 0; i < parts.size(); ++i) key += (i ? "_" : "") + parts[i];
    return key;
}

// Each call makes a new factory owned by the caller. Its decks hold nothing until the first
// GetPatternTask, and None falls through to the exception.
std::unique_ptr<ITaskFactory> GetPatternsFactory(PatternType type) {
    switch (type) {
        case PatternType::Color:
            return std::make_unique<ColorTaskFactory>();
        case PatternType::Shape:
            return std::make_unique<ShapeTaskFactory>();
        case PatternType::Size:
            return std::make_unique<SizeTaskFactory>();
        case PatternType::WhatNext:
            return std::make_unique<ContinueTaskFactory>();
        default:
            throw std::logic_error(
                fmt::format("There are no PatternCreator for patternType of type {}", engine::EnumName(type)));
    }
}

// The template bodies live in this source file, so another source file cannot instantiate them for
// a new type.
template <class T>
std::vector<T> BaseTaskFactory::GetRandomizedElements(foundation::RandomList<T>& deck) {
    std::vector<T> list;
    foundation::RandomList<T>* from = &deck;
    std::unique_ptr<foundation::RandomList<T>> unit;
    // With D = 2 and C = 3, two values A and B are dealt and one is repeated, say A, A, B after
    // shuffling. C is at least D + 1 here, so the small deck is dealt out at least once and none
    // of the D values can be missing from the unit.
    if (DifferentElementsInPattern < ChoicesCount) {
        if (DifferentElementsInPattern < 1)
            throw std::invalid_argument("A pattern needs at least one different element");
        for (int i = 0; i < DifferentElementsInPattern; ++i) list.push_back(Deal(deck));
        list.push_back(list[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(list.size())))]);
        // Declared outside the branch because the final loop still deals from it through `from`.
        unit = std::make_unique<foundation::RandomList<T>>(list);
        from = unit.get();
        list.clear();
    }
    for (int i = 0; i < ChoicesCount; ++i) list.push_back(Deal(*from));
    return list;
}

// The deck should be the one the unit came from: it goes on where the unit stopped, so extras are
// new values while it has some left. Extras are not compared with the values already taken. A unit
// A, B, A with C = 3 gives A, B and the next value dealt.
template <class T>
std::vector<T> BaseTaskFactory::PrepareChoices(const std::vector<T>& values, foundation::RandomList<T>& deck) {
    std::vector<T> choices;
    for (const auto& value : values)
        if (std::find(choices.begin(), choices.end(), value) == choices.end()) choices.push_back(value);
    while (static_cast<int>(choices.size()) < ChoicesCount) choices.push_back(Deal(deck));
    return choices;
}

PatternTask BaseTaskFactory::GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) {
    // The decks carry over from level to level while the element set stays the same, so values do
    // not repeat early. The set is recognised by its address, not by its content.
    if (_environmentElements != &elements) {
        AvailableColors = foundation::RandomList<ElementColor>(elements.AvailableColors());
        AvailableShapes = foundation::RandomList<engine::EnumKey>(elements.AvailableShapes());
    }
    _environmentElements = &elements;
    DifferentElementsInPattern = counts.DifferentElementsCount;
    ChoicesCount = counts.ChoicesCount;
    PatternTask task;
    task.ElementsCount = counts.ElementsCount;
    return task;
}

PatternTask FollowTaskFactory::GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) {
    PatternTask task = BaseTaskFactory::GetPatternTask(counts, elements);
    // Both are dealt before the virtual steps run, since those steps read them.
    CurrentColor = Deal(AvailableColors);
    Shape = Deal(AvailableShapes);
    CreatePatternElementsAndHolders(task);
    CreateChoices(task);
    return task;
}

// Holder and element at one index are separate descriptors, so a key set on the holder leaves the
// element without one. Both lists have equal length, which callers rely on when they index them
// together.
void FollowTaskFactory::CreatePatternElementsAndHolders(PatternTask& task) {
    for (int i = 0; i < task.ElementsCount; ++i) {
        task.PatternElements.push_back(std::make_shared<ElementDescriptor>(Shape));
        task.Holders.push_back(std::make_shared<ElementDescriptor>(Shape));
    }
}

void FollowTaskFactory::CreateChoices(PatternTask& task) {
    for (int i = 0; i < ChoicesCount; ++i) task.Choices.push_back(std::make_shared<ElementDescriptor>(Shape));
}

PatternTask ColorTaskFactory::GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) {
    PatternTask task = FollowTaskFactory::GetPatternTask(counts, elements);
    foundation::RandomList<ElementColor> colors(elements.AvailableColors());
    auto unit = GetRandomizedElements(colors);
    for (size_t i = 0; i < task.PatternElements.size(); ++i) {
        // With five elements and the unit A, B the row becomes A, B, A, B, A.
        ElementColor color = unit[i % unit.size()];
        task.PatternElements[i]->Color = color;
        task.Holders[i]->Color = color;
        task.Holders[i]->Key = GetKey({engine::EnumName(color)});
    }
    // The prepared list has exactly ChoicesCount entries, so each is dealt once and only the order
    // is random. The unit's values are all among them, so every holder has an answer.
    foundation::RandomList<ElementColor> choices(PrepareChoices(unit, colors));
    for (const auto& choice : task.Choices) {
        choice->Color = Deal(choices);
        choice->Key = GetKey({engine::EnumName(choice->Color)});
    }
    return task;
}

PatternTask ShapeTaskFactory::GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) {
    // Must be stored before the base call, which runs the overridden steps, and those are not
    // passed the element set.
    _availableShapes = elements.AvailableShapes();
    return FollowTaskFactory::GetPatternTask(counts, elements);
}

void ShapeTaskFactory::CreatePatternElementsAndHolders(PatternTask& task) {
    // Kept as a member because CreateChoices goes on dealing from the same deck.
    _randomShapes = foundation::RandomList<engine::EnumKey>(_availableShapes);
    _shapes = GetRandomizedElements(_randomShapes);
    for (int i = 0; i < task.ElementsCount; ++i) {
        engine::EnumKey shape = _shapes[static_cast<size_t>(i) % _shapes.size()];
        task.PatternElements.push_back(MakeElement(shape, CurrentColor, ElementSize::Medium, {}));
        task.Holders.push_back(MakeElement(shape, CurrentColor, ElementSize::Medium,
                                           GetKey({Name(shape), engine::EnumName(CurrentColor)})));
    }
}

void ShapeTaskFactory::CreateChoices(PatternTask& task) {
    // Replaces the unit with the choice list, so this step has to come after the row is built.
    _shapes = PrepareChoices(_shapes, _randomShapes);
    foundation::RandomList<engine::EnumKey> deck(_shapes);
    for (int i = 0; i < ChoicesCount; ++i) {
        engine::EnumKey shape = Deal(deck);
        task.Choices.push_back(MakeElement(shape, CurrentColor, ElementSize::Medium,
                                           GetKey({Name(shape), engine::EnumName(CurrentColor)})));
    }
}

PatternTask SizeTaskFactory::GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) {
    AvailableColors = foundation::RandomList<ElementColor>(elements.AvailableColors());
    AvailableShapes = foundation::RandomList<engine::EnumKey>(elements.AvailableShapes());
    PatternTask task;
    task.ElementsCount = counts.ElementsCount;
    DifferentElementsInPattern = counts.DifferentElementsCount;
    ChoicesCount = counts.ChoicesCount;
    CurrentColor = Deal(AvailableColors);
    Shape = Deal(AvailableShapes);
    // The configured counts are saved because ChoicesCount is overwritten next; the later
    // comparison needs the original value.
    const int configuredDifferent = DifferentElementsInPattern;
    const int configuredChoices = ChoicesCount;
    // Set before the steps below so that two choices are created and two sizes drawn, whatever the
    // settings ask for.
    ChoicesCount = SizeChoices;
    CreatePatternElementsAndHolders(task);
    CreateChoices(task);

    foundation::RandomList<ElementSize> sizes(elements.AvailableSizes());
    auto drawn = GetRandomizedElements(sizes);
    auto pattern = drawn;
    // With 2 different sizes and 3 choices configured, Small and Large are drawn and one is added
    // again, giving a unit such as Small, Large, Small.
    if (configuredDifferent < configuredChoices) {
        auto at = foundation::PelloRandom::Range(0, static_cast<int32_t>(drawn.size()) - 1);
        pattern.push_back(drawn[static_cast<size_t>(at)]);
    }
    for (size_t i = 0; i < task.PatternElements.size(); ++i) {
        ElementSize size = pattern[i % pattern.size()];
        task.PatternElements[i]->Color = CurrentColor;
        task.PatternElements[i]->Size = size;
        task.Holders[i]->Color = CurrentColor;
        task.Holders[i]->Size = size;
        task.Holders[i]->Key = GetKey({engine::EnumName(size)});
    }
    // Dealt from the drawn sizes, not from the lengthened unit, so the added repeat does not take
    // up a choice.
    foundation::RandomList<ElementSize> choices(drawn);
    for (const auto& choice : task.Choices) {
        choice->Color = CurrentColor;
        choice->Size = Deal(choices);
        choice->Key = GetKey({engine::EnumName(choice->Size)});
    }
    return task;
}

PatternTask ContinueTaskFactory::GetPatternTask(const TaskElementsCounts& counts,
                                                const IEnvironmentElements& elements) {
    PatternTask task = BaseTaskFactory::GetPatternTask(counts, elements);
    std::vector<Element> candidates;
    // One candidate per colour uses up the colour deck exactly, so distinct colours give distinct
    // keys even where shapes repeat.
    for (size_t i = 0; i < elements.AvailableColors().size(); ++i) {
        engine::EnumKey shape = Deal(AvailableShapes);
        ElementColor color = Deal(AvailableColors);
        candidates.push_back(
            MakeElement(shape, color, ElementSize::Medium, GetKey({Name(shape), engine::EnumName(color)})));
    }
    foundation::RandomList<Element> deck(candidates);
    auto unit = GetRandomizedElements(deck);
    // Guards the modulo by the unit's size and the conversion of ElementsCount - 1 to an unsigned
    // index below.
    if (unit.empty() || task.ElementsCount < 1) throw std::invalid_argument("A pattern needs elements to show");
    for (int i = 0; i + 1 < task.ElementsCount; ++i)
        task.PatternElements.push_back(unit[static_cast<size_t>(i) % unit.size()]);
    // The holder takes the row's last place: with ElementsCount 5 and the unit A, B the row shows
    // A, B, A, B and index 4 asks for A. Row, holder and choices share descriptors here, so
    // changing one changes the others.
    task.Holders.push_back(unit[static_cast<size_t>(task.ElementsCount - 1) % unit.size()]);
    std::vector<Element> choices;
    std::vector<std::string> keys;
    // Repeats are dropped by key, the same test that decides whether a choice is right, not by
    // pointer.
    for (const auto& entry : unit)
        if (std::find(keys.begin(), keys.end(), entry->Key) == keys.end()) {
            keys.push_back(entry->Key);
            choices.push_back(entry);
        }
    while (static_cast<int>(choices.size()) < ChoicesCount) choices.push_back(Deal(deck));
    foundation::RandomList<Element> order(choices);
    for (int i = 0; i < ChoicesCount; ++i) task.Choices.push_back(Deal(order));
    return task;
}

}  // namespace games::patterns
