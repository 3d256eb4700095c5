#pragma once
// The physics of the scenes: queries over colliders, trigger messages, and simulated bodies.
// Queries look at this frame's transforms and list colliders nearest (smallest world z) first.

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime/runtime.hpp"

#include <memory>
#include <vector>

namespace engine {

inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;
// The layer of colliders that only bodies meet: a finger passes through them (the chute an egg
// rolls down), so that the game's input never hands them to the game.
inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr uint32_t TouchableLayers = AllLayers & ~(1u << IgnoreRaycastLayer);

struct RaycastHit {
    Collider* collider;
    float distance;
    glm::vec3 point;
};

class PhysicsWorld final : public FrameSystem {
public:
    static constexpr int SystemOrder = -10;  // before the scenes' fixed steps

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();
    static bool Exists() noexcept;

    void SetGravity(glm::vec2 gravity);

    std::vector<Collider*> OverlapPoint(glm::vec2 point, uint32_t layerMask = AllLayers) const;
    std::vector<Collider*> OverlapBox(glm::vec2 centre, glm::vec2 size, float angleRadians = 0,
                                      uint32_t layerMask = AllLayers) const;
    std::vector<Collider*> OverlapCircle(glm::vec2 centre, float radius, uint32_t layerMask = AllLayers) const;
    // Hits along the ray sorted by distance (flat colliders answer too).
    std::vector<RaycastHit> Raycast(const Ray3& ray, float maxDistance = 1e9f, uint32_t layerMask = AllLayers) const;

    // Many queries while nothing moves (each point of a search of the screen): the colliders'
    // world shapes, planes and depths are taken once. Each answers as the world's own query would
    // have when the set was made.
    class StillQueries {
    public:
        explicit StillQueries(const PhysicsWorld& world);
        std::vector<Collider*> OverlapPoint(glm::vec2 point, uint32_t layerMask = AllLayers) const;
        std::vector<RaycastHit> Raycast(const Ray3& ray, float maxDistance = 1e9f,
                                        uint32_t layerMask = AllLayers) const;

    private:
        struct Taken {
            Collider* collider;
            uint32_t layer;
            float depth;
            WorldShape shape;
            glm::vec3 position, normal;
        };
        std::vector<Taken> _colliders;  // the active ones, in the world's order
    };

    size_t BodyCount() const;

    // How far an awake dynamic body moves, in units, or turns, in radians, before its transform
    // follows it: under a tenth of a pixel where a unit is drawn at 100 to 150 pixels.
    static constexpr float ShownStep = 5e-4f;
    static constexpr float ShownTurn = 2e-4f;

    void FixedStep(const FrameTime& time) override;

private:
    friend class Collider;
    friend class Rigidbody2D;
    friend class HingeJoint2D;
    friend class WheelJoint2D;
    struct Native;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void AddJoint(Component& joint);
    void DestroyJoint(void*& joint);
    std::vector<Collider*> Filter(const WorldShape& shape, uint32_t layerMask) const;
    void SyncBodies();
    void SyncJoints();
    void WriteBack();
    void UpdateTriggers();
    void RaiseCollisions();
    void ExitPairsOf(Collider& collider);

    Runtime& _runtime;
    glm::vec2 _gravity{0, -9.81f};
    std::unique_ptr<Native> _native;
    std::vector<Handle<Collider>> _colliders;
    std::vector<Handle<Rigidbody2D>> _bodies;
    std::vector<Handle<Component>> _joints;
    struct Pair {
        Handle<Collider> a, b;
    };
    std::vector<Pair> _touching;
    PhysicsWorld* _previous;
};

}  // namespace engine
