#include "games/elements/puzzle/figured_puzzle_generator.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "games/elements/puzzle/helper_methods.hpp"

#include <set>

namespace games::puzzle {
namespace {

// Quarter turns of a mask for each way a tab can point.
constexpr int TabRight = 0, TabUp = 1, TabLeft = 2, TabDown = 3;

// The rim drawn along a piece's outline: its width past the frame, at least a few pixels and a
// share of the cell's height, and how far it goes from the picture's colour to the ink.
constexpr int MinOutlinePixels = 3;
constexpr int CellPerOutlinePixel = 80;
constexpr glm::vec3 OutlineInk{0.180f, 0.165f, 0.353f};
constexpr float OutlineStrength = 0.55f;
constexpr uint8_t OpaqueFrom = 128;

// For each pixel of a `size` grid, whether a pixel of `outside` lies within `reach` of it along
// both axes (a square around it); past the grid's edges counts as outside.
std::vector<uint8_t> NearOutside(const std::vector<uint8_t>& outside, glm::ivec2 size, int reach) {
    auto pass = [&](const std::vector<uint8_t>& from, bool rows) {
        std::vector<uint8_t> to(from.size());
        const int lines = rows ? size.y : size.x, length = rows ? size.x : size.y;
        std::vector<int> sums(static_cast<size_t>(length) + 1);
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int k) { return static_cast<size_t>(rows ? line * size.x + k : k * size.x + line); };
            for (int k = 0; k < length; ++k) sums[size_t(k) + 1] = sums[size_t(k)] + from[at(k)];
            for (int k = 0; k < length; ++k) {
                const bool edge = k - reach < 0 || k + reach >= length;
                const int low = std::max(k - reach, 0), high = std::min(k + reach + 1, length);
                to[at(k)] = edge || sums[size_t(high)] > sums[size_t(low)] ? 1 : 0;
            }
        }
        return to;
    };
    return pass(pass(outside, true), false);
}

void Darken(engine::Image& pixels, int x, int y) {
    glm::vec4 colour(pixels.At(x, y));
    if (colour.a == 0) return;
    const glm::vec3 ink = OutlineInk * colour.a;
    colour = glm::vec4(glm::mix(glm::vec3(colour), ink, OutlineStrength), colour.a);
    pixels.Set(x, y, glm::u8vec4(glm::round(colour)));
}

}  // namespace

void FiguredPuzzleGenerator::Fields(engine::FieldTable<FiguredPuzzleGenerator>& t) {
    t.Inherit<ProceduralPuzzleGenerator>();
    t.Add("puzzleInitialScale", &FiguredPuzzleGenerator::_puzzleInitialScale);
    t.Add("jointMasks", &FiguredPuzzleGenerator::_jointMasks);
    t.Add("jointRendererOrigin", &FiguredPuzzleGenerator::_jointRendererOrigin).Required();
}

engine::Random& FiguredPuzzleGenerator::Random() { return _random ? *_random : engine::Random::Shared(); }

void FiguredPuzzleGenerator::AppendJointDataMap(JointMap& map, glm::ivec2 cell, engine::SpriteRenderer& joint) {
    map[{cell.x, cell.y}].emplace_back(&joint);
}

void FiguredPuzzleGenerator::ExcludeJoint(glm::ivec2 cell, engine::SpriteRenderer& joint) {
    AppendJointDataMap(_jointsToExclude, cell, joint);
}

void FiguredPuzzleGenerator::IncludeJoint(glm::ivec2 cell, engine::SpriteRenderer& joint) {
    AppendJointDataMap(_jointsToInclude, cell, joint);
}

engine::SpriteRenderer& FiguredPuzzleGenerator::NewJointObject() {
    auto& container = *piecesPoolContainer;
    auto& copy = engine::CloneSceneObject(_jointRendererOrigin->Owner(), &container);
    copy.GetTransform().SetPosition(container.GetTransform().Position());
    copy.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    // Shown with the piece it is given to.
    copy.SetActive(false);
    return copy.RequireComponent<engine::SpriteRenderer>();
}

std::unique_ptr<ProceduralPuzzleGenerator::Cut> FiguredPuzzleGenerator::PlanCut(engine::SpriteRenderer& sourceRenderer,
                                                                                glm::ivec2 cellsSize) {
    auto cut = std::make_unique<TabbedCut>();
    Plan(*cut, sourceRenderer, cellsSize);
    bool hasInnerEdge = cellsSize.x > 1 || cellsSize.y > 1;
    if (hasInnerEdge && _jointMasks.empty()) throw std::invalid_argument("a jigsaw needs at least one tab mask");
    // Copies: a mask that keeps only its GPU copy stays so.
    for (const auto& mask : _jointMasks) cut->masks.push_back(mask->SourceTexture()->CopyPixels());
    // The tabs are drawn here, on the main thread, in the same order as ever: every row's edges
    // from the left, then every column's from the top.
    auto lay = [&](glm::ivec2 losing, glm::ivec2 gaining, int turn) {
        auto mask = static_cast<size_t>(Random().Range(0, static_cast<int>(cut->masks.size())));
        cut->tabs.push_back({losing, gaining, mask, turn, {}, {}});
    };
    for (int row = 0; row < cellsSize.y; ++row)
        for (int column = 0; column + 1 < cellsSize.x; ++column) {
            bool right = Random().Value() > 0.5f;
            glm::ivec2 a{column, row}, b{column + 1, row};
            if (right)
                lay(a, b, TabRight);
            else
                lay(b, a, TabLeft);
        }
    for (int column = 0; column < cellsSize.x; ++column)
        for (int row = 0; row + 1 < cellsSize.y; ++row) {
            bool down = Random().Value() > 0.5f;
            glm::ivec2 a{column, row}, b{column, row + 1};
            if (down)
                lay(a, b, TabDown);
            else
                lay(b, a, TabUp);
        }
    return cut;
}

void FiguredPuzzleGenerator::TabbedCut::MakePixelsStep(int step) {
    if (step == 1) {
        Cut::MakePixelsStep(0);
        return;
    }
    if (step == 2) {
        HelperMethods::ForEachInParallel(static_cast<int>(pieces.size()), [&](int index) { OutlinePiece(index); });
        return;
    }
    glm::ivec2 cell = layout.pieceSize;
    const engine::Image& picture = Picture();
    // Each mask stretched over a cell and turned every way, cropped to its shape.
    shapes.resize(masks.size());
    HelperMethods::ForEachInParallel(static_cast<int>(masks.size()), [&](int index) {
        auto& mask = masks[static_cast<size_t>(index)];
        auto stretched = HelperMethods::ScaleImage(mask, cell.x, cell.y);
        mask = engine::Image();
        for (int turn = 0; turn < Turns; ++turn) {
            engine::PixelRect bounds;
            auto turned = HelperMethods::RotateOpaque(stretched, 90.0f * static_cast<float>(turn), bounds);
            // A mask with no shape still makes a tab: one clear pixel.
            if (bounds.IsEmpty()) {
                turned = engine::Image(1, 1);
                bounds = {0, 0, 1, 1};
            }
            shapes[static_cast<size_t>(index)][static_cast<size_t>(turn)] = {std::move(turned), {bounds.x, bounds.y}};
        }
    });
    HelperMethods::ForEachInParallel(static_cast<int>(tabs.size()), [&](int index) {
        auto& tab = tabs[static_cast<size_t>(index)];
        const auto& shape = shapes.at(tab.mask)[static_cast<size_t>(tab.turn)];
        tab.origin = shape.origin;
        tab.pixels = engine::Image(shape.alpha.Width(), shape.alpha.Height());
        glm::ivec2 corner = origins[static_cast<size_t>(tab.losing.y * cells.x + tab.losing.x)] + shape.origin;
        for (int y = 0; y < shape.alpha.Height(); ++y)
            for (int x = 0; x < shape.alpha.Width(); ++x) {
                auto alpha = shape.alpha.At(x, y).a;
                int px = corner.x + x, py = corner.y + y;
                if (alpha == 0 || px >= picture.Width() || py >= picture.Height()) continue;
                // The picture's colour under the tab's shape (both premultiplied). Where the picture
                // is clear the tab is too, so that no dark blot stands out of the piece.
                glm::vec4 colour(picture.At(px, py));
                tab.pixels.Set(x, y, glm::u8vec4(glm::round(colour * (alpha / 255.0f))));
            }
        // Only what shows: the picture may be clear under part of the shape.
        auto shown = HelperMethods::OpaqueBounds(tab.pixels);
        if (shown.IsEmpty()) shown = {0, 0, 1, 1};
        if (shown == tab.pixels.Bounds()) return;
        tab.pixels = HelperMethods::Crop(tab.pixels, shown);
        tab.origin += glm::ivec2(shown.x, shown.y);
    });
    shapes.clear();
}

void FiguredPuzzleGenerator::TabbedCut::OutlinePiece(int index) {
    const glm::ivec2 cell = layout.pieceSize;
    const glm::ivec2 at{index % cells.x, index / cells.x};
    const glm::ivec2 origin = origins[static_cast<size_t>(index)];
    // The tabs it gains, each placed from the piece's first texel.
    std::vector<std::pair<Tab*, glm::ivec2>> gained;
    for (auto& tab : tabs)
        if (tab.gaining == at)
            gained.emplace_back(
                &tab, origins[static_cast<size_t>(tab.losing.y * cells.x + tab.losing.x)] - origin + tab.origin);
    const int reach = std::max(MinOutlinePixels, cell.y / CellPerOutlinePixel) + border;
    glm::ivec2 low(0), high = cell;
    for (const auto& [tab, place] : gained) {
        low = glm::min(low, place);
        high = glm::max(high, place + tab->pixels.Size());
    }
    low -= reach;
    high += reach;
    const glm::ivec2 size = high - low;
    auto cellOf = [&](glm::ivec2 pixel) { return static_cast<size_t>((pixel.y - low.y) * size.x + (pixel.x - low.x)); };
    // The piece's whole shape: the cell less the tabs cut from it, with its clear frame taken as
    // the pixels just inside (a tab's neck crosses it), and the tabs it gains.
    auto& body = pieces[static_cast<size_t>(index)];
    std::vector<uint8_t> outside(static_cast<size_t>(size.x) * size.y, 1);
    const glm::ivec2 innerLow(std::min(border, cell.x - 1), std::min(border, cell.y - 1));
    const glm::ivec2 innerHigh = glm::max(cell - 1 - border, innerLow);
    for (int y = 0; y < cell.y; ++y)
        for (int x = 0; x < cell.x; ++x) {
            const glm::ivec2 inner = glm::clamp(glm::ivec2(x, y), innerLow, innerHigh);
            if (body.At(inner.x, inner.y).a >= OpaqueFrom) outside[cellOf({x, y})] = 0;
        }
    for (const auto& [tab, place] : gained)
        for (int y = 0; y < tab->pixels.Height(); ++y)
            for (int x = 0; x < tab->pixels.Width(); ++x)
                if (tab->pixels.At(x, y).a >= OpaqueFrom) outside[cellOf(place + glm::ivec2(x, y))] = 0;
    const auto rim = NearOutside(outside, size, reach);
    for (int y = 0; y < cell.y; ++y)
        for (int x = 0; x < cell.x; ++x)
            if (rim[cellOf({x, y})]) Darken(body, x, y);
    for (const auto& [tab, place] : gained)
        for (int y = 0; y < tab->pixels.Height(); ++y)
            for (int x = 0; x < tab->pixels.Width(); ++x)
                if (rim[cellOf(place + glm::ivec2(x, y))]) Darken(tab->pixels, x, y);
}

void FiguredPuzzleGenerator::TabbedCut::ShapePiece(int index, engine::Image& pixels) const {
    glm::ivec2 cell{index % cells.x, index / cells.x};
    // How much of each pixel the tabs cut away: the most any of them covers, within the rectangle
    // they cover together.
    engine::PixelRect covered;
    for (const auto& tab : tabs)
        if (tab.losing == cell)
            covered =
                covered.Union(engine::PixelRect{tab.origin.x, tab.origin.y, tab.pixels.Width(), tab.pixels.Height()});
    covered = covered.Intersect(pixels.Bounds());
    if (covered.IsEmpty()) return;
    engine::Image cut(covered.width, covered.height);
    for (const auto& tab : tabs) {
        if (tab.losing != cell) continue;
        for (int y = 0; y < tab.pixels.Height(); ++y)
            for (int x = 0; x < tab.pixels.Width(); ++x) {
                int cx = tab.origin.x + x - covered.x, cy = tab.origin.y + y - covered.y;
                if (cx >= covered.width || cy >= covered.height) continue;
                auto alpha = tab.pixels.At(x, y).a;
                if (alpha > cut.At(cx, cy).a) cut.Set(cx, cy, glm::u8vec4(0, 0, 0, alpha));
            }
    }
    for (int y = 0; y < covered.height; ++y)
        for (int x = 0; x < covered.width; ++x) {
            auto amount = cut.At(x, y).a;
            if (amount == 0) continue;
            int px = covered.x + x, py = covered.y + y;
            float keep = 1.0f - amount / 255.0f;
            glm::vec4 colour(pixels.At(px, py));
            float alpha = std::min(colour.a / 255.0f, keep);
            // Premultiplied: lowering the alpha scales the colour with it.
            float factor = colour.a > 0 ? alpha * 255.0f / colour.a : 0;
            pixels.Set(px, py, glm::u8vec4(glm::round(colour * factor)));
        }
}

size_t FiguredPuzzleGenerator::ExtraCount(const Cut& cut) const {
    return static_cast<const TabbedCut&>(cut).tabs.size();
}

glm::ivec2 FiguredPuzzleGenerator::BuildExtra(Cut& cut, size_t index) {
    auto& tab = static_cast<TabbedCut&>(cut).tabs[index];
    const auto& layout = cut.layout;
    auto& joint = NewJointObject();
    joint.GetTransform().SetLocalScale(glm::vec3(layout.pieceScale, 1));
    // Over the losing cell, as the uncropped mask would lie: the cell's middle is the pivot.
    joint.GetTransform().SetPosition(cut.centres[static_cast<size_t>(tab.losing.y * cut.cells.x + tab.losing.x)]);
    glm::ivec2 made = tab.pixels.Size();
    glm::vec2 size(made);
    glm::vec2 pivot = (glm::vec2(layout.pieceSize) * 0.5f - glm::vec2(tab.origin)) / size;
    auto texture = engine::Texture::FromImage(std::move(tab.pixels));
    // Only drawn from now on.
    texture->DropPixels();
    joint.sprite = engine::Sprite::Whole(texture, pivot, layout.pixelsPerUnit);
    ExcludeJoint(tab.losing, joint);
    IncludeJoint(tab.gaining, joint);
    return made;
}

void FiguredPuzzleGenerator::FinishPiece(Cut&, BasePuzzlePiece& piece, glm::ivec2 cell) {
    if (auto found = _jointsToInclude.find({cell.x, cell.y}); found != _jointsToInclude.end())
        for (auto& joint : found->second)
            if (joint) {
                piece.AddJointSprite(*joint);
                joint->Owner().SetActive(true);
            }
}

void FiguredPuzzleGenerator::FinishCut(Cut&) { GetTransform().SetLocalScale(glm::vec3(_puzzleInitialScale)); }

void FiguredPuzzleGenerator::ResetState() {
    CancelGeneration();
    GetTransform().SetLocalScale(glm::vec3(1));
    std::set<engine::SpriteRenderer*> destroyed;
    for (auto* map : {&_jointsToExclude, &_jointsToInclude})
        for (auto& [cell, joints] : *map)
            for (auto& joint : joints)
                if (joint && destroyed.insert(joint.Raw()).second) joint->Owner().Destroy();
    _jointsToExclude.clear();
    _jointsToInclude.clear();
}

}  // namespace games::puzzle
