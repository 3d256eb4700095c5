#pragma once
// Runs the layout of a rectangle and everything below it now.

namespace engine {

class RectTransform;

class LayoutRebuilder final {
public:
    static void Rebuild(RectTransform& root);
    // The same; the name says that it does not wait for the canvas's rebuild before drawing.
    static void ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root); }
};

}  // namespace engine
