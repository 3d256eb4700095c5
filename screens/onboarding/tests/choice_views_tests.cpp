/*
 * Exercises the views that hold a list of answers: single and multiple choice, delayed, shuffled,
 * limited, restricted and carousel pages, and a text counter. MakePage creates the answers, hands
 * them to the view while it is attached and keeps them in made, so a test can tap them by index.
 * Selection reads them in the order they were made, while Order reads the list's children as they
 * stand now, which is how a shuffle becomes visible. Tests that depend on time or on a later start
 * move the clock with RunFor or Frames.
 */
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/onboarding/choice_page_views.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "ui/tools/faded_scroll_view.hpp"
#include "ui/tools/localized_text.hpp"

#include <set>

namespace screens::onboarding {
namespace {

class ChoiceViewsTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scenes->CreateScene("page");
        page = &Create("Page");
        page->AddComponent<engine::Canvas>();
        list = &Child(*page, "List");
    }
    // Three answers A, B, C under the list, and the page view over them.
    template <class View>
    View& MakePage(const std::function<void(View&)>& setup = {}, std::vector<std::string> keys = {"A", "B", "C"}) {
        // New answers are appended to made. A test that builds several pages must clear it first,
        // or the next view is handed the answers of the previous one as well.
        for (auto& key : keys) made.push_back(&Choice(*list, key));
        // The choices are filled in before setup runs, so a setup callback may already use made
        // and can override what was set here.
        return Attach<View>(*page, [&](View& view) {
            for (auto* choice : made) view.choices.emplace_back(choice);
            if (setup) setup(view);
        });
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (auto& child : list->Children()) names.push_back(child->Name());
        return names;
    }
    std::vector<bool> Selection() const {
        std::vector<bool> on;
        for (auto* choice : made) on.push_back(choice->IsSelected());
        return on;
    }
    engine::SceneObject* page = nullptr;
    engine::SceneObject* list = nullptr;
    // Plain pointers that own nothing; the answers belong to the scene and go when their list is
    // destroyed.
    std::vector<testing::PlainChoice*> made;
    std::vector<std::string> events;
};

TEST_F(ChoiceViewsTest, OneAnswerMovesWithTheTapsAndATapOnItClearsIt) {
    auto& view = MakePage<SingleChoicePageView>();
    view.Selected.Add([this](const std::string& key) { events.push_back("+" + key); });
    view.DeSelected.Add([this](const std::string& key) { events.push_back("-" + key); });
    // Tapping C while A is chosen switches A off without raising DeSelected for it. That event
    // comes just for the last tap, which clears C itself.
    made[0]->OnSelect();
    made[2]->OnSelect();
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(view.GetSelectedVariant(), "C");
    made[2]->OnSelect();
    EXPECT_EQ(view.GetSelectedVariant(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"+A", "+C", "-C"}));
}

TEST_F(ChoiceViewsTest, SetChoiceSelectsEveryElementWithTheKeyAndRaisesNothing) {
    // Two elements share the key A, so restoring it must select the first and the third, where a
    // search that stops at the first hit would miss one.
    auto& view = MakePage<SingleChoicePageView>({}, {"A", "B", "A"});
    view.Selected.Add([this](const std::string& key) { events.push_back(key); });
    view.SetChoice("A");
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, true}));
    // B is off both before and after the unknown key, so the number of times it was redrawn must
    // not grow.
    int shown = made[1]->shown;
    view.SetChoice("nobody");
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(made[1]->shown, shown) << "an unchanged element shows nothing again";
    EXPECT_TRUE(events.empty());
}

TEST_F(ChoiceViewsTest, AContinueOnChoicePageContinuesAfterEveryTap) {
    auto& view = MakePage<SingleChoiceContinueOnChoicePageView>();
    int completions = 0;
    view.CompletionReceived.Add([&] { ++completions; });
    made[1]->OnSelect();
    // This second tap takes the choice back, and the page still continues, so a completion does
    // not promise that an answer is selected.
    made[1]->OnSelect();
    EXPECT_EQ(completions, 2);
}

TEST_F(ChoiceViewsTest, ADelayPageContinuesOnceAfterItsDelayWithInputBlocked) {
    auto& blocker = Child(*page, "Blocker").AddComponent<engine::CanvasGroup>();
    auto& view = MakePage<SingleChoiceWithDelayPageView>([&](SingleChoiceWithDelayPageView& v) {
        v.inputBlocker = &blocker;
        v.autoCompleteDelay = 1;
    });
    view.Show();
    int completions = 0;
    view.CompletionReceived.Add([&] { ++completions; });
    made[0]->OnSelect();
    EXPECT_FALSE(blocker.interactable);
    // The first tap starts a delay of 1 second. At 0.5 B is picked and cleared again, and at 1.1
    // there is one completion. Had the later taps restarted the delay, it would end at 1.5 and the
    // count would still be 0.
    RunFor(0.5f);
    made[1]->OnSelect();
    made[1]->OnSelect();
    RunFor(0.6f);
    EXPECT_EQ(completions, 1) << "a clear during the delay still continues, once";
    // Gives any further delay, started by the later taps, time to run out; a second completion
    // would show up here.
    RunFor(2);
    EXPECT_EQ(completions, 1);
    // Showing the page again lifts the input block that the delay had set, which keeps a page that
    // is visited twice usable.
    view.Show();
    EXPECT_TRUE(blocker.interactable);
}

TEST_F(ChoiceViewsTest, ADelayPageDestroyedDuringItsDelayNeverContinues) {
    auto& view = MakePage<SingleChoiceWithDelayPageView>();
    int completions = 0;
    view.CompletionReceived.Add([&] { ++completions; });
    made[0]->OnSelect();
    // The tap has already started the delay, so the page goes while a continuation is pending.
    // Running on for two seconds gives that continuation the chance to fire if it was not
    // cancelled.
    page->Destroy();
    RunFor(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(ChoiceViewsTest, AShuffledPageKeepsItsPinnedAnswersInPlace) {
    std::set<std::vector<std::string>> orders;
    // A and C can stand in two orders around B. If both are equally likely, forty runs miss one of
    // them with a chance of about 1 in 2^39, so the check on the number of orders does not fail at
    // random.
    for (int run = 0; run < 40; ++run) {
        made.clear();
        list->Destroy();
        list = &Child(*page, "List");
        // The pinned answer is taken from made inside the callback, since MakePage has filled made
        // by then.
        auto& view = MakePage<SingleShuffledChoicePageView>(
            [&](SingleShuffledChoicePageView& v) { v.doNotShuffle = {made[1]}; });
        // Read without running a frame, so this page has shuffled by the time Attach returns. The
        // restricted and pinned pages further down are given a frame first.
        auto order = Order();
        EXPECT_EQ(order[1], "B");
        orders.insert(order);
        // The page object is reused in the next run, so the old view is removed and a frame is run
        // before another one is attached.
        view.Destroy();
        Frames(1);
    }
    EXPECT_EQ(orders.size(), 2u) << "the other two appear in either order";
}

TEST_F(ChoiceViewsTest, SeveralAnswersToggleAndRestoreWithoutEvents) {
    auto& view = MakePage<MultipleChoicesPageView>();
    view.Selected.Add([this](const std::string& key) { events.push_back(key); });
    made[2]->OnSelect();
    made[0]->OnSelect();
    // The variants come back in the order of the elements, although C was tapped before A. The
    // events keep the order of the taps.
    EXPECT_EQ(view.GetSelectedVariants(), (std::vector<std::string>{"A", "C"}));
    view.SetChoice({});
    EXPECT_EQ(view.GetSelectedVariants(), (std::vector<std::string>{"A", "C"})) << "an empty list changes nothing";
    // A list that is not empty replaces the selection: A and C go off and B comes on.
    view.SetChoice({"B"});
    EXPECT_EQ(view.GetSelectedVariants(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(events, (std::vector<std::string>{"C", "A"}));
}

TEST_F(ChoiceViewsTest, ALimitedPageTurnsAPickBeyondItsLimitBackOffSilently) {
    auto& view = MakePage<LimitedMultipleChoicesPageView>([](auto& v) { v.choicesLimit = 2; });
    view.Selected.Add([this](const std::string& key) { events.push_back(key); });
    made[0]->OnSelect();
    made[1]->OnSelect();
    // Two answers are already picked, so C is switched off again at once and no event tells of it.
    made[2]->OnSelect();
    EXPECT_EQ(Selection(), (std::vector<bool>{true, true, false}));
    // Selected is raised for a tap that takes an answer back too, so the second "A" in the list
    // stands for unpicking it. Listeners cannot read the event as a pick.
    made[0]->OnSelect();
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B", "A"}));
    view.SetChoice({"A", "B", "C"});
    EXPECT_EQ(view.GetSelectedVariants().size(), 3u) << "restoring may exceed the limit";
}

TEST_F(ChoiceViewsTest, ARestrictedPageLocksTheOthersAtExactlyItsCount) {
    std::vector<engine::Button*> buttons;
    auto& view = MakePage<RestrictedMultipleChoicesPageView>(
        [](auto& v) {
            v.choicesToMakeBeforeRestriction = 2;
            v.choicesShuffle = false;
        },
        {"A", "B", "C", "D"});
    // The buttons are added after the page was attached and no frame runs before the taps, so the
    // page must look them up when it locks.
    for (auto* choice : made) buttons.push_back(&choice->Owner().AddComponent<engine::Button>());
    auto interactable = [&] {
        std::vector<bool> on;
        for (auto* button : buttons) on.push_back(button->Interactable());
        return on;
    };
    made[0]->OnSelect();
    // The second pick reaches the count and locks C and D. The two picked answers stay usable,
    // since taking one back is what unlocks the rest.
    made[1]->OnSelect();
    EXPECT_EQ(interactable(), (std::vector<bool>{true, true, false, false}));
    made[1]->OnSelect();
    EXPECT_EQ(interactable(), (std::vector<bool>{true, true, true, true}));
    // Three restored answers exceed the count of two. The lock compares for equality, so it does
    // not apply here.
    view.SetChoice({"A", "B", "C"});
    EXPECT_EQ(interactable(), (std::vector<bool>{true, true, true, true})) << "more than the count locks nothing";
}

TEST_F(ChoiceViewsTest, ShuffledPagesCanKeepTheirLastOrPinnedAnswerAtTheBottom) {
    // In an even shuffle of three, a given answer ends up last one time in three. Ten runs in a
    // row would pass by luck with a chance of 1 in 59049, where a single run would prove little.
    for (int run = 0; run < 10; ++run) {
        made.clear();
        list->Destroy();
        list = &Child(*page, "List");
        auto& restricted =
            MakePage<RestrictedMultipleChoicesPageView>([](auto& v) { v.dontChangeLastChoiceOrder = true; });
        Frames(1);
        EXPECT_EQ(Order().back(), "C");
        restricted.Destroy();

        made.clear();
        list->Destroy();
        list = &Child(*page, "List");
        auto& pinned = MakePage<ShuffledChoicesWithPinnedBottomPageView>();
        // The pinned key is set before the frame runs and the order is read after it, so A, which
        // was made first, has to be found at the bottom.
        pinned.SetPinnedBottomChoice("A");
        Frames(1);
        EXPECT_EQ(Order().back(), "A");
        // The key passed in is the one to keep, and it is even switched on: nothing was selected
        // before, yet B is afterwards. A key that no element has leaves all of them off.
        pinned.DeselectAll("B");
        EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
        pinned.DeselectAll("nobody");
        EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));
        pinned.Destroy();
        Frames(1);
    }
}

TEST_F(ChoiceViewsTest, TheCounterCountsTheSelectedAnswersAgainstItsBound) {
    MakePage<MultipleChoicesPageView>({}, {"A", "B", "C", "D", "E"});
    // The first placeholder takes the number of selected answers and the second the upper bound,
    // not the five answers that exist.
    texts->texts["picked"] = "{0} of {1}";
    auto& label = Label(Child(*page, "Counter"));
    // The counter gets its own references to the answers that the page also holds, so both follow
    // the same taps.
    Attach<ChoicesTextCounter>(label.Owner(), [&](ChoicesTextCounter& c) {
        for (auto* choice : made) c.choices.emplace_back(choice);
        c.localizationSetter = &label;
        c.upperBound = 3;
        c.localizationKey = "picked";
    });
    // The first text is read after one frame. Later taps change the label without another one.
    Frames(1);
    EXPECT_EQ(Shown(label), "0 of 3");
    made[1]->OnSelect();
    made[4]->OnSelect();
    EXPECT_EQ(Shown(label), "2 of 3");
}

TEST_F(ChoiceViewsTest, TheCarouselPagePassesOnEveryMoveOfItsCarouselUntilItIsDestroyed) {
    // The answers lie on the carousel's pages.
    auto& carousel = Child(*page, "Carousel");
    auto& cards = Child(carousel, "Cards");
    auto& dots = Child(carousel, "Dots");
    // Each answer gets a card in the container and a dot in the indicator, so cards, dots and made
    // share the same indexes.
    for (auto& key : {"A", "B", "C"}) {
        auto& card = Child(cards, key);
        Attach<ui::tools::FadeScrollItem>(card);
        made.push_back(&Choice(card, key));
        Attach<engine::UiImage>(Child(dots, key));
    }
    auto& scroll = Attach<ui::tools::FadedScrollView>(carousel, [&](ui::tools::FadedScrollView& v) {
        v.contentContainer = &cards;
        v.indicatorContainer = &dots;
    });
    auto& view = Attach<MultipleChoicesWithFadedScrollPageView>(*page, [&](MultipleChoicesWithFadedScrollPageView& v) {
        for (auto* choice : made) v.choices.emplace_back(choice);
        v.scrollView = &scroll;
    });
    Frames(1);
    std::vector<std::pair<int, bool>> swiped;
    view.Swiped.Add([&](int32_t index, bool byUser) { swiped.emplace_back(index, byUser); });

    // Moving two steps from the first page ends at index 2 and is reported with false, as code and
    // not a finger caused it.
    scroll.ForceMove(engine::MoveDirection::Right, 2);
    engine::PointerEventData finger;
    finger.position = {300, 400};
    scroll.OnBeginDrag(finger);
    // The finger travels 200 to the right, which turns back from index 2 to index 1, this time
    // reported as the user's move.
    finger.position = {500, 400};  // rightwards: the page before
    scroll.OnEndDrag(finger);
    EXPECT_EQ(swiped, (std::vector<std::pair<int, bool>>{{2, false}, {1, true}}));

    made[1]->OnSelect();
    EXPECT_EQ(view.GetSelectedVariants(), std::vector<std::string>{"B"});

    // The carousel outlives the view and is moved once more. The list stays at two entries because
    // the destroyed view no longer passes moves on.
    view.Destroy();
    Frames(1);
    scroll.ForceMove(engine::MoveDirection::Right);
    EXPECT_EQ(swiped.size(), 2u);
}

}  // namespace
}  // namespace screens::onboarding
