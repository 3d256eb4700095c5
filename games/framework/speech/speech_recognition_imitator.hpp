#pragma once
// A development aid: text typed in its field reaches a game's speech controller as if the child had
// said it, between presses of its start and stop buttons.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "games/framework/speech/speech_recognition.hpp"

#include <memory>

namespace games {

class SpeechRecognitionImitator final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpeechRecognitionImitator>& t);

    void SetParts(engine::InputField& inputField, engine::Button& startSpeechRecognition,
                  engine::Button& stopSpeechRecognition);
    // The controller that hears the typed text; games hand theirs over when a level starts.
    void Initialize(std::shared_ptr<ISpeechRecognitionController> speechRecognitionController);
    bool IsStarted() const noexcept { return _isStarted; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    // Throws std::out_of_range when the controller has no result handler to reach.
    void TextChanged(const std::string& text);
    void Unsubscribe();

    engine::Handle<engine::InputField> _inputField;
    engine::Handle<engine::Button> _startSpeechRecognition;
    engine::Handle<engine::Button> _stopSpeechRecognition;
    std::shared_ptr<ISpeechRecognitionController> _speechRecognitionController;
    bool _isStarted = false;
};

}  // namespace games
