/*
 * Shows a small piñata hanging on a physics chain and sends pooled candies flying into it.
 * Initialize picks the look and how many candies make it full; PlayParticles launches candies, and
 * each calls its landed callback on arrival, where a caller can run Fill to raise the colour
 * picture and swell and push the body. Update lets the swelling run down again. The fill level
 * lives in the colour renderer's style and the swelling in the body's transform, so neither has a
 * second copy to keep in step.
 */
#include "games/candy_words/small_pinata.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace games::candy_words {

void PinataSpritesData::Fields(engine::FieldTable<PinataSpritesData>& t) {
    t.Add("pinataType", &PinataSpritesData::Type).Required();
    t.Add("colorSprite", &PinataSpritesData::ColorSprite).Required();
    t.Add("outlineSprite", &PinataSpritesData::OutlineSprite).Required();
}

void HangingChain::Set(engine::SceneObject& chain, engine::Rigidbody2D& body, bool active) {
    // The links are looked up on the first call and kept, so links added to the chain later are
    // not switched.
    if (!_found) {
        for (auto* part : chain.GetComponentsInChildren<engine::Rigidbody2D>()) _parts.emplace_back(part);
        _found = true;
    }
    body.SetType(active ? engine::BodyType::Dynamic : engine::BodyType::Static);
    for (auto& part : _parts)
        if (part) part->SetType(active ? engine::BodyType::Dynamic : engine::BodyType::Static);
    // Must follow the loop, which has just made this link dynamic too; without a kinematic first
    // link nothing would hold the chain up.
    if (active && !_parts.empty() && _parts.front()) _parts.front()->SetType(engine::BodyType::Kinematic);
}

void SmallPinataController::Fields(engine::FieldTable<SmallPinataController>& t) {
    t.Add("pinataSpritesData", &SmallPinataController::_pinataSpritesData).Required();
    t.Add("chain", &SmallPinataController::_chain).Required();
    t.Add("colorPinataSpriteRenderer", &SmallPinataController::_colorPinataSpriteRenderer).Required();
    t.Add("outlinePinataSpriteRenderer", &SmallPinataController::_outlinePinataSpriteRenderer).Required();
    t.Add("rigidbody2D", &SmallPinataController::_rigidbody2D).Required();
    // The two strengths are not required, so the header's defaults stand when the data leaves them
    // out.
    t.Add("pushStrength", &SmallPinataController::_pushStrength);
    t.Add("shakeStrength", &SmallPinataController::_shakeStrength);
}

void SmallPinataController::Initialize(PinataType type, int wordsToMatch) {
    // Two words to match make 20 candies, each worth 0.05 of the picture. This is set before the
    // lookup, so a type without data still changes the count, while the pictures and fill level
    // stay as they were.
    _particlesToFill = wordsToMatch * CandiesPerWord;
    auto found = std::ranges::find(_pinataSpritesData, type, &PinataSpritesData::Type);
    if (found == _pinataSpritesData.end()) {
        foundation::DevLog::LogError("", fmt::format("Pinata type {} not found in data.", engine::EnumName(type)));
        return;
    }
    _colorPinataSpriteRenderer->sprite = engine::ObjectOf(found->ColorSprite);
    _outlinePinataSpriteRenderer->sprite = engine::ObjectOf(found->OutlineSprite);
    // The other types' looks go (the pack keeps a colour one that a large piñata shows).
    for (const auto& other : _pinataSpritesData)
        if (other.Type != type) {
            other.ColorSprite.Release();
            other.OutlineSprite.Release();
        }
    SetFillAmount(0);
}

void SmallPinataController::ReleaseLooks() {
    // The renderers drop their pictures first, so that the releases below are not outlived by a
    // reference held here.
    if (_colorPinataSpriteRenderer) _colorPinataSpriteRenderer->sprite = {};
    if (_outlinePinataSpriteRenderer) _outlinePinataSpriteRenderer->sprite = {};
    for (const auto& look : _pinataSpritesData) {
        look.ColorSprite.Release();
        look.OutlineSprite.Release();
    }
}

int SmallPinataController::HeldLooks() const {
    int held = 0;
    for (const auto& look : _pinataSpritesData)
        held += int(look.ColorSprite.IsLoaded()) + int(look.OutlineSprite.IsLoaded());
    return held;
}

float SmallPinataController::FillAmount() const { return _colorPinataSpriteRenderer->style.fillAmount; }

void SmallPinataController::SetFillAmount(float amount) {
    // The clamp takes up rounding in the summed steps and any candies beyond the expected number:
    // the picture just stays full.
    _colorPinataSpriteRenderer->style.fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void SmallPinataController::Fill() {
    ++_particlesAdded;
    // Without the check a count of zero would divide to infinity, and the clamp would show a full
    // piñata after one candy.
    if (_particlesToFill > 0) SetFillAmount(FillAmount() + 1.0f / static_cast<float>(_particlesToFill));
    // Candies 3, 6, 9 and so on only fill; the others also swell and push.
    if (_particlesAdded % 3 == 0) return;
    auto& transform = _rigidbody2D->GetTransform();
    transform.SetLocalScale(transform.LocalScale() + glm::vec3(SwellStep));
    glm::vec2 push{foundation::PelloRandom::Range(-0.5f, 0.5f) * _pushStrength,
                   foundation::PelloRandom::Range(-0.5f, 0.5f) * _pushStrength};
    _rigidbody2D->AddImpulse(push);
}

void SmallPinataController::Update(const engine::FrameTime& time) {
    auto& transform = _rigidbody2D->GetTransform();
    glm::vec3 scale = transform.LocalScale();
    // Testing x alone is enough for the swelling, since Fill adds the same step to each axis.
    if (scale.x <= 1) return;
    float shrink = ShrinkPerSecond * time.deltaTime;
    // One swell to 1.15 is gone after 0.075 seconds. The floor of 1 keeps a long frame from
    // shrinking the piñata below its normal size.
    transform.SetLocalScale(glm::max(scale - glm::vec3(shrink), glm::vec3(1)));
}

void SmallPinataController::Shake() {
    // Stops the creak of the previous tap, so quick taps restart the sound instead of piling it
    // up. Without a host the piñata still swings, silently.
    _audioStream.Stop();
    if (_host) _audioStream = _host->PlayEffect(engine::EnumKey(_ropeSounds.Get()));
    _rigidbody2D->AddImpulse({foundation::PelloRandom::Range(-1.0f, 1.0f) * _shakeStrength, 0});
}

void SmallPinataController::SetPinataPhysicsActive(bool active) {
    _chainParts.Set(_chain.Get(), _rigidbody2D.Get(), active);
}

void CandyParticle::Fields(engine::FieldTable<CandyParticle>& t) {
    t.Add("spriteRenderer", &CandyParticle::_spriteRenderer).Required();
}

void CandyParticle::SetSprite(engine::Ref<engine::Sprite> sprite) {
    // The picture is set before the object is switched on, so a reused candy does not appear with
    // its previous one.
    _spriteRenderer->sprite = std::move(sprite);
    Owner().SetActive(true);
}

void CandyParticlesController::Fields(engine::FieldTable<CandyParticlesController>& t) {
    t.Add("candySprites", &CandyParticlesController::_candySprites).Required();
    t.Add("prefab", &CandyParticlesController::_prefab).Required();
    t.Add("delay", &CandyParticlesController::_delay);
}

void CandyParticlesController::OnCreated() {
    if (_prefab) _itemsFactory = std::make_unique<foundation::PoolFactory>(_prefab.Get(), 0, Owner());
}

void CandyParticlesController::OnDestroyed() { _itemsFactory.reset(); }

void CandyParticlesController::PlayParticles(int amount, glm::vec2 start, engine::Handle<engine::SceneObject> target,
                                             std::function<void()> landed) {
    // With no pool or no pictures nothing flies and landed is not called, so a caller must not
    // wait for it. An empty picture list would also leave Launch no valid index.
    if (!_itemsFactory || _candySprites.empty()) return;
    for (int i = 0; i < amount; ++i) {
        auto* candy = dynamic_cast<CandyParticle*>(&_itemsFactory->GetFreeObject());
        if (!candy) return;
        Launch(*candy, i, start, target, landed);
    }
}

void CandyParticlesController::Launch(CandyParticle& candy, int index, glm::vec2 start,
                                      engine::Handle<engine::SceneObject> target, std::function<void()> landed) {
    // The integer range leaves out its upper end, as the picture index below needs, so the height
    // is shifted by -1, 0 or 1.
    glm::vec3 from{start.x + foundation::PelloRandom::Range(-SpreadX, SpreadX),
                   start.y + static_cast<float>(foundation::PelloRandom::Range(-1, 2)), 0};
    auto sprite =
        _candySprites[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(_candySprites.size())))];
    candy.SetSprite(engine::ObjectOf(sprite));
    auto& transform = candy.GetTransform();
    transform.SetPosition(from);
    // With the default delay of 0.05, candy 0 leaves at once and candy 9 waits 0.45 seconds,
    // growing meanwhile from nothing to full size, and lands at 1.05 seconds.
    const float wait = _delay * static_cast<float>(index);
    if (wait > 0) {
        transform.SetLocalScale(glm::vec3(0));
        engine::DoScale(transform, 1.0f, wait)->SetEase(engine::Ease::InQuart).SetTarget(candy.Owner());
    } else {
        // A pooled candy may come back with another scale, so it is set here as well.
        transform.SetLocalScale(glm::vec3(1));
    }
    ++_flying;
    engine::Handle<CandyParticle> self(&candy);
    engine::Handle<CandyParticlesController> controller(this);
    // The tween runs a plain 0 to 1 and reads the target's position at each step, so the candy
    // still arrives when the piñata swings. If the target is gone, the candy goes back to its
    // start point.
    auto flight = engine::Tween::To([] { return 0.0f; },
                                    [self, target, from](float t) {
                                        if (!self) return;
                                        glm::vec3 to = target ? target->GetTransform().Position() : from;
                                        self->GetTransform().SetPosition(glm::mix(from, glm::vec3(to.x, to.y, 0), t));
                                    },
                                    1.0f, FlightSeconds);
    flight->SetDelay(wait);
    flight->SetTarget(candy.Owner());
    // landed runs even if the candy itself is gone, so the arrival still counts; the candy returns
    // to the pool after it.
    flight->OnComplete([self, landed] {
        if (landed) landed();
        if (self) self->ReturnToPool();
    });
    // Counted down on kill rather than on completion, so that a flight cut short also leaves the
    // count. The handle is checked because the controller may be gone by then.
    flight->OnKill([controller] {
        if (controller) --controller->_flying;
    });
}

}  // namespace games::candy_words
