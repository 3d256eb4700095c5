/*
 * Runs the reflection registry and the look-up helpers built on it against a small class family
 * described by hand. Describe gives the registry each class's name, module, base and members, and
 * the fixture clears the registry and calls it before each of its tests, so they start from the
 * same descriptions. The helpers then find members by name through those descriptions, starting
 * from the run-time type of the object. Two plain integers, resets and hidden, live outside the
 * registry and keep their values across its resets, so tests that use them set or restore them.
 * The exception test at the end needs no registry.
 */
#include "foundation/log/dev_log.hpp"
#include "foundation/reflection/exception_utilities.hpp"
#include "foundation/reflection/reflection.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

class A {
public:
    // Makes the class polymorphic, so that typeid on an A& referring to a B gives B.
    virtual ~A() = default;
    int visible = 1;

protected:
    int shared = 2;

private:
    int secret = 3;
    // Describe forms &A::shared and &A::secret, which access control would otherwise refuse.
    // Friendship is not inherited, so B repeats this line for its own private members.
    friend void Describe();
};

class B : public A {
    int own = 4;
    std::string Greet(const std::string& who) { return "hi " + who; }
    friend void Describe();
};

// Adds no member of its own, so a property found on it by name must come from A.
class C final : public B {};

// A subclass described in another module.
class Other final : public A {};

// Classes made on instances of one template.
template <class T>
class Box {
public:
    T value{};
};
// The real base, Box<int>, is never described; Describe links this class to its template by name
// alone.
class BoxOfInt final : public Box<int> {};
class BoxOfText final : public Box<std::string> {};

// Raised by the reset action registered on A, to count how often that action runs.
int resets = 0;
// Described below as a static field of A although it is no member: a static field is registered by
// address.
int hidden = 7;

void Describe() {
    // The access stated for each member is data for the look-ups, separate from the C++ access.
    // The property "Visible" is given as two functions over the same integer as the field
    // "visible"; the names differ in case and are looked up separately.
    ReflectionRegistry::Describe<A>("app.A", "Pello.Tools")
        .Field("visible", &A::visible, MemberAccess::Public)
        .Field("shared", &A::shared, MemberAccess::Protected)
        .Field("secret", &A::secret, MemberAccess::Private)
        .Property<int>(
            "Visible", [](A& a) { return a.visible; }, [](A& a, int v) { a.visible = v; }, MemberAccess::Public)
        .StaticField("hidden", &hidden, MemberAccess::Private)
        .Resetable("Reset", [] { ++resets; });
    // The second template argument names the base. B describes just its own members; shared,
    // secret and Visible are reached through A.
    ReflectionRegistry::Describe<B, A>("app.B", "Pello.Tools")
        .Field("own", &B::own, MemberAccess::Private)
        .Method(
            "Greet",
            [](B& b, const std::vector<std::any>& args) {
                // at(0) throws when no argument is passed, and any_cast wants exactly std::string:
                // a bare literal would arrive as const char* and throw std::bad_any_cast.
                return std::any(b.Greet(std::any_cast<std::string>(args.at(0))));
            },
            MemberAccess::Private)
        .Method(
            "Fail", [](B&, const std::vector<std::any>&) -> std::any { throw std::runtime_error("inside"); },
            MemberAccess::Private)
        .StaticMethod(
            "Make", [](const std::vector<std::any>&) { return std::any(std::string("made")); }, MemberAccess::Private);
    ReflectionRegistry::Describe<C, B>("app.C", "Pello.Tools");
    // Derives from A like B does, but under another module name, which is what keeps it out of the
    // per-module subclass lists.
    ReflectionRegistry::Describe<Other, A>("other.Other", "Elsewhere");
    ReflectionRegistry::Describe<BoxOfInt>("app.BoxOfInt", "Pello.Tools").BaseFromTemplate("app.Box");
    ReflectionRegistry::Describe<BoxOfText>("other.BoxOfText", "Elsewhere").BaseFromTemplate("app.Box");
}

class ReflectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is static state, so it is emptied first; otherwise descriptions and reset
        // actions could pile up from test to test.
        ReflectionRegistry::Reset();
        Describe();
    }
    void TearDown() override { ReflectionRegistry::Reset(); }
};

TEST_F(ReflectionTest, LookupsFollowAccessAndInheritance) {
    B b;
    A& asA = b;  // the run-time type decides
    EXPECT_EQ(ReflectionExtensions::GetPrivateField<int>(asA, "own"), 4);
    EXPECT_EQ(ReflectionExtensions::GetPrivateField<int>(b, "shared"), 2);  // protected, inherited
    // Starts at -1 so that the 0 expected below shows that a failed look-up overwrites the output
    // instead of leaving it alone.
    int value = -1;
    EXPECT_FALSE(ReflectionExtensions::TryGetPrivateField(b, "secret", value));  // private to A
    EXPECT_EQ(value, 0);
    EXPECT_THROW(ReflectionExtensions::GetPrivateField<int>(b, "secret"), std::invalid_argument);
    // The plain look-up stops at what B can see; this one goes on into A and reads its private
    // member.
    EXPECT_EQ(ReflectionExtensions::GetPrivateFieldInBaseClasses<int>(b, "secret"), 3);
    EXPECT_FALSE(ReflectionExtensions::TryGetPrivateField(b, "visible", value));  // public
    EXPECT_EQ(ReflectionExtensions::GetPrivateProperty<int>(b, "Visible"), 1);
    // The same public property was found by the plain look-up just above, but the search through
    // base classes does not accept it.
    EXPECT_THROW(ReflectionExtensions::GetPrivatePropertyInBaseClasses<int>(b, "Visible"), std::runtime_error);
    // The field is found, but it holds an int, and reading converts nothing.
    EXPECT_THROW(ReflectionExtensions::GetPrivateField<std::string>(b, "own"), std::bad_any_cast);

    try {
        ReflectionExtensions::GetPrivateFieldInBaseClasses<int>(b, "nothing");
        FAIL();
    } catch (const std::runtime_error& error) {
        // The message names the type where the search began, by its registered name, not the base
        // where it ended.
        EXPECT_STREQ(error.what(), "Field nothing not found in type hierarchy of type app.B.");
    }
    EXPECT_THROW(ReflectionExtensions::CallPrivateMethodInBaseClasses(b, "Nothing"), std::runtime_error);
}

TEST_F(ReflectionTest, WritesAndCalls) {
    B b;
    ReflectionExtensions::SetPrivateField(b, "own", 40);
    EXPECT_EQ(ReflectionExtensions::GetPrivateField<int>(b, "own"), 40);
    // "secret" belongs to A, so it takes the base class variant to write it through a B.
    ReflectionExtensions::SetPrivateFieldInBaseClasses(b, "secret", 30);
    EXPECT_EQ(ReflectionExtensions::GetPrivateFieldInBaseClasses<int>(b, "secret"), 30);
    ReflectionExtensions::SetPrivateProperty(b, "Visible", 10);
    EXPECT_EQ(b.visible, 10);
    // A value of the wrong type is refused with std::invalid_argument on writing, whereas reading
    // as the wrong type gives std::bad_any_cast.
    EXPECT_THROW(ReflectionExtensions::SetPrivateField(b, "own", std::string("x")), std::invalid_argument);
    // Unknown names do nothing.
    ReflectionExtensions::SetPrivateField(b, "missing", 1);
    ReflectionExtensions::SetPrivateProperty(b, "Missing", 1);
    ReflectionExtensions::CallPrivateMethod(b, "Missing");

    EXPECT_EQ(ReflectionExtensions::CallPrivateMethodWithReturnType<std::string>(b, "Greet", {std::string("Tibo")}),
              "hi Tibo");
    // The method throws std::runtime_error("inside"); the caller receives it as InvocationError.
    EXPECT_THROW(ReflectionExtensions::CallPrivateMethod(b, "Fail"), InvocationError);
    EXPECT_EQ(ReflectionExtensions::CallPrivateStaticMethod<std::string>(typeid(B), "Make"), "made");
    // Make returns a string, so asking for an int yields a default int rather than an exception.
    EXPECT_EQ(ReflectionExtensions::CallPrivateStaticMethod<int>(typeid(B), "Make"), 0);  // another type
    EXPECT_EQ(ReflectionExtensions::GetPrivateStaticField<int>(typeid(A), "hidden"), 7);
    ReflectionExtensions::SetPrivateStaticField(typeid(A), "hidden", 8);
    EXPECT_EQ(hidden, 8);
    // Restored because the fixture does not touch this global, and the check for 7 above would
    // fail on a repeated run.
    hidden = 7;
}

TEST_F(ReflectionTest, SubclassesWithinTheModuleAndResets) {
    // C counts although it derives from A through B. Other is left out because its module differs
    // from A's. The flag decides whether A itself is listed.
    EXPECT_EQ(TypeExtensions::GetSubclasses(typeid(A), false), (std::vector<std::type_index>{typeid(B), typeid(C)}));
    EXPECT_EQ(TypeExtensions::GetSubclasses(typeid(A), true),
              (std::vector<std::type_index>{typeid(A), typeid(B), typeid(C)}));
    resets = 0;
    StaticContextUtils::ResetStaticValues();
    // Exactly one, since SetUp cleared the registry and registered the action once; leftovers from
    // earlier tests would raise the count.
    EXPECT_EQ(resets, 1);
}

TEST_F(ReflectionTest, TypesByNameAndTheirCache) {
    ASSERT_NE(ReflectionUtility::FindType("app.B"), nullptr);
    // Names are compared with case.
    EXPECT_EQ(ReflectionUtility::FindType("app.b"), nullptr);
    EXPECT_NE(ReflectionUtility::CreateInstance("app.C"), nullptr);
    EXPECT_EQ(ReflectionUtility::CreateInstance("app.Z"), nullptr);
    EXPECT_TRUE(ReflectionUtility::NamespaceExist("app"));
    // The class is found by its short name, without "app.".
    EXPECT_TRUE(ReflectionUtility::ClassExist("C"));
    EXPECT_TRUE(ReflectionUtility::PropertyExist("C", "Visible"));  // inherited and public
    EXPECT_FALSE(ReflectionUtility::MethodExist("B", "Greet"));     // private
    // Part of a module name is enough to select it.
    EXPECT_EQ(ReflectionUtility::GetAssemblies({"Pello"}), std::vector<std::string>{"Pello.Tools"});
    EXPECT_EQ(ReflectionUtility::GetAssemblies({""}).size(), 2u);
    // The result follows the order of the modules asked for: Elsewhere comes first, so Other
    // precedes B and C.
    EXPECT_EQ(ReflectionUtility::GetTypeSubclasses(typeid(A), {"Elsewhere", "Pello.Tools"}),
              (std::vector<std::type_index>{typeid(Other), typeid(B), typeid(C)}));
    // Here Pello.Tools comes first, so BoxOfInt leads.
    EXPECT_EQ(ReflectionUtility::GetDerivedTypesFromGeneric("app.Box", {"Pello.Tools", "Elsewhere"}),
              (std::vector<std::type_index>{typeid(BoxOfInt), typeid(BoxOfText)}));
    EXPECT_TRUE(ReflectionUtility::GetDerivedTypesFromGeneric("app.Box", {"Nowhere"}).empty());
    EXPECT_TRUE(ReflectionUtility::GetDerivedTypesFromGeneric("", {"Pello.Tools"}).empty());

    std::vector<std::string> feed;
    DevLog::Reset();
    // The handler holds feed by reference, so it must not be called once this test has returned.
    DevLog::AddUnhandledLogReceived(
        [&](const LoggedMessage& m, const std::string&, LogType) { feed.push_back(m.text); });
    const TypeDescription* type = nullptr;
    EXPECT_FALSE(AssemblyTypeParser::TryToGetType("", type));
    EXPECT_EQ(feed.size(), 1u);
    EXPECT_TRUE(AssemblyTypeParser::TryToGetType("app.A", type));
    const TypeDescription* first = type;
    // A second look-up is answered from the cache, not from the registry.
    EXPECT_TRUE(AssemblyTypeParser::TryToGetType("app.A", type));
    EXPECT_EQ(type, first);
    EXPECT_FALSE(AssemblyTypeParser::TryToGetType("app.Z", type));
    // A well-formed name that is not found returns false without logging, so the count stays at 1.
    EXPECT_EQ(feed.size(), 1u);
    // Empties the cache before TearDown resets the registry, so that no remembered description is
    // carried into another test.
    AssemblyTypeParser::Reset();
    DevLog::Reset();
}

TEST(ExceptionUtilitiesTest, AnErrorReportsTheStackSetOnItAndStaysItself) {
    auto original = std::make_exception_ptr(std::out_of_range("no card 7"));
    EXPECT_EQ(ExceptionUtilities::StackTraceOf(original), "");
    auto traced = ExceptionUtilities::SetStackTrace(original, "Menu.Open\nApp.Run\n");
    EXPECT_EQ(ExceptionUtilities::StackTraceOf(traced), "Menu.Open\nApp.Run\n");
    // Set again: the new stack replaces the old, over the same original error.
    traced = ExceptionUtilities::SetStackTrace(traced, "Game.Win\n");
    // Setting a stack twice does not nest: the rethrow below still reaches the std::out_of_range
    // in one step through Original().
    EXPECT_EQ(ExceptionUtilities::StackTraceOf(traced), "Game.Win\n");
    try {
        std::rethrow_exception(traced);
    } catch (const StackTracedError& error) {
        // The wrapper takes over the original message, so code that prints what() sees no
        // difference.
        EXPECT_STREQ(error.what(), "no card 7");
        EXPECT_THROW(std::rethrow_exception(error.Original()), std::out_of_range);
    }
    // A null exception pointer holds nothing to attach a stack to and is refused.
    EXPECT_THROW(ExceptionUtilities::SetStackTrace(nullptr, "x"), std::invalid_argument);
}

}  // namespace
}  // namespace foundation
