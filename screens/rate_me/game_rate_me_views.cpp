/*
 * Draws four rate popups on a root object handed in by the caller and returns each one's view,
 * awakened and hidden. The builds share one path: CardOn prepares the root, dims it and sets a
 * card on it, small helpers add texts, pills and the cross, and handles to these pieces go into a
 * new view. The view is then attached, awakened and hidden, in that order, so that Awaken finds
 * the handles filled. Positions run from an anchor to the centre of an object, so y is negative
 * going down from a card's top.
 */
#include "screens/rate_me/game_rate_me_views.hpp"

#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "screens/rate_me/game_rate_me_screens.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/state_button.hpp"

#include <stdexcept>

namespace screens::rate_me {
namespace {

using Kit = ui::tools::KitDrawing;

constexpr float GameCardCornerRadius = 36, GameButtonHeight = 96;

// Settings are read as a copy, changed and written back, so the label's size, colour and fit stay
// as they were. The same label is returned, which lets a caller wrap it and take its handle in one
// expression.
ui::tools::LocalizedText& Wrapped(ui::tools::LocalizedText& label) {
    engine::TextSettings settings = label.Text().Settings();
    settings.wrap = true;
    label.Text().SetSettings(settings);
    return label;
}

// A chosen answer takes the main colour, face, rim and text, where the others stay pale.
class RateChoicePaint final : public engine::Component, public ui::tools::IButtonStateEffect {
public:
    // Toggle fills these by looking up the pill's children. One that stays empty is passed over in
    // SetState, so a pill without a rim, say, still changes its face and text.
    engine::Handle<engine::Button> button;
    engine::Handle<engine::UiImage> face, shade;
    engine::Handle<engine::UiText> label;

    void Initialize() override {}
    // The other two arguments are ignored: the new colours are set at once, with no transition.
    // The face is repainted through Kit::PaintButton together with its button, not by setting a
    // colour as for the rim, so it needs both handles to be alive.
    void SetState(bool state, float, bool) override {
        const auto& swatch = state ? Kit::Violet() : Kit::Pale();
        if (auto* pill = button.TryGet(); pill && face.TryGet()) Kit::PaintButton(*pill, *face, swatch.base);
        if (auto* rim = shade.TryGet()) rim->color = swatch.shade;
        if (auto* text = label.TryGet()) {
            engine::TextSettings settings = text->Settings();
            settings.color = swatch.text;
            text->SetSettings(settings);
        }
    }
};

}  // namespace

GameRateMeViewBuilder::GameRateMeViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                                             std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : _fonts(std::move(fonts)), _texts(std::move(texts)) {
    // The members are tested, not the parameters, which are already moved from here.
    if (!_fonts || !_texts) throw std::invalid_argument("GameRateMeViewBuilder needs fonts and texts");
}

// Anchored to the middle of the parent's top edge, so a card that changes height keeps its texts
// at the same distance from its top. Bold texts also take the darker ink, the others a greyer
// violet.
ui::tools::LocalizedText& GameRateMeViewBuilder::Text(engine::SceneObject& parent, const std::string& name,
                                                      glm::vec2 position, glm::vec2 size, float fontSize, bool bold,
                                                      const std::string& key) const {
    auto& object = Kit::Child(parent, name);
    Kit::Place(object, {0.5f, 1}, {0.5f, 1}, position, size);
    return Wrapped(
        Kit::Label(object, _fonts, _texts, {fontSize, bold ? Kit::Ink() : Kit::Hex(0x55507F), bold, true}, key));
}

// Anchor and position are relative to the parent, and the anchor is a single point, so the size is
// the pill's real size. The caption child must keep the name "Label": Toggle and BuildChallenge
// find it by that name.
engine::Button& GameRateMeViewBuilder::Pill(engine::SceneObject& parent, const std::string& name,
                                            const ui::tools::Swatch& swatch, glm::vec2 anchor, glm::vec2 position,
                                            glm::vec2 size, const std::string& key, const std::string& icon) const {
    auto& button = Kit::PillButton(parent, name, swatch, Kit::RoundedSprite(static_cast<int>(GameCardCornerRadius)));
    Kit::Place(button.Owner(), anchor, anchor, position, size);
    auto& caption = Kit::Child(button.Owner(), "Label");
    float iconRoom = icon.empty() ? 0 : 64;
    // The caption fills the pill less the shade at the bottom, and is raised by half of it to sit
    // centred on the face. Without an icon it keeps 12 free on both sides. With one, a 300 wide
    // pill has its caption from 76 to 288, while the icon takes 18 to 70.
    Kit::Place(caption, {0, 0}, {1, 1}, {iconRoom / 2, Kit::ButtonShade / 2}, {-24 - iconRoom, -Kit::ButtonShade});
    Kit::Label(caption, _fonts, _texts, {30, swatch.text, true, true}, key);
    if (!icon.empty()) {
        auto& picture = Kit::Child(button.Owner(), "Icon");
        Kit::Place(picture, {0, 0.5f}, {0, 0.5f}, {44, Kit::ButtonShade / 2}, {52, 52});
        auto& image = picture.AddComponent<engine::UiImage>();
        image.picture = icon;
        image.preserveAspect = true;
        // The icon lies over the button, so it is kept out of the touch test and leaves the
        // touches to the pill.
        image.raycastTarget = false;
    }
    return button;
}

// Makes a finished pill into an answer that can be shown as chosen. It must run after the pill's
// children exist, because the paint takes its handles from them here, once. The StateButton is
// added last, when the paint on the same object is already filled.
ui::tools::StateButton& GameRateMeViewBuilder::Toggle(engine::Button& button) const {
    auto& owner = button.Owner();
    auto& paint = owner.AddComponent<RateChoicePaint>();
    paint.button = engine::Handle<engine::Button>(&button);
    if (auto* face = owner.Find("Face"))
        paint.face = engine::Handle<engine::UiImage>(face->GetComponent<engine::UiImage>());
    if (auto* shade = owner.Find("Shade"))
        paint.shade = engine::Handle<engine::UiImage>(shade->GetComponent<engine::UiImage>());
    if (auto* label = owner.Find("Label"))
        paint.label = engine::Handle<engine::UiText>(label->GetComponent<engine::UiText>());
    auto& state = owner.AddComponent<ui::tools::StateButton>();
    state.lockOnSelect = false;
    return state;
}

// The centre lies 28 in from the card's top right corner and the button is 72 wide, so it sticks
// out 8 past both edges. A corner radius of 36, half the width, makes it a circle.
engine::Button& GameRateMeViewBuilder::Cross(engine::SceneObject& card) const {
    auto& close = Kit::Child(card, "CloseButton");
    Kit::Place(close, {1, 1}, {1, 1}, {-28, -28}, {72, 72});
    ui::layout::MirrorInRightToLeft(close, _texts);
    auto& face = Kit::Fill(close, Kit::Coral().base, Kit::RoundedSprite(36, 0));
    auto& button = close.AddComponent<engine::Button>();
    Kit::PaintButton(button, face, Kit::Coral().base);
    Kit::Reach(close, {24, 24});
    auto& cross = Kit::Child(close, "Label");
    Kit::Place(cross, {0, 0}, {1, 1});
    // The sign is set straight on the text and no key is given, as it reads the same in every
    // language. The markup makes it bold, the style's own bold flag being off.
    Kit::Label(cross, _fonts, _texts, {44, Kit::Coral().text, false, false}).Text().SetText("<b>\u00D7</b>");
    return button;
}

// PopupRoot must come first: the card's width and the room for its height are both measured on the
// root afterwards. The width asked for goes through Kit::CardWidthOn, so callers should read the
// card's size back instead of assuming it.
engine::SceneObject& GameRateMeViewBuilder::CardOn(engine::SceneObject& root, glm::ivec2 screenPixels,
                                                   glm::vec2 size) const {
    Kit::PopupRoot(root, screenPixels);
    Kit::Dim(root);
    auto& card = Kit::CardWithRim(root, {Kit::CardWidthOn(root, size.x), size.y},
                                  Kit::RoundedSprite(static_cast<int>(GameCardCornerRadius)));
    // A screen lower than the card, as the widest ones are, gets the card smaller, close button
    // and all: everything on it is placed from its top.
    if (const auto* rect = root.GetComponent<engine::RectTransform>()) {
        // The 24 on top of the margin leaves space for the close button, which rises 8 above the
        // card. A card 520 tall with a room of 390 is scaled to 0.75 in both directions. A room of
        // zero or less is skipped, since it would give the card no size or turn it over.
        float room = rect->Rect().Size().y - 2 * (Kit::ScreenMargin + 24);
        if (room > 0 && room < size.y) card.GetTransform().SetLocalScale(glm::vec3(room / size.y));
    }
    return card;
}

// Adds the hidden block of answer points and returns its view, already awakened. The view also
// gets the card and its two sizes, so that the card can grow and shrink with the points. The point
// template holds a plain pointer to this builder, so the builder must outlive the view.
RatePointsView& GameRateMeViewBuilder::Points(engine::SceneObject& card, float top, float collapsed) const {
    auto& list = Kit::Child(card, "Points");
    // From `top` down: the header, two rows of points and the send button.
    constexpr float Height = 390;
    // The position is that of the centre, so half the height is taken off `top`: for -254 the
    // centre is at -449 and the block runs from 254 to 644 below the card's top. A card must be
    // tall enough for `top` plus 390.
    Kit::Place(list, {0, 1}, {1, 1}, {0, top - Height / 2}, {0, Height});
    auto& header = Text(list, "Header", {0, -24}, {680, 48}, 28, true);
    auto& container = Kit::Child(list, "List");
    Kit::Place(container, {0.5f, 1}, {0.5f, 1}, {0, -160}, {760, 208});
    auto made = engine::New<RatePointsView>();
    auto& view = *made;
    view._headerText = engine::Handle<ui::tools::LocalizedText>(&header);
    view._ratePointsContainer = engine::Handle<engine::SceneObject>(&container);
    // Two points a row, four in all.
    view._pointTemplate = [this](engine::SceneObject& parent, const std::string& name) -> engine::SceneObject& {
        // The place comes from the number of children before this one is added, so the container
        // must hold nothing but points. The fourth point has index 3 and lands at x 190, y -156.
        // Its pill ends at 204, inside the 208 of the container.
        int index = static_cast<int>(parent.Children().size());
        glm::vec2 at{index % 2 == 0 ? -190.0f : 190.0f, -52.0f - 104.0f * static_cast<float>(index / 2)};
        auto& button = Pill(parent, name, Kit::Pale(), {0.5f, 1}, at, {360, GameButtonHeight}, "");
        Toggle(button);
        ui::layout::MirrorInRightToLeft(button.Owner(), _texts);
        return button.Owner();
    };
    auto& send =
        Pill(list, "SendButton", Kit::Violet(), {0.5f, 0}, {0, 62}, {320, GameButtonHeight}, "game_rate_me_send");
    view._sendButton = engine::Handle<engine::Button>(&send);
    // Read from the card, not from the size asked for, so the fitted width is kept in both states.
    // It has to be read before SetVisible(false) below, while the card still stands at its full
    // height.
    const glm::vec2 size = card.GetComponent<engine::RectTransform>()->SizeDelta();
    view._card = engine::Handle<engine::SceneObject>(&card);
    view._cardExpanded = size;
    view._cardCollapsed = {size.x, collapsed};
    list.AttachComponent(std::move(made), false);
    view.Awaken();
    view.SetVisible(false);
    return view;
}

// `object` carries the drawing and `holder` the view component. They differ in the short popup,
// where the card is drawn on and the root holds the view, and are the same in the long one. Awaken
// is left to the caller, who may still have handles to add.
ShortRateMeScreenView& GameRateMeViewBuilder::AnswersOn(engine::SceneObject& object, engine::SceneObject& holder,
                                                        bool withSkip) const {
    auto& header = Text(object, "Header", {0, -70}, {720, 100}, 38, true, "game_rate_me_header");
    auto& yes = Pill(object, "YesButton", Kit::Violet(), {0.5f, 1}, {-170, -196}, {300, GameButtonHeight},
                     "game_rate_me_yes", "noto:thumbs-up");
    auto& no = Pill(object, "NoButton", Kit::Violet(), {0.5f, 1}, {170, -196}, {300, GameButtonHeight},
                    "game_rate_me_no", "noto:thumbs-down");
    ui::layout::MirrorInRightToLeft(yes.Owner(), _texts);
    ui::layout::MirrorInRightToLeft(no.Owner(), _texts);
    auto made = engine::New<ShortRateMeScreenView>();
    auto& view = *made;
    view._headerText = engine::Handle<ui::tools::LocalizedText>(&header);
    view._positiveButton = engine::Handle<ui::tools::StateButton>(&Toggle(yes));
    view._negativeButton = engine::Handle<ui::tools::StateButton>(&Toggle(no));
    if (withSkip) {
        // The yes and no pills end 244 below the top and this one starts at 264, which leaves 20
        // between the rows.
        auto& skip = Pill(object, "NotSureButton", Kit::Pale(), {0.5f, 1}, {0, -312}, {300, GameButtonHeight},
                          "game_rate_me_not_sure");
        view._skipButton = engine::Handle<engine::Button>(&skip);
    }
    holder.AttachComponent(std::move(made), false);
    // The canvas is on the popup's root, above `object`, so it is looked up through the parents.
    // `object` must already hang under that root.
    view.SetRoot(object.GetComponentInParent<engine::Canvas>());
    return view;
}

ShortRateMeScreenView& GameRateMeViewBuilder::BuildShort(engine::SceneObject& root, glm::ivec2 screenPixels) const {
    auto& card = CardOn(root, screenPixels, {800, 450});
    auto& view = AnswersOn(card, root, true);
    // The cross is added between AnswersOn and Awaken, so that the view has its close button by
    // the time it wakes.
    view._closeButton = engine::Handle<engine::Button>(&Cross(card));
    view.Awaken();
    view.Hide();
    return view;
}

// Nests two smaller views in one: the short answers, without skip or cross of their own, and the
// points. Both are complete and awakened before the outer view gets its handles and wakes.
LongRateMeScreenView& GameRateMeViewBuilder::BuildLong(engine::SceneObject& root, glm::ivec2 screenPixels) const {
    auto& card = CardOn(root, screenPixels, {860, 660});
    auto& part = Kit::Child(card, "Answers");
    Kit::Place(part, {0, 0}, {1, 1});
    auto& answers = AnswersOn(part, part, false);
    answers.Awaken();
    // The answers end 244 below the top: the card holds them alone until the points show.
    auto& points = Points(card, -254, 310);
    auto made = engine::New<LongRateMeScreenView>();
    auto& view = *made;
    view._shortRateMeScreenView = engine::Handle<ShortRateMeScreenView>(&answers);
    view._ratePointsView = engine::Handle<RatePointsView>(&points);
    view._closeButton = engine::Handle<engine::Button>(&Cross(card));
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
    return view;
}

FullScreenRateMeView& GameRateMeViewBuilder::BuildStars(engine::SceneObject& root, glm::ivec2 screenPixels) const {
    auto& card = CardOn(root, screenPixels, {860, 640});
    auto made = engine::New<FullScreenRateMeView>();
    auto& view = *made;
    auto& description = Text(card, "Description", {0, -60}, {720, 80}, 34, true, "game_rate_me_stars_header");
    view._descriptionText = engine::Handle<ui::tools::LocalizedText>(&description);
    auto& stars = Kit::Child(card, "Stars");
    Kit::Place(stars, {0.5f, 1}, {0.5f, 1}, {0, -170}, {560, 100});
    // Centres lie at -220, -110, 0, 110 and 220, so the outer stars reach 270 to either side,
    // within the holder's half width of 280. Under right-to-left mirroring Star1 stands on the
    // right.
    for (int index = 0; index < 5; ++index) {
        auto& star = Kit::Child(stars, "Star" + std::to_string(index + 1));
        Kit::Place(star, {0.5f, 0.5f}, {0.5f, 0.5f}, {(index - 2) * 110.0f, 0}, {100, 100});
        ui::layout::MirrorInRightToLeft(star, _texts);
        auto& image = star.AddComponent<engine::UiImage>();
        image.picture = "noto:star";
        image.preserveAspect = true;
        auto& button = star.AddComponent<engine::Button>();
        // Buttons and images are added in step: the same index in both lists means the same star,
        // and index 0 is the first one.
        view._stars.emplace_back(&button);
        view._starsImages.emplace_back(&image);
    }
    view._disabledStarColor = Kit::Hex(0x3B2F8F, 0.25f);
    // The stars end 220 below the top, so the points start 10 under them and end at 620 of 640.
    view._ratePointsView = engine::Handle<RatePointsView>(&Points(card, -230, 290));
    view._closeButton = engine::Handle<engine::Button>(&Cross(card));
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
    return view;
}

// Builds two layers on one card: the question with its five difficulties, and a cover with its own
// view that starts switched off. The cover's view is finished first, then handed to the outer
// view.
HowChallengingWasGameRateMeScreenView& GameRateMeViewBuilder::BuildChallenge(engine::SceneObject& root,
                                                                             glm::ivec2 screenPixels) const {
    auto& card = CardOn(root, screenPixels, {900, 520});
    auto made = engine::New<HowChallengingWasGameRateMeScreenView>();
    auto& view = *made;
    auto& question = Kit::Child(card, "Question");
    Kit::Place(question, {0, 0}, {1, 1});
    view._questionPart = engine::Handle<engine::SceneObject>(&question);
    view._titleText =
        engine::Handle<ui::tools::LocalizedText>(&Text(question, "Title", {0, -70}, {780, 100}, 36, true));
    const std::pair<DifficultyType, const char*> choices[] = {{DifficultyType::TooEasy, "game_rate_me_too_easy"},
                                                              {DifficultyType::Easy, "game_rate_me_easy"},
                                                              {DifficultyType::JustRight, "game_rate_me_just_right"},
                                                              {DifficultyType::Hard, "game_rate_me_hard"},
                                                              {DifficultyType::TooHard, "game_rate_me_too_hard"}};
    auto& row = Kit::Child(question, "Difficulties");
    Kit::Place(row, {0.5f, 1}, {0.5f, 1}, {0, -196}, {840, GameButtonHeight});
    // Five pills of 160 at steps of 168 leave gaps of 8 and span 832 of the row's 840. Adding a
    // difficulty or widening a pill means working out the start, the step and the row's width
    // again.
    float x = -336;
    for (const auto& [difficulty, key] : choices) {
        auto& button =
            Pill(row, engine::EnumName(difficulty), Kit::Pale(), {0.5f, 0.5f}, {x, 0}, {160, GameButtonHeight}, key);
        ui::layout::MirrorInRightToLeft(button.Owner(), _texts);
        view._gameDifficultiesButtons.push_back({difficulty, engine::Handle<ui::tools::StateButton>(&Toggle(button))});
        x += 168;
    }
    auto& next = Pill(question, "ContinueButton", Kit::Violet(), {0.5f, 0}, {0, 60}, {320, GameButtonHeight},
                      "game_rate_me_continue");
    // This gets a StateButton without the RateChoicePaint that Toggle would add, so no state
    // change repaints it in the pale and violet of the answers.
    auto& proceed = next.Owner().AddComponent<ui::tools::StateButton>();
    proceed.lockOnSelect = false;
    view._continueButton = engine::Handle<ui::tools::StateButton>(&proceed);

    // The word on adjusting the game covers the card.
    auto& cover = Kit::Child(card, "Challenge");
    Kit::Place(cover, {0, 0}, {1, 1});
    Kit::Fill(cover, Kit::CardFace(), Kit::RoundedSprite(static_cast<int>(GameCardCornerRadius)));
    auto challenge = engine::New<GameChallengeView>();
    auto& word = *challenge;
    auto& tibo = Kit::Child(cover, "Tibo");
    Kit::Place(tibo, {0, 0.5f}, {0, 0.5f}, {150, 20}, {200, 260});
    ui::layout::MirrorInRightToLeft(tibo, _texts);
    auto& tiboImage = tibo.AddComponent<engine::UiImage>();
    tiboImage.preserveAspect = true;
    tiboImage.raycastTarget = false;
    word._tiboImage = engine::Handle<engine::UiImage>(&tiboImage);
    auto& words = Kit::Child(cover, "Words");
    // On a 900 wide card the words run from 290 to 870, a width of 580 that holds the 540 wide
    // texts. The picture takes 50 to 250. Both are mirrored, so they change sides together.
    Kit::Place(words, {0, 0}, {1, 1}, {130, 0}, {-320, 0});
    ui::layout::MirrorInRightToLeft(words, _texts);
    word._titleText = engine::Handle<ui::tools::LocalizedText>(&Text(words, "Title", {0, -60}, {540, 70}, 34, true));
    word._descriptionText =
        engine::Handle<ui::tools::LocalizedText>(&Text(words, "Description", {0, -150}, {540, 110}, 26, false));
    word._difficultyText =
        engine::Handle<ui::tools::LocalizedText>(&Text(words, "Difficulty", {0, -250}, {540, 60}, 28, true));
    auto& change =
        Pill(words, "ChangeDifficultyButton", Kit::Violet(), {0.5f, 0}, {0, 60}, {380, GameButtonHeight}, "");
    // Pill creates the "Label" child in every case, which is why the result of Find is used
    // without a test.
    word._changeDifficultyText = engine::Handle<ui::tools::LocalizedText>(
        change.Owner().Find("Label")->GetComponent<ui::tools::LocalizedText>());
    word._changeDifficultyButton = engine::Handle<engine::Button>(&change);
    word._closeButton = engine::Handle<engine::Button>(&Cross(cover));
    // JustRight has no entry, so the cover has no words for that answer.
    const struct {
        DifficultyType difficulty;
        const char* tibo;
        const char* name;
    } words_[] = {{DifficultyType::TooEasy, "tibo", "too_easy"},
                  {DifficultyType::Easy, "tibo", "easy"},
                  {DifficultyType::Hard, "tibo_pink", "hard"},
                  {DifficultyType::TooHard, "tibo_pink", "too_hard"}};
    for (const auto& entry : words_) {
        // The four text keys are put together from the name: "too_hard" gives
        // "game_rate_me_challenge_too_hard_title" and the same with _description, _difficulty and
        // _change. A renamed key must be changed for all four difficulties.
        std::string prefix = std::string("game_rate_me_challenge_") + entry.name;
        word._challengeData.push_back({entry.difficulty, entry.tibo, prefix + "_title", prefix + "_description",
                                       prefix + "_difficulty", prefix + "_change"});
    }
    cover.AttachComponent(std::move(challenge), false);
    // Awakened while the cover is still active, and switched off only afterwards.
    word.Awaken();
    cover.SetActive(false);
    view._gameChallengeView = engine::Handle<GameChallengeView>(&word);
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
    return view;
}

}  // namespace screens::rate_me
