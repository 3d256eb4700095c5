#pragma once
// The pages a child colours, and where their painting is kept.
//
// A page is either a template page (a baked drawing with its line art and region map) or a free
// page, a blank sheet the child adds in the free-drawing category. Both hand the paint kit what it
// asks of a page: its size, its saved strokes and icon, and a place to save them. Their files are
// the kit's PageFiles in the persistent data folder, named by the page's id.
//
// Free pages are listed in a store of their own (FreeDrawingPagesCache), oldest first; a page
// whose edits are reset leaves the list, and Validate resets every page that holds no painting.

#include "engine/core/event.hpp"
#include "engine/render/image.hpp"
#include "foundation/storage/savable_base.hpp"
#include "games/elements/paint/page_files.hpp"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::coloring {

class IEditable {
public:
    virtual ~IEditable() = default;
    virtual bool IsEdited() = 0;
    // Raised on every change of the edited state and on a reset.
    engine::Event<> OnEditsReset;
    virtual void ResetEdits() = 0;
};

class IValidatable {
public:
    virtual ~IValidatable() = default;
    virtual void Validate() = 0;
};

// What the paint kit asks of the page it shows.
class IPageConfig {
public:
    virtual ~IPageConfig() = default;
    virtual glm::ivec2 Size() const = 0;
    virtual glm::ivec2 IconSize() const = 0;
    // The saved paint layer, or none for an unpainted page.
    virtual std::optional<engine::Image> LoadUserChanges() = 0;
    // Saves the paint layer; the paint as it is on its way to its file, or none when nothing was
    // saved (a blank sheet left unpainted).
    virtual std::optional<paint::SavedPaint> SaveUserChanges(const engine::Image& paint) = 0;
    virtual std::optional<engine::Image> LoadUserIcon() = 0;
    virtual void SaveUserIcon(const engine::Image& icon) = 0;
    // The icon as paint::PageFiles::EncodeIcon encoded it.
    virtual void SaveUserEncodedIcon(std::string png) = 0;
    // The baked picture of the line art and of the region map; empty for a blank sheet.
    virtual std::string OutlinePicture() const { return {}; }
};

class ILevelsSettings : public IEditable {
public:
    virtual const std::string& Id() const = 0;
    virtual IPageConfig& PageConfig() = 0;
};

class ILevelSettingsCreator {
public:
    virtual ~ILevelSettingsCreator() = default;
    virtual std::shared_ptr<ILevelsSettings> CreateNewLevel() = 0;
};

// Whether any pixel differs from opaque white.
bool HasColour(const engine::Image& paint);

// A page drawn with the app: `page` is its baked line art (with "_regions" its map), `icon` the
// picture the page list shows until the child's own icon is saved.
class SvgLevelSettings final : public ILevelsSettings, public IPageConfig {
public:
    // Throws std::invalid_argument for an id that is no plain name.
    SvgLevelSettings(std::string id, std::string page, std::string icon, glm::ivec2 size, glm::ivec2 iconSize);

    const std::string& Id() const override { return _id; }
    IPageConfig& PageConfig() override { return *this; }
    const std::string& DefaultIcon() const noexcept { return _icon; }

    glm::ivec2 Size() const override { return _size; }
    glm::ivec2 IconSize() const override { return _iconSize; }
    std::string OutlinePicture() const override { return _page; }
    std::optional<engine::Image> LoadUserChanges() override;
    // Marks the page edited when the paint holds any colour, then saves it.
    std::optional<paint::SavedPaint> SaveUserChanges(const engine::Image& paint) override;
    // The child's saved icon; none means the default icon.
    std::optional<engine::Image> LoadUserIcon() override;
    void SaveUserIcon(const engine::Image& icon) override;
    void SaveUserEncodedIcon(std::string png) override;

    // Cached once known: from the strokes file the first time it is asked.
    bool IsEdited() override;
    void SetEdited(bool edited);
    bool HasUserChanges() const;
    void ResetEdits() override;

private:
    paint::PageFiles Files() const;

    std::string _id;
    std::string _page;
    std::string _icon;
    glm::ivec2 _size;
    glm::ivec2 _iconSize;
    std::optional<bool> _isEdited;
};

// A blank sheet of the free-drawing category.
class FreeDrawingLevelSettings final : public ILevelsSettings, public IPageConfig {
public:
    // Throws std::invalid_argument for an id that is no plain name or a size without pixels.
    FreeDrawingLevelSettings(std::string id, glm::ivec2 size, glm::ivec2 iconSize, bool edited = false);

    const std::string& Id() const override { return _id; }
    IPageConfig& PageConfig() override { return *this; }
    glm::ivec2 Size() const override { return _size; }
    glm::ivec2 IconSize() const override { return _iconSize; }

    bool IsEdited() override { return _isEdited; }
    // Raises OnUpdated when it changes.
    void SetEdited(bool edited);
    engine::Event<> OnUpdated;

    std::optional<engine::Image> LoadUserChanges() override;
    // A painted page is marked edited and its strokes written; an all-white one is marked not
    // edited and nothing is written (its old strokes stay until it is reset).
    std::optional<paint::SavedPaint> SaveUserChanges(const engine::Image& paint) override;
    std::optional<engine::Image> LoadUserIcon() override;
    void SaveUserIcon(const engine::Image& icon) override;
    void SaveUserEncodedIcon(std::string png) override;
    // Deletes its files, marks it not edited and raises OnEditsReset.
    void ResetEdits() override;

    nlohmann::ordered_json ToJson() const;
    // Throws std::invalid_argument for an entry that is not a page.
    static std::shared_ptr<FreeDrawingLevelSettings> FromJson(const nlohmann::ordered_json& json);

private:
    paint::PageFiles Files() const;

    std::string _id;
    glm::ivec2 _size;
    glm::ivec2 _iconSize;
    bool _isEdited = false;
};

class LevelsSettingsStorage {
public:
    virtual ~LevelsSettingsStorage() = default;
    virtual std::vector<std::shared_ptr<ILevelsSettings>> LevelsSettings() { return {}; }
    // The first page of that id, or none.
    std::shared_ptr<ILevelsSettings> GetLevelSettings(std::string_view id);
};

// The authored pages of a category.
class SvgLevelsSettingsStorage final : public LevelsSettingsStorage {
public:
    explicit SvgLevelsSettingsStorage(std::vector<std::shared_ptr<SvgLevelSettings>> pages)
        : _levelsSettings(std::move(pages)) {}
    std::vector<std::shared_ptr<ILevelsSettings>> LevelsSettings() override {
        return {_levelsSettings.begin(), _levelsSettings.end()};
    }

private:
    std::vector<std::shared_ptr<SvgLevelSettings>> _levelsSettings;
};

// The list of free pages, kept in a store of its own under one key: an array of the pages,
// oldest first. Entries that are not pages (no plain id, no size) are dropped with a line in the log.
class FreeDrawingPagesCache final : public foundation::SavableBase, public IValidatable {
public:
    FreeDrawingPagesCache(std::string fileName, std::string saveKey);
    ~FreeDrawingPagesCache() override;

    // Read once, then kept.
    const std::vector<std::shared_ptr<FreeDrawingLevelSettings>>& AvailableLevelsSettings();
    const std::vector<std::shared_ptr<FreeDrawingLevelSettings>>& GetAllLevelsSettings() {
        return AvailableLevelsSettings();
    }
    std::shared_ptr<FreeDrawingLevelSettings> CreateLevelSettings(std::string id, glm::ivec2 size, glm::ivec2 iconSize);
    void SaveLevels();
    // Resets every page that is not edited, which removes it with its files.
    void Validate() override;

private:
    struct Hooked {
        std::shared_ptr<FreeDrawingLevelSettings> page;
        engine::ListenerId reset = 0;
        engine::ListenerId updated = 0;
    };
    void Hook(const std::shared_ptr<FreeDrawingLevelSettings>& page);
    void Remove(FreeDrawingLevelSettings* page);

    std::string _saveKey;
    std::optional<std::vector<std::shared_ptr<FreeDrawingLevelSettings>>> _availableLevelsSettings;
    std::vector<Hooked> _hooks;
};

class FreeDrawingLevelsSettingsStorage final : public LevelsSettingsStorage,
                                               public ILevelSettingsCreator,
                                               public IValidatable {
public:
    static constexpr std::string_view DefaultSaveKey = "FreeDrawingLevels";
    static constexpr std::string_view DefaultPath = "BlankPageConfig";

    explicit FreeDrawingLevelsSettingsStorage(std::string saveKey = std::string(DefaultSaveKey),
                                              std::string path = std::string(DefaultPath),
                                              glm::ivec2 size = {1024, 768}, glm::ivec2 iconSize = {400, 300});

    FreeDrawingPagesCache& PagesCache();
    std::vector<std::shared_ptr<ILevelsSettings>> LevelsSettings() override;
    std::shared_ptr<ILevelsSettings> CreateNewLevel() override;
    // The prefix and one above the highest number after it among the pages' ids (0 for none).
    std::string GetNewLevelId();
    void Validate() override { PagesCache().Validate(); }
    // What the page list shows of the free pages: the unpainted ones are removed first, then those
    // beyond the newest `keep`, so an unpainted page never pushes a painted one out.
    void Tidy(size_t keep);

private:
    std::string _saveKey;
    std::string _userSavePersistentPath;
    glm::ivec2 _size;
    glm::ivec2 _iconSize;
    std::unique_ptr<FreeDrawingPagesCache> _freeDrawingPagesCache;
};

}  // namespace games::coloring
