/*
 * Draws a contact sheet of a rig's poses, one row a clip and one column a moment. MakeRigSheet
 * reads the skeleton, renders each picture once and fixes a single view. For every frame it then
 * builds a fresh skeleton and animation state, applies the tracks that SplitTracks found and hands
 * the posed skeleton to DrawPose. The order inside a frame matters: skin, shown items, animation,
 * shown items again, then the world transforms.
 */
#include "tools/content/rig_preview.hpp"

#include <cairo.h>
#include <fmt/format.h>

#include <map>

#include "engine/skeleton/animation_state.hpp"
#include "tools/content/image_drawing.hpp"
#include "tools/content/picture_renderer.hpp"

namespace content_baker {
namespace {

// "Idle+Head_Happy" gives "Idle" (characters 0 to 3) and, from 5 on, "Head_Happy". The result has
// at least one entry: an empty clip gives one empty name, which MakeRigSheet then looks up like
// any other.
std::vector<std::string> SplitTracks(const std::string& clip) {
    std::vector<std::string> tracks;
    size_t at = 0;
    while (true) {
        auto plus = clip.find('+', at);
        tracks.push_back(clip.substr(at, plus == std::string::npos ? std::string::npos : plus - at));
        if (plus == std::string::npos) return tracks;
        at = plus + 1;
    }
}

// `view` is left, bottom, right, top in skeleton units with y upwards, while the image's y runs
// downwards, so toCell measures y from the top edge. With a cell of 160 and a view 320 wide and
// high the scale is 0.5, and the view's top left corner lands on (0, 0).
Image DrawPose(const engine::Skeleton& skeleton, const std::map<std::string, Image>& pictures, int cell,
               const glm::vec4& view) {
    Image image(cell, cell);
    ImageDrawing drawing(image);
    auto* context = drawing.Context();
    double scale = cell / std::max(view.z - view.x, view.w - view.y);
    for (int index : skeleton.DrawOrder()) {
        const auto& slot = const_cast<engine::Skeleton&>(skeleton).Slots()[static_cast<size_t>(index)];
        if (!slot.attachment || slot.color.a <= 0) continue;
        auto found = pictures.find(slot.attachment->picture);
        // A picture the rig did not render is skipped without an error.
        if (found == pictures.end()) continue;
        const Image& picture = found->second;
        auto corners = skeleton.AttachmentCorners(slot);
        auto toCell = [&](glm::vec2 p) { return glm::dvec2((p.x - view.x) * scale, (view.w - p.y) * scale); };
        glm::dvec2 topLeft = toCell(corners[3]), topRight = toCell(corners[2]), bottomLeft = toCell(corners[0]);
        auto source = SurfaceOver(picture);
        cairo_save(context);
        cairo_matrix_t matrix;
        // Maps picture pixels to the cell: (0, 0) goes to the top left corner, (width, 0) to the
        // top right and (0, height) to the bottom left. Three corners settle rotation, scale and
        // shear, so the fourth is not needed.
        cairo_matrix_init(&matrix, (topRight.x - topLeft.x) / picture.width, (topRight.y - topLeft.y) / picture.width,
                          (bottomLeft.x - topLeft.x) / picture.height, (bottomLeft.y - topLeft.y) / picture.height,
                          topLeft.x, topLeft.y);
        cairo_transform(context, &matrix);
        cairo_set_source_surface(context, source.get(), 0, 0);
        // Of the slot's colour only the alpha is applied.
        cairo_paint_with_alpha(context, slot.color.a);
        cairo_restore(context);
    }
    return image;
}

}  // namespace

Image MakeRigSheet(const BakedRig& rig, const RigSheetSettings& settings,
                   const std::function<const IconSet&()>& icons) {
    auto data = engine::ReadSkeletonData(rig.skeletonJson, rig.name);
    std::map<std::string, Image> pictures;
    for (const auto& spec : rig.pictures) pictures[spec.name] = RenderPicture(spec, icons).image;
    auto clips = settings.clips;
    if (clips.empty())
        for (const auto& animation : data->animations) clips.push_back(animation.name);

    // One view for every frame, so that moves show against the same frame: the setup pose's box,
    // widened for hops and reaches.
    engine::Skeleton setup(data);
    setup.UpdateWorldTransform();
    glm::vec4 box = setup.Bounds();
    glm::vec2 centre{(box.x + box.z) / 2, (box.y + box.w) / 2};
    // 0.7 of the longer side each way makes a square 1.4 times that side: a box of 100 by 200
    // gives half = 140 and a view of 280 by 280.
    float half = std::max(box.z - box.x, box.w - box.y) * 0.7f;
    glm::vec4 view{centre.x - half, centre.y - half, centre.x + half, centre.y + half};

    std::vector<SheetItem> items;
    for (const auto& clip : clips) {
        auto tracks = SplitTracks(clip);
        // Frames span the first clip, the body pose; the layers over it loop along.
        float duration = 0;
        for (const auto& track : tracks) {
            const auto* animation = data->FindAnimation(track);
            if (!animation) throw std::runtime_error(fmt::format("rig {} has no animation '{}'", rig.name, track));
            // A first track of zero length leaves the duration to the next track that has one.
            if (duration == 0) duration = animation->duration;
        }
        for (int frame = 0; frame < settings.frames; ++frame) {
            // Both ends are drawn: 5 frames of a 2 second clip fall at 0, 0.5, 1, 1.5 and 2. A
            // single frame shows time 0, which also avoids dividing by zero.
            float time = settings.frames > 1 ? duration * static_cast<float>(frame) / (settings.frames - 1) : 0;
            engine::Skeleton skeleton(data);
            if (!settings.skins.empty()) skeleton.SetSkin(skeleton.MergeSkins(settings.skins, "preview"));
            for (const auto& item : settings.shown) {
                auto equals = item.find('=');
                if (equals == std::string::npos) throw std::runtime_error("an item is shown as SLOT=ATTACHMENT");
                skeleton.SetAttachment(item.substr(0, equals), item.substr(equals + 1));
            }
            auto state = engine::New<engine::AnimationState>(data);
            // Track 0 does not loop, so the last frame shows its end and not its start again.
            // Without a mix duration each pose appears in full at once, even at time 0.
            for (size_t i = 0; i < tracks.size(); ++i)
                state->SetAnimation(static_cast<int>(i), tracks[i], i > 0)->mixDuration = 0;
            state->Update(time);
            state->Apply(skeleton);
            // Set again because an attachment key in a clip may have replaced the item. The loop
            // before has already made sure that each item holds a '='.
            for (const auto& item : settings.shown) {
                auto equals = item.find('=');
                skeleton.SetAttachment(item.substr(0, equals), item.substr(equals + 1));
            }
            skeleton.UpdateWorldTransform();
            items.push_back(SheetItem{frame == 0 ? clip : fmt::format("{:.2f}s", time),
                                      DrawPose(skeleton, pictures, settings.cell, view),
                                      {}});
        }
    }
    SheetSettings sheet;
    sheet.cell = settings.cell;
    // Items were added frame by frame within each clip, so this column count gives every clip its
    // own row.
    sheet.columns = settings.frames;
    return MakeContactSheet(items, sheet);
}

}  // namespace content_baker
