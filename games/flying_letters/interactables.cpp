/*
 * Supplies and runs the letters and obstacles that a flight meets. InteractablesController lays
 * new pieces along the x axis up to the leading edge and sends back those left behind. A touch by
 * the player's layer raises a piece's Interacted, which the controller turns into a letter's
 * flight to the book or an obstacle's death. Pieces come from two pools, each of which gives a
 * piece a ReturnToPool callback when handing it out; GoBack returns the piece through it. Pieces
 * are held by handles that are tested before use, since the scene may destroy them first.
 */
#include "games/flying_letters/interactables.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/collections/pello_random.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace games::flying_letters {

// --- Interactable objects.

void InteractableObject::Fields(engine::FieldTable<InteractableObject>& t) {
    t.Add("whatIsPlayer", &InteractableObject::_whatIsPlayer).Required();
    t.Add("body", &InteractableObject::_body).Required();
    t.Add("collider", &InteractableObject::_collider).Required();
}

void InteractableObject::OnCreated() {
    // The authored scale is remembered because a picked letter is shrunk on its way to the book,
    // and Reset has to bring it back.
    _originalSize = glm::vec2(GetTransform().LocalScale());
    _collider->TriggerEntered.Add(this, &InteractableObject::OnTriggerEntered);
}

void InteractableObject::OnDestroyed() {
    if (_collider) _collider->TriggerEntered.RemoveAll(this);
}

bool InteractableObject::IsPlayer(const engine::Collider& other) const {
    int layer = other.Owner().Layer();
    // The mask holds one bit a layer, so a mask of 256 accepts layer 8 alone. The range test comes
    // first because shifting a 32-bit value by a negative count or by 32 and more is undefined.
    return layer >= 0 && layer < 32 && (_whatIsPlayer & (1u << layer)) != 0;
}

void InteractableObject::OnTriggerEntered(engine::Collider& other) {
    if (IsPlayer(other)) Interacted.Raise(this);
}

// Undoes what a use leaves behind: scale, rotation, velocity, and the simulated flag that a pick
// or a hit turns off. The piece ends up inactive and kinematic, ready to be placed again.
void InteractableObject::Reset() {
    GetTransform().SetLocalScale({_originalSize, 0});
    Owner().SetActive(false);
    _body->SetSimulated(true);
    _body->SetVelocity({0, 0});
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    _body->SetType(engine::BodyType::Kinematic);
}

// A piece without a pool resets itself where it is. Both pools clear ReturnToPool when they take a
// piece back, so a second call also ends in a plain reset and not in a second return.
void InteractableObject::GoBack() {
    if (ReturnToPool)
        ReturnToPool(this);
    else
        Reset();
}

// --- Letters.

void FlyingLetter::Fields(engine::FieldTable<FlyingLetter>& t) {
    t.Inherit<InteractableObject>();
    t.Add("bubble", &FlyingLetter::_bubble).Required();
    t.Add("glyph", &FlyingLetter::_glyph).Required();
    t.Add("circleParticles", &FlyingLetter::_circleParticles).Required();
    t.Add("starParticles", &FlyingLetter::_starParticles).Required();
    t.Add("minIdleTime", &FlyingLetter::_minIdleTime);
    t.Add("maxIdleTime", &FlyingLetter::_maxIdleTime);
    t.Add("idleAmplitude", &FlyingLetter::_idleAmplitude);
}

void FlyingLetter::OnDestroyed() {
    if (_tweener) _tweener->Kill();
    InteractableObject::OnDestroyed();
}

void FlyingLetter::SetLetterParams(const LetterDataStorage& letter, glm::vec4 color, bool isInteractable) {
    // A letter may be a reused one, so both effects are set afresh. The circle marks letters that
    // cannot be picked; the stars stay off until the player touches one that can.
    _circleParticles->SetActive(!isInteractable);
    _starParticles->SetActive(false);
    _character = letter.LetterChar;
    _isInteractable = isInteractable;
    _glyph->Label().SetText(letter.Glyph);
    _bubble->SetColor(color);
}

glm::vec4 FlyingLetter::Color() const { return _bubble->Color(); }

void FlyingLetter::OnTriggerEntered(engine::Collider& other) {
    InteractableObject::OnTriggerEntered(other);
    if (IsPlayer(other) && _isInteractable) _starParticles->SetActive(true);
}

// Shakes the bubble and not the letter's root, whose position the controller sets and measures.
// The random length keeps neighbouring letters from shaking in step.
void FlyingLetter::PlayIdle() {
    if (_tweener) _tweener->Kill();
    float seconds = foundation::PelloRandom::Range(_minIdleTime, _maxIdleTime);
    _tweener = engine::DoShakePosition(_bubble->GetTransform(), {_idleAmplitude, _idleAmplitude, 0}, seconds, 2, 90);
    // The shake repeats without end, so Reset, OnDestroyed or the next PlayIdle has to kill it.
    _tweener->SetLoops(-1);
    _tweener->SetTarget(Owner());
}

// The angle is in degrees from the x axis towards y: 90 at speed 3 gives a velocity of (0, 3).
void FlyingLetter::Fly(float angle, float speed) {
    float radians = glm::radians(angle);
    Body().SetSimulated(true);
    Body().SetVelocity(glm::vec2(std::cos(radians), std::sin(radians)) * speed);
}

void FlyingLetter::Reset() {
    InteractableObject::Reset();
    // A killed shake can stop at any offset, so the bubble is put back to the middle after the
    // kill, not before it.
    if (_tweener) _tweener->Kill();
    _tweener.Reset();
    _bubble->GetTransform().SetLocalPosition({0, 0, 0});
}

glm::vec2 FlyingLetter::Size() const { return glm::vec2(GetTransform().LocalScale()); }

void FlyingLetter::SetSize(glm::vec2 size) { GetTransform().SetLocalScale({size, 0}); }

glm::vec2 FlyingLetter::Position() const { return glm::vec2(GetTransform().Position()); }

void FlyingLetter::SetPosition(glm::vec2 position) { GetTransform().SetPosition({position, 0}); }

void FlyingLetter::SetParent(engine::SceneObject* parent) { Owner().SetParent(parent, true); }

// --- Obstacles.

void SpineObstacle::Fields(engine::FieldTable<SpineObstacle>& t) {
    t.Inherit<InteractableObject>();
    t.Add("skeleton", &SpineObstacle::_skeleton).Required();
    t.Add("hurtAnimation", &SpineObstacle::_hurtAnimation);
    t.Add("idleAnimation", &SpineObstacle::_idleAnimation);
    t.Add("puff", &SpineObstacle::_puff).Required();
    t.Add("hitSound", &SpineObstacle::_hitSound);
}

void SpineObstacle::OnEnabled() { StartIdleAsync().Forget(); }

engine::Task<> SpineObstacle::StartIdleAsync() {
    co_await engine::NextFrame();
    // A puff may have begun during the frame's wait, and the skeleton is then switched off and
    // must not be set to idle.
    if (!_puffing) _skeleton->State().SetAnimation(0, _idleAnimation, true);
}

void SpineObstacle::OnTriggerEntered(engine::Collider& other) {
    InteractableObject::OnTriggerEntered(other);
    // Takes the obstacle out of the simulation after the player's touch; Reset puts it back in.
    if (IsPlayer(other)) Body().SetSimulated(false);
}

// Counts the emission plus the longest life of a particle, so that the last one has gone: 0.5 and
// 1 give 1.5 seconds.
float SpineObstacle::PuffSeconds() const { return _puff->duration + _puff->startLifetime.max; }

// Gives the whole time until the obstacle is gone: a hurt animation of 0.8 seconds and a puff of
// 1.5 give 2.3. The puff follows in a task, which is kept in _puffEnd so that Reset can cancel it.
float SpineObstacle::PlayDeath() {
    auto entry = _skeleton->State().SetAnimation(0, _hurtAnimation, false);
    float hurt = entry->Duration();
    _puffEnd = PuffAsync(hurt);
    return hurt + PuffSeconds();
}

engine::Task<> SpineObstacle::PuffAsync(float delay) {
    co_await engine::Delay(delay);
    PlayPoof();
}

void SpineObstacle::PlayPoof() {
    // The flag holds back a pending idle, takes the obstacle out of ActiveObstacles, and tells the
    // callback below whether a Reset has come in between.
    _puffing = true;
    _skeleton->Owner().SetActive(false);
    _puff->Owner().SetActive(true);
    _puff->Play();
    engine::Handle<SpineObstacle> self(this);
    auto wait = engine::New<engine::Sequence>();
    wait->AppendInterval(PuffSeconds());
    // If Reset ran during the wait, _puffing is false and the obstacle is not sent back a second
    // time.
    wait->OnComplete([self] {
        if (self && self->_puffing) self->GoBack();
    });
    wait->SetTarget(Owner());
}

void SpineObstacle::Reset() {
    InteractableObject::Reset();
    // A puff still waiting for the hurt animation must not go off later, when the obstacle may
    // already be in use again.
    if (_puffEnd.IsValid()) _puffEnd.Cancel();
    _puffEnd = {};
    _puffing = false;
    // PlayPoof hides the skeleton and shows the puff, so both are turned back here for the next
    // use.
    _skeleton->Owner().SetActive(true);
    _puff->Stop(true);
    _puff->Owner().SetActive(false);
}

// --- Pools.

LettersFactory::LettersFactory(engine::SceneObject& parent, FlyingLetter& letterTemplate, std::vector<glm::vec4> colors,
                               const engine::TypeRegistry* registry)
    : _parent(&parent), _letter(&letterTemplate), _colors(std::move(colors)), _registry(registry) {}

FlyingLetter& LettersFactory::GetLetter(const LetterDataStorage& letter, bool isInteractable) {
    // Letters destroyed while they waited are dropped first, so the front entry taken below is a
    // live one.
    std::erase_if(_freeLetters, [](const auto& free) { return !free; });
    FlyingLetter* made = nullptr;
    // A waiting letter is reused only when there are at least two, the longest waiting first; with
    // none or one a new copy is made. The letter that came back last is therefore never handed
    // straight out again.
    if (_freeLetters.size() > 1) {
        made = _freeLetters.front().TryGet();
        _freeLetters.erase(_freeLetters.begin());
    } else {
        auto& copy = engine::CloneSceneObject(_letter->Owner(), _parent.TryGet(), _registry);
        made = &copy.RequireComponent<FlyingLetter>();
        ++_made;
    }
    made->SetLetterParams(letter, _colors.Get(), isInteractable);
    // A letter can outlive the factory. The callback holds a weak pointer to the factory's _alive,
    // and does nothing once that has gone, so the captured this is not used after its end.
    made->ReturnToPool = [this, alive = std::weak_ptr<bool>(_alive)](InteractableObject* item) {
        if (alive.lock()) ReturnToPool(item);
    };
    return *made;
}

void LettersFactory::ReturnToPool(InteractableObject* item) {
    auto* letter = dynamic_cast<FlyingLetter*>(item);
    if (!letter || letter->IsDestroyed()) return;
    // Cleared so that a later GoBack on a waiting letter does not come through the pool again.
    letter->ReturnToPool = nullptr;
    letter->Owner().SetParent(_parent.TryGet(), true);
    letter->Owner().SetActive(false);
    letter->Reset();
    // A letter listed twice could be handed to two users at once, so one that is waiting already
    // is not added.
    if (std::ranges::none_of(_freeLetters, [letter](const auto& free) { return free.Raw() == letter; }))
        _freeLetters.emplace_back(letter);
}

ObstaclesFactory::ObstaclesFactory(engine::SceneObject& parent, const engine::TypeRegistry* registry)
    : _parent(&parent), _registry(registry) {}

// Keeps one pool for each template, found by the template's address. The first request for a
// template also makes a holder object with its name, under which the copies are kept.
SpineObstacle& ObstaclesFactory::GetObstacle(SpineObstacle& origin) {
    auto task = std::ranges::find_if(_obstacleTasks,
                                     [&origin](const ObstacleTask& each) { return each.Origin.Raw() == &origin; });
    if (task == _obstacleTasks.end()) {
        auto& holder = _parent->GetScene().CreateObject(origin.Owner().Name());
        holder.SetParent(_parent.TryGet(), false);
        _obstacleTasks.push_back(
            {engine::Handle<engine::SceneObject>(&holder), engine::Handle<SpineObstacle>(&origin), {}});
        task = std::prev(_obstacleTasks.end());
    }
    SpineObstacle* obstacle = nullptr;
    // An obstacle that is switched off counts as free; there is no separate list of free ones. The
    // caller must therefore switch on what it gets before asking again, or it may be given the
    // same obstacle twice.
    for (auto& each : task->Obstacles)
        if (each && !each->Owner().ActiveSelf()) {
            obstacle = each.TryGet();
            break;
        }
    if (!obstacle) {
        auto& copy = engine::CloneSceneObject(origin.Owner(), task->Parent.TryGet(), _registry);
        // A new copy is handed out switched off, in the same state as a reused one.
        copy.SetActive(false);
        obstacle = &copy.RequireComponent<SpineObstacle>();
        task->Obstacles.emplace_back(obstacle);
    }
    obstacle->ReturnToPool = [this, alive = std::weak_ptr<bool>(_alive)](InteractableObject* item) {
        if (alive.lock()) ReturnObstacleToPool(item);
    };
    return *obstacle;
}

void ObstaclesFactory::ReturnObstacleToPool(InteractableObject* item) {
    auto* obstacle = dynamic_cast<SpineObstacle*>(item);
    if (!obstacle || obstacle->IsDestroyed()) return;
    // The obstacle stays in its pool's list while in use, so returning it adds nothing: the
    // switching off in Reset is what frees it. One that belongs to no pool here is left as it is.
    for (auto& task : _obstacleTasks) {
        if (std::ranges::none_of(task.Obstacles, [obstacle](const auto& each) { return each.Raw() == obstacle; }))
            continue;
        obstacle->ReturnToPool = nullptr;
        obstacle->Reset();
        obstacle->Owner().SetParent(task.Parent.TryGet(), true);
        return;
    }
}

// --- The book's point.

std::optional<glm::ivec2> ScreenPixels(const engine::SceneObject& ui) {
    // Climbs to the nearest canvas that is not nested and gives its size. An object under no such
    // canvas, or one whose canvas still has no size after the fitting, gives nothing.
    for (const engine::SceneObject* at = &ui; at; at = at->Parent())
        if (auto* canvas = at->GetComponent<engine::Canvas>(); canvas && !canvas->IsNested()) {
            // A canvas not drawn yet is fitted to the screen the touches are measured on.
            if ((canvas->ScreenSize().x <= 0 || canvas->ScreenSize().y <= 0) && engine::EventSystem::Exists()) {
                canvas->Fit(engine::EventSystem::Current().ScreenSize());
                canvas->UpdateLayout();
            }
            if (canvas->ScreenSize().x > 0 && canvas->ScreenSize().y > 0) return canvas->ScreenSize();
            return std::nullopt;
        }
    return std::nullopt;
}

BookPositionGiver::BookPositionGiver(engine::SceneCamera& camera, engine::SceneObject& book, float xOffset,
                                     float moveSpeed)
    : _camera(&camera), _book(&book), _xOffset(xOffset), _moveSpeed(moveSpeed) {}

glm::vec2 BookPositionGiver::GetMoveToPosition(float seconds) const {
    glm::vec3 world = _book->GetTransform().Position();
    // A HUD book stands on the screen's canvas: its pixels are turned into the camera's world.
    if (auto* rect = _book->GetComponent<engine::RectTransform>()) {
        // Without a known screen size the corners cannot be converted, and the position of the
        // book's own transform is used.
        if (auto screen = ScreenPixels(_book.Get())) {
            auto corners = rect->WorldCorners();
            world = _camera->ScreenToWorld((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f, *screen);
        }
    }
    // Leads the target by the way covered during the flight: a book at x 2 with offset 0.5, speed
    // 3 and 0.5 seconds gives 2 + 0.5 + 1.5 = 4.
    return {world.x + _xOffset + _moveSpeed * seconds, world.y};
}

// --- The controller.

InteractablesController::InteractablesController(LettersFactory& lettersFactory,
                                                 engine::ParticleSystem* pickUpParticles, engine::SceneObject& parent,
                                                 const engine::TypeRegistry* registry)
    : _lettersFactory(&lettersFactory),
      _obstaclesFactory(std::make_unique<ObstaclesFactory>(parent, registry)),
      _particlesPlayer(pickUpParticles),
      _kinds([](int count) { return foundation::PelloRandom::Range(0, count); }) {}

InteractablesController::~InteractablesController() {
    // Letter flights are tweens that could run on without the controller, so those still going are
    // stopped with it.
    for (auto& flight : _letterFlights)
        if (flight) flight->Kill();
}

void InteractablesController::InitializeForLocation(const GenerationSettings& settings,
                                                    std::vector<LetterDataStorage> letters,
                                                    std::vector<engine::Handle<SpineObstacle>> obstacles,
                                                    std::shared_ptr<BookPositionGiver> positionGiver,
                                                    float generationStartPos, float maxYPos, float minYPos) {
    _generationSettings = settings;
    _currentLevelLettersData.emplace(std::move(letters));
    _kinds.Clear();
    _obstacles.emplace(std::move(obstacles));
    _positionGiver = std::move(positionGiver);
    _generationStartPos = generationStartPos;
    _maxYPosition = maxYPos;
    _minYPosition = minYPos;
    // Placing starts from here, so the first piece stands one gap beyond the start and not on it.
    _lastXPos = generationStartPos;
}

void InteractablesController::UpdateInteractables(float startX, float endX) {
    // Nothing is placed or removed until the leading edge has reached the start.
    if (endX < _generationStartPos) return;
    RemoveBehind(startX);
    // The floor of 0.01 keeps _lastXPos moving, as gaps of zero would make the loop below endless.
    // The larger gap is raised to the smaller one if the settings have them the wrong way round.
    float minGap = std::max(_generationSettings.MinInteractablesDistance, 0.01f);
    float maxGap = std::max(_generationSettings.MaxInteractablesDistance, minGap);
    // The last piece may stand past endX: from 10 with endX at 14 and gaps of 3, pieces go to 13
    // and 16, and later calls place none until endX is beyond 16.
    while (_lastXPos < endX) {
        _lastXPos += foundation::PelloRandom::Range(minGap, maxGap);
        float y = foundation::PelloRandom::Range(_minYPosition, _maxYPosition);
        // In a location without obstacles, a draw that asks for one gives a letter instead.
        if (_kinds.Next(_generationSettings) == InteractableKind::Obstacle && _obstacles && _obstacles->Count() > 0)
            GenerateObstacle({_lastXPos, y});
        else
            GenerateLetter({_lastXPos, y});
    }
}

void InteractablesController::GenerateObstacle(glm::vec2 position) {
    auto origin = _obstacles->Get();
    if (!origin) return;
    auto& obstacle = _obstaclesFactory->GetObstacle(origin.Get());
    obstacle.Interacted.Add(this, &InteractablesController::OnObstacleInteracted);
    _activeObstacles.emplace_back(&obstacle);
    // Switched on before another obstacle can be asked for, since the pool takes one that is off
    // for a free one.
    obstacle.Owner().SetActive(true);
    obstacle.GetTransform().SetPosition({position, 0});
}

void InteractablesController::GenerateLetter(glm::vec2 position) {
    if (!_currentLevelLettersData) return;
    LetterDataStorage data = _currentLevelLettersData->Get();
    auto& letter = _lettersFactory->GetLetter(data, true);
    letter.Owner().SetActive(true);
    letter.GetTransform().SetPosition({position, 0});
    letter.Interacted.Add(this, &InteractablesController::OnLetterInteracted);
    letter.PlayIdle();
    _usedLetters[data.LetterChar].emplace_back(&letter);
}

void InteractablesController::OnLetterInteracted(InteractableObject* object) {
    auto* letter = dynamic_cast<FlyingLetter*>(object);
    if (!letter) return;
    bool listed = false;
    // The letter leaves the list at its first touch. One that is not found has been picked or
    // removed already, and must not start a second flight.
    for (auto& [character, letters] : _usedLetters) {
        auto found = std::ranges::find_if(letters, [letter](const auto& each) { return each.Raw() == letter; });
        if (found == letters.end()) continue;
        letters.erase(found);
        listed = true;
        break;
    }
    letter->Interacted.RemoveAll(this);
    if (!listed) return;
    std::string character = letter->Character();
    // From here the tween alone moves the letter, without the body's velocity or further touches.
    letter->Body().SetSimulated(false);
    // Aims at where the book will be when the letter arrives, not where it is now. Without a
    // position giver the letter shrinks on the spot.
    glm::vec2 target = _positionGiver ? _positionGiver->GetMoveToPosition(LetterFlySeconds)
                                      : glm::vec2(letter->GetTransform().Position());
    auto flight = engine::New<engine::Sequence>();
    auto move = engine::DoMove(letter->GetTransform(), {target, 0}, LetterFlySeconds);
    move->SetEase(engine::Ease::OutQuad);
    auto shrink =
        engine::DoScale(letter->GetTransform(), glm::vec3(LetterEndScale, LetterEndScale, 0), LetterFlySeconds);
    shrink->SetEase(engine::Ease::InQuad);
    flight->Append(move);
    flight->Join(shrink);
    flight->SetTarget(letter->Owner());
    engine::Handle<InteractablesController> self(this);
    engine::Handle<FlyingLetter> flown(letter);
    // The raw pointer serves only to find this sequence in the list once it ends; it is compared
    // and never followed.
    engine::Sequence* raw = flight.Raw();
    flight->OnComplete([self, flown, target, raw] {
        if (!self) return;
        // The finished flight leaves the list and the letter goes back to its pool before
        // LetterFinishedFly is raised, so listeners find both already settled.
        std::erase_if(self->_letterFlights, [raw](const auto& each) { return each.Raw() == raw; });
        if (flown) flown->GoBack();
        self->LetterFinishedFly.Raise(target);
    });
    _letterFlights.push_back(flight);
    if (_particlesPlayer) {
        _particlesPlayer->GetTransform().SetPosition(letter->GetTransform().Position());
        _particlesPlayer->Play();
    }
    // Raised at the touch, while LetterFinishedFly comes only when the flight ends. The character
    // was copied beforehand, so it holds even if a listener has the letter reset.
    LetterWasPicked.Raise(character);
}

void InteractablesController::OnObstacleInteracted(InteractableObject* object) {
    auto* obstacle = dynamic_cast<SpineObstacle*>(object);
    if (!obstacle) return;
    // The death is played when there is a listener to be told how long it lasts, and the sound
    // goes along with that time.
    if (ObstacleWasHit.Count() > 0) {
        float seconds = obstacle->PlayDeath();
        ObstacleWasHit.Raise(seconds, obstacle->HitSound());
    }
    // Off the list at once, so RemoveBehind and Clear cannot send the obstacle back in the middle
    // of its death. It goes back by itself when its puff ends.
    std::erase_if(_activeObstacles, [obstacle](const auto& each) { return each.Raw() == obstacle; });
    obstacle->Interacted.RemoveAll(this);
}

void InteractablesController::RemoveBehind(float startX) {
    // Pieces are kept for CleaningOffset beyond the trailing edge, so they do not vanish right at
    // it: with startX 10 and an offset of 2, those left of 8 go.
    float limit = startX - CleaningOffset;
    std::vector<engine::Handle<SpineObstacle>> keep;
    for (auto& obstacle : _activeObstacles) {
        if (!obstacle) continue;
        if (obstacle->GetTransform().Position().x < limit) {
            obstacle->Owner().SetActive(false);
            obstacle->Interacted.RemoveAll(this);
            obstacle->GoBack();
            continue;
        }
        keep.push_back(obstacle);
    }
    _activeObstacles = std::move(keep);
    for (auto& [character, letters] : _usedLetters) {
        std::erase_if(letters, [this, limit](const engine::Handle<FlyingLetter>& letter) {
            if (!letter) return true;
            // A letter switched off by HideElements stays listed wherever it is, and waits for
            // Clear to send it back.
            if (!letter->Owner().ActiveSelf() || letter->GetTransform().Position().x >= limit) return false;
            letter->Owner().SetActive(false);
            letter->Interacted.RemoveAll(this);
            letter->GoBack();
            return true;
        });
    }
}

// Empties the view but not the lists. Obstacles puff and go back by themselves when that ends,
// while letters are only switched off and stay listed until Clear.
void InteractablesController::HideElements() {
    for (auto& obstacle : _activeObstacles)
        if (obstacle && obstacle->Owner().ActiveSelf()) obstacle->PlayPoof();
    for (auto& [character, letters] : _usedLetters)
        for (auto& letter : letters) {
            if (!letter || !letter->Owner().ActiveSelf()) continue;
            if (_particlesPlayer) {
                // One particle system serves all the letters, so it is moved to each in turn
                // before it plays.
                _particlesPlayer->GetTransform().SetPosition(letter->GetTransform().Position());
                _particlesPlayer->Play();
            }
            letter->Owner().SetActive(false);
        }
}

void InteractablesController::Clear() {
    for (auto& obstacle : _activeObstacles)
        if (obstacle) {
            // The listener comes off before the piece goes back, because the next use adds it
            // again and a touch would otherwise be handled twice.
            obstacle->Interacted.RemoveAll(this);
            obstacle->GoBack();
        }
    for (auto& [character, letters] : _usedLetters)
        for (auto& letter : letters)
            if (letter) {
                letter->Interacted.RemoveAll(this);
                letter->GoBack();
            }
    _usedLetters.clear();
    _activeObstacles.clear();
    // The flights are moved out before they are killed, so nothing a kill sets off can change the
    // list being walked.
    auto flights = std::move(_letterFlights);
    _letterFlights.clear();
    for (auto& flight : flights)
        if (flight) flight->Kill();
}

std::vector<FlyingLetter*> InteractablesController::ActiveLetters() const {
    std::vector<FlyingLetter*> active;
    for (const auto& [character, letters] : _usedLetters)
        for (const auto& letter : letters)
            if (letter && letter->Owner().ActiveInHierarchy()) active.push_back(letter.TryGet());
    return active;
}

std::vector<SpineObstacle*> InteractablesController::ActiveObstacles() const {
    std::vector<SpineObstacle*> active;
    // An obstacle that HideElements has set puffing is still listed and active, but its skeleton
    // is gone, so it no longer counts as one to avoid.
    for (const auto& obstacle : _activeObstacles)
        if (obstacle && obstacle->Owner().ActiveInHierarchy() && !obstacle->IsPuffing())
            active.push_back(obstacle.TryGet());
    return active;
}

}  // namespace games::flying_letters
