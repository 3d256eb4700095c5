#pragma once
// An authored range from Min to Max that draws a random value inside it, both ends included for
// whole numbers. Only int and float ranges can draw; other types fail at the draw.

#include "engine/core/random.hpp"
#include "engine/data/field_table.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace games::layout {

template <class T>
class IRangeRandomizer {
public:
    virtual ~IRangeRandomizer() = default;
    virtual T GetRandom(T min, T max) const = 0;
};

class IntRandomizer final : public IRangeRandomizer<int> {
public:
    int GetRandom(int min, int max) const override { return engine::Random::Shared().Range(min, max + 1); }
};

class FloatRandomizer final : public IRangeRandomizer<float> {
public:
    float GetRandom(float min, float max) const override { return engine::Random::Shared().Range(min, max); }
};

template <class T>
class RangeValue {
public:
    RangeValue() = default;
    RangeValue(T min, T max) : Min(min), Max(max) {}

    static void Fields(engine::FieldTable<RangeValue>& t) {
        t.Add("min", &RangeValue::Min);
        t.Add("max", &RangeValue::Max);
    }

    // Throws std::logic_error for a type without randomizer and std::invalid_argument when Min > Max.
    T GetRandomValue() const {
        const auto* randomizer = Randomizer();
        if (!randomizer) throw std::logic_error(fmt::format("No randomizer implemented for type {}", typeid(T).name()));
        if (Max < Min)
            throw std::invalid_argument(
                fmt::format("Invalid range: Min ({}) > Max ({}) for type {}", Min, Max, typeid(T).name()));
        return randomizer->GetRandom(Min, Max);
    }

    T Min{};
    T Max{};

private:
    static const IRangeRandomizer<T>* Randomizer() {
        if constexpr (std::is_same_v<T, int>) {
            static const IntRandomizer randomizer;
            return &randomizer;
        } else if constexpr (std::is_same_v<T, float>) {
            static const FloatRandomizer randomizer;
            return &randomizer;
        } else {
            return nullptr;
        }
    }
};

}  // namespace games::layout
