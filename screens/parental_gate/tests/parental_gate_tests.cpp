// The gate as the app draws it, played by real taps.
#include "screens/parental_gate/parental_gate.hpp"
#include "screens/parental_gate/parental_gate_view_builder.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

namespace screens::parental_gate {
namespace {

// Counts error vibrations alone, so a test can tell that a wrong year asked for exactly one; every
// other call does nothing.
class CountedVibration final : public core::vibration::IVibration {
public:
    bool IsVibrationEnabled() const override { return true; }
    void SetIsVibrationEnabled(bool) override {}
    bool IsSupported() const override { return true; }
    void VibrateInteraction() override {}
    void VibrateError() override { ++errors; }
    void Vibrate(int32_t, float, float, float, float) override {}
    void StopVibration() override {}
    int errors = 0;
};

// Builds the gate's view once, on a root of the active scene, as its asset would instantiate.
class GateViews final : public ui::core::IScreenViewFactory {
public:
    GateViews(const ParentalGateViewBuilder& builder, glm::ivec2 screen) : _builder(builder), _screen(screen) {}
    void Dispose() override {}
    // Null until CreateScreenView has run, so helpers that look inside the view need an opening
    // first.
    ParentalGateScreenView* view = nullptr;

protected:
    engine::Component* CreateScreenView(ui::core::ScreenType type, const ui::core::ViewLookup&) override {
        EXPECT_EQ(type, ui::core::ScreenType::ParentalGate);
        auto& root = engine::SceneManager::Current().ActiveScene().CreateObject("ParentalGate");
        view = &_builder.Build(root, _screen);
        return view;
    }

private:
    // Held by reference: the builder must outlive this factory. The fixture declares `builder`
    // before `views`, so it is destroyed after it.
    const ParentalGateViewBuilder& _builder;
    glm::ivec2 _screen;
};

class ParentalGateTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        TapTest::SetUp();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf",
                          PELLO_FONT_DIR "/andika/Andika-Bold.ttf");
        texts = std::make_shared<ui::localization::testing::BracketTexts>();
        texts->texts = {{"parental_gate_title", "Ask a grown-up"},
                        {"parental_gate_message", "Type the year you were born"}};
        builder.emplace(fonts, texts);
        views = std::make_shared<GateViews>(*builder, SharedWindow().Size());
        vibration = std::make_shared<CountedVibration>();
        gate = engine::New<ParentalGateAdapter>(views, vibration);
    }
    void TearDown() override {
        // The gate and then its view factory go before the base fixture is torn down.
        gate.Reset();
        views.reset();
        TapTest::TearDown();
    }
    // With `maxWrong` 0 the gate falls back to its default of three wrong answers. Results are
    // appended to `reports`, so a test that opens the gate again clears them first.
    void Open(int maxWrong = 0) {
        gate->Initialize(std::make_shared<ParentalScreenData>(
            "GameSelection", [this](bool passed) { reports.push_back(passed ? "passed" : "refused"); }, maxWrong));
        Step();
    }
    // Depth first, and the first match wins, so only names used once below the view are reliable:
    // the builder calls the text of every key \"Label\".
    static engine::SceneObject* Search(engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name) return &object;
        for (const auto& child : object.Children())
            if (auto* found = Search(*child, name)) return found;
        return nullptr;
    }
    engine::SceneObject& Find(const std::string& name) {
        auto* found = Search(views->view->Owner(), name);
        // A missing object throws with its name instead of handing a null on to the tap.
        if (!found) throw std::logic_error("no " + name);
        return *found;
    }
    void TapObject(const std::string& name) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the object
        // wherever the layout puts it.
        auto corners = Find(name).GetComponent<engine::RectTransform>()->WorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    void Type(const std::string& digits) {
        // The builder names each key after its digit, so '7' taps \"Digit7\".
        for (char digit : digits) TapObject(std::string("Digit") + digit);
    }
    // Shows an empty cell as \"_\", so three typed digits of 1985 read \"198_\" and both the
    // digits and their places are checked.
    std::string Cells() {
        std::string shown;
        for (auto& cell : views->view->pinCodeTexts) shown += cell->Text().empty() ? "_" : cell->Text();
        return shown;
    }
    bool DeleteShown() { return Find("DeleteButton").ActiveSelf(); }
    // The null test comes first because a gate that was never opened has no view yet.
    bool GateShown() { return views->view && views->view->Root()->Enabled(); }

    std::shared_ptr<ui::localization::testing::BracketTexts> texts;
    std::optional<ParentalGateViewBuilder> builder;
    std::shared_ptr<GateViews> views;
    std::shared_ptr<CountedVibration> vibration;
    engine::Ref<ParentalGateAdapter> gate;
    std::vector<std::string> reports;
};

TEST_F(ParentalGateTest, TypingFillsTheCellsAndOnlyTheFourthDigitSubmits) {
    Open();
    Shot("parental_gate_open");
    EXPECT_EQ(Cells(), "____");
    EXPECT_FALSE(DeleteShown());
    Type("1");
    EXPECT_TRUE(DeleteShown());
    TapObject("DeleteButton");
    EXPECT_EQ(Cells(), "____");
    EXPECT_FALSE(DeleteShown());
    // Typing starts again from an empty code, so the deleted 1 must not count: 198 and then 5 make
    // 1985, not 1198.
    Type("198");
    EXPECT_EQ(Cells(), "198_");
    EXPECT_TRUE(reports.empty());
    Shot("parental_gate_typing");
    Type("5");
    // A pass is reported without further steps, since no shake has to end first.
    EXPECT_EQ(reports, (std::vector<std::string>{"passed"}));
    EXPECT_FALSE(GateShown());
}

TEST_F(ParentalGateTest, AnAdultsBirthYearPassesAndOthersAreRefused) {
    // The fixture's clock stands in 2026.
    EXPECT_EQ(gate->MaxPinCodeYear(), 2008);
    // 2026 - 18 = 2008 is the latest accepted year and 2026 - 100 = 1926 the earliest.
    EXPECT_EQ(gate->MinPinCodeYear(), 1926);
    // Both bounds belong to the range, so each is tried together with the year just outside it.
    // 0000 is a complete code, yet far below the range.
    for (auto [year, passes] : {std::pair{"2008", true}, std::pair{"1926", true}, std::pair{"2009", false},
                                std::pair{"1925", false}, std::pair{"0000", false}}) {
        reports.clear();
        // With one wrong answer allowed, every year ends in a closed gate. A gate still waiting
        // would refuse the next opening of the loop.
        Open(1);
        Type(year);
        // Outlasts the half-second shake, after which a refusal is reported.
        Step(40);
        EXPECT_EQ(reports, (std::vector<std::string>{passes ? "passed" : "refused"})) << year;
        EXPECT_FALSE(GateShown()) << year;
    }
}

TEST_F(ParentalGateTest, WrongYearsShakeTheCellsAndTheLastAllowedOneClosesTheGate) {
    Open();
    // Kept to show later that the shake puts the cell back exactly where it stood; otherwise the
    // row would drift with every wrong year.
    auto rest = Find("Cell0").GetComponent<engine::RectTransform>()->AnchoredPosition();
    Type("2020");
    EXPECT_EQ(vibration->errors, 1);
    EXPECT_FALSE(DeleteShown());
    auto* digit = Find("Digit1").GetComponent<engine::Button>();
    // The pad is locked while the cells shake, so no digit can join a code that is about to be
    // emptied.
    EXPECT_FALSE(digit->Interactable());
    Step(6);
    EXPECT_NE(Find("Cell0").GetComponent<engine::RectTransform>()->AnchoredPosition(), rest) << "the cells shake";
    Shot("parental_gate_wrong");
    Step(30);
    EXPECT_EQ(Find("Cell0").GetComponent<engine::RectTransform>()->AnchoredPosition(), rest);
    EXPECT_EQ(Cells(), "____");
    EXPECT_TRUE(digit->Interactable());
    EXPECT_TRUE(GateShown());

    // The second wrong year of three: the gate shakes again but stays open and tells the caller
    // nothing.
    Type("2021");
    Step(40);
    EXPECT_TRUE(reports.empty());
    Type("2022");
    // The third wrong year settles the answer, yet the caller hears it only when the shake is
    // over.
    EXPECT_TRUE(reports.empty()) << "the refusal waits for the shake";
    EXPECT_TRUE(GateShown());
    Step(40);
    EXPECT_EQ(reports, (std::vector<std::string>{"refused"}));
    EXPECT_FALSE(GateShown());

    // A new opening counts afresh.
    reports.clear();
    Open();
    // If the three earlier mistakes still counted, this single one would close the gate.
    Type("2020");
    Step(40);
    EXPECT_TRUE(GateShown());
    EXPECT_TRUE(reports.empty());
}

TEST_F(ParentalGateTest, TheCloseButtonRefusesAfterHidingEvenWhileShaking) {
    std::vector<std::string> order;
    gate->Initialize(std::make_shared<ParentalScreenData>("Settings", [&](bool passed) {
        order.push_back(std::string(passed ? "passed" : "refused") + (GateShown() ? " while shown" : " after hiding"));
    }));
    Step();
    Type("2020");
    // Short enough to leave the shake running when the close button is tapped.
    Step(5);
    TapObject("CloseButton");
    // Gives the interrupted wrong-answer task time to finish, so a second report from it would
    // show up in `order`.
    Step(40);
    EXPECT_EQ(order, (std::vector<std::string>{"refused after hiding"}));

    order.clear();
    gate->Initialize(std::make_shared<ParentalScreenData>("Settings", [&](bool passed) {
        order.push_back(std::string(passed ? "passed" : "refused") + (GateShown() ? " while shown" : " after hiding"));
    }));
    Step();
    Type("1980");
    // The order differs from closing: a pass calls back before the view hides, so the callback
    // still finds the gate on screen.
    EXPECT_EQ(order, (std::vector<std::string>{"passed while shown"}));
    // The plain base record carries no callback to answer, and the gate rejects it by its type.
    EXPECT_THROW(gate->Initialize(std::make_shared<ui::core::ScreenData>("Settings")), std::invalid_argument);
}

// A link that arrives while the parent types is refused; the caller that opened the gate keeps its
// answer.
TEST_F(ParentalGateTest, AnOpeningWhileTheGateWaitsIsRefusedAndTheWaitingCallerKeepsItsAnswer) {
    Open();
    Type("19");
    std::vector<std::string> link;
    gate->Initialize(std::make_shared<ParentalScreenData>(
        "deeplink", [&](bool passed) { link.push_back(passed ? "passed" : "refused"); }));
    // Refused inside Initialize itself, with no step in between.
    EXPECT_EQ(link, (std::vector<std::string>{"refused"}));
    // The refused opening must not empty the code: the 80 typed next completes 1980 for the first
    // caller.
    EXPECT_EQ(Cells(), "19__");
    Type("80");
    EXPECT_EQ(reports, (std::vector<std::string>{"passed"}));
    // The passed answer goes to the first caller alone; the refused one is not called a second
    // time.
    EXPECT_EQ(link, (std::vector<std::string>{"refused"}));
}

}  // namespace
}  // namespace screens::parental_gate
