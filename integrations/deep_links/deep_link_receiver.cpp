/*
 * Carries a deep link from the engine to the listeners that wait for one parameter of it. A link
 * given to Deliver passes through the live engine sources to OnUrl, which keeps it as the current
 * link and raises it to the subscribed listeners; each listener parses out its own parameter and
 * raises ParameterReceived, which a mediator passes on for a group. Two function-local statics
 * hold the shared state: the engine's list of sources and the receiver. The receiver is made on
 * first use and reads the launch link at that moment, so SetLaunchUrl has to come earlier. That
 * link is not raised as an event: listeners pick it up in Initialize.
 */
#include "integrations/deep_links/deep_link_receiver.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/web/web_tool.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace integrations {

namespace {

const std::string& Tag() { return foundation::LogTags::DeepLinking(); }

struct EngineLinks {
    std::string launchUrl;
    // Not owned: a source enters its own address when constructed and takes it out when destroyed.
    std::vector<EngineDeepLinkSource*> sources;
    std::vector<std::function<void(const std::string&)>> deliver;
};

EngineLinks& Engine() {
    static EngineLinks links;
    return links;
}

// The object itself lives until the process ends; Reset empties it and clears made, so that the
// next use sets it up again. Each source is kept with its subscription id, which is needed to
// unsubscribe later. An empty url means that no link has come yet.
struct Receiver {
    bool made = false;
    std::vector<std::pair<std::shared_ptr<IDeepLinkSource>, engine::ListenerId>> sources;
    std::string url;
    engine::Event<std::string> received;
};

void OnUrl(const std::string& url);

// Gives the receiver as it is, without setting it up. Use State() wherever the launch link and the
// engine's source must be present.
Receiver& Stored() {
    // The engine's list is made first so that it outlives the receiver, whose engine source leaves
    // that list when the process ends.
    Engine();
    static Receiver receiver;
    return receiver;
}

// The receiver, made on first use with the engine's source and the launch link as it stands then.
Receiver& State() {
    auto& receiver = Stored();
    if (!receiver.made) {
        receiver.made = true;
        auto source = std::make_shared<EngineDeepLinkSource>();
        receiver.url = source->Url();
        if (!receiver.url.empty())
            foundation::DevLog::LogMessage(Tag(), "Received: " + DeepLinkReceiver::RedactedUrl(receiver.url));
        receiver.sources.emplace_back(source, source->DeepLinkReceived.Add([](std::string url) { OnUrl(url); }));
    }
    return receiver;
}

void OnUrl(const std::string& url) {
    auto& state = State();
    // Stored before it is raised, so a listener initialized from within a callback already finds
    // the new link.
    state.url = url;
    foundation::DevLog::LogMessage(Tag(), "Received: " + DeepLinkReceiver::RedactedUrl(url));
    state.received.Raise(url);
}

}  // namespace

// Reaches just the sources constructed afterwards; existing ones, and a receiver already made,
// keep the link they copied.
void EngineDeepLinkSource::SetLaunchUrl(std::string url) { Engine().launchUrl = std::move(url); }

void EngineDeepLinkSource::Deliver(const std::string& url) {
    // The loop runs over a copy, because a callback may construct another source and so change the
    // list. Such a newcomer is not told of this link.
    auto sources = Engine().sources;
    for (auto* source : sources) {
        // Set first, so that a subscriber asking the source for its Url gets the link being
        // raised.
        source->_url = url;
        source->DeepLinkReceived.Raise(url);
    }
}

EngineDeepLinkSource::EngineDeepLinkSource() : _url(Engine().launchUrl) { Engine().sources.push_back(this); }

EngineDeepLinkSource::~EngineDeepLinkSource() { std::erase(Engine().sources, this); }

const std::string& DeepLinkReceiver::Url() { return State().url; }

engine::Event<std::string>& DeepLinkReceiver::Received() { return State().received; }

// Subscribes to links the source raises from now on; a link it already holds is not read. Null is
// ignored, and so is a source already present, which would otherwise pass each of its links on
// twice.
void DeepLinkReceiver::AddDeepLinkSource(std::shared_ptr<IDeepLinkSource> source) {
    auto& state = State();
    if (!source) return;
    if (std::any_of(state.sources.begin(), state.sources.end(),
                    [&](const auto& entry) { return entry.first == source; }))
        return;
    auto id = source->DeepLinkReceived.Add([](std::string url) { OnUrl(url); });
    state.sources.emplace_back(std::move(source), id);
}

void DeepLinkReceiver::RemoveDeepLinkSource(const std::shared_ptr<IDeepLinkSource>& source) {
    auto& state = State();
    auto found = std::find_if(state.sources.begin(), state.sources.end(),
                              [&](const auto& entry) { return entry.first == source; });
    if (found == state.sources.end()) return;
    // Unsubscribe before the entry goes: others may still own the source, and it would keep
    // feeding the receiver.
    found->first->DeepLinkReceived.Remove(found->second);
    state.sources.erase(found);
}

// Sources are unsubscribed before they are released, since one owned elsewhere lives on. Clearing
// the event also drops the listeners' subscriptions, so a listener that is to follow the next
// receiver has to be made anew.
void DeepLinkReceiver::Reset() {
    auto& state = State();
    for (auto& [source, id] : state.sources) source->DeepLinkReceived.Remove(id);
    state.sources.clear();
    state.url.clear();
    state.received.Clear();
    state.made = false;
}

std::string DeepLinkReceiver::RedactedUrl(const std::string& url) {
    auto question = url.find('?');
    if (question == std::string::npos) return url;
    std::string text = url.substr(0, question + 1);
    bool first = true;
    for (const auto& [key, value] : services::web::WebTool::DecodeQueryParameters(url)) {
        text += (first ? "" : "&") + key + "=***";
        first = false;
    }
    return text;
}

// Looks for the name as a key of the link first, then as a key inside one of its values, for links
// wrapped in another link. A key that is present with an empty value still counts as success.
ParameterParsingResult DeepLinkParameterParser::ParseParameter(const std::string& url, const std::string& name) {
    if (url.empty() || name.empty()) return {false, ""};
    auto parameters = services::web::WebTool::DecodeQueryParameters(url);
    for (const auto& [key, value] : parameters)
        if (key == name) return {true, value};
    for (const auto& [key, value] : parameters) {
        if (value.empty() || value.find(name) == std::string::npos) continue;
        for (const auto& [nestedKey, nestedValue] : services::web::WebTool::DecodeQueryParameters(value))
            if (nestedKey == name) return {true, nestedValue};
        // Just the first value that mentions the name is opened; if the name is no key in there,
        // later values are not tried.
        return {false, ""};
    }
    return {false, ""};
}

bool DeepLinkParameterParser::TryGetParameterFromUrl(const std::string& url, const std::string& name,
                                                     std::string& value) {
    auto result = ParseParameter(url, name);
    // The output is overwritten on failure too, with an empty string.
    value = result.Parameter;
    return result.IsSuccess;
}

DeepLinkParameterListener::DeepLinkParameterListener(std::string parameterName)
    : _parameterName(std::move(parameterName)) {}

DeepLinkParameterListener::~DeepLinkParameterListener() { Dispose(); }

void DeepLinkParameterListener::Initialize() {
    // Picks up a link that came before this listener did. It runs on every call, so a repeated
    // Initialize can raise ParameterReceived again, although the subscription is made once.
    OnUrl(DeepLinkReceiver::Url());
    if (_subscribed) return;
    // The receiver is static; this listener unsubscribes in Dispose, at the latest when destroyed.
    _subscription = DeepLinkReceiver::Received().Add([this](std::string url) { OnUrl(url); });
    _subscribed = true;
}

void DeepLinkParameterListener::OnUrl(const std::string& url) {
    if (url.empty()) return;
    auto result = ParseParameter(url);
    // A link without the parameter leaves an earlier value untouched, so one that still waits for
    // its handler is not lost.
    if (!result.IsSuccess) {
        foundation::DevLog::LogMessage(Tag(), "Parameter: '" + _parameterName + "' not found in url: '" +
                                                  DeepLinkReceiver::RedactedUrl(url) + "'");
        return;
    }
    // Flag and value are set before the event, because subscribers read them in the callback and
    // may even reset them there.
    _isParameterReceived = true;
    _parameter = result.Parameter;
    ParameterReceived.Raise();
}

// The receiver still holds the link, so calling Initialize again would find the same parameter
// again.
void DeepLinkParameterListener::ResetReceived() {
    _isParameterReceived = false;
    _parameter.clear();
}

void DeepLinkParameterListener::Dispose() {
    if (!_subscribed) return;
    // Letting go never makes the receiver: a listener of a released app, disposed after the
    // receiver's reset, would make it again with that app's launch link and keep it for the next.
    Stored().received.Remove(_subscription);
    _subscribed = false;
}

ParameterParsingResult DeepLinkParameterListener::ParseParameter(const std::string& url) {
    return DeepLinkParameterParser::ParseParameter(url, _parameterName);
}

// Turns '+' into a blank and %XX into its byte, so "a%2Cb+c" gives "a,b c". An escape that is cut
// short or not hexadecimal is copied as it stands: "100%" stays "100%".
std::string DeepLinkValueParameterListener::PercentDecode(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

ParameterParsingResult DeepLinkValueParameterListener::ParseParameter(const std::string& url) {
    auto result = DeepLinkParameterParser::ParseParameter(url, std::string(DeeplinkValueParameter));
    if (!result.IsSuccess) return result;
    auto decoded = PercentDecode(result.Parameter);
    // The length alone is logged, since the text holds the parameter values themselves.
    foundation::DevLog::LogMessage(
        Tag(), fmt::format("Parsed deeplink parameter: deep_link_value ({} characters)", decoded.size()));
    // "[key, value]" pairs: the shortest key up to a comma, one optional blank, the shortest value
    // up to "]"; neither crosses a line break. A later key replaces an earlier one.
    std::map<std::string, std::string> pairs;
    bool any = false;
    size_t at = 0;
    // For "[screen_type, Parents]" the bracket is at 0 and the comma at 12, so the key is the 11
    // characters between them. The blank at 13 is skipped, the value runs from 14 up to the
    // bracket at 21, and the search goes on at 22.
    while ((at = decoded.find('[', at)) != std::string::npos) {
        auto comma = decoded.find(',', at + 1);
        // With no comma left, no later bracket can form a pair either; the same holds for a
        // missing "]" below.
        if (comma == std::string::npos) break;
        auto key = decoded.substr(at + 1, comma - at - 1);
        size_t valueStart = comma + 1;
        if (valueStart < decoded.size() && std::isspace(static_cast<unsigned char>(decoded[valueStart])) &&
            decoded[valueStart] != '\n')
            ++valueStart;
        auto close = decoded.find(']', valueStart);
        if (close == std::string::npos) break;
        auto value = decoded.substr(valueStart, close - valueStart);
        if (key.find('\n') != std::string::npos || value.find('\n') != std::string::npos) {
            // Moves on by one character instead of past the whole span, so a pair that opens
            // inside it is still found: "[a\n[b, c]" with a real line break yields b with the
            // value c.
            at = at + 1;
            continue;
        }
        pairs[key] = value;
        any = true;
        at = close + 1;
    }
    // Both failures give the same result; the separate flag lets the log tell text without pairs
    // from a missing key.
    if (!any) {
        foundation::DevLog::LogMessage(Tag(), "Can`t parse values");
        return {false, ""};
    }
    if (auto found = pairs.find(ParameterName()); found != pairs.end()) return {true, found->second};
    foundation::DevLog::LogMessage(Tag(), "Does not contain key: " + ParameterName());
    return {false, ""};
}

DeepLinkParameterListenerMediator::DeepLinkParameterListenerMediator(
    std::vector<std::shared_ptr<IDeeplinkParameterListener>> listeners)
    : _listeners(std::move(listeners)) {
    // Checked before subscribing to anything, so the loop below can use each listener without a
    // null test.
    if (_listeners.empty() || std::any_of(_listeners.begin(), _listeners.end(), [](const auto& l) { return !l; }))
        throw std::invalid_argument("a listener mediator needs its listeners");
    for (const auto& listener : _listeners) {
        auto* member = listener.get();
        _forwards.push_back(listener->ParameterReceived.Add([this, member] {
            // Switched before the event is passed on, so that the current member is the one that
            // has just received. The bare pointer stays valid because _listeners shares ownership.
            _current = member;
            ParameterReceived.Raise();
        }));
    }
    // A member may have received before the mediator existed, and that event is gone. The first
    // such member becomes current, otherwise the front one, so _current is never null.
    auto received =
        std::find_if(_listeners.begin(), _listeners.end(), [](const auto& l) { return l->IsParameterReceived(); });
    _current = (received != _listeners.end() ? *received : _listeners.front()).get();
}

DeepLinkParameterListenerMediator::~DeepLinkParameterListenerMediator() { Dispose(); }

void DeepLinkParameterListenerMediator::Initialize() {
    for (const auto& listener : _listeners) listener->Initialize();
}

void DeepLinkParameterListenerMediator::ResetReceived() {
    // All members are reset, not just the current one, or a value that came through another
    // channel would still count as received.
    for (const auto& listener : _listeners) listener->ResetReceived();
}

void DeepLinkParameterListenerMediator::Dispose() {
    // The destructor calls this again after an explicit Dispose, so the second pass must do
    // nothing.
    if (_disposed) return;
    _disposed = true;
    for (size_t i = 0; i < _listeners.size(); ++i) {
        // _forwards runs parallel to _listeners, one id for each index. The forward holds a bare
        // this and the member may outlive the mediator, so it has to be removed.
        _listeners[i]->ParameterReceived.Remove(_forwards[i]);
        _listeners[i]->Dispose();
    }
}

}  // namespace integrations
