/*
 * Builds a small engine around one shared offscreen window for a test and takes it apart again
 * afterwards. SetUp makes the clock and the runtime first, because the scene manager, physics,
 * renderer and event system are built on the runtime. The Add helpers then hang objects in the
 * test's scene, and Frame or Step moves time on by sixtieths of a second. The window and the fonts
 * live as long as the program; the rest is made anew by SetUp.
 */
#include "ui_fixture.hpp"

#include <fmt/format.h>

#include <cstdlib>

namespace engine::testing {

namespace {
// Scales the colour by its alpha: {255, 0, 0, 128} becomes {128, 0, 0, 128}. Rounding matters
// because the conversion to bytes would cut the fraction off.
glm::u8vec4 Premultiply(glm::u8vec4 color) {
    glm::vec4 c = glm::vec4(color) / 255.0f;
    return glm::u8vec4(glm::round(glm::vec4(glm::vec3(c) * c.a, c.a) * 255.0f));
}
}  // namespace

Ref<Sprite> FlatSprite(glm::u8vec4 color, glm::ivec2 pixels) {
    auto texture = Texture::FromImage(Image(pixels.x, pixels.y, Premultiply(color)));
    return Sprite::Whole(texture);
}

Ref<Sprite> FramedSprite(glm::u8vec4 frame, glm::u8vec4 centre, int size, int border) {
    Image image(size, size, Premultiply(frame));
    // With size 30 and border 10 the centre is the 10 by 10 square that starts at (10, 10), so
    // twice the border must stay below the size.
    image.Fill({border, border, size - 2 * border, size - 2 * border}, Premultiply(centre));
    auto texture = Texture::FromImage(std::move(image), {.mipmaps = false, .smooth = false});
    float b = float(border);
    return New<Sprite>(texture, PixelRect{0, 0, size, size}, glm::vec2(0.5f), PixelsPerUnit, SpriteBorder{b, b, b, b});
}

Window& UiTest::SharedWindow() {
    // One window for the whole program, never closed: closing the last one unloads the system's
    // graphics driver, whose own allocations would then show as leaks.
    static Window* const window = [] {
        WindowOptions options;
        // Square, so that the offscreen surface holds the portrait turn too.
        options.size = {ScreenSize.x, ScreenSize.x};
        options.offscreen = true;
        // Detach gives up the owning reference, so nothing destroys the window at exit.
        return Window::Create(options).Detach();
    }();
    return *window;
}

Ref<FontLibrary> UiTest::Fonts() {
    static FontLibrary* const fonts = [] {
        auto library = New<FontLibrary>();
        library->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        return library.Detach();
    }();
    return Ref<FontLibrary>(fonts);
}

void UiTest::SetUp() {
    Window& window = SharedWindow();
    if (window.Size() != ScreenSize) window.SetSize(ScreenSize);
    window.MakeCurrent();
    // Takes what the window still has queued from an earlier test before this test's event system
    // exists.
    window.PollEvents();
    clock = New<SteppedClock>();
    runtime = std::make_unique<Runtime>(clock);
    scenes = std::make_unique<SceneManager>(*runtime);
    physics = std::make_unique<PhysicsWorld>(*runtime);
    render = std::make_unique<RenderSystem>(*runtime, window);
    render->SetPresents(false);
    events = std::make_unique<EventSystem>(*runtime, &window);
    scene = &scenes->CreateScene("test");
}

// Goes against the order of SetUp, so that each system is gone before the runtime it refers to.
// The queue is drained last, when what the systems released on their way out is in it too.
void UiTest::TearDown() {
    events.reset();
    render.reset();
    physics.reset();
    scenes.reset();
    runtime.reset();
    ReleaseQueue::Drain();
}

SceneCamera& UiTest::AddCamera(glm::vec4 clear) {
    auto& object = Create("Camera");
    // Half the height is 1.8 units, so the view is 3.6 high and 3.6 * 640 / 360 = 6.4 wide.
    // Standing at its middle, (3.2, 1.8), puts the world's origin in the corner, with 100 pixels
    // to a unit.
    object.GetTransform().SetLocalPosition({3.2f, 1.8f, -10});
    auto& camera = object.AddComponent<SceneCamera>();
    camera.SetOrthographicSize(1.8f);
    camera.clearColor = clear;
    return camera;
}

Canvas& UiTest::AddCanvas(CanvasMode mode, SceneCamera* camera) {
    // The name is the root of the paths that tests compare, such as "Overlay/Bar/Play".
    auto& object = Create(mode == CanvasMode::Overlay ? "Overlay" : "CameraCanvas");
    auto& canvas = object.AddComponent<Canvas>();
    canvas.mode = mode;
    canvas.camera = Handle<SceneCamera>(camera);
    canvas.Fit(SharedWindow().Size());
    return canvas;
}

RectTransform& UiTest::AddRect(SceneObject& object, glm::vec2 position, glm::vec2 size) {
    auto* rect = object.GetComponent<RectTransform>();
    // An object that already has a rectangle gets it moved and resized, not a second one.
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

UiImage& UiTest::AddImage(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size,
                          glm::vec4 color) {
    auto& object = Create(name, &parent);
    AddRect(object, position, size);
    auto& image = object.AddComponent<UiImage>();
    image.color = color;
    return image;
}

UiText& UiTest::AddText(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size,
                        const std::string& text, float fontSize) {
    auto& object = Create(name, &parent);
    AddRect(object, position, size);
    auto& label = object.AddComponent<UiText>(Fonts());
    TextSettings settings;
    settings.size = fontSize;
    settings.color = {0.1f, 0.1f, 0.2f, 1};
    settings.vertical = VerticalAlignment::Middle;
    settings.horizontal = HorizontalAlignment::Center;
    label.SetSettings(settings);
    label.SetText(text);
    // A label lets touches through, so that one laid over a button doesn't take its taps.
    label.raycastTarget = false;
    return label;
}

Image UiTest::Frame() {
    runtime->Step(1.0f / 60);
    // Reads at the window's present size, which differs from ScreenSize once a test has resized
    // it.
    return render->GetRenderer().ReadScreen(SharedWindow().Size());
}

void UiTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime->Step(1.0f / 60);
}

}  // namespace engine::testing
