#pragma once
// The small piñata that hangs on its chain beside the word field, and the candies that fly into
// it: every candy that lands fills it a little (its colour picture rises from the bottom), and two
// of every three make it swell and swing. A tap makes it swing with a rope's creak.

#include "engine/data/asset_ref.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/pools/pools.hpp"
#include "games/candy_words/candy_words_enums.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace games::candy_words {

// A type's look, held only while the small piñata has that type (SmallPinataController::Initialize).
struct PinataSpritesData {
    PinataType Type = PinataType::None;
    engine::LazyAssetRef<engine::Sprite> ColorSprite;
    engine::LazyAssetRef<engine::Sprite> OutlineSprite;
    static void Fields(engine::FieldTable<PinataSpritesData>& t);
};

// Switches a hanging body and its chain between simulated and still: on, the body and the links
// swing and the first link is the anchor; off, all stand.
class HangingChain final {
public:
    void Set(engine::SceneObject& chain, engine::Rigidbody2D& body, bool active);

private:
    std::vector<engine::Handle<engine::Rigidbody2D>> _parts;
    bool _found = false;
};

class SmallPinataController final : public engine::Component {
public:
    static constexpr int CandiesPerWord = 10;
    static constexpr float SwellStep = 0.15f;
    static constexpr float ShrinkPerSecond = 2;

    static void Fields(engine::FieldTable<SmallPinataController>& t);

    void SetHost(engine::Handle<GamePartHost> host) { _host = std::move(host); }
    // For a level of `wordsToMatch` sentences: the look of the type, empty.
    void Initialize(PinataType type, int wordsToMatch);
    void Shake();
    // One candy has landed.
    void Fill();
    void SetPinataPhysicsActive(bool active);
    int ParticlesToFill() const noexcept { return _particlesToFill; }
    float FillAmount() const;
    engine::Rigidbody2D& Body() const { return _rigidbody2D.Get(); }
    // How many pictures of the types' looks it holds now: its own type's two.
    int HeldLooks() const;
    // Shows no look and lets every one go, so that the pack frees them: the game calls it as it is
    // left, while the renderers still stand.
    void ReleaseLooks();

protected:
    void Update(const engine::FrameTime& time) override;

private:
    void SetFillAmount(float amount);

    std::vector<PinataSpritesData> _pinataSpritesData;
    engine::Handle<engine::SceneObject> _chain;
    engine::Handle<engine::SpriteRenderer> _colorPinataSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _outlinePinataSpriteRenderer;
    engine::Handle<engine::Rigidbody2D> _rigidbody2D;
    // The push of a landing candy and of a tap, for a body of the scene's weight.
    float _pushStrength = 20;
    float _shakeStrength = 20;

    engine::Handle<GamePartHost> _host;
    foundation::RandomList<CandyWordsAudioEnum> _ropeSounds{{CandyWordsAudioEnum::Rope_1, CandyWordsAudioEnum::Rope_2}};
    HeldSound _audioStream;
    HangingChain _chainParts;
    int _particlesAdded = 0;
    int _particlesToFill = 0;
};

// One pooled candy of a shower.
class CandyParticle final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<CandyParticle>& t);
    void SetSprite(engine::Ref<engine::Sprite> sprite);

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override { Owner().SetActive(false); }
    void ReturnToPool() { _onReturnToPool.Raise(this); }

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// Showers of candies from a point to a (moving) target.
class CandyParticlesController final : public engine::Component {
public:
    static constexpr float FlightSeconds = 0.6f;
    static constexpr float SpreadX = 2.5f;

    static void Fields(engine::FieldTable<CandyParticlesController>& t);

    // `amount` candies, one each `delay` seconds, from around `start` to `target`; `landed` runs
    // for each as it arrives.
    void PlayParticles(int amount, glm::vec2 start, engine::Handle<engine::SceneObject> target,
                       std::function<void()> landed);
    // Candies in flight.
    int Flying() const noexcept { return _flying; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Launch(CandyParticle& candy, int index, glm::vec2 start, engine::Handle<engine::SceneObject> target,
                std::function<void()> landed);

    std::vector<engine::AssetRef<engine::Sprite>> _candySprites;
    engine::Handle<engine::SceneObject> _prefab;
    float _delay = 0.05f;
    std::unique_ptr<foundation::PoolFactory> _itemsFactory;
    int _flying = 0;
};

}  // namespace games::candy_words
