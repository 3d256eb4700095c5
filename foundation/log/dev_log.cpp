/*
 * Routes each log line to one of two places by a single flag: the engine's log when on, the
 * listeners of the UnhandledLogger when off. The public overloads turn the tag into text, add the
 * caller suffix to messages and meet in Write, which makes the choice. The listener list is never
 * changed in place: adding, removing and clearing swap in a new list, so a line being delivered
 * keeps the list it started with.
 */
#include "foundation/log/dev_log.hpp"

#include "engine/core/log.hpp"

#include <execinfo.h>

namespace foundation {
namespace {

// Atomic because logging and switching may happen on different threads; a function-local static
// exists from its first use, even during static initialisation.
std::atomic<bool>& EnabledFlag() {
    static std::atomic<bool> enabled{false};
    return enabled;
}

engine::LogLevel EngineLevel(LogType level) {
    switch (level) {
        case LogType::Log:
            return engine::LogLevel::Message;
        case LogType::Warning:
            return engine::LogLevel::Warning;
        case LogType::Exception:
            return engine::LogLevel::Exception;
        case LogType::Error:
        case LogType::Assert:
            return engine::LogLevel::Error;
    }
    // Reached only by a value outside the enum, which then counts as an error.
    return engine::LogLevel::Error;
}

std::string CallStack() {
    constexpr int MaxFrames = 64;
    void* frames[MaxFrames];
    int count = ::backtrace(frames, MaxFrames);
    // backtrace_symbols returns one allocated block holding the pointers and the texts, so a
    // single free releases it all. It returns null on failure, and the stack text then stays
    // empty.
    std::unique_ptr<char*, decltype(&std::free)> names(::backtrace_symbols(frames, count), &std::free);
    std::string stack;
    // Starts at 1 to leave out the frame of CallStack itself. Stacks deeper than MaxFrames lose
    // their outermost callers.
    for (int i = 1; names && i < count; ++i) stack.append(names.get()[i]).push_back('\n');
    return stack;
}

// The bare name of a function from its signature: "void a::B::Run(int) const" gives "Run".
std::string MethodName(std::string_view signature) {
    std::string text(signature);
    // These markers contain a parenthesis that would be taken for the start of the parameters:
    // "void a::(anonymous namespace)::Run()" would be cut to "void a::" and give an empty name.
    // The replacement has no parenthesis, so the inner loop ends.
    for (std::string_view anonymous : {"(anonymous namespace)", "(anonymous class)", "(anonymous struct)"})
        for (auto at = text.find(anonymous); at != std::string::npos; at = text.find(anonymous))
            text.replace(at, anonymous.size(), "anonymous");
    std::string_view head = std::string_view(text).substr(0, text.find('('));
    // The name begins after the last colon or space before the parameters. A call operator comes
    // out as "operator", since its own parentheses end the head.
    auto start = head.find_last_of(": ");
    return std::string(start == std::string_view::npos ? head : head.substr(start + 1));
}

}  // namespace

// The list pointer is never null, only the list may be empty; Log, AddLogReceived and
// RemoveLogReceived dereference it unchecked.
UnhandledLogger::UnhandledLogger() : _listeners(std::make_shared<const Listeners>()) {}

LogListenerId UnhandledLogger::AddLogReceived(LogListener listener) {
    // Ids count up from 1, which leaves 0 to mean that nothing was added.
    if (!listener) return 0;
    LogListenerId id = ++_nextId;
    auto current = _listeners.load();
    for (;;) {
        auto next = std::make_shared<Listeners>(*current);
        // Copies the listener instead of moving it, because a failed exchange runs the loop again
        // and needs it once more.
        next->emplace_back(id, listener);
        // Succeeds only if no other thread has swapped the list meanwhile. On failure it loads the
        // newer list into current, so the next round builds on that and loses no one's change.
        if (_listeners.compare_exchange_weak(current, std::shared_ptr<const Listeners>(std::move(next)))) return id;
    }
}

bool UnhandledLogger::RemoveLogReceived(LogListenerId id) {
    auto current = _listeners.load();
    for (;;) {
        auto next = std::make_shared<Listeners>(*current);
        // An unknown or already removed id, or 0, ends here without a swap.
        if (std::erase_if(*next, [id](const auto& entry) { return entry.first == id; }) == 0) return false;
        if (_listeners.compare_exchange_weak(current, std::shared_ptr<const Listeners>(std::move(next)))) return true;
    }
}

// The id counter runs on, so an id from before the clearing cannot remove a listener added later.
void UnhandledLogger::ClearListeners() { _listeners.store(std::make_shared<const Listeners>()); }

void UnhandledLogger::Log(LogType level, const LoggedMessage& message) {
    if (message.IsEmpty()) return;
    // The loaded pointer keeps this list alive during the calls. A listener may therefore add or
    // remove listeners while it runs, and one removed meanwhile can still receive this line.
    auto listeners = _listeners.load();
    // Checked before the stack is captured, so a line without listeners costs no stack walk.
    if (listeners->empty()) return;
    const std::string stack = CallStack();
    for (const auto& [id, listener] : *listeners) listener(message, stack, level);
}

UnhandledLogger& DevLog::Unhandled() {
    static UnhandledLogger logger;
    return logger;
}

void DevLog::SetEnabled(bool enabled) { EnabledFlag().store(enabled); }
bool DevLog::Enabled() noexcept { return EnabledFlag().load(); }

LogListenerId DevLog::AddUnhandledLogReceived(LogListener listener) {
    return Unhandled().AddLogReceived(std::move(listener));
}
bool DevLog::RemoveUnhandledLogReceived(LogListenerId id) { return Unhandled().RemoveLogReceived(id); }

void DevLog::Reset() {
    SetEnabled(false);
    Unhandled().ClearListeners();
}

std::string DevLog::ExceptionText(const std::exception_ptr& exception) {
    // A null pointer must be caught here, as rethrowing it is not allowed.
    if (!exception) return {};
    try {
        // Rethrowing is the standard way to look inside an exception_ptr. The text is copied into
        // the result while the exception is still held.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception of no standard type";
    }
}

std::string DevLog::WithCallerSuffix(std::string_view message, const Location& at) {
    std::string_view file = at.file_name();
    // Folder first, then extension, so that a dot in a folder name does no harm: "a.b/menu.cpp"
    // becomes "menu.cpp", then "menu". Only the last extension goes.
    if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    if (auto dot = file.find_last_of('.'); dot != std::string_view::npos) file = file.substr(0, dot);
    std::string method = MethodName(at.function_name());
    // Without a method name the message stays as it was, with no file name either.
    if (method.empty()) return std::string(message);
    // "Saved" logged from Run in menu.cpp gives "Saved\n- menu.Run\n". An empty message thus
    // becomes non-empty and still reaches the listeners.
    return fmt::format("{}\n- {}.{}\n", message, file, method);
}

// The one place where the two outputs part. A null tag means no prefix, a null context no type
// name.
void DevLog::Write(LogType level, const std::string* tag, LoggedMessage message, const engine::Object* context) {
    if (!Enabled()) {
        // Hands the message on whole, so listeners get the exception itself and not just its text.
        Unhandled().Log(level, message);
        return;
    }
    std::string text = message.exception ? ExceptionText(message.exception) : std::move(message.text);
    // Comes after the caller suffix, so for a message the type name stands on a line of its own
    // below it.
    if (context) text += fmt::format(" ({})", context->TypeName());
    engine::Log::Write(EngineLevel(level), tag ? *tag + ": " + text : text);
}

// The entries. A tag string is a one-element tag list; its text is the list's text.
#define PELLO_TAG_TEXT(tag) const std::string tagText = LogTag(tag).ToString()

// The check comes before the callback runs, so while the log is off the text is never built. Such
// a line does not reach the listeners either, unlike those of the plain text forms. An empty
// callback logs just the caller suffix.
void DevLog::LogMessage(std::string_view tag, const LazyMessage& message, Location at) {
    if (!Enabled()) return;
    PELLO_TAG_TEXT(tag);
    Write(LogType::Log, &tagText, {WithCallerSuffix(message ? message() : "", at)}, nullptr);
}
void DevLog::LogMessage(const LogTag& tag, const LazyMessage& message, Location at) {
    if (!Enabled()) return;
    const std::string tagText = tag.ToString();
    Write(LogType::Log, &tagText, {WithCallerSuffix(message ? message() : "", at)}, nullptr);
}
// Does not return early when the log is off, because Write then passes the line to the listeners.
// The default argument takes the location at the call site, so a wrapper has to pass its own
// caller's location on.
void DevLog::LogMessage(std::string_view tag, std::string_view message, Location at) {
    PELLO_TAG_TEXT(tag);
    Write(LogType::Log, &tagText, {WithCallerSuffix(message, at)}, nullptr);
}
void DevLog::LogMessage(const LogTag& tag, std::string_view message, Location at) {
    const std::string tagText = tag.ToString();
    Write(LogType::Log, &tagText, {WithCallerSuffix(message, at)}, nullptr);
}
void DevLog::LogMessage(std::string_view tag, std::string_view message, const engine::Object* context, Location at) {
    PELLO_TAG_TEXT(tag);
    Write(LogType::Log, &tagText, {WithCallerSuffix(message, at)}, context);
}
void DevLog::LogMessage(const LogTag& tag, std::string_view message, const engine::Object* context, Location at) {
    const std::string tagText = tag.ToString();
    Write(LogType::Log, &tagText, {WithCallerSuffix(message, at)}, context);
}
// With one text argument the text is the message, not a tag.
void DevLog::LogMessage(std::string_view message, Location at) {
    Write(LogType::Log, nullptr, {WithCallerSuffix(message, at)}, nullptr);
}

void DevLog::LogWarning(std::string_view tag, std::string_view message, Location at) {
    PELLO_TAG_TEXT(tag);
    Write(LogType::Warning, &tagText, {WithCallerSuffix(message, at)}, nullptr);
}
void DevLog::LogWarning(std::string_view tag, std::string_view message, const engine::Object* context, Location at) {
    PELLO_TAG_TEXT(tag);
    Write(LogType::Warning, &tagText, {WithCallerSuffix(message, at)}, context);
}
void DevLog::LogWarning(const LogTag& tag, std::string_view message, Location at) {
    const std::string tagText = tag.ToString();
    Write(LogType::Warning, &tagText, {WithCallerSuffix(message, at)}, nullptr);
}
void DevLog::LogWarning(const LogTag& tag, std::string_view message, const engine::Object* context, Location at) {
    const std::string tagText = tag.ToString();
    Write(LogType::Warning, &tagText, {WithCallerSuffix(message, at)}, context);
}
void DevLog::LogWarning(std::string_view message, Location at) {
    Write(LogType::Warning, nullptr, {WithCallerSuffix(message, at)}, nullptr);
}

void DevLog::LogError(std::string_view tag, std::string_view message, Location at) {
    PELLO_TAG_TEXT(tag);
    Write(LogType::Error, &tagText, {WithCallerSuffix(message, at)}, nullptr);
}
// Lazy like the LogMessage form: with the log off, the error is dropped before it reaches the
// listeners.
void DevLog::LogError(std::string_view tag, const LazyMessage& message, Location at) {
    if (!Enabled()) return;
    PELLO_TAG_TEXT(tag);
    Write(LogType::Error, &tagText, {WithCallerSuffix(message ? message() : "", at)}, nullptr);
}
void DevLog::LogError(std::string_view tag, std::string_view message, const engine::Object* context, Location at) {
    PELLO_TAG_TEXT(tag);
    Write(LogType::Error, &tagText, {WithCallerSuffix(message, at)}, context);
}
void DevLog::LogError(const LogTag& tag, std::string_view message, Location at) {
    const std::string tagText = tag.ToString();
    Write(LogType::Error, &tagText, {WithCallerSuffix(message, at)}, nullptr);
}
void DevLog::LogError(const LogTag& tag, const LazyMessage& message, Location at) {
    if (!Enabled()) return;
    const std::string tagText = tag.ToString();
    Write(LogType::Error, &tagText, {WithCallerSuffix(message ? message() : "", at)}, nullptr);
}
void DevLog::LogError(const LogTag& tag, std::string_view message, const engine::Object* context, Location at) {
    const std::string tagText = tag.ToString();
    Write(LogType::Error, &tagText, {WithCallerSuffix(message, at)}, context);
}
void DevLog::LogError(std::string_view message, Location at) {
    Write(LogType::Error, nullptr, {WithCallerSuffix(message, at)}, nullptr);
}
void DevLog::LogError(std::string_view tag, const std::vector<std::string>& massages, Location at) {
    std::string joined;
    // Each string ends in a line break and the suffix starts with one, so a blank line separates
    // them: "a" and "b" give "a\nb\n\n- File.Method\n".
    for (const auto& line : massages) joined += line + "\n";
    PELLO_TAG_TEXT(tag);
    Write(LogType::Error, &tagText, {WithCallerSuffix(joined, at)}, nullptr);
}

// Leaves the text empty and passes the exception alone; Write derives a text only for the engine's
// log. A null exception makes an empty message, which the UnhandledLogger drops.
void DevLog::LogException(std::string_view tag, std::exception_ptr exception) {
    PELLO_TAG_TEXT(tag);
    Write(LogType::Exception, &tagText, {{}, std::move(exception)}, nullptr);
}
void DevLog::LogException(std::string_view tag, std::exception_ptr exception, const engine::Object* context) {
    PELLO_TAG_TEXT(tag);
    Write(LogType::Exception, &tagText, {{}, std::move(exception)}, context);
}
void DevLog::LogException(const LogTag& tag, std::exception_ptr exception) {
    const std::string tagText = tag.ToString();
    Write(LogType::Exception, &tagText, {{}, std::move(exception)}, nullptr);
}
void DevLog::LogException(const LogTag& tag, std::exception_ptr exception, const engine::Object* context) {
    const std::string tagText = tag.ToString();
    Write(LogType::Exception, &tagText, {{}, std::move(exception)}, context);
}
void DevLog::LogException(std::exception_ptr exception) {
    Write(LogType::Exception, nullptr, {{}, std::move(exception)}, nullptr);
}

#undef PELLO_TAG_TEXT

}  // namespace foundation
