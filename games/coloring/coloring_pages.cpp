/*
 * Keeps the painting and edited state of the pages, and the stored list of the free ones. Both
 * kinds of page reach their strokes and icon through PageFiles named by their id; what differs is
 * how a change travels. A template page raises OnEditsReset alone, while a free page also has
 * OnUpdated, and FreeDrawingPagesCache listens to both: an update rewrites the list, a reset takes
 * the page out of it. FreeDrawingLevelsSettingsStorage sits on top, choosing ids for new pages and
 * trimming old ones. The list is read from the store at its first use and kept in memory after
 * that.
 */
#include "games/coloring/coloring_pages.hpp"

#include "engine/core/log.hpp"
#include "foundation/storage/persistent_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace games::coloring {
namespace {

using Json = nlohmann::ordered_json;

// Pages larger than this are no page the app made.
constexpr int LargestSide = 4096;

// Reads one stored size, such as {"x": 1024, "y": 768}. The thrown message names the field at
// fault, because AvailableLevelsSettings puts it in the log when it drops the entry.
glm::ivec2 PageSizeOf(const Json& json, const char* name) {
    const auto found = json.find(name);
    if (found == json.end() || !found->is_object()) throw std::invalid_argument(fmt::format("no {}", name));
    const auto side = [&](const char* axis) {
        const auto value = found->find(axis);
        if (value == found->end() || !value->is_number_integer())
            throw std::invalid_argument(fmt::format("{}.{} is not a whole number", name, axis));
        // Read as 64 bits so that the range check sees the real number: 4294968320 cut to 32 bits
        // would be 1024 and pass.
        const auto number = value->get<int64_t>();
        if (number <= 0 || number > LargestSide)
            throw std::invalid_argument(fmt::format("{}.{} is out of range: {}", name, axis, number));
        return static_cast<int>(number);
    };
    return {side("x"), side("y")};
}

void RequireSizes(glm::ivec2 size, glm::ivec2 iconSize) {
    for (auto side : {size.x, size.y, iconSize.x, iconSize.y})
        if (side <= 0 || side > LargestSide) throw std::invalid_argument("A colouring page needs a size with pixels");
}

}  // namespace

// Compares every channel, alpha included, so a see-through white pixel counts as colour too. An
// image without bytes has none.
bool HasColour(const engine::Image& paint) {
    const auto bytes = paint.Bytes();
    return std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte != 255; });
}

// ---- template pages

SvgLevelSettings::SvgLevelSettings(std::string id, std::string page, std::string icon, glm::ivec2 size,
                                   glm::ivec2 iconSize)
    : _id(std::move(id)), _page(std::move(page)), _icon(std::move(icon)), _size(size), _iconSize(iconSize) {
    Files();  // refuses an id that is no plain name
    RequireSizes(size, iconSize);
}

paint::PageFiles SvgLevelSettings::Files() const { return paint::PageFiles(foundation::PersistentData::Folder(), _id); }

std::optional<engine::Image> SvgLevelSettings::LoadUserChanges() { return Files().LoadStrokes(_size); }

std::optional<paint::SavedPaint> SvgLevelSettings::SaveUserChanges(const engine::Image& paint) {
    // Set before the strokes are saved, so listeners of OnEditsReset run first. Unlike a free
    // page, an all-white sheet is saved as well and takes the place of the strokes saved before.
    SetEdited(HasColour(paint));
    return Files().SaveStrokes(paint);
}

std::optional<engine::Image> SvgLevelSettings::LoadUserIcon() { return Files().LoadIcon(); }
void SvgLevelSettings::SaveUserIcon(const engine::Image& icon) { Files().SaveIcon(icon); }
void SvgLevelSettings::SaveUserEncodedIcon(std::string png) { Files().SaveEncodedIcon(std::move(png)); }

bool SvgLevelSettings::IsEdited() {
    if (!_isEdited) _isEdited = HasUserChanges();
    return *_isEdited;
}

void SvgLevelSettings::SetEdited(bool edited) {
    // While the state is still unknown the optional equals neither true nor false, so the first
    // call goes on to raise the event whichever value it brings.
    if (_isEdited == edited) return;
    _isEdited = edited;
    OnEditsReset.Raise();
}

bool SvgLevelSettings::HasUserChanges() const { return Files().HasEdits(_size); }

void SvgLevelSettings::ResetEdits() {
    Files().Delete();
    SetEdited(false);
    // Raised even when the page was already unedited, which SetEdited passes over in silence. For
    // an edited page the listeners are called twice, once by SetEdited and once here.
    OnEditsReset.Raise();
}

// ---- free pages

FreeDrawingLevelSettings::FreeDrawingLevelSettings(std::string id, glm::ivec2 size, glm::ivec2 iconSize, bool edited)
    : _id(std::move(id)), _size(size), _iconSize(iconSize), _isEdited(edited) {
    Files();
    RequireSizes(size, iconSize);
}

paint::PageFiles FreeDrawingLevelSettings::Files() const {
    return paint::PageFiles(foundation::PersistentData::Folder(), _id);
}

void FreeDrawingLevelSettings::SetEdited(bool edited) {
    // The early return also spares the store: for a listed page, OnUpdated makes the cache write
    // the whole list.
    if (_isEdited == edited) return;
    _isEdited = edited;
    OnUpdated.Raise();
}

std::optional<engine::Image> FreeDrawingLevelSettings::LoadUserChanges() { return Files().LoadStrokes(_size); }

std::optional<paint::SavedPaint> FreeDrawingLevelSettings::SaveUserChanges(const engine::Image& paint) {
    if (!HasColour(paint)) {
        // The page stays listed for now; the cleared flag is what makes the next Validate reset it
        // and so remove it.
        SetEdited(false);
        return std::nullopt;
    }
    SetEdited(true);
    return Files().SaveStrokes(paint);
}

std::optional<engine::Image> FreeDrawingLevelSettings::LoadUserIcon() { return Files().LoadIcon(); }
void FreeDrawingLevelSettings::SaveUserIcon(const engine::Image& icon) { Files().SaveIcon(icon); }
void FreeDrawingLevelSettings::SaveUserEncodedIcon(std::string png) { Files().SaveEncodedIcon(std::move(png)); }

void FreeDrawingLevelSettings::ResetEdits() {
    Files().Delete();
    // On a listed, edited page this saves the list with the page still in it; OnEditsReset below
    // then leads to the cache's Remove, which takes the page out and saves again. Remove gives up
    // the cache's references, so the caller must hold one of its own, as Validate and Tidy do with
    // their copies.
    SetEdited(false);
    OnEditsReset.Raise();
}

// FromJson reads these same keys. If Id or a size were renamed here alone, the entry would be
// refused on loading; if IsEdited were, the page would read as unedited and Validate would delete
// it.
Json FreeDrawingLevelSettings::ToJson() const {
    return Json{{"Id", _id},
                {"Size", {{"x", _size.x}, {"y", _size.y}}},
                {"IconSize", {{"x", _iconSize.x}, {"y", _iconSize.y}}},
                {"IsEdited", _isEdited}};
}

std::shared_ptr<FreeDrawingLevelSettings> FreeDrawingLevelSettings::FromJson(const Json& json) {
    if (!json.is_object()) throw std::invalid_argument("not an object");
    const auto id = json.find("Id");
    if (id == json.end() || !id->is_string()) throw std::invalid_argument("no Id");
    const auto edited = json.find("IsEdited");
    // A missing flag passes and counts as not edited; one of another type refuses the whole entry.
    if (edited != json.end() && !edited->is_boolean()) throw std::invalid_argument("IsEdited is not true or false");
    return std::make_shared<FreeDrawingLevelSettings>(id->get<std::string>(), PageSizeOf(json, "Size"),
                                                      PageSizeOf(json, "IconSize"),
                                                      edited != json.end() && edited->get<bool>());
}

// ---- storages

std::shared_ptr<ILevelsSettings> LevelsSettingsStorage::GetLevelSettings(std::string_view id) {
    for (auto& page : LevelsSettings())
        if (page && page->Id() == id) return page;
    return nullptr;
}

FreeDrawingPagesCache::FreeDrawingPagesCache(std::string fileName, std::string saveKey)
    : SavableBase(std::move(fileName)), _saveKey(std::move(saveKey)) {}

FreeDrawingPagesCache::~FreeDrawingPagesCache() {
    // Pages are shared and may outlive the cache; a listener left on one would call into a
    // destroyed object.
    for (auto& hooked : _hooks) {
        hooked.page->OnEditsReset.Remove(hooked.reset);
        hooked.page->OnUpdated.Remove(hooked.updated);
    }
}

const std::vector<std::shared_ptr<FreeDrawingLevelSettings>>& FreeDrawingPagesCache::AvailableLevelsSettings() {
    if (_availableLevelsSettings) return *_availableLevelsSettings;
    // The list exists from here on, so a store with nothing usable leaves it empty and later calls
    // do not read again.
    _availableLevelsSettings.emplace();
    const auto stored = GetObject<Json>(_saveKey);
    if (stored.is_null()) return *_availableLevelsSettings;
    if (!stored.is_array()) {
        engine::Log::Warning("The free drawing pages are stored as {}, not a list; none are listed",
                             stored.type_name());
        return *_availableLevelsSettings;
    }
    // Each entry is tried by itself, so a bad one does not cost the others. Dropped entries stay
    // in the store until the next SaveLevels writes the list without them.
    for (const auto& entry : stored) {
        try {
            auto page = FreeDrawingLevelSettings::FromJson(entry);
            _availableLevelsSettings->push_back(page);
            Hook(page);
        } catch (const std::exception& error) {
            // A page without an id, or with an empty one, is dropped quietly: nothing was made of it.
            const bool noId = entry.is_object() && (!entry.contains("Id") || entry.at("Id") == "");
            if (!noId) engine::Log::Warning("A stored free drawing page is dropped: {}", error.what());
        }
    }
    return *_availableLevelsSettings;
}

void FreeDrawingPagesCache::Hook(const std::shared_ptr<FreeDrawingLevelSettings>& page) {
    Hooked hooked{page};
    // The listener gets a bare pointer: a shared one, held inside the page's own event, would keep
    // the page alive for good. The owning reference is in _hooks, beside the ids needed to take
    // the listeners off.
    FreeDrawingLevelSettings* raw = page.get();
    hooked.reset = page->OnEditsReset.Add([this, raw] { Remove(raw); });
    hooked.updated = page->OnUpdated.Add([this] { SaveLevels(); });
    _hooks.push_back(hooked);
}

void FreeDrawingPagesCache::Remove(FreeDrawingLevelSettings* page) {
    const auto hooked =
        std::find_if(_hooks.begin(), _hooks.end(), [&](const Hooked& h) { return h.page.get() == page; });
    if (hooked == _hooks.end()) return;
    const auto keep = hooked->page;  // the page lives until its handler has run
    // With the listeners off, a later change to a page that someone still holds no longer writes
    // the store.
    keep->OnEditsReset.Remove(hooked->reset);
    keep->OnUpdated.Remove(hooked->updated);
    _hooks.erase(hooked);
    std::erase(*_availableLevelsSettings, keep);
    SaveLevels();
}

std::shared_ptr<FreeDrawingLevelSettings> FreeDrawingPagesCache::CreateLevelSettings(std::string id, glm::ivec2 size,
                                                                                     glm::ivec2 iconSize) {
    // Brings the stored pages into memory first; without it the push_back below would work on an
    // empty optional. The new page starts unedited, so a Validate before its first painting
    // removes it again.
    AvailableLevelsSettings();
    auto page = std::make_shared<FreeDrawingLevelSettings>(std::move(id), size, iconSize);
    Hook(page);
    _availableLevelsSettings->push_back(page);
    SaveLevels();
    return page;
}

void FreeDrawingPagesCache::SaveLevels() {
    Json list = Json::array();
    for (const auto& page : AvailableLevelsSettings()) list.push_back(page->ToJson());
    SetObject(_saveKey, list);
}

void FreeDrawingPagesCache::Validate() {
    const auto pages = AvailableLevelsSettings();  // a copy: resets remove pages from the list
    for (const auto& page : pages)
        if (!page->IsEdited()) page->ResetEdits();
}

FreeDrawingLevelsSettingsStorage::FreeDrawingLevelsSettingsStorage(std::string saveKey, std::string path,
                                                                   glm::ivec2 size, glm::ivec2 iconSize)
    : _saveKey(std::move(saveKey)), _userSavePersistentPath(std::move(path)), _size(size), _iconSize(iconSize) {}

FreeDrawingPagesCache& FreeDrawingLevelsSettingsStorage::PagesCache() {
    if (!_freeDrawingPagesCache)
        _freeDrawingPagesCache = std::make_unique<FreeDrawingPagesCache>(_userSavePersistentPath, _saveKey);
    return *_freeDrawingPagesCache;
}

std::vector<std::shared_ptr<ILevelsSettings>> FreeDrawingLevelsSettingsStorage::LevelsSettings() {
    const auto& pages = PagesCache().AvailableLevelsSettings();
    return {pages.begin(), pages.end()};
}

// With the prefix "BlankPageConfig" and pages ending in 0 and 3 the result ends in 4: gaps are not
// filled. Once the highest page is removed, its number is given out again.
std::string FreeDrawingLevelsSettingsStorage::GetNewLevelId() {
    std::optional<int64_t> highest;
    for (const auto& page : PagesCache().AvailableLevelsSettings()) {
        const std::string& id = page->Id();
        // The prefix is skipped by length, not compared. An id with nothing after it, with other
        // characters after the number, or with a number too large for 64 bits does not count.
        if (id.size() <= _userSavePersistentPath.size()) continue;
        const char* first = id.data() + _userSavePersistentPath.size();
        const char* last = id.data() + id.size();
        int64_t number = 0;
        const auto [end, error] = std::from_chars(first, last, number);
        if (error != std::errc() || end != last) continue;
        highest = std::max(highest.value_or(number), number);
    }
    return _userSavePersistentPath + std::to_string(highest ? *highest + 1 : 0);
}

std::shared_ptr<ILevelsSettings> FreeDrawingLevelsSettingsStorage::CreateNewLevel() {
    return PagesCache().CreateLevelSettings(GetNewLevelId(), _size, _iconSize);
}

void FreeDrawingLevelsSettingsStorage::Tidy(size_t keep) {
    Validate();
    // A copy, because each reset shortens the live list and would shift the indexes under the
    // loop.
    const auto pages = PagesCache().AvailableLevelsSettings();
    // Also guards the subtraction below, which is unsigned and would wrap with fewer pages than
    // `keep`. With 7 pages and a `keep` of 5, pages 0 and 1 are reset, the oldest two.
    if (pages.size() <= keep) return;
    for (size_t i = 0; i < pages.size() - keep; ++i) pages[i]->ResetEdits();
}

}  // namespace games::coloring
