/*
 * Makes a random space backdrop for each level and clears it away again. UniverseBehaviour leads:
 * Initialize sizes a grid to the view and sets up the pools, CreateUniverse scatters point stars,
 * starts the comet loop, picks a background and shows one galaxy, and ClearUniverse hides the
 * galaxy and returns the pooled items. A galaxy passes the level's colour on as planet skins and
 * randomizes its cross stars and planets. Galaxies, stars and comets are reused, so their random
 * values are set from stored or reset ones and do not pile up. Initialize must come before
 * CreateUniverse.
 */
#include "games/learning_numbers/space_background.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <cmath>
#include <numeric>

namespace games::learning_numbers {

namespace {

using foundation::PelloRandom;

// Takes floats whatever the arguments are: Uniform(0, 1) gives a fraction, not a pick between
// whole numbers.
float Uniform(float min, float max) { return PelloRandom::Range(min, max); }

// Looks at the holder's direct children only, in their order, and passes over those without the
// component. A null holder gives an empty list.
template <class T>
std::vector<engine::Handle<T>> ComponentsUnder(engine::SceneObject* holder) {
    std::vector<engine::Handle<T>> found;
    if (!holder) return found;
    for (const auto& child : holder->Children())
        if (auto* component = child->GetComponent<T>()) found.emplace_back(component);
    return found;
}

// Counts from zero: 3 gives 0, 1, 2. The universe draws from such lists to choose a background or
// a galaxy by index.
std::vector<size_t> Indexes(size_t count) {
    std::vector<size_t> indexes(count);
    std::iota(indexes.begin(), indexes.end(), size_t{0});
    return indexes;
}

}  // namespace

void PlanetSkin::Fields(engine::FieldTable<PlanetSkin>& t) {
    t.Add("bodyColor", &PlanetSkin::BodyColor).Required();
    t.Add("shadowColor", &PlanetSkin::ShadowColor).Required();
    t.Add("outlineColor", &PlanetSkin::OutlineColor).Required();
    t.Add("darkSpotsColor", &PlanetSkin::DarkSpotsColor).Required();
    t.Add("lightSpotsColor", &PlanetSkin::LightSpotsColor).Required();
}

void PlanetSkinsSetByColor::Fields(engine::FieldTable<PlanetSkinsSetByColor>& t) {
    t.Add("color", &PlanetSkinsSetByColor::Color).Required();
    t.Add("skins", &PlanetSkinsSetByColor::Skins).Required();
}

void PlanetSkinsStorage::Fields(engine::FieldTable<PlanetSkinsStorage>& t) {
    t.Add("planetSkinsSetByColors", &PlanetSkinsStorage::PlanetSkinsSetByColors).Required();
}

// Returns the first set of the colour that has skins. An empty set is passed over, so the caller
// can draw from the result without checking; if none is left, it throws.
const PlanetSkinsSetByColor& PlanetSkinsStorage::SetOf(ElementColor color) const {
    for (const auto& set : PlanetSkinsSetByColors)
        if (set.Color == color && !set.Skins.empty()) return set;
    throw std::invalid_argument(fmt::format("there are no planet skins of the colour {}", engine::EnumName(color)));
}

// --- cross stars ---

void CrossStarBehaviour::Fields(engine::FieldTable<CrossStarBehaviour>& t) {
    t.Add("animator", &CrossStarBehaviour::_animator);
    t.Add("minSize", &CrossStarBehaviour::minSize);
    t.Add("maxSize", &CrossStarBehaviour::maxSize);
    t.Add("minAngle", &CrossStarBehaviour::minAngle);
    t.Add("maxAngle", &CrossStarBehaviour::maxAngle);
    t.Add("minAnimatorSpeed", &CrossStarBehaviour::minAnimatorSpeed);
    t.Add("maxAnimatorSpeed", &CrossStarBehaviour::maxAnimatorSpeed);
}

// Turns the star about the axis that faces the viewer. The animator is optional; its random speed
// keeps the stars from twinkling in step.
void CrossStarBehaviour::RandomizeRotationAndGlow() {
    GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(Uniform(minAngle, maxAngle)), glm::vec3(0, 0, 1)));
    if (auto* animator = _animator.TryGet()) animator->speed = Uniform(minAnimatorSpeed, maxAnimatorSpeed);
}

void CrossStarBehaviour::RandomizeSize() { GetTransform().SetLocalScale(glm::vec3(Uniform(minSize, maxSize))); }

// --- planets ---

void PlanetBehaviour::Fields(engine::FieldTable<PlanetBehaviour>& t) {
    t.Add("body", &PlanetBehaviour::_body).Required();
    t.Add("shadow", &PlanetBehaviour::_shadow).Required();
    t.Add("outline", &PlanetBehaviour::_outline).Required();
    t.Add("darkSpots", &PlanetBehaviour::_darkSpots);
    t.Add("lightSpots", &PlanetBehaviour::_lightSpots);
    t.Add("orbit", &PlanetBehaviour::_orbit).Required();
    t.Add("satellite", &PlanetBehaviour::_satellite).Required();
    t.Add("showSatellite", &PlanetBehaviour::showSatellite);
    t.Add("satelliteOrbitRadius", &PlanetBehaviour::satelliteOrbitRadius);
    t.Add("minSatelliteSpeed", &PlanetBehaviour::minSatelliteSpeed);
    t.Add("maxSatelliteSpeed", &PlanetBehaviour::maxSatelliteSpeed);
    t.Add("minPlanetSize", &PlanetBehaviour::minPlanetSize);
    t.Add("maxPlanetSize", &PlanetBehaviour::maxPlanetSize);
    t.Add("planetSizeStep", &PlanetBehaviour::planetSizeStep);
}

// Lists the sizes that RandomizePlanet draws from: 0.5 to 1 by 0.25 gives 0.5, 0.75 and 1. With a
// maximum below the minimum the list is empty and the planet keeps its scale.
void PlanetBehaviour::Initialize() {
    _availablePlanetsSizes.clear();
    // The authored scale, which EnableSatellite multiplies and Reset restores. It has to be read
    // before either runs, or a randomized scale would become the base.
    _satelliteScale = _satellite->GetTransform().LocalScale();
    // A step of 0 or less would never carry the loop below past the maximum, so the planet gets
    // the one size.
    if (planetSizeStep <= 0) {
        _availablePlanetsSizes.push_back(minPlanetSize);
        return;
    }
    for (float size = minPlanetSize; size <= maxPlanetSize; size += planetSizeStep)
        _availablePlanetsSizes.push_back(size);
}

void PlanetBehaviour::SetPlanetSkin(const PlanetSkin& skin) {
    _body->style.tint = skin.BodyColor;
    _shadow->style.tint = skin.ShadowColor;
    _outline->style.tint = skin.OutlineColor;
    for (const auto& spot : _darkSpots)
        if (spot.IsAlive()) spot->style.tint = skin.DarkSpotsColor;
    for (const auto& spot : _lightSpots)
        if (spot.IsAlive()) spot->style.tint = skin.LightSpotsColor;
}

// Draws the size, then decides orbit and satellite separately. A draw that says no switches
// nothing off, so the planet counts on Reset having hidden both after the last use.
void PlanetBehaviour::RandomizePlanet() {
    if (!_availablePlanetsSizes.empty())
        GetTransform().SetLocalScale(glm::vec3(_availablePlanetsSizes[static_cast<size_t>(
            PelloRandom::Range(0, static_cast<int32_t>(_availablePlanetsSizes.size())))]));
    if (PelloRandom::Bool()) EnableOrbit();
    if (PelloRandom::Bool()) EnableSatellite();
}

void PlanetBehaviour::EnableOrbit() {
    _orbit->SetActive(true);
    _rotateAngle = Uniform(minOrbitRotation, maxOrbitRotation);
    _orbit->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(_rotateAngle), glm::vec3(0, 0, 1)));
}

// Starts the satellite at a random point on a circle around the planet and sends it to the
// opposite point and back.
void PlanetBehaviour::EnableSatellite() {
    if (!showSatellite) {
        _satellite->Owner().SetActive(false);
        return;
    }
    float radius = satelliteOrbitRadius;
    // The height is a share of the radius and the side follows from Pythagoras: radius 5 and a
    // share of 0.6 give y = 3 and x = 4 or -4. The clamp to 0 keeps a height beyond the radius
    // from giving the root of a negative number.
    float y = radius * Uniform(minXPosModificator, maxXPosModificator);
    float side = std::sqrt(std::max(0.0f, radius * radius - y * y));
    float x = Uniform(0, 1) < 0.5f ? -side : side;
    _satellite->Owner().SetActive(true);
    auto& transform = _satellite->GetTransform();
    transform.SetLocalPosition({x, y, 0});
    // Scaled from the stored scale, so repeated calls do not compound. This comes before
    // MoveSatellite, which takes the current scale as the satellite's normal size.
    transform.SetLocalScale(_satelliteScale * Uniform(minSatelliteRadius, maxSatelliteRadius));
    MoveSatellite({x, y}, {-x, -y});
}

// Shows an orbit from the side as two straight passes. The first runs in front of the planet, with
// maxSatelliteSizeModificator applied at the centre; then the sorting order changes and the second
// returns behind it with minSatelliteSizeModificator.
void PlanetBehaviour::MoveSatellite(glm::vec2 start, glm::vec2 end) {
    if (_satelliteMoveSequence && _satelliteMoveSequence->IsActive()) _satelliteMoveSequence->Kill();
    auto& transform = _satellite->GetTransform();
    glm::vec3 size(glm::vec2(transform.LocalScale()), 0);
    // The floor keeps the division below from a zero or negative speed.
    float speed = std::max(0.01f, Uniform(minSatelliteSpeed, maxSatelliteSpeed));
    // Time for half a pass: 10 units at speed 2 take 5 seconds, so 2.5 to the centre and 2.5 out.
    // A whole loop is four halves, 10 seconds.
    float half = glm::length(start - end) * 0.5f / speed;
    engine::Handle<engine::SpriteRenderer> satellite = _satellite;
    // The callback holds the handle and the order by value, as it runs long after this method has
    // returned, and it does nothing once the satellite is gone.
    auto setOrder = [satellite](int order) {
        return [satellite, order] {
            if (auto* live = satellite.TryGet()) live->SetSortingOrder(order);
        };
    };
    // One crossing: inward, then outward, with the scale changing alongside. Easing in and then
    // out makes the satellite fastest at the centre and slowest at the ends, like a circle seen
    // edge on. The order changes at the end, where the satellite is off to the side.
    auto pass = [&](glm::vec2 to, float nearScale, int orderAfter) {
        auto leg = engine::New<engine::Sequence>();
        auto in = engine::DoLocalMove(transform, glm::vec3(0), half);
        in->SetEase(engine::Ease::InSine);
        auto inScale = engine::DoScale(transform, size * nearScale, half);
        inScale->SetEase(engine::Ease::InSine);
        leg->Append(in).Join(inScale);
        auto out = engine::DoLocalMove(transform, glm::vec3(to, 0), half);
        out->SetEase(engine::Ease::OutSine);
        auto outScale = engine::DoScale(transform, size, half);
        outScale->SetEase(engine::Ease::OutSine);
        leg->Append(out).Join(outScale);
        leg->AppendCallback(setOrder(orderAfter));
        return leg;
    };
    // Set by hand for the first pass. In later loops the second pass has already put the satellite
    // in front when it ends.
    _satellite->SetSortingOrder(FrontOrder);
    auto orbit = engine::New<engine::Sequence>();
    orbit->Append(pass(end, maxSatelliteSizeModificator, BackOrder));
    orbit->Append(pass(start, minSatelliteSizeModificator, FrontOrder));
    orbit->SetLoops(-1);
    orbit->SetTarget(*this);
    _satelliteMoveSequence = orbit;
}

// Brings the planet to the state RandomizePlanet starts from: plain scale, no orbit, no satellite.
// Initialize must have run, because the satellite gets back the scale stored there.
void PlanetBehaviour::Reset() {
    _orbit->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    _rotateAngle = 0;
    GetTransform().SetLocalScale(glm::vec3(1));
    _satellite->Owner().SetActive(false);
    _satellite->GetTransform().SetLocalScale(_satelliteScale);
    _orbit->SetActive(false);
    if (_satelliteMoveSequence && _satelliteMoveSequence->IsActive()) _satelliteMoveSequence->Kill();
    _satelliteMoveSequence = {};
}

void PlanetBehaviour::OnDestroyed() {
    // The orbit loops without end, so it would not finish by itself.
    if (_satelliteMoveSequence && _satelliteMoveSequence->IsActive()) _satelliteMoveSequence->Kill();
}

// --- galaxies ---

void GalaxyBehaviour::Fields(engine::FieldTable<GalaxyBehaviour>& t) {
    t.Add("planetSkinsStorage", &GalaxyBehaviour::_planetSkinsStorage).Required();
    t.Add("zodiacHolder", &GalaxyBehaviour::_zodiacHolder).Required();
    t.Add("crossStarsHolder", &GalaxyBehaviour::_crossStarsHolder).Required();
    t.Add("planetsHolder", &GalaxyBehaviour::_planetsHolder).Required();
}

// Gathers the stars and planets once for each galaxy copy. Planets are initialized here because
// they need their size list before RandomizePlanet.
void GalaxyBehaviour::Initialize() {
    _zodiacalStars = ComponentsUnder<CrossStarBehaviour>(_zodiacHolder.TryGet());
    _crossStars = ComponentsUnder<CrossStarBehaviour>(_crossStarsHolder.TryGet());
    _planets = ComponentsUnder<PlanetBehaviour>(_planetsHolder.TryGet());
    for (const auto& planet : _planets) planet->Initialize();
}

void GalaxyBehaviour::RandomizeGalaxy(ElementColor color) {
    // Looked up first, so a colour without skins throws before any star or planet has changed.
    foundation::RandomList<PlanetSkin> skins(_planetSkinsStorage->SetOf(color).Skins);
    // Zodiac stars keep their authored size; only the loose cross stars below get a random one.
    for (const auto& star : _zodiacalStars) star->RandomizeRotationAndGlow();
    for (const auto& star : _crossStars) {
        star->RandomizeRotationAndGlow();
        star->RandomizeSize();
    }
    for (const auto& planet : _planets) {
        planet->SetPlanetSkin(skins.Get());
        planet->RandomizePlanet();
    }
}

// Only planets need it: the next RandomizeGalaxy sets the stars' rotation, speed and size
// outright.
void GalaxyBehaviour::Reset() {
    for (const auto& planet : _planets)
        if (planet.IsAlive()) planet->Reset();
}

// --- point stars ---

void PointStarBehaviour::Fields(engine::FieldTable<PointStarBehaviour>& t) {
    t.Add("star", &PointStarBehaviour::_star).Required();
}

// The scale must return to 1, since GetItem multiplies the scale it finds; otherwise each reuse
// would build on the last random size.
void PointStarBehaviour::ResetPoolItem() {
    _star->style.tint = glm::vec4(1);
    GetTransform().SetLocalScale(glm::vec3(1));
    Owner().SetActive(false);
}

void SpacePoolTask::Fields(engine::FieldTable<SpacePoolTask>& t) {
    t.Add("prefab", &SpacePoolTask::Prefab).Required();
    t.Add("capacity", &SpacePoolTask::Capacity).Required();
}

void PointStarsFactory::Fields(engine::FieldTable<PointStarsFactory>& t) {
    t.Add("poolTask", &PointStarsFactory::_poolTask).Required();
    t.Add("availableColors", &PointStarsFactory::_availableColors).Required();
}

// Builds the pool on the first call and does nothing later, so both the universe and GetItem can
// call it.
void PointStarsFactory::Initialize() {
    if (_poolFactory) return;
    _poolFactory = std::make_unique<foundation::PoolFactory>(*_poolTask.Prefab, _poolTask.Capacity, Owner());
}

// Takes a star from the pool, gives it a random colour, alpha and scale, and switches it on;
// placing it is the caller's part.
engine::Handle<PointStarBehaviour> PointStarsFactory::GetItem() {
    Initialize();
    auto* star = dynamic_cast<PointStarBehaviour*>(&_poolFactory->GetFreeObject());
    // A prefab of another type is logged and gives an empty handle, which AddPointStars skips.
    if (!star) {
        foundation::DevLog::LogError(foundation::LogTags::Game(),
                                     "Wrong item in pool task of PointStarsFactory in LearningNumbersGame");
        return {};
    }
    // With no colours authored the star is white.
    glm::vec4 color = _availableColors.empty() ? glm::vec4(1)
                                               : _availableColors[static_cast<size_t>(PelloRandom::Range(
                                                     0, static_cast<int32_t>(_availableColors.size())))];
    color.a = Uniform(MinAlpha, 1);
    star->SetStarColor(color);
    auto& transform = star->GetTransform();
    transform.SetLocalScale(transform.LocalScale() * Uniform(0, MaxScaleFactor));
    star->Owner().SetActive(true);
    return engine::Handle<PointStarBehaviour>(star);
}

void PointStarsFactory::ReturnAllStars() {
    if (_poolFactory) _poolFactory->ReturnAllItemsToPool();
}

// Objects in use: a pool of 150 with 6 free has 144 out. Before the pool exists the answer is 0.
size_t PointStarsFactory::StarsOut() const {
    return _poolFactory ? _poolFactory->AllObjects().size() - _poolFactory->NotInUseObjects().size() : 0;
}

// --- comets ---

void CometBehaviour::Fields(engine::FieldTable<CometBehaviour>& t) {
    t.Add("animationStates", &CometBehaviour::_animationStates);
    t.Add("minSpeed", &CometBehaviour::minSpeed);
    t.Add("maxSpeed", &CometBehaviour::maxSpeed);
    t.Add("spriteRenderer", &CometBehaviour::_spriteRenderer).Required();
    t.Add("animator", &CometBehaviour::_animator);
    t.Add("colorAnimationKey", &CometBehaviour::_colorAnimationKey);
}

// Stores the authored rotation and size. Each flight works from these, so angle and scale do not
// add up over reuse.
void CometBehaviour::InitializeItem() {
    _randomAnimationStates.emplace(_animationStates);
    _startRotation = GetTransform().LocalRotation();
    _originalSize = glm::vec2(GetTransform().LocalScale());
    Owner().SetActive(false);
}

void CometBehaviour::ResetPoolItem() {
    Owner().SetActive(false);
    if (_moveSequence && _moveSequence->IsActive()) _moveSequence->Kill(true);
    _moveSequence = {};
}

// Places the comet at the start, turns it along its path and flies it to the end at an even random
// speed.
void CometBehaviour::FlyFromTo(glm::vec2 start, glm::vec2 end) {
    auto& transform = GetTransform();
    transform.SetPosition({start, 0});
    transform.SetLocalRotation(_startRotation);
    // Flying left turns the sprite by more than 90 degrees, which would leave it upside down; the
    // flip sets it upright.
    _spriteRenderer->style.flipY = end.x < start.x;
    Owner().SetActive(true);
    if (auto* animator = _animator.TryGet(); animator && !_colorAnimationKey.empty() && _randomAnimationStates)
        animator->SetInteger(_colorAnimationKey, _randomAnimationStates->Get());
    float speed = std::max(0.01f, Uniform(minSpeed, maxSpeed));
    // Duration is distance over speed, so 12 units at speed 4 take 3 seconds.
    auto move = engine::DoMove(transform, {end, 0}, glm::length(end - start) / speed);
    move->SetEase(engine::Ease::Linear);
    engine::Handle<CometBehaviour> self(this);
    // Reaching the end hands the comet back to its pool. The handle covers a comet destroyed
    // before then.
    move->OnComplete([self] {
        if (auto* comet = self.TryGet()) comet->_onReturnToPool.Raise(comet);
    });
    move->SetTarget(*this);
    _moveSequence = move;
    // Faster comets are smaller: with minSpeed 2, a speed of 4 gives half the authored size, and a
    // speed of 2 the full size.
    float factor = std::clamp(minSpeed / speed, 0.0f, 1.0f);
    transform.SetLocalScale({_originalSize * factor, 0});
    glm::vec2 direction = end - start;
    // Measured from the positive x axis: a direction of (-3, -3) gives -135 degrees. A path too
    // short to have a direction counts as 0.
    float angle = glm::length(direction) > MinDirection ? glm::degrees(std::atan2(direction.y, direction.x)) : 0;
    transform.SetLocalRotation(_startRotation * glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}

void CometBehaviour::OnDestroyed() {
    if (_moveSequence && _moveSequence->IsActive()) _moveSequence->Kill(true);
}

// --- the universe ---

void UniverseBehaviour::Fields(engine::FieldTable<UniverseBehaviour>& t) {
    t.Add("availableGalaxies", &UniverseBehaviour::_availableGalaxies).Required();
    t.Add("pointStarsFactory", &UniverseBehaviour::_pointStarsFactory).Required();
    t.Add("cometTask", &UniverseBehaviour::_cometTask).Required();
    t.Add("backGround", &UniverseBehaviour::_backGround).Required();
    t.Add("availableBackgrounds", &UniverseBehaviour::_availableBackgrounds).Required();
    t.Add("minCometCreationDelay", &UniverseBehaviour::minCometCreationDelay);
    t.Add("maxCometCreationDelay", &UniverseBehaviour::maxCometCreationDelay);
    t.Add("verticalOffset", &UniverseBehaviour::verticalOffset);
    t.Add("cometTrajectoryDiff", &UniverseBehaviour::cometTrajectoryDiff);
}

void UniverseBehaviour::Initialize(glm::vec2 bottomLeft, glm::vec2 topRight) {
    _pointStarsFactory->Initialize();
    if (!_cometsFactory)
        _cometsFactory = std::make_unique<foundation::PoolFactory>(*_cometTask.Prefab, _cometTask.Capacity, Owner());
    _randomBackgrounds.emplace(Indexes(_availableBackgrounds.size()));
    _randomIndexes.emplace(Indexes(_availableGalaxies.size()));
    _usedGalaxies.assign(_availableGalaxies.size(), {});
    _bottomLeftPoint = bottomLeft;
    _topRightPoint = topRight;
    glm::vec2 size = topRight - bottomLeft;
    // Cells are about one unit wide: a view of 17.8 by 10 gets 17 by 10 cells, each about 1.05 by
    // 1. At least one cell a side keeps a tiny view from a division by zero.
    _gridSize = {std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y))};
    _cellSize = {size.x / static_cast<float>(_gridSize.x), size.y / static_cast<float>(_gridSize.y)};
}

// Stars, comets and background come first, so they appear even with no galaxy authored. The random
// lists used here are filled by Initialize.
void UniverseBehaviour::CreateUniverse(ElementColor color) {
    AddPointStars();
    // The new number belongs to this loop alone; a comet loop still waiting from an earlier
    // universe sees that its own is out of date and ends.
    foundation::FrameTaskExtensions::Run(CometsRoutine(++_cometGeneration));
    if (!_availableBackgrounds.empty())
        _backGround->sprite = engine::ObjectOf(_availableBackgrounds[_randomBackgrounds->Get()]);
    if (_availableGalaxies.empty()) return;
    size_t index = _randomIndexes->Get();
    // A galaxy is cloned when its index is first drawn and reused after that, so its lists are
    // gathered only once.
    if (!_usedGalaxies[index].IsAlive()) {
        auto& copy = engine::CloneSceneObject(*_availableGalaxies[index], &Owner());
        auto* galaxy = copy.GetComponent<GalaxyBehaviour>();
        if (!galaxy) throw std::logic_error("a galaxy template has no GalaxyBehaviour");
        galaxy->Initialize();
        _usedGalaxies[index] = engine::Handle<GalaxyBehaviour>(galaxy);
    }
    _galaxyBehaviour = _usedGalaxies[index];
    _galaxyBehaviour->RandomizeGalaxy(color);
    // Shown last, when colours and sizes are already in place.
    _galaxyBehaviour->Owner().SetActive(true);
}

// Puts one star at a random point within each cell it visits. This looks random but avoids the
// clumps and gaps that free positions over the whole view would give.
void UniverseBehaviour::AddPointStars() {
    for (int i = 0; i < _gridSize.x - 1; ++i)
        for (int j = 0; j < _gridSize.y - 1; ++j) {
            auto star = _pointStarsFactory->GetItem();
            if (!star.IsAlive()) continue;
            glm::vec2 low = _bottomLeftPoint + _cellSize * glm::vec2(static_cast<float>(i), static_cast<float>(j));
            star->GetTransform().SetPosition(
                {Uniform(low.x, low.x + _cellSize.x), Uniform(low.y, low.y + _cellSize.y), 0});
        }
}

// Sends one comet after each random delay for as long as its generation is the current one.
engine::Task<> UniverseBehaviour::CometsRoutine(int generation) {
    while (generation == _cometGeneration) {
        co_await engine::Delay(Uniform(minCometCreationDelay, maxCometCreationDelay));
        // Checked again because the universe may have been cleared during the delay; without this
        // one more comet would fly.
        if (generation != _cometGeneration) co_return;
        auto* comet = dynamic_cast<CometBehaviour*>(&_cometsFactory->GetFreeObject());
        if (!comet) {
            foundation::DevLog::LogError(foundation::LogTags::Game(),
                                         "Wrong type of object in CometTask in UniverseBehaviour");
            co_return;
        }
        float left = _bottomLeftPoint.x, right = _topRightPoint.x;
        // Starts above the view by verticalOffset and ends as far below it, so the comet enters
        // and leaves at the edges.
        glm::vec2 start{Uniform(left, right), _topRightPoint.y + verticalOffset};
        // A view narrower than the least travel could never give an end: the far edge serves.
        float endX = Uniform(left, right);
        // Draws again until the path slants enough, but at most 32 times, so the loop is sure to
        // end.
        for (int tries = 0; std::abs(endX - start.x) < cometTrajectoryDiff && tries < 32; ++tries)
            endX = Uniform(left, right);
        // With edges at -5 and 5 and a start at 2, the left edge is 7 away and the right 3, so the
        // comet heads for -5.
        if (std::abs(endX - start.x) < cometTrajectoryDiff) endX = start.x - left > right - start.x ? left : right;
        comet->FlyFromTo(start, {endX, _bottomLeftPoint.y - verticalOffset});
    }
}

void UniverseBehaviour::ClearUniverse() {
    if (!_galaxyBehaviour.IsAlive()) return;
    _galaxyBehaviour->Reset();
    // Hidden, not destroyed: _usedGalaxies keeps the copy for the next time its index is drawn.
    _galaxyBehaviour->Owner().SetActive(false);
    _pointStarsFactory->ReturnAllStars();
    // Raised along with emptying the pool, so that the waiting loop does not take a comet out
    // again.
    ++_cometGeneration;
    if (_cometsFactory) _cometsFactory->ReturnAllItemsToPool();
}

void UniverseBehaviour::OnDestroyed() { ++_cometGeneration; }

}  // namespace games::learning_numbers
