#pragma once
// Two small parts of the tracing scenes and data: an object that breathes (scales up and down for
// ever from the moment it starts), and the choice of a traced symbol's voice for a language.

#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "services/localization/language.hpp"

#include <optional>
#include <vector>

namespace games::tracing {

class IdleScaling final : public engine::Component {
public:
    static void Fields(engine::FieldTable<IdleScaling>& t);

    engine::Handle<engine::SceneObject> _thisTransform;
    float _scaleMultiplayer = 1.1f;
    float _duration = 1;
    engine::Ease _ease = engine::Ease::InOutSine;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    glm::vec3 _startLocalScale{1};
    engine::Ref<engine::Tween> _tween;
};

struct LocalizedAudioKey {
    std::vector<services::localization::Language> Languages;
    engine::EnumKey AudioKey;
    static void Fields(engine::FieldTable<LocalizedAudioKey>& t);
    // An authoring check: the key names a value of an audio enumeration.
    void Validate() const;
};

class LocalizedAudioKeyDescriptor {
public:
    static void Fields(engine::FieldTable<LocalizedAudioKeyDescriptor>& t);

    // The key of the first entry listing `language`, else of the first listing English; none when
    // neither is listed.
    std::optional<engine::EnumKey> GetAudioEnum(services::localization::Language language);
    std::vector<LocalizedAudioKey>& LocalizedKeys() noexcept { return _localizedKeys; }

    std::vector<LocalizedAudioKey> _localizedKeys;
};

}  // namespace games::tracing
