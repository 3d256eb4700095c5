/*
 * Shows a level's task as numbers, signs and dots, and later reveals the sum. CloudController is
 * the way in: Initialize shrinks both clouds to nothing, ShowCloud picks one by the number of
 * values, fills it and grows it, and ShowAnswer plays the reveal if the sum cloud was picked. That
 * order matters, because ShowCloud does not hide the cloud it leaves out. The sum cloud clones
 * blocks and signs from templates when a task needs more than it has, and keeps them for later
 * tasks.
 */
#include "games/candy_counting/task_cloud.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <cstdlib>
#include <numeric>
#include <string>

namespace games::candy_counting {

namespace {

void SetTextColor(engine::TextRenderer& text, glm::vec4 color) {
    // The settings are copied, changed and written back whole, so everything but the colour stays
    // as it was.
    auto settings = text.Label().Settings();
    settings.color = color;
    text.Label().SetSettings(settings);
}

// Values are signed: 5, -2 and 1 give 4. An empty list gives 0.
int SumOf(const std::vector<int>& values) { return std::accumulate(values.begin(), values.end(), 0); }

}  // namespace

void NumberBlock::Fields(engine::FieldTable<NumberBlock>& t) {
    t.Add("variableText", &NumberBlock::_variableText).Required();
    t.Add("dots", &NumberBlock::_dots);
}

void NumberBlock::Initialize(int value, glm::vec4 color) {
    int shown = std::abs(value);
    _variableText->Label().SetText(std::to_string(shown));
    SetTextColor(*_variableText, color);
    for (size_t i = 0; i < _dots.size(); ++i) {
        auto* dot = _dots[i].TryGet();
        if (!dot) continue;
        // Each dot is set both ways, so a reused block loses the dots of its earlier number. For 3
        // with five dots, indices 0 to 2 are on, and 3 and 4 are off.
        dot->Owner().SetActive(static_cast<int>(i) < shown);
        dot->style.tint = color;
    }
}

void BaseCloudBehaviour::Fields(engine::FieldTable<BaseCloudBehaviour>& t) {
    t.Add("root", &BaseCloudBehaviour::_root).Required();
}

void BaseCloudBehaviour::RebuildLayout() { _root->UpdateLayout(); }

void OneVariableCloudBehaviour::Fields(engine::FieldTable<OneVariableCloudBehaviour>& t) {
    t.Inherit<BaseCloudBehaviour>();
    t.Add("numberBlock", &OneVariableCloudBehaviour::_numberBlock).Required();
    t.Add("variableColor", &OneVariableCloudBehaviour::_variableColor);
}

void OneVariableCloudBehaviour::Initialize(const std::vector<int>& values) {
    // ShowCloud sends only single-value lists here, so the sum is that value.
    _numberBlock->Initialize(SumOf(values), _variableColor);
    RebuildLayout();
}

void MultipleVariablesCloudBehaviour::Fields(engine::FieldTable<MultipleVariablesCloudBehaviour>& t) {
    t.Inherit<BaseCloudBehaviour>();
    t.Add("numberBlockTemplate", &MultipleVariablesCloudBehaviour::_numberBlockTemplate).Required();
    t.Add("signTemplate", &MultipleVariablesCloudBehaviour::_signTemplate).Required();
    t.Add("variablesColors", &MultipleVariablesCloudBehaviour::_variablesColors).Required();
    t.Add("signColor", &MultipleVariablesCloudBehaviour::_signColor);
    t.Add("equalsSign", &MultipleVariablesCloudBehaviour::_equalsSign).Required();
    t.Add("questionMark", &MultipleVariablesCloudBehaviour::_questionMark).Required();
    t.Add("answerBlock", &MultipleVariablesCloudBehaviour::_answerBlock).Required();
    t.Add("answearText", &MultipleVariablesCloudBehaviour::_answearText).Required();
    t.Add("dotsHolder", &MultipleVariablesCloudBehaviour::_dotsHolder).Required();
}

void MultipleVariablesCloudBehaviour::SetSign(engine::TextRenderer& sign, int value) {
    sign.Label().SetText(value > 0 ? "+" : "-");
    SetTextColor(sign, _signColor);
    sign.Owner().SetActive(true);
}

void MultipleVariablesCloudBehaviour::Initialize(const std::vector<int>& values) {
    // ShowAnswer later grows the dots and the answer from this zero scale, so a reused cloud
    // starts with its answer hidden again.
    _dotsHolder->GetTransform().SetLocalScale(glm::vec3(0));
    _answearText->GetTransform().SetLocalScale(glm::vec3(0));
    _variables = values;
    auto& root = _root->Owner();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            // Sign i - 1 stands before block i, so there is one sign fewer than blocks. Cloning
            // the sign before its block puts the new children under the root in reading order:
            // block, sign, block.
            if (_generatedSigns.size() < i) {
                auto& copy = engine::CloneSceneObject(_signTemplate->Owner(), &root);
                auto* sign = copy.GetComponent<engine::TextRenderer>();
                _generatedSigns.emplace_back(sign);
            }
            SetSign(*_generatedSigns[i - 1], values[i]);
        }
        // Colours repeat when there are more values than colours: with three, the fourth value (i
        // = 3) takes the first again. The test for an empty list also avoids a remainder by zero.
        glm::vec4 color = _variablesColors.empty() ? _signColor : _variablesColors[i % _variablesColors.size()];
        if (i >= _generatedNumberBlocks.size()) {
            auto& copy = engine::CloneSceneObject(_numberBlockTemplate->Owner(), &root);
            _generatedNumberBlocks.emplace_back(copy.GetComponent<NumberBlock>());
        }
        auto& block = *_generatedNumberBlocks[i];
        block.Owner().SetActive(true);
        block.Initialize(values[i], color);
    }
    // A shorter task than an earlier one: the blocks and signs beyond it would read as a false sum.
    for (size_t i = values.size(); i < _generatedNumberBlocks.size(); ++i)
        if (auto* block = _generatedNumberBlocks[i].TryGet()) block->Owner().SetActive(false);
    // Two values use one sign, so hiding starts at index 1. The empty case is separate because 0 -
    // 1 in size_t wraps to a huge number, and the loop would then hide nothing.
    for (size_t i = values.empty() ? 0 : values.size() - 1; i < _generatedSigns.size(); ++i)
        if (auto* sign = _generatedSigns[i].TryGet()) sign->Owner().SetActive(false);

    // Clones made for a longer task may be added after the equals sign, so it and then the answer
    // block are moved to the end each time.
    _equalsSign->SetAsLastSibling();
    _questionMark->Label().SetText("?");
    // Setting the full colour also brings back the opacity that an earlier ShowAnswer faded to 0.
    SetTextColor(*_questionMark, _signColor);
    _answerBlock->Owner().SetAsLastSibling();
    _answerBlock->Initialize(SumOf(values), _signColor);
    // The layout comes last, when the texts, the visible items and their order are settled.
    RebuildLayout();
}

engine::Ref<engine::Tween> MultipleVariablesCloudBehaviour::ShowAnswer() {
    engine::Handle<engine::TextRenderer> question = _questionMark;
    engine::Handle<engine::TextRenderer> answer = _answearText;
    engine::Handle<engine::SceneObject> dots = _dotsHolder;
    glm::vec4 signColor = _signColor;
    // The sum is taken now and stored in the callback, so a later Initialize does not change the
    // number this reveal shows.
    int sum = SumOf(_variables);
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(
        engine::Tween::To([question] { return question.IsAlive() ? question->Label().Settings().color.a : 0.0f; },
                          [question](float alpha) {
                              if (!question.IsAlive()) return;
                              // Only the opacity is animated; red, green and blue are read from
                              // the label at each step.
                              SetTextColor(*question, {glm::vec3(question->Label().Settings().color), alpha});
                          },
                          0.0f, AnswerFade));
    // The answer's text is set only after the one-second fade, between the two stages. In all, the
    // question mark fades in the first second, number and dots grow together in the next, and then
    // the number pulses.
    sequence->AppendCallback([answer, signColor, sum] {
        if (!answer.IsAlive()) return;
        answer->GetTransform().SetLocalScale(glm::vec3(0));
        SetTextColor(*answer, signColor);
        answer->Label().SetText(std::to_string(sum));
    });
    auto grow = engine::DoScale(answer->GetTransform(), 1.0f, AnswerGrow);
    grow->SetEase(engine::Ease::InOutSine);
    sequence->Append(grow);
    auto dotsGrow = engine::DoScale(dots->GetTransform(), 1.0f, AnswerGrow);
    dotsGrow->SetEase(engine::Ease::InOutSine);
    // Join starts this alongside the number's growth; Append would make the dots wait until the
    // number was full size.
    sequence->Join(dotsGrow);
    sequence->Append(foundation::TweenExtensions::DoPulsation(answer->GetTransform(), glm::vec2(PulseSize), PulseCycle,
                                                              PulseCircles));
    sequence->SetTarget(*this);
    return sequence;
}

void CloudController::Fields(engine::FieldTable<CloudController>& t) {
    t.Add("oneVariableCloudBehaviour", &CloudController::_oneVariableCloudBehaviour).Required();
    t.Add("multipleVariablesCloudBehaviour", &CloudController::_multipleVariablesCloudBehaviour).Required();
}

void CloudController::Initialize() {
    // A running tween has to end before the scales are set to zero, or its next step would make
    // the cloud visible again.
    if (_tween && _tween->IsActive()) _tween->Kill();
    _oneVariableCloudBehaviour->GetTransform().SetLocalScale(glm::vec3(0));
    _multipleVariablesCloudBehaviour->GetTransform().SetLocalScale(glm::vec3(0));
}

void CloudController::ShowCloud(const std::vector<int>& values) {
    // An empty list counts as multiple: the sum cloud then shows no blocks and an answer of 0.
    _isMultipleVariables = values.size() != 1;
    // The cast gives the two branches a common type; pointers to two sibling classes cannot be
    // mixed in a conditional expression.
    BaseCloudBehaviour* cloud = _isMultipleVariables
                                    ? static_cast<BaseCloudBehaviour*>(_multipleVariablesCloudBehaviour.TryGet())
                                    : _oneVariableCloudBehaviour.TryGet();
    _currentCloudBehaviour = engine::Handle<BaseCloudBehaviour>(cloud);
    // The cloud is filled while it is still at zero scale, so the child does not see the blocks
    // being rearranged.
    cloud->Initialize(values);
    _tween = engine::DoScale(cloud->GetTransform(), 1.0f, ShowDuration);
}

void CloudController::ShowAnswer() {
    // The flag is the choice made by the last ShowCloud.
    if (_isMultipleVariables) _tween = _multipleVariablesCloudBehaviour->ShowAnswer();
}

void CloudController::OnDestroyed() {
    // The tween is held outside the cloud it scales, so it is ended here together with the
    // controller.
    if (_tween && _tween->IsActive()) _tween->Kill();
}

}  // namespace games::candy_counting
