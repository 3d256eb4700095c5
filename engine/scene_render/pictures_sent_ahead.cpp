#include "engine/scene_render/pictures_sent_ahead.hpp"

#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

namespace engine {

// Shared with the send on its way, which may outlive its owner by a frame.
struct PicturesSentAhead::State {
    std::vector<LazyAssetRef<Sprite>> sent;
    // Grows with each send and each LetGo: a send whose number is no longer it stops.
    uint64_t send = 0;

    void LetGo() {
        ++send;
        auto held = std::move(sent);
        sent.clear();
        for (const auto& picture : held) picture.Release();
    }
};

namespace {

// Lets go of a picture read ahead for a send that ends before it is sent.
struct OnItsWay {
    LazyAssetRef<Sprite> picture;
    bool kept = false;
    ~OnItsWay() {
        if (!kept) picture.Release();
    }
};

}  // namespace

PicturesSentAhead::PicturesSentAhead() : _state(std::make_shared<State>()) {}

PicturesSentAhead::~PicturesSentAhead() { _state->LetGo(); }

std::vector<PicturesSentAhead::Pending> PicturesSentAhead::ShownPicturesUnder(const SceneObject& root) {
    std::vector<Pending> pending;
    for (auto* renderer : root.GetComponentsInChildren<SpriteRenderer>(true))
        if (const auto& picture = renderer->ShownPicture()) pending.emplace_back(renderer, picture);
    return pending;
}

namespace {

Task<> SendOneAFrame(std::shared_ptr<PicturesSentAhead::State> state,
                     std::vector<PicturesSentAhead::Pending> pictures) {
    const uint64_t send = state->send;
    for (auto& [renderer, field] : pictures) {
        OnItsWay picture{field};
        picture.picture.Prefetch();
        co_await WaitForResource(
            {[field = picture.picture] { return field.IsReady(); }, [field = picture.picture] { field.WaitReady(); }});
        if (state->send != send || !renderer) co_return;
        renderer->SendAhead(*picture.picture.Load());
        state->sent.push_back(picture.picture);
        picture.kept = true;
        co_await NextFrame();
        if (state->send != send) co_return;
    }
}

}  // namespace

Task<> PicturesSentAhead::SendAsync(std::vector<Pending> pictures) {
    _state->LetGo();
    return SendOneAFrame(_state, std::move(pictures));
}

void PicturesSentAhead::LetGo() { _state->LetGo(); }

size_t PicturesSentAhead::Held() const { return _state->sent.size(); }

}  // namespace engine
