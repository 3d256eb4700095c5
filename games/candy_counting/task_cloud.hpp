#pragma once
// The cloud above the holders that states the level's task: one number block (the number and as
// many dots), or a row of coloured blocks joined by "+" and "-", an equals sign and the answer
// hidden behind a question mark until the right choice reveals it. The row is laid out in world
// space by a centred horizontal layout on its root.

#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/layout/horizontal_world_space_layout.hpp"

#include <vector>

namespace games::candy_counting {

class LevelData;

class NumberBlock final : public engine::Component {
public:
    static void Fields(engine::FieldTable<NumberBlock>& t);

    // The number shows |value|; the first |value| dots show (all of them for a larger value).
    void Initialize(int value, glm::vec4 color);
    engine::TextRenderer& VariableText() const { return *_variableText; }
    const std::vector<engine::Handle<engine::SpriteRenderer>>& Dots() const noexcept { return _dots; }

private:
    engine::Handle<engine::TextRenderer> _variableText;
    std::vector<engine::Handle<engine::SpriteRenderer>> _dots;
};

class BaseCloudBehaviour : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseCloudBehaviour>& t);
    virtual void Initialize(const std::vector<int>& values) = 0;

protected:
    void RebuildLayout();
    engine::Handle<HorizontalWorldSpaceLayout> _root;
};

class OneVariableCloudBehaviour final : public BaseCloudBehaviour {
public:
    static void Fields(engine::FieldTable<OneVariableCloudBehaviour>& t);
    // The block shows the sum of the values.
    void Initialize(const std::vector<int>& values) override;

private:
    engine::Handle<NumberBlock> _numberBlock;
    glm::vec4 _variableColor{1};
};

class MultipleVariablesCloudBehaviour final : public BaseCloudBehaviour {
public:
    static constexpr float AnswerFade = 1;
    static constexpr float AnswerGrow = 1;
    static constexpr float PulseSize = 1.15f;
    static constexpr float PulseCycle = 0.5f;
    static constexpr int PulseCircles = 2;

    static void Fields(engine::FieldTable<MultipleVariablesCloudBehaviour>& t);

    // A block for each value (absolute values; the signs carry the minus), the equals sign and
    // the hidden answer. Blocks and signs made for a longer task are reused and the surplus hidden.
    void Initialize(const std::vector<int>& values) override;
    // The question mark fades, the answer grows in and pulses.
    engine::Ref<engine::Tween> ShowAnswer();

    const std::vector<engine::Handle<NumberBlock>>& Blocks() const noexcept { return _generatedNumberBlocks; }
    const std::vector<engine::Handle<engine::TextRenderer>>& Signs() const noexcept { return _generatedSigns; }
    NumberBlock& AnswerBlock() const { return *_answerBlock; }
    engine::TextRenderer& AnswerText() const { return *_answearText; }
    engine::TextRenderer& QuestionMark() const { return *_questionMark; }

private:
    void SetSign(engine::TextRenderer& sign, int value);

    engine::Handle<NumberBlock> _numberBlockTemplate;
    engine::Handle<engine::TextRenderer> _signTemplate;
    std::vector<glm::vec4> _variablesColors;
    glm::vec4 _signColor{1};
    engine::Handle<engine::SceneObject> _equalsSign;
    engine::Handle<engine::TextRenderer> _questionMark;
    engine::Handle<NumberBlock> _answerBlock;
    engine::Handle<engine::TextRenderer> _answearText;
    engine::Handle<engine::SceneObject> _dotsHolder;

    std::vector<engine::Handle<NumberBlock>> _generatedNumberBlocks;
    std::vector<engine::Handle<engine::TextRenderer>> _generatedSigns;
    std::vector<int> _variables;
};

class CloudController final : public engine::Component {
public:
    static constexpr float ShowDuration = 0.6f;

    static void Fields(engine::FieldTable<CloudController>& t);

    // Hides both clouds.
    void Initialize();
    // The one-value cloud for one value, else the sum cloud, grown in over ShowDuration.
    void ShowCloud(const std::vector<int>& values);
    // The sum cloud reveals its answer; the one-value cloud has nothing to reveal.
    void ShowAnswer();

    OneVariableCloudBehaviour& OneVariableCloud() const { return *_oneVariableCloudBehaviour; }
    MultipleVariablesCloudBehaviour& MultipleVariablesCloud() const { return *_multipleVariablesCloudBehaviour; }

protected:
    void OnDestroyed() override;

private:
    engine::Handle<OneVariableCloudBehaviour> _oneVariableCloudBehaviour;
    engine::Handle<MultipleVariablesCloudBehaviour> _multipleVariablesCloudBehaviour;
    engine::Handle<BaseCloudBehaviour> _currentCloudBehaviour;
    bool _isMultipleVariables = false;
    engine::Ref<engine::Tween> _tween;
};

}  // namespace games::candy_counting
