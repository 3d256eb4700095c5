#pragma once
// Turns a question's view settings into a running pair of controller and view: the question type
// picks the builder, the view settings' asset key names the view template. A type without a
// builder is built as Default. Types of other modules (the speech questions) arrive by
// registration (AddBuilder), as screens do; a later registration of a type replaces the earlier.
//
// Each coordinator owns a factory of its own and disposes it with itself, which releases the views
// it made.

#include "engine/container/container.hpp"
#include "screens/questions/question_controller.hpp"
#include "screens/questions/question_services.hpp"
#include "ui/core/view_factory.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace screens::questions {

class IQuestionFactory {
public:
    virtual ~IQuestionFactory() = default;
    // A new controller, not yet initialized nor followed.
    virtual engine::Ref<IQuestionController> Create(const QuestionViewSettings& viewSettings, const std::string& flowId,
                                                    const std::string& from) = 0;
    virtual void Dispose() = 0;
};

class QuestionFactory final : public IQuestionFactory {
public:
    // What a builder is given: the view asset key, the flow id, the flow's origin and the factory,
    // which makes views and holds the services.
    struct BuildContext {
        QuestionFactory& factory;
        const std::string& assetKey;
        const std::string& flowId;
        const std::string& from;
    };
    using Builder = std::function<engine::Ref<IQuestionController>(const BuildContext& context)>;

    static constexpr QuestionType DayGameTypes[] = {QuestionType::DayOneGame, QuestionType::DayTwoGame,
                                                    QuestionType::DayThreeGame, QuestionType::DayFourGame,
                                                    QuestionType::DayFiveGame};

    // Throws std::invalid_argument "diContainer" or "viewFactory" for a missing one.
    QuestionFactory(engine::Ref<engine::Container> diContainer, std::shared_ptr<ui::core::IViewFactory> viewFactory);

    // Throws std::invalid_argument "Unsupported question type: <name>" when no builder serves,
    // the view factory's errors for a template it cannot make, and std::logic_error when the
    // container has no QuestionServices.
    engine::Ref<IQuestionController> Create(const QuestionViewSettings& viewSettings, const std::string& flowId,
                                            const std::string& from) override;
    void Dispose() override;

    // The view of the template `assetKey`, given the services its texts are shown with.
    template <class TView>
    TView& MakeView(const std::string& assetKey) {
        auto* view = _viewFactory->Create<TView>(assetKey, nullptr);
        if (!view) throw std::logic_error("View '" + assetKey + "' was not made");
        if (auto* component = dynamic_cast<engine::Component*>(view)) GiveServices(component->Owner());
        return *view;
    }
    const QuestionServices& Services();
    bool HasBuilder(QuestionType type) const;

    // Process-wide: builders that other modules add for their own types.
    static void AddBuilder(QuestionType type, Builder builder);

private:
    void GiveServices(engine::SceneObject& root);
    void AddBuilders();

    engine::Ref<engine::Container> _container;
    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    std::optional<QuestionServices> _services;
    std::map<QuestionType, Builder> _builders;
};

}  // namespace screens::questions
