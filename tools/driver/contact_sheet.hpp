#pragma once
// A contact sheet: several screenshots of a run on one picture, each shrunk to a common height, in
// rows on the paper colour, in the order they were taken, so that one look judges a screen shape.

#include "engine/render/image.hpp"

#include <filesystem>
#include <vector>

namespace driver {

class ContactSheet final {
public:
    // Shots are shrunk to `shotHeight` pixels (never enlarged); a row takes shots while it stays
    // within `rowWidth` pixels, and at least one: three landscape shots, or six portrait ones.
    static constexpr int DefaultShotHeight = 360;
    static constexpr int DefaultRowWidth = 2000;
    explicit ContactSheet(int shotHeight = DefaultShotHeight, int rowWidth = DefaultRowWidth);

    void Add(const engine::Image& shot);
    bool IsEmpty() const noexcept { return _shots.empty(); }
    // The sheet; a sheet of no shots is a margin's square of paper.
    engine::Image Compose() const;
    void Save(const std::filesystem::path& file) const { Compose().SavePng(file); }

    // The picture at `height` pixels high, its width in proportion: each pixel the mean of the
    // source pixels it covers, so that thin lines stay visible rather than flicker away.
    static engine::Image Shrink(const engine::Image& image, int height);

private:
    int _shotHeight;
    int _rowWidth;
    std::vector<engine::Image> _shots;
};

}  // namespace driver
