#pragma once
// One stroke of a shape (ShapePath), and the per-stroke settings of a shape (PathData).

#include "games/elements/paths/path.hpp"

namespace games::paths {

class ShapePath final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ShapePath>& t) {
        t.Add("path", &ShapePath::_path).Required();
        t.Add("inside", &ShapePath::_inside);
    }

    games::paths::Path& Path() const { return *_path; }
    // Whether a guide character following this stroke is mirrored.
    bool Inside() const noexcept { return _inside; }
    void Initialize() { _path->Initialize(); }

    engine::Handle<games::paths::Path> _path;
    bool _inside = false;
};

struct PathData {
    engine::Handle<ShapePath> Path;
    int LineWidth = 0;       // radius of the painted stroke, texture pixels
    float MaxPathDelta = 0;  // the largest forward step of progress taken from one finger move

    static void Fields(engine::FieldTable<PathData>& t) {
        t.Add("path", &PathData::Path).Required();
        t.Add("lineWidth", &PathData::LineWidth);
        t.Add("maxPathDelta", &PathData::MaxPathDelta);
    }
};

}  // namespace games::paths
