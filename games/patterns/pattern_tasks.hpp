#pragma once
// The content of one patterns level: the row of pattern elements, the holders the child fills and
// the choices offered, each told by its shape, colour, size and answer key. One factory per task
// kind; all random choices are dealt from decks that shuffle again once used up, so that a value
// comes again only after the others.

#include "engine/data/enum_key.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/data/game_enums.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games::patterns {

PELLO_ENUM(PatternType, int32_t, None = 0, Color = 1, Shape = 2, Size = 3, WhatNext = 4)
PELLO_ENUM(ElementSize, int32_t, None = 0, Small = 1, Medium = 2, Large = 3)
PELLO_ENUM(SeaElementShape, int32_t, None = 0, Fish = 1, JellyFish = 2, Seahorse = 3, ButterflyFish = 4, Crab = 5,
           Snail = 6, Starfish = 7)
PELLO_ENUM(ChristmasElementShape, int32_t, None = 0, ToyHeart = 1, ToyStar = 2, ToyCandy = 3, ToyBell = 4)

// One element; two elements answer each other when their keys are equal.
struct ElementDescriptor {
    ElementDescriptor() = default;
    explicit ElementDescriptor(engine::EnumKey shape, ElementColor color = ElementColor::None)
        : Shape(shape), Color(color) {}
    engine::EnumKey Shape;
    ElementColor Color = ElementColor::None;
    ElementSize Size = ElementSize::Medium;
    std::string Key;
};
using Element = std::shared_ptr<ElementDescriptor>;

struct PatternTask {
    int ElementsCount = 0;
    std::vector<Element> PatternElements;
    std::vector<Element> Holders;
    std::vector<Element> Choices;
};

struct TaskElementsCounts {
    static void Fields(engine::FieldTable<TaskElementsCounts>& t);
    // The row's length (for WhatNext, with its one holder).
    int ElementsCount = 4;
    // The choices offered, and the length of the pattern's repeating unit.
    int ChoicesCount = 2;
    // The different values in the repeating unit.
    int DifferentElementsCount = 2;
};

// The element set of one environment skin.
class IEnvironmentElements {
public:
    virtual ~IEnvironmentElements() = default;
    virtual std::vector<engine::EnumKey> AvailableShapes() const = 0;
    virtual std::vector<ElementColor> AvailableColors() const = 0;
    virtual std::vector<ElementSize> AvailableSizes() const = 0;
};

template <class Shape>
class EnvironmentElements final : public IEnvironmentElements {
public:
    // Authored: `availableShapes`, `availableColors` and `availableSizes`.
    static void Fields(engine::FieldTable<EnvironmentElements>& t) {
        t.Add("availableShapes", &EnvironmentElements::_availableShapes).Required();
        t.Add("availableColors", &EnvironmentElements::_availableColors).Required();
        t.Add("availableSizes", &EnvironmentElements::_availableSizes).Required();
    }
    EnvironmentElements() = default;
    EnvironmentElements(std::vector<Shape> shapes, std::vector<ElementColor> colors, std::vector<ElementSize> sizes)
        : _availableShapes(std::move(shapes)), _availableColors(std::move(colors)), _availableSizes(std::move(sizes)) {}
    std::vector<engine::EnumKey> AvailableShapes() const override {
        std::vector<engine::EnumKey> shapes;
        for (Shape shape : _availableShapes) shapes.emplace_back(shape);
        return shapes;
    }
    std::vector<ElementColor> AvailableColors() const override { return _availableColors; }
    std::vector<ElementSize> AvailableSizes() const override { return _availableSizes; }

private:
    std::vector<Shape> _availableShapes;
    std::vector<ElementColor> _availableColors;
    std::vector<ElementSize> _availableSizes;
};

using SeaElements = EnvironmentElements<SeaElementShape>;
using ChristmasElements = EnvironmentElements<ChristmasElementShape>;

// The answer key: the parts' names joined with "_". Throws std::invalid_argument for no parts.
std::string GetKey(const std::vector<std::string>& parts);

class ITaskFactory {
public:
    virtual ~ITaskFactory() = default;
    virtual PatternTask GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) = 0;
};

// The factory of a task kind; throws std::logic_error for a kind without one.
std::unique_ptr<ITaskFactory> GetPatternsFactory(PatternType type);

class BaseTaskFactory : public ITaskFactory {
public:
    PatternTask GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) override;

    // The repeating unit: C values dealt from the deck, of which exactly D differ when D < C.
    template <class T>
    std::vector<T> GetRandomizedElements(foundation::RandomList<T>& deck);
    // The list's distinct values in order, made up to C from the deck.
    template <class T>
    std::vector<T> PrepareChoices(const std::vector<T>& values, foundation::RandomList<T>& deck);

protected:
    foundation::RandomList<ElementColor> AvailableColors{{}};
    foundation::RandomList<engine::EnumKey> AvailableShapes{{}};
    const IEnvironmentElements* _environmentElements = nullptr;
    int DifferentElementsInPattern = 0;
    int ChoicesCount = 0;
};

class FollowTaskFactory : public BaseTaskFactory {
public:
    PatternTask GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) override;

protected:
    virtual void CreatePatternElementsAndHolders(PatternTask& task);
    virtual void CreateChoices(PatternTask& task);
    ElementColor CurrentColor = ElementColor::None;
    engine::EnumKey Shape;
};

class ColorTaskFactory final : public FollowTaskFactory {
public:
    PatternTask GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) override;
};

class ShapeTaskFactory final : public FollowTaskFactory {
public:
    PatternTask GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) override;

protected:
    void CreatePatternElementsAndHolders(PatternTask& task) override;
    void CreateChoices(PatternTask& task) override;

private:
    std::vector<engine::EnumKey> _shapes;
    std::vector<engine::EnumKey> _availableShapes;
    foundation::RandomList<engine::EnumKey> _randomShapes{{}};
};

class SizeTaskFactory final : public FollowTaskFactory {
public:
    static constexpr int SizeChoices = 2;
    PatternTask GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) override;
};

class ContinueTaskFactory final : public BaseTaskFactory {
public:
    PatternTask GetPatternTask(const TaskElementsCounts& counts, const IEnvironmentElements& elements) override;
};

}  // namespace games::patterns
