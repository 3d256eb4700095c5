/*
 * Hands text to SDL's clipboard and keeps a copy in the process, which answers reads when the last
 * write did not reach the system or video is not running. One lock covers both directions.
 */
#include "engine/window/clipboard.hpp"

#include <SDL2/SDL.h>

#include <mutex>

namespace engine {
namespace {

struct Kept {
    std::mutex lock;
    std::string text;
    bool inProcess = false;  // the last text did not reach the system
};

Kept& InProcess() {
    static Kept kept;
    return kept;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
    auto& kept = InProcess();
    std::lock_guard guard(kept.lock);
    kept.text = std::string(text);
    // SDL is asked only once video is up; a refusal is a nonzero result.
    kept.inProcess = SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(kept.text.c_str()) != 0;
    return !kept.inProcess;
}

std::string Clipboard::Text() {
    auto& kept = InProcess();
    std::lock_guard guard(kept.lock);
    if (kept.inProcess || SDL_WasInit(SDL_INIT_VIDEO) == 0) return kept.text;
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    return result;
}

}  // namespace engine
