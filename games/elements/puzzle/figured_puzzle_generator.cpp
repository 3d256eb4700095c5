#include "games/elements/puzzle/figured_puzzle_generator.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "games/elements/puzzle/helper_methods.hpp"

#include <set>

namespace games::puzzle {
namespace {

// Degrees a mask is turned for each way a tab can point.
constexpr float TabRight = 0, TabUp = 90, TabLeft = 180, TabDown = 270;

}  // namespace

void FiguredPuzzleGenerator::Fields(engine::FieldTable<FiguredPuzzleGenerator>& t) {
    t.Inherit<ProceduralPuzzleGenerator>();
    t.Add("puzzleInitialScale", &FiguredPuzzleGenerator::_puzzleInitialScale);
    t.Add("jointMasks", &FiguredPuzzleGenerator::_jointMasks);
    t.Add("jointRendererOrigin", &FiguredPuzzleGenerator::_jointRendererOrigin).Required();
}

engine::Random& FiguredPuzzleGenerator::Random() { return _random ? *_random : engine::Random::Shared(); }

std::vector<BasePuzzlePiece*> FiguredPuzzleGenerator::GeneratePieces(engine::SpriteRenderer& sourceRenderer,
                                                                     glm::ivec2 cellsSize) {
    auto pieces = ProceduralPuzzleGenerator::GeneratePieces(sourceRenderer, cellsSize);
    GetTransform().SetLocalScale(glm::vec3(_puzzleInitialScale));
    // The pieces have taken their cuts out of the tabs: from now on the tabs are only drawn.
    for (auto& [cell, joints] : _jointsToInclude)
        for (auto& joint : joints)
            if (joint && joint->sprite) joint->sprite->SourceTexture()->DropPixels();
    return pieces;
}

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
    copy.SetActive(true);
    return copy.RequireComponent<engine::SpriteRenderer>();
}

void FiguredPuzzleGenerator::PreparePuzzleGeneration(engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize) {
    auto layout = Measure(sourceRenderer, cellsSize);
    bool hasInnerEdge = cellsSize.x > 1 || cellsSize.y > 1;
    if (hasInnerEdge && _jointMasks.empty()) throw std::invalid_argument("a jigsaw needs at least one tab mask");
    for (const auto& mask : _jointMasks) {
        auto& pattern = NewJointObject();
        pattern.style.flipX = pattern.style.flipY = true;
        pattern.GetTransform().SetLocalScale(glm::vec3(layout.pieceScale, 1));
        auto stretched = HelperMethods::ScaleTexture(*mask->SourceTexture(), layout.pieceSize.x, layout.pieceSize.y);
        pattern.sprite = engine::Sprite::Whole(stretched, glm::vec2(0.5f), layout.pixelsPerUnit);
        _jointPatterns.emplace_back(&pattern);
    }
    for (int row = 0; row < cellsSize.y; ++row)
        for (int column = 0; column + 1 < cellsSize.x; ++column) {
            bool right = Random().Value() > 0.5f;
            glm::ivec2 a{column, row}, b{column + 1, row};
            if (right)
                LayJoint(sourceRenderer, layout, a, b, TabRight);
            else
                LayJoint(sourceRenderer, layout, b, a, TabLeft);
        }
    for (int column = 0; column < cellsSize.x; ++column)
        for (int row = 0; row + 1 < cellsSize.y; ++row) {
            bool down = Random().Value() > 0.5f;
            glm::ivec2 a{column, row}, b{column, row + 1};
            if (down)
                LayJoint(sourceRenderer, layout, a, b, TabDown);
            else
                LayJoint(sourceRenderer, layout, b, a, TabUp);
        }
    // The stretched masks served only to lay the tabs.
    for (auto& pattern : _jointPatterns)
        if (pattern) {
            pattern->sprite = {};
            pattern->Owner().Destroy();
        }
    _jointPatterns.clear();
}

void FiguredPuzzleGenerator::LayJoint(engine::SpriteRenderer& sourceRenderer, const Layout& layout, glm::ivec2 losing,
                                      glm::ivec2 gaining, float angle) {
    auto& joint = NewJointObject();
    auto& pattern = *_jointPatterns.at(static_cast<size_t>(Random().Range(0, static_cast<int>(_jointPatterns.size()))));
    glm::vec2 half = glm::vec2(layout.pieceSize) / layout.pixelsPerUnit / 2.0f;
    glm::vec3 left = layout.picture.Min(), top = layout.picture.Max();
    glm::vec3 centre{left.x + half.x + 2 * half.x * static_cast<float>(losing.x),
                     top.y - half.y - 2 * half.y * static_cast<float>(losing.y), 0};
    joint.GetTransform().SetLocalScale(glm::vec3(layout.pieceScale, 1));
    joint.GetTransform().SetPosition(centre);
    pattern.GetTransform().SetPosition(centre);
    pattern.GetTransform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
    FillJoint(sourceRenderer, joint, pattern);
    ExcludeJoint(losing, joint);
    IncludeJoint(gaining, joint);
}

void FiguredPuzzleGenerator::FillJoint(engine::SpriteRenderer& sourceRenderer, engine::SpriteRenderer& joint,
                                       engine::SpriteRenderer& pattern) {
    float angle = glm::degrees(glm::eulerAngles(pattern.GetTransform().Rotation()).z);
    auto tab = HelperMethods::RotateImage(pattern.sprite->SourceTexture()->Pixels(), angle);
    auto source = sourceRenderer.sprite;
    auto& sourceTexture = *source->SourceTexture();
    glm::ivec2 size = sourceTexture.Size();
    auto origin = TexelOrigin(RendererBounds::Of(sourceRenderer), size, RendererBounds::Of(pattern).Min());
    glm::ivec2 block = glm::min(size - origin, tab.Size());
    const auto& pixels = sourceTexture.Pixels();
    for (int x = 0; x < block.x; ++x)
        for (int y = 0; y < block.y; ++y) {
            auto cell = tab.At(x, y);
            if (cell.a == 0) continue;
            // The picture's colour under the tab's shape (both premultiplied). Where the picture is
            // clear the tab is too, so that no dark blot stands out of the piece.
            glm::vec4 colour(pixels.At(origin.x + x, origin.y + y));
            tab.Set(x, y, glm::u8vec4(glm::round(colour * (cell.a / 255.0f))));
        }
    joint.sprite =
        engine::Sprite::Whole(engine::Texture::FromImage(std::move(tab)), glm::vec2(0.5f), source->PixelsPerUnit());
}

void FiguredPuzzleGenerator::FillPiece(engine::SpriteRenderer& sourceRenderer, BasePuzzlePiece& piece,
                                       glm::ivec2 cell) {
    auto layout = Measure(sourceRenderer, glm::ivec2(1));
    auto& texture = *piece.MainSprite().sprite->SourceTexture();
    auto origin = TexelOrigin(layout.picture, layout.textureSize, RendererBounds::Of(piece.MainSprite()).Min());
    auto block = ReadBlock(*layout.sprite->SourceTexture(), origin, texture.Size());
    for (int y = 0; y < block.Height(); ++y)
        for (int x = 0; x < block.Width(); ++x)
            if (IsFrame(x, y, block.Size())) block.Set(x, y, glm::u8vec4(0));  // premultiplied: alpha 0 is clear
    if (auto found = _jointsToExclude.find({cell.x, cell.y}); found != _jointsToExclude.end()) {
        engine::Image cut(block.Width(), block.Height());
        for (auto& joint : found->second) {
            const auto& tab = joint->sprite->SourceTexture()->Pixels();
            for (int y = 0; y < std::min(block.Height(), tab.Height()); ++y)
                for (int x = 0; x < std::min(block.Width(), tab.Width()); ++x)
                    if (tab.At(x, y).a > cut.At(x, y).a) cut.Set(x, y, glm::u8vec4(0, 0, 0, tab.At(x, y).a));
        }
        for (int y = 0; y < block.Height(); ++y)
            for (int x = 0; x < block.Width(); ++x) {
                float keep = 1.0f - cut.At(x, y).a / 255.0f;
                glm::vec4 colour(block.At(x, y));
                float alpha = std::min(colour.a / 255.0f, keep);
                // Premultiplied: lowering the alpha scales the colour with it.
                float factor = colour.a > 0 ? alpha * 255.0f / colour.a : 0;
                block.Set(x, y, glm::u8vec4(glm::round(colour * factor)));
            }
    }
    texture.Replace(std::move(block));
    if (auto found = _jointsToInclude.find({cell.x, cell.y}); found != _jointsToInclude.end())
        for (auto& joint : found->second)
            if (joint) piece.AddJointSprite(*joint);
}

void FiguredPuzzleGenerator::ResetState() {
    GetTransform().SetLocalScale(glm::vec3(1));
    for (auto& pattern : _jointPatterns)
        if (pattern) pattern->Owner().Destroy();
    _jointPatterns.clear();
    std::set<engine::SpriteRenderer*> destroyed;
    for (auto* map : {&_jointsToExclude, &_jointsToInclude})
        for (auto& [cell, joints] : *map)
            for (auto& joint : joints)
                if (joint && destroyed.insert(joint.Raw()).second) joint->Owner().Destroy();
    _jointsToExclude.clear();
    _jointsToInclude.clear();
}

}  // namespace games::puzzle
