/*
 * Keeps a chosen index in step with a list of option texts and builds the open list from scene
 * objects each time it is shown. SetOptions and SetValue keep the index inside the options and
 * refresh the caption, and a tapped item goes through SetValue like any outside caller. Show hangs
 * a blocker and then the list from the outermost canvas, and Hide destroys both. They do not hang
 * from the dropdown itself, which is why disabling it has to call Hide.
 */
#include "engine/ui/dropdown.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/ui_image.hpp"

namespace engine {

// The old index is clamped into the new options without raising ValueChanged: index 4 with three
// options left becomes 2, and -1 becomes 0 once there is an option. The caption is refreshed even
// when the index stays, because the text behind it may have changed.
void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    if (_options.empty())
        _value = -1;
    else
        _value = std::clamp(_value, 0, int(_options.size()) - 1);
    RefreshCaption();
}

void Dropdown::SetValue(int value, bool notify) {
    value = _options.empty() ? -1 : std::clamp(value, 0, int(_options.size()) - 1);
    // An unchanged index ends here, so picking the chosen item again raises no event. Otherwise
    // the index and caption are set before listeners run, and a listener that reads Value sees the
    // new one.
    if (value == _value) return;
    _value = value;
    RefreshCaption();
    if (notify) ValueChanged.Raise(_value);
}

void Dropdown::RefreshCaption() {
    if (UiText* caption = captionText.TryGet()) caption->SetText(_value >= 0 ? _options[size_t(_value)] : "");
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || _options.empty()) return;
    Canvas* canvas = nullptr;
    // Climbs to the top without stopping at the first canvas, so the outermost one wins and a
    // nested canvas around the dropdown does not hold the list.
    for (SceneObject* o = &Owner(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) canvas = c;
    if (!canvas) throw std::logic_error("Dropdown on '" + Owner().Path() + "' lies on no canvas");
    Scene& scene = Owner().GetScene();
    SceneObject& root = canvas->Owner();

    // The blocker is created before the list, so the list comes later in the tree, is drawn over
    // it and is asked first for touches.
    SceneObject& blocker = scene.CreateObject("Blocker", &root);
    auto& blockerRect = blocker.AddComponent<RectTransform>();
    blockerRect.Stretch();
    auto& shield = blocker.AddComponent<UiImage>();
    auto& blockerButton = blocker.AddComponent<Button>();
    blockerButton.targetGraphic = {};
    blockerButton.Clicked.Add(this, &Dropdown::Hide);
    shield.color = {0, 0, 0, 0};  // unseen, yet it takes the touches
    _blocker = Handle<SceneObject>(&blocker);

    // Right under the dropdown, as wide as it; over it instead when the canvas has no room below
    // and more room above.
    SceneObject& list = scene.CreateObject("Dropdown List", &root);
    auto& listRect = list.AddComponent<RectTransform>();
    auto& own = Owner().RequireComponent<RectTransform>();
    auto& rootRect = root.RequireComponent<RectTransform>();
    auto corners = own.WorldCorners();
    glm::vec2 bottomLeft = rootRect.WorldToLocal(corners[0]);
    glm::vec2 bottomRight = rootRect.WorldToLocal(corners[1]);
    glm::vec2 topLeft = rootRect.WorldToLocal(corners[3]);
    float height = itemHeight * float(_options.size());
    const UiRect& bounds = rootRect.Rect();
    float roomBelow = bottomLeft.y - bounds.min.y;
    float roomAbove = bounds.max.y - topLeft.y;
    // Five options of height 60 need 300: with 200 below and 400 above the list opens upwards,
    // with 200 below and 150 above it still opens downwards.
    bool below = roomBelow >= height || roomBelow >= roomAbove;
    listRect.SetPivot({0, below ? 1.0f : 0.0f});
    listRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    listRect.SetSizeDelta({bottomRight.x - bottomLeft.x, height});
    listRect.SetAnchoredPosition(below ? bottomLeft : topLeft);
    auto& background = list.AddComponent<UiImage>();
    background.sprite = listSprite;
    background.type = listSprite && !listSprite->Border().IsEmpty() ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple;
    background.color = listColor;
    auto& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.childForceExpandHeight = false;
    _list = Handle<SceneObject>(&list);

    _items.clear();
    for (size_t i = 0; i < _options.size(); ++i) {
        SceneObject& item = scene.CreateObject("Item " + std::to_string(i), &list);
        item.AddComponent<RectTransform>().SetSizeDelta({0, itemHeight});
        auto& element = item.AddComponent<LayoutElement>();
        element.preferredSize = {-1, itemHeight};
        auto& shade = item.AddComponent<UiImage>();
        auto& button = item.AddComponent<Button>();
        button.targetGraphic = {};
        shade.color = int(i) == _value ? selectedItemColor : glm::vec4(0, 0, 0, 0);
        int index = int(i);
        button.Clicked.Add(this, [this, index] {
            SetValue(index);
            Hide();
        });
        _items.push_back(Handle<Button>(&button));
        if (fonts) {
            SceneObject& label = scene.CreateObject("Text", &item);
            auto& labelRect = label.AddComponent<RectTransform>();
            labelRect.Stretch({20, 0}, {20, 0});
            auto& text = label.AddComponent<UiText>(fonts);
            TextSettings settings = itemText;
            settings.vertical = VerticalAlignment::Middle;
            text.SetSettings(settings);
            text.SetText(_options[i]);
            text.raycastTarget = false;
        }
    }
    canvas->MarkLayoutDirty();
}

// May be called while closed, since dead handles are skipped. IsExpanded reads the list handle, so
// Show can open again afterwards.
void Dropdown::Hide() {
    _items.clear();
    for (Handle<SceneObject>* part : {&_list, &_blocker})
        if (SceneObject* object = part->TryGet()) {
            object->SetActive(false);  // no longer touched or drawn in this frame
            object->Destroy();
        }
    _list.Reset();
    _blocker.Reset();
}

void Dropdown::CopyUnlistedState(const Component& original) {
    // The field table lists only the authored references, so a copy gets these two here.
    const auto& from = static_cast<const Dropdown&>(original);
    fonts = from.fonts;
    listSprite = from.listSprite;
}

void Dropdown::OnCreated() {
    Selectable::OnCreated();
    if (_authoredFonts) fonts = ObjectOf(_authoredFonts);  // named fonts win over given ones
    // Unlike the fonts, a sprite already given is kept, and the authored picture only fills an
    // empty place.
    if (_authoredListPicture && !listSprite) listSprite = ObjectOf(_authoredListPicture);
    int value = _value;
    SetOptions(_options);
    if (value >= 0 && !_options.empty()) SetValue(value, false);
}

void Dropdown::Fields(FieldTable<Dropdown>& t) {
    t.Inherit<Selectable>();
    t.Add("captionText", &Dropdown::captionText);
    t.Add("fonts", &Dropdown::_authoredFonts);
    t.Add("itemText", &Dropdown::itemText);
    t.Add("listPicture", &Dropdown::_authoredListPicture);
    t.Add("listColor", &Dropdown::listColor).AsColor();
    t.Add("selectedItemColor", &Dropdown::selectedItemColor).AsColor();
    t.Add("itemHeight", &Dropdown::itemHeight);
    t.Add("options", &Dropdown::_options);
    t.Add("value", &Dropdown::_value);
}

}  // namespace engine
