// Costs of loading authored data: JSON records, YAML object documents, enumeration names, text.

#include "engine/data/json_data.hpp"
#include "engine/data/object_document.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/utf8.hpp"
#include "engine/data/yaml_data.hpp"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

PELLO_ENUM(Tone, uint8_t, Soft, Bright, Warm, Cold)

struct Level {
    std::string id;
    Tone tone = Tone::Soft;
    float speed = 1;
    std::vector<int> cards;
    std::optional<std::string> hint;
    glm::vec2 size{1};
    // The fields mix a string, an enumeration, a number, a list, an optional and a vector, so one
    // record exercises several kinds of field reading.
    static void Fields(FieldTable<Level>& t) {
        t.Add("id", &Level::id).Required();
        t.Add("tone", &Level::tone);
        t.Add("speed", &Level::speed);
        t.Add("cards", &Level::cards);
        t.Add("hint", &Level::hint);
        t.Add("size", &Level::size);
    }
};

struct LevelSet {
    std::vector<Level> levels;
    static void Fields(FieldTable<LevelSet>& t) { t.Add("levels", &LevelSet::levels); }
};

// Builds a document of `count` levels that differ only in their id. Doubled braces are fmt's
// escape for literal ones, and the comma goes before every level but the first.
std::string LevelsJson(int64_t count) {
    std::string text = R"({"levels": [)";
    for (int i = 0; i < count; ++i)
        text += fmt::format(R"({}{{"id": "level{}", "tone": "Warm", "speed": 1.5, "cards": [1, 2, 3, 4, 5, 6],
                               "hint": "tap", "size": [2, 3]}})",
                            i ? "," : "", i);
    text += "]}";
    return text;
}

// The text is built before the loop, so only parsing and field reading are timed. Subtracting
// ParseJsonLevels at the same count leaves the cost of the fields.
void ReadJsonLevels(benchmark::State& state) {
    std::string text = LevelsJson(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ReadJson<LevelSet>(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadJsonLevels)->Arg(200);

// The parse alone, to tell it from the field reading.
void ParseJsonLevels(benchmark::State& state) {
    std::string text = LevelsJson(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(JsonData::Parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseJsonLevels)->Arg(200);

// Holds child nodes and attached components alike, so letting go of a root lets go of its whole
// tree.
class Node final : public Object {
public:
    std::vector<Ref<Object>> parts;
};

class Card final : public Object {
public:
    std::string picture;
    float height = 1;
    // A Handle, not a Ref: the scene's cards form a ring through `next`, and counted links would
    // keep the ring alive after the roots are cleared.
    Handle<Card> next;
    static void Fields(FieldTable<Card>& t) {
        t.Add("picture", &Card::picture);
        t.Add("height", &Card::height);
        t.Add("next", &Card::next);
    }
};

class Factory final : public ObjectFactory {
public:
    // A null parent means a top-level object. The cast holds because this factory makes nothing
    // but Nodes, and the returned reference stays valid because `roots` or the parent's `parts`
    // keeps a Ref.
    Object& CreateObject(const ObjectEntry&, Object* parent) override {
        auto node = New<Node>();
        (parent ? static_cast<Node*>(parent)->parts : roots).push_back(node);
        return *node;
    }
    void AttachComponent(Object& object, Ref<Object> component, const ComponentEntry&) override {
        static_cast<Node&>(object).parts.push_back(std::move(component));
    }
    std::vector<Ref<Object>> roots;
};

// A scene of N cards, each referring to the next one (forward references).
void MaterializeYamlScene(benchmark::State& state) {
    std::string text;
    // The last card wraps round to the first: with 500 cards, Card499 names /Card0, the one
    // reference that points backwards.
    for (int i = 0; i < state.range(0); ++i)
        text += fmt::format("- name: Card{}\n  Card: {{ picture: noto:dog, height: 1.5, next: /Card{} }}\n", i,
                            (i + 1) % state.range(0));
    TypeRegistry registry;
    registry.Add<Card>();
    // Parsed once outside the loop, so the timing covers building objects and resolving
    // references, not reading YAML.
    auto document = ObjectDocument::ParseYaml(text, "scene.yaml");
    for (auto _ : state) {
        Factory factory;
        Materialize(document, factory, {.registry = &registry});
        // Clearing the roots only queues the objects; the drain frees them. Without both, each
        // iteration's cards would pile up in memory. This cleanup is part of the measured time.
        factory.roots.clear();
        ReleaseQueue::Drain();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MaterializeYamlScene)->Arg(500);

// Parses without materializing, so no reference is looked up and every card can name /Card0.
void ParseYamlScene(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += fmt::format("- name: Card{}\n  Card: {{ picture: noto:dog, height: 1.5, next: /Card0 }}\n", i);
    for (auto _ : state) benchmark::DoNotOptimize(YamlData::Parse(text, "scene.yaml"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseYamlScene)->Arg(500);

// Each phrase mixes one-, two- and four-byte sequences: 18 code points in 22 bytes of UTF-8, 2200
// bytes in all, close to the 2000 of the ASCII case.
void Utf8Length(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "Bonne journ\u00E9e, \U0001F436! ";
    for (auto _ : state) benchmark::DoNotOptimize(Utf8::Length(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Utf8Length);

// One-byte characters only, to compare with the mixed text by bytes per second.
void Utf8LengthAscii(benchmark::State& state) {
    std::string text(2000, 'a');
    for (auto _ : state) benchmark::DoNotOptimize(Utf8::Length(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Utf8LengthAscii);

}  // namespace
}  // namespace engine
