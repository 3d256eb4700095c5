/*
 * Runs a word level from its id to the confetti. StartLevelAsync looks up the word and its
 * strokes, and LevelProcessAsync puts the letters up and plays the intro before input is unlocked.
 * From then on the shape system's events drive the game: a finished letter is voiced, and the
 * completed word starts FinalAnimationSequenceAsync, which ends by completing the level.
 * PrepareNextLevelAsync clears what that sequence left on screen. _levelId, _levelWord and
 * _levelData describe the current word across these steps, and _currentWordHighlightedIndex counts
 * how far the highlight has moved through its sentence.
 */
#include "games/tracing/trace_word/trace_word_game.hpp"

#include "engine/scene/scene.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/speech/speech_recognition.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace games::tracing {
namespace {

constexpr float LetterPulseTime = 0.5f;
constexpr float SentenceGrowTime = 1.6f;
constexpr glm::vec3 PictureScale{0.8f};
constexpr float PicturePulseScale = 0.96f;
constexpr float PicturePulseCycle = 0.5f;
constexpr int PicturePulseCycles = 2;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Works byte by byte. The casts are needed because std::tolower is undefined for a negative
    // char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The underscore counts as part of a word, so "cat" is not a whole word in "cat_1".
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The word's own voice: the member named like the word, ignoring case.
engine::EnumKey WordVoice(const std::string& word) {
    // A level id of "ufo" or "UFO" finds the member Ufo; the first match wins.
    const auto& table = engine::TableOfEnum<WordToTraceAudioEnum>();
    for (const auto& member : table.Members())
        if (SameIgnoringCase(member.name, word)) return engine::EnumKey(table, member.value);
    // The enum is compiled in while the words come from content, so a word without a member shows
    // up here, when its voice is due at the level's end.
    throw std::invalid_argument("No word voice is named " + word);
}

// Maps 0..1 to 0..255, rounded and clamped: 0.5 gives 127.5, so 128, written as 80 in the tag, and
// 1.2 gives 255.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void TracedWordRecord::Fields(engine::FieldTable<TracedWordRecord>& t) {
    t.Add("id", &TracedWordRecord::Id).Required();
    t.Add("sprite", &TracedWordRecord::Sprite).Required();
    t.Add("localizationKey", &TracedWordRecord::LocalizationKey).Required();
    t.Add("audioKey", &TracedWordRecord::AudioKey).Required();
}

void TracedWordsRecords::Fields(engine::FieldTable<TracedWordsRecords>& t) {
    t.Add("words", &TracedWordsRecords::Words).Required();
}

// Copies the records, so they stay as authored and each call builds a separate store.
engine::Ref<TracedWordsDataStorage> TracedWordsRecords::Storage() const {
    std::vector<TracedWordData> words;
    for (const auto& word : Words) words.push_back({word.Id, word.Sprite, word.LocalizationKey, word.AudioKey});
    return engine::New<TracedWordsDataStorage>(std::move(words));
}

std::string ColouredSentence(const std::string& sentence, const std::string& word,
                             const std::vector<glm::vec4>& colours) {
    std::string coloured;
    for (size_t i = 0; i < word.size(); ++i) {
        // A letter without a colour of its own is written in white.
        glm::vec4 colour = i < colours.size() ? colours[i] : glm::vec4(1);
        coloured += fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Channel(colour.r), Channel(colour.g),
                                Channel(colour.b), word[i]);
    }
    // An empty word would match without moving `at` forward, and the loop below could then run for
    // ever.
    if (word.empty()) return sentence;
    std::string result;
    size_t at = 0;
    while (at < sentence.size()) {
        // A match needs a non-word character or the sentence's edge on both sides. For "Cat" in
        // "Cats catch a cat, CAT!", "Cats" fails on the s after it and "catch" on its c, while
        // "cat" and "CAT" are replaced.
        bool boundaryBefore = at == 0 || !IsWordCharacter(sentence[at - 1]);
        size_t end = at + word.size();
        if (boundaryBefore && end <= sentence.size() &&
            SameIgnoringCase(std::string_view(sentence).substr(at, word.size()), word) &&
            (end == sentence.size() || !IsWordCharacter(sentence[end]))) {
            result += coloured;
            at = end;
        } else {
            result += sentence[at++];
        }
    }
    return result;
}

void TraceWordGame::Fields(engine::FieldTable<TraceWordGame>& t) {
    t.Inherit<TracingGame>();
    t.Add("levelsStorage", &TraceWordGame::_levelsStorage).Required();
    t.Add("tracedWordsDataStorage", &TraceWordGame::_tracedWordsData).Required();
    t.Add("shapeSystem", &TraceWordGame::_shapeSystem).Required();
    t.Add("winCelebration", &TraceWordGame::_winCelebration).Required();
    t.Add("panelForTextHighlighting", &TraceWordGame::_panelForTextHighlighting).Required();
    t.Add("wordImage", &TraceWordGame::_wordImage).Required();
    // Not required, so the code that plays or hides the particles checks for null first.
    t.Add("endWordParticles", &TraceWordGame::_endWordParticles);
    t.Add("endWordText", &TraceWordGame::_endWordText).Required();
    t.Add("capitalLook", &TraceWordGame::_capitalLook);
    t.Add("smallLook", &TraceWordGame::_smallLook);
}

// Must come before the first call of Timings(), which asks this source once and keeps the result.
void TraceWordGame::SetTimings(TimingsOf timings) { _timingsOf = std::move(timings); }

std::optional<std::string> TraceWordGame::BackgroundMusicKey() const {
    return engine::EnumKey(TraceSymbolsAudioEnum::Background_music_31).ToString();
}

void TraceWordGame::InitializeGamePlay() {
    TracingGame::InitializeGamePlay();
    // The store is kept for the life of the game because _levelWord points into it.
    _tracedWordsDataStorage = _tracedWordsData->Storage();
    _shapeSystem->_wayVisualization->_audioController = Parts().Audio;
    _shapeSystem->Initialize(_touchController, _playerSystem, &Hints(), engine::EnumKey(TraceSymbolsAudioEnum::Tap_5),
                             true);
    SubscribeGameEvents();
}

void TraceWordGame::SubscribeGameEvents() {
    _shapeSystem->SwipeStarted().Add(this, &TraceWordGame::OnSwipeStarted);
    _shapeSystem->ParticlesPlayed().Add(this, &TraceWordGame::PlayConfettiSound);
    _shapeSystem->ShapesCompleted().Add(this, &TraceWordGame::OnShapesCompleted);
    _shapeSystem->ShapeCompleted().Add(this, &TraceWordGame::OnShapeCompleted);
    _shapeSystem->SwipeReactionRequested().Add(this, &TraceWordGame::OnSwipeReactionRequested);
    _shapeSystem->SwipeInterrupted().Add(this, &TraceWordGame::PlayMistake);
}

void TraceWordGame::UnSubscribeGameEvents() {
    // At destruction the shape system may already be gone, and its events with it.
    auto* system = _shapeSystem.TryGet();
    if (!system) return;
    system->SwipeStarted().RemoveAll(this);
    system->ParticlesPlayed().RemoveAll(this);
    system->ShapesCompleted().RemoveAll(this);
    system->ShapeCompleted().RemoveAll(this);
    system->SwipeReactionRequested().RemoveAll(this);
    system->SwipeInterrupted().RemoveAll(this);
}

AnalyticsParameters TraceWordGame::GetBaseLevelAnalyticsData() const {
    auto parameters = TracingGame::GetBaseLevelAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    // The game never listens: its speech controller is the null one.
    parameters.Set("speech_state", NullSpeechRecognitionController().IsSpeechAvailable());
    return parameters;
}

void TraceWordGame::OnDestroyed() {
    TracingGame::OnDestroyed();
    UnSubscribeGameEvents();
    ReleaseWordPicture();
}

// Both holders have to let go, the renderer and the word's own reference, or the picture stays
// loaded. Also called on destruction, where the renderer may be gone, and before any level, when
// _levelWord is null.
void TraceWordGame::ReleaseWordPicture() {
    if (auto* picture = _wordImage.TryGet()) picture->sprite = {};
    if (_levelWord) _levelWord->Sprite.Release();
}

engine::Task<> TraceWordGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::runtime_error("A word level needs its word as its id");
    // Copied because levelData is moved away further down, while the id is still needed for the
    // lookups.
    std::string id = levelData->Id();
    const auto& word = _tracedWordsDataStorage->GetSpriteData(id);
    // Decoded while the child traces, shown when the word is done.
    word.Sprite.Prefetch();
    ReadMasksAhead(_levelsStorage->GetTracingLettersData(id));
    co_await TracingPrologueAsync();
    // Until the prologue is over, LevelWord() still gives the previous level's word.
    _levelWord = &word;
    co_await LevelProcessAsync(id);
    co_await TracingGame::StartLevelAsync(std::move(levelData));
    // Set only after the intro and the base start have finished, just before the child may touch.
    _tracing = true;
    UnlockInputAndHelpers();
}

// Takes the id by value, so the coroutine owns its copy across the waits.
engine::Task<> TraceWordGame::LevelProcessAsync(std::string levelId) {
    _levelId = levelId;
    SetUpEnvironment();
    _levelData = _levelsStorage->GetTracingLettersData(levelId);
    _shapeSystem->CreateShapes(ShapesOf(_levelData, _capitalLook, _smallLook), _levelsStorage->GetRandomFillSprite());
    co_await _shapeSystem->ShowPlayerAsync();
    co_await engine::Delay(1);
    Hints().SetEnabled(true);
    co_await Hints().TryAsync(IntroTutorialTrigger);
    // A demonstrated stroke sends the guide on to the next: the child takes it where it lands.
    engine::Handle<WordTraceShapeSystem> system = _shapeSystem;
    // Captures the handle and not `this`, and also ends when the shape system is destroyed, so the
    // wait cannot hang on a closed scene.
    co_await engine::Until([system] { return !system || !system->IsChangingPath(); });
}

void TraceWordGame::OnSwipeReactionRequested(glm::vec2) { PlayDragSound(_playerSystem->GetPlayerSwipeReactionSound()); }

void TraceWordGame::PlayConfettiSound() { PlayEffect(TraceSymbolsAudioEnum::Point_7); }

void TraceWordGame::OnShapeCompleted(int index) {
    // Stays 0 when the index is out of range or the letter has no voice in this language; the
    // shape is completed all the same, with no voice to wait for.
    float length = 0;
    if (index >= 0 && static_cast<size_t>(index) < _levelData.size()) {
        auto key = _levelData[static_cast<size_t>(index)].Symbol.AudioKey.GetAudioEnum(GameLanguage());
        if (key) length = LengthOf(PlayVoice(*key));
    }
    // Event handlers return at once, so the task is started here and runs on by itself.
    foundation::FrameTaskExtensions::Run(_shapeSystem->CompleteShapeAsync(length));
}

void TraceWordGame::OnShapesCompleted() { foundation::FrameTaskExtensions::Run(FinalAnimationSequenceAsync()); }

VoiceOversTimingsTextDataStorage& TraceWordGame::Timings() {
    // Built on first use for all the words together and never rebuilt. A word whose source gives
    // no document is left out.
    if (!_voiceOversTimings) {
        std::vector<VoiceOverText> texts;
        for (const auto& word : _tracedWordsDataStorage->Words()) {
            std::string name = word.AudioKey.Name();
            if (auto document = _timingsOf ? _timingsOf(name) : std::nullopt) texts.push_back({name, *document});
        }
        _voiceOversTimings.emplace(std::move(texts));
    }
    return *_voiceOversTimings;
}

// Runs the level's ending as one chain, paced mostly by the lengths of its sounds. The order
// matters: the sentence must be laid out before words are highlighted, and the level is completed
// last.
engine::Task<> TraceWordGame::FinalAnimationSequenceAsync() {
    BeginLevelEnd();
    auto rocket = PlayEffect(TraceSymbolsAudioEnum::Rocket_3);
    // Looped because the guide's flight may outlast the sound; stopped as soon as the guide is
    // out.
    if (rocket) rocket->SetLoop(true);
    co_await _shapeSystem->PlayerOutAsync();
    StopSound(rocket);

    // Not awaited, so all the letters pulse together while the word is said.
    for (int i = 0; i < static_cast<int>(_shapeSystem->Shapes().size()); ++i)
        _shapeSystem->ScaleUpLetter(i, LetterPulseTime);
    co_await engine::Delay(LengthOf(PlayVoice(WordVoice(_levelId))));
    co_await engine::Delay(1);

    // Stays valid through the waits: the entry lives in the store, and _levelWord changes only
    // when the next level starts.
    const auto& entry = *_levelWord;
    std::string sentence = Text(entry.LocalizationKey);
    sentence = ColouredSentence(sentence, _levelId, _shapeSystem->ShapeColors());
    auto& text = _endWordText->GetTransform();
    // Zeroed before the text is set, so the new sentence is not seen at full size before it grows.
    text.SetLocalScale(glm::vec3(0));
    _endWordText->Label().SetText(sentence);
    // Not awaited: the sentence grows while EndWordAsync runs.
    engine::DoScale(text, glm::vec3(1), SentenceGrowTime);
    co_await _shapeSystem->EndWordAsync();

    auto& picture = _wordImage->GetTransform();
    picture.SetLocalScale(glm::vec3(0));
    // The sprite is needed as an object from here on; ReleaseWordPicture lets it go again.
    _wordImage->sprite = engine::ObjectOf(entry.Sprite);
    _wordImage->Owner().SetActive(true);

    co_await engine::Delay(LengthOf(PlayVoice(engine::EnumKey(TraceSymbolsAudioEnum::Repeat_after_me))));

    auto sentenceVoice = PlayVoice(entry.AudioKey);
    float sentenceLength = LengthOf(sentenceVoice);
    const auto& timings = Timings().GetVoiceOverData(entry.AudioKey.Name());
    // The picture grows for as long as the sentence is spoken, alongside the highlighting below.
    auto grow = engine::DoScale(picture, PictureScale, sentenceLength);
    for (const auto& word : timings.WordsData()) {
        HighlightNextWord();
        // The panel rests on each word for that word's own time: 0.4 s for one spoken from 0.2 to
        // 0.6.
        co_await engine::Delay(word.EndTime - word.StartTime);
    }
    // The word times may add up to less than the voice, so the rest of the growth is awaited
    // before the pulse takes over the same scale.
    co_await AwaitTween(grow);
    co_await AwaitTween(foundation::TweenExtensions::DoPulsation(picture, glm::vec2(PicturePulseScale),
                                                                 PicturePulseCycle, PicturePulseCycles));

    if (auto* particles = _endWordParticles.TryGet()) {
        particles->Owner().SetActive(true);
        particles->Play();
    }
    co_await UntilEnded(PlayEffect(TraceSymbolsAudioEnum::Win_7));
    // Spoken praise is played in English only; other languages get a longer pause instead.
    if (GameLanguage() == Language::English) {
        co_await UntilEnded(PlayVoice(engine::EnumKey(_levelCompleteSounds.Get())));
        co_await engine::Delay(1);
    } else {
        co_await engine::Delay(2);
    }
    PlayEffect(TraceSymbolsAudioEnum::Win_7);
    // Runs on past this method until PrepareNextLevelAsync ends it.
    _winCelebration->Begin(*this);
    _playerSystem->DisposePlayer();
    co_await engine::Delay(1.5f);
    co_await CompleteLevelAsync();
}

glm::vec3 TraceWordGame::WordCentre(const engine::TextWord& word) const {
    auto& label = _endWordText->Label();
    const auto& layout = label.Layout();
    const auto& first = layout.characters[static_cast<size_t>(word.characterBegin)];
    // characterEnd is one past the last character. The max keeps a word with no characters, say
    // begin 3 and end 3, on index 3 and not 2.
    const auto& last = layout.characters[static_cast<size_t>(std::max(word.characterEnd - 1, word.characterBegin))];
    glm::vec2 centre = (first.corners[3] + last.corners[1]) / 2.0f;
    // Moves from layout pixels to units around the pivot. In a 400 by 100 box with pivot (0.5,
    // 0.5), a centre at (300, 50) becomes (100, 0) pixels, or (1, 0) at 0.01 units per pixel.
    glm::vec2 local = (centre - _endWordText->pivot * layout.boxSize) * _endWordText->unitsPerPixel;
    return _endWordText->GetTransform().TransformPoint({local, 0});
}

void TraceWordGame::HighlightNextWord() {
    auto& label = _endWordText->Label();
    const auto& layout = label.Layout();
    // The timings can hold more words than the laid-out text. The panel then stays on the last
    // word and the sequence goes on.
    if (_currentWordHighlightedIndex >= static_cast<int>(layout.words.size())) {
        engine::Log::Error("Word count is shorter than generated from audio sentence {}", label.Text());
        return;
    }
    const auto& word = layout.words[static_cast<size_t>(_currentWordHighlightedIndex)];
    glm::vec3 centre = WordCentre(word);
    float lineY = 0;
    int onLine = 0;
    // Brings the pixel distance into world units, where the centres are compared: 15 pixels at
    // 0.01 units per pixel and scale 1 make 0.15.
    float sameLine = SameLineDistance * _endWordText->unitsPerPixel * _endWordText->GetTransform().LossyScale().y;
    // Averages the heights of the words on the same line, because centres taken from letter shapes
    // differ from word to word and the panel would bob up and down.
    for (const auto& other : layout.words) {
        glm::vec3 otherCentre = WordCentre(other);
        if (std::abs(otherCentre.y - centre.y) < sameLine) {
            lineY += otherCentre.y;
            ++onLine;
        }
    }
    const auto& first = layout.characters[static_cast<size_t>(word.characterBegin)];
    const auto& last = layout.characters[static_cast<size_t>(std::max(word.characterEnd - 1, word.characterBegin))];
    float width = glm::distance(first.corners[0], last.corners[2]) + HighlightPadding;
    // The absolute value keeps the panel's size positive when the text is mirrored.
    glm::vec2 scale = glm::abs(glm::vec2(_endWordText->GetTransform().LossyScale())) * _endWordText->unitsPerPixel;
    auto& panel = *_panelForTextHighlighting;
    panel.style.size = glm::vec2(width, HighlightHeight) * scale;
    // With the text at scale 0 the line distance is 0 too, and not even the word itself counts as
    // on the line; its own centre is used then, which avoids dividing by zero.
    panel.GetTransform().SetPosition(
        {centre.x, onLine > 0 ? lineY / static_cast<float>(onLine) : centre.y, panel.GetTransform().Position().z});
    ++_currentWordHighlightedIndex;
    panel.Owner().SetActive(true);
}

engine::Task<> TraceWordGame::CompleteLevelAsync() {
    AdvanceEnvironment();
    co_await TracingGame::CompleteLevelAsync();
}

// Undoes what the ending left behind, so the next level starts with no panel, picture, particles
// or sentence showing.
engine::Task<> TraceWordGame::PrepareNextLevelAsync() {
    DestroyBackground();
    // Has to run while _levelWord still names the finished word; StartLevelAsync points it at the
    // next one.
    ReleaseWordPicture();
    if (auto* panel = _panelForTextHighlighting.TryGet()) {
        panel->style.size = glm::vec2(0);
        panel->Owner().SetActive(false);
    }
    // Without this the next sentence would start its highlight where the last one stopped.
    _currentWordHighlightedIndex = 0;
    _shapeSystem->Complete();
    if (auto* particles = _endWordParticles.TryGet()) particles->Owner().SetActive(false);
    if (auto* picture = _wordImage.TryGet()) picture->Owner().SetActive(false);
    if (auto* text = _endWordText.TryGet()) text->GetTransform().SetLocalScale(glm::vec3(0));
    _winCelebration->End();
    co_await TracingGame::PrepareNextLevelAsync();
}

engine::Task<> TraceWordGame::ShowTutorialHelpAsync() {
    PlayVoice(InstructionVoice());
    co_await _shapeSystem->ShowTutorialAsync();
}

}  // namespace games::tracing
