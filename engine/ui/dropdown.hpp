#pragma once
// A control that shows its chosen option and, when tapped, a list of all options under it (over
// it when the canvas has no room below and more above). The list lies on the dropdown's root canvas above everything
// else, over a blocker that closes it when the tap lands elsewhere. Options are text; the list is built in code from
// the given pictures and font.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_text.hpp"

#include <string>
#include <vector>

namespace engine {

template <class T>
class FieldTable;

class Dropdown final : public Selectable, public PointerClickHandler {
public:
    static void Fields(FieldTable<Dropdown>& t);

    Handle<UiText> captionText;
    Ref<FontLibrary> fonts;
    TextSettings itemText;
    Ref<Sprite> listSprite;  // sliced behind the list; a flat colour when empty
    glm::vec4 listColor{1, 1, 1, 1};
    glm::vec4 selectedItemColor{0.85f, 0.92f, 1, 1};
    float itemHeight = 60;
    Event<int> ValueChanged;

    const std::vector<std::string>& Options() const noexcept { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const noexcept { return _value; }
    // Clamped to the options; -1 when there are none.
    void SetValue(int value, bool notify = true);

    bool IsExpanded() const noexcept { return _list.IsAlive(); }
    void Show();
    void Hide();
    // The list's items while shown, in option order.
    const std::vector<Handle<Button>>& Items() const noexcept { return _items; }

    void OnPointerClick(PointerEventData& data) override;
    void CopyUnlistedState(const Component& original) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    AssetRef<FontLibrary> _authoredFonts;
    AssetRef<Sprite> _authoredListPicture;
    void RefreshCaption();
    std::vector<std::string> _options;
    int _value = -1;
    Handle<SceneObject> _list;
    Handle<SceneObject> _blocker;
    std::vector<Handle<Button>> _items;
};

}  // namespace engine
