// pello-web-view-host: one web page in a window of its own, driven by the app over standard input
// and output, one JSON object a line.
//
// Commands:  {"cmd":"load","url":U} {"cmd":"reload"} {"cmd":"show"} {"cmd":"hide"}
//            {"cmd":"frame","x":X,"y":Y,"width":W,"height":H} {"cmd":"clean_cache"} {"cmd":"quit"}
// Events:    {"event":"ready"} {"event":"page_finished","code":C,"url":U}
//            {"event":"page_error","code":C,"text":T} {"event":"message","raw":M}
//            {"event":"should_close"} {"event":"terminated","reason":R}
//
// Only http and https addresses are loaded or followed; anything else is refused with a page error.
// A page sends a message with window.webkit.messageHandlers.pello.postMessage(text). The window's
// own close button asks the app (should_close) instead of closing. The host ends when its input
// closes, so it never outlives the app.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Goes out as the code of a page_error raised here for a refused address. Errors from WebKit
// itself carry the GError's own code instead.
constexpr int RefusedCode = -1;

// The one instance lives on main's stack and reaches the signal handlers as a raw pointer. That
// holds because they run inside gtk_main, before main returns.
struct Host {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    std::string pending;  // input not yet ended by a newline
};

// dump() without an indent escapes newlines inside strings, so an event stays on one line whatever
// text it carries. The flush matters because output to a pipe is buffered and the app would
// otherwise wait for the event.
void Emit(const nlohmann::json& event) { std::cout << event.dump() << '\n' << std::flush; }

bool IsWebAddress(const std::string& url) {
    auto scheme = url.substr(0, url.find(':'));
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

void Refuse(const std::string& url) {
    Emit({{"event", "page_error"}, {"code", RefusedCode}, {"text", "refused, not a web address: " + url}});
}

// Carries out one parsed command. Absent fields take the defaults given here, and an unknown or
// absent "cmd" does nothing and sends no event.
void Run(Host& host, const nlohmann::json& command) {
    auto name = command.value("cmd", std::string());
    if (name == "load") {
        auto url = command.value("url", std::string());
        if (!IsWebAddress(url)) return Refuse(url);
        webkit_web_view_load_uri(host.view, url.c_str());
    } else if (name == "reload") {
        webkit_web_view_reload(host.view);
    } else if (name == "show") {
        // GTK 3 widgets start hidden, so the web view inside the window has to be shown along with
        // it.
        gtk_widget_show_all(host.window);
    } else if (name == "hide") {
        gtk_widget_hide(host.window);
    } else if (name == "frame") {
        gtk_window_move(GTK_WINDOW(host.window), command.value("x", 0), command.value("y", 0));
        // GTK accepts only positive sizes here, so a width of 0 becomes 1.
        gtk_window_resize(GTK_WINDOW(host.window), std::max(1, command.value("width", 1)),
                          std::max(1, command.value("height", 1)));
    } else if (name == "clean_cache") {
        // A timespan of 0 clears the data whatever its age. The clearing runs asynchronously, and
        // with no callback the app gets no event when it ends.
        auto* manager = webkit_web_context_get_website_data_manager(webkit_web_view_get_context(host.view));
        webkit_website_data_manager_clear(manager, WEBKIT_WEBSITE_DATA_ALL, 0, nullptr, nullptr, nullptr);
    } else if (name == "quit") {
        gtk_main_quit();
    }
}

// Gathers bytes in host.pending and runs each complete line. Reads need not match lines: after
// {"cmd":"show"}, a newline and {"cmd":"re, the first command runs and the rest waits for the next
// call. On hang-up the complete lines still run before the loop is told to quit; an unfinished
// last line is dropped.
gboolean OnInput(GIOChannel* channel, GIOCondition condition, gpointer data) {
    auto& host = *static_cast<Host*>(data);
    if (condition & (G_IO_HUP | G_IO_ERR)) {
        gchar buffer[4096];
        gsize read = 0;
        // Drain what is left, then end with the app.
        while (g_io_channel_read_chars(channel, buffer, sizeof buffer, &read, nullptr) == G_IO_STATUS_NORMAL &&
               read > 0)
            host.pending.append(buffer, read);
    } else {
        gchar buffer[4096];
        gsize read = 0;
        auto status = g_io_channel_read_chars(channel, buffer, sizeof buffer, &read, nullptr);
        // Input can also end without a hang-up condition, as with a redirected file. Marking it as
        // one here leads to the same exit below.
        if (status == G_IO_STATUS_EOF) condition = G_IO_HUP;
        host.pending.append(buffer, read);
    }
    for (auto end = host.pending.find('\n'); end != std::string::npos; end = host.pending.find('\n')) {
        auto line = host.pending.substr(0, end);
        host.pending.erase(0, end + 1);
        // With exceptions off, malformed text yields a discarded value, which is no object, so a
        // bad line is skipped and the following ones still run.
        auto command = nlohmann::json::parse(line, nullptr, false);
        if (command.is_object()) Run(host, command);
    }
    if (condition & (G_IO_HUP | G_IO_ERR)) {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

// WebKit also reports a failed load as finished, so a page_finished can follow a page_error. The
// code stays 0 when there is no main resource or no response to take a status from.
void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    guint code = 0;
    if (auto* resource = webkit_web_view_get_main_resource(view))
        if (auto* response = webkit_web_resource_get_response(resource))
            code = webkit_uri_response_get_status_code(response);
    const char* uri = webkit_web_view_get_uri(view);
    Emit({{"event", "page_finished"}, {"code", code}, {"url", uri ? uri : ""}});
}

gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer) {
    Emit({{"event", "page_error"}, {"code", error ? error->code : 0}, {"text", error ? error->message : ""}});
    // FALSE leaves the error to WebKit, which then shows its own error page.
    return FALSE;
}

// Applies the address rule to navigations that start in the page, such as links and new windows.
// FALSE hands the decision to WebKit's default handling. Responses, the other kind of decision,
// carry no navigation action and go that way at once.
gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string url = uri ? uri : "";
    if (IsWebAddress(url) || url == "about:blank") return FALSE;
    webkit_policy_decision_ignore(decision);
    Refuse(url);
    // TRUE stops the default handling, so the decision must already have been settled by the
    // ignore above.
    return TRUE;
}

void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // Converts as JavaScript's String() would, so a posted object arrives as "[object Object]";
    // pages have to send text. The returned string belongs to this function and is freed below.
    gchar* text = jsc_value_to_string(value);
    Emit({{"event", "message"}, {"raw", text ? text : ""}});
    g_free(text);
}

void OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
    Emit({{"event", "terminated"}, {"reason", reason == WEBKIT_WEB_PROCESS_CRASHED ? "crashed" : "ended"}});
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer) {
    Emit({{"event", "should_close"}});
    // TRUE also keeps GTK from destroying the window, which later show and frame commands still
    // use.
    return TRUE;  // the app decides, and hides the window when it agrees
}

}  // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "pello-web-view-host: no display\n");
        return 1;
    }
    Host host;
    auto* manager = webkit_user_content_manager_new();
    // The name registered here, the detail after "::" in the signal below and the name pages use
    // in messageHandlers must be the same.
    webkit_user_content_manager_register_script_message_handler(manager, "pello");
    g_signal_connect(manager, "script-message-received::pello", G_CALLBACK(OnScriptMessage), &host);
    host.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(manager));
    g_signal_connect(host.view, "load-changed", G_CALLBACK(OnLoadChanged), &host);
    g_signal_connect(host.view, "load-failed", G_CALLBACK(OnLoadFailed), &host);
    g_signal_connect(host.view, "decide-policy", G_CALLBACK(OnDecidePolicy), &host);
    g_signal_connect(host.view, "web-process-terminated", G_CALLBACK(OnTerminated), &host);
    host.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(host.window), FALSE);
    gtk_container_add(GTK_CONTAINER(host.window), GTK_WIDGET(host.view));
    g_signal_connect(host.window, "delete-event", G_CALLBACK(OnDelete), &host);

    GIOChannel* input = g_io_channel_unix_new(0);
    // A null encoding passes raw bytes. A read may end in the middle of a UTF-8 character, which
    // is whole again once its line is complete in host.pending.
    g_io_channel_set_encoding(input, nullptr, nullptr);
    // Without this flag a read could wait for more input and freeze the window, since the watch
    // runs on the GTK loop.
    g_io_channel_set_flags(input, G_IO_FLAG_NONBLOCK, nullptr);
    g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, &host);
    // Sent once the handlers and the input watch are in place. The window is still hidden until a
    // show command comes.
    Emit({{"event", "ready"}});
    gtk_main();
    g_io_channel_unref(input);
    return 0;
}
