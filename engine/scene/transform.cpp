/*
 * Keeps the local position, rotation and scale as the source of truth and derives world values by
 * walking up the owner's parents. The world matrix is cached until a setter marks the transform
 * and its whole subtree dirty; world rotation and scale are worked out on each call. World setters
 * convert into the parent's space and then go through the local setters, so marking happens in one
 * place. Conversions from world to local undo one level at a time instead of inverting a matrix,
 * which a zero scale would make singular.
 */
#include "engine/scene/transform.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/scene_object.hpp"

namespace engine {
namespace {

constexpr float ZeroScale = 1e-7f;

// One counter serves all transforms, and its first result, 2, is already above the 1 they start
// with.
uint64_t NextVersion() {
    static uint64_t counter = 1;
    return ++counter;
}

}  // namespace

// Decides for each axis on its own: (4, 4, 4) by (2, 0, -2) with a fallback of 9 gives (2, 9, -2).
glm::vec3 SafeDivide(const glm::vec3& value, const glm::vec3& divisor, const glm::vec3& fallback) {
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) result[i] = std::abs(divisor[i]) < ZeroScale ? fallback[i] : value[i] / divisor[i];
    return result;
}

const Transform* Transform::ParentTransform() const {
    auto* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// Goes on through children that are already dirty, because their versions must change again even
// if nobody read the matrix in between. The cost grows with the size of the subtree.
void Transform::MarkDirty() {
    _dirty = true;
    _version = NextVersion();
    for (auto& child : _owner->Children()) child->GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Unit length is what allows the conjugate to stand in for the inverse in the conversions
    // below.
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkDirty();
}

// The angles returned describe the same rotation but need not be the numbers that were set: 270
// about Z reads back as -90.
glm::vec3 Transform::LocalEulerAngles() const {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(_localRotation), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    SetLocalRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Transform::EulerAngles() const {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(Rotation()), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    SetRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1), _localScale);
        const Transform* parent = ParentTransform();
        // Asking the parent refreshes any dirty ancestors first, so a clean transform has clean
        // ancestors.
        _localToWorld = parent ? parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

// Combines the quaternions rather than reading the matrix, where a zero or negative scale would
// spoil the rotation. Normalizing keeps rounding from building up with depth.
glm::quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? glm::normalize(parent->Rotation() * _localRotation) : _localRotation;
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

// Recurses to the root first, then undoes each level in the reverse order of LocalToWorld: offset,
// turn, scale.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const Transform* parent = ParentTransform();
    glm::vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return SafeDivide(glm::conjugate(_localRotation) * (inParent - _localPosition), _localScale, glm::vec3(0));
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = ParentTransform();
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    // Along an axis the parent flattens, every local value lands on the same world value: keep ours.
    const Transform* grand = parent->ParentTransform();
    // The last level is done here instead of through the parent's InverseTransformPoint, which
    // would give 0 on a flattened axis where this keeps the current local value.
    glm::vec3 inGrand = grand ? grand->InverseTransformPoint(position) : position;
    glm::vec3 local = SafeDivide(glm::conjugate(parent->_localRotation) * (inGrand - parent->_localPosition),
                                 parent->_localScale, _localPosition);
    SetLocalPosition(local);
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

uint64_t Transform::Version() const { return _version; }

}  // namespace engine
