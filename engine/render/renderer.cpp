#include "engine/render/renderer.hpp"

#include "engine/core/free_memory.hpp"
#include "engine/core/log.hpp"
#include "engine/render/held_passes.hpp"
#include "engine/render/layer_folding.hpp"
#include "engine/render/screen_boxes.hpp"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// Shader variants, one program each, linked by a renderer the first time it draws with it: the
// graphics driver holds about a megabyte for each linked program, and the menu draws with three
// of the seven. The plain one gives the default program's pixels for less work where a batch has
// no overlay colour and no cut-off.
enum Program {
    DefaultProgram,
    ShineProgram,
    WaveProgram,
    HoleProgram,
    FieldProgram,
    RippleProgram,
    PlainProgram,
    ProgramCount
};

constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOverlay;
layout(location = 4) in vec2 aLocal;
uniform mat4 uViewProjection;
uniform float uTime;
uniform vec3 uWave;  // amplitude, frequency, speed
uniform vec2 uUvNudge;  // off the edges between the pixels of a picture sampled at the nearest
out vec2 vUv;
out vec4 vColor;
out vec4 vOverlay;
out vec2 vLocal;
out vec2 vWorld;
void main() {
    vec3 p = aPosition;
#if MODE == 2
    p.y += uWave.x * sin(6.28318530718 * (uWave.y * p.x + uWave.z * uTime));
#endif
    vUv = aUv + uUvNudge;
    vColor = aColor;
    vOverlay = aOverlay;
    vLocal = aLocal;
    vWorld = p.xy;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

constexpr const char* FragmentSource = R"(
precision highp float;
uniform sampler2D uTexture;
uniform float uAlphaCutoff;
uniform vec4 uShineColor;
uniform vec3 uShine;  // position, width, angle
uniform vec4 uHole;   // centre, radius, softness
uniform int uHoleScreen;
uniform vec3 uField;  // range, offset, softness
uniform vec4 uRipple;       // centre, progress, strength
uniform vec2 uRippleShape;  // half width, aspect
in vec2 vUv;
in vec4 vColor;
in vec4 vOverlay;
in vec2 vLocal;
in vec2 vWorld;
out vec4 outColor;
#if MODE == 6
void main() { outColor = texture(uTexture, vUv) * vColor; }
#else
void main() {
    vec2 uv = vUv;
#if MODE == 5
    // Distances in heights of the item, so that the ring stays round on a wide picture.
    vec2 scale = vec2(uRippleShape.y, 1.0);
    vec2 fromCentre = (vLocal - uRipple.xy) * scale;
    float distanceToCentre = length(fromCentre);
    float farthest = length(max(uRipple.xy, 1.0 - uRipple.xy) * scale);
    float across = (distanceToCentre - uRipple.z * farthest) / max(uRippleShape.x, 1e-4);
    float bend = abs(across) < 1.0 ? sin(3.14159265 * across) * (1.0 - abs(across)) : 0.0;
    float fade = 1.0 - uRipple.z;
    vec2 outwards = distanceToCentre > 1e-5 ? fromCentre / distanceToCentre : vec2(0.0);
    uv = clamp(vUv - outwards * bend * uRipple.w * fade / scale, 0.0, 1.0);
#endif
#if MODE == 4
    float field = (texture(uTexture, vUv).a - 0.5) * uField.x + uField.y;
    float coverage = uField.z > 0.0 ? smoothstep(-0.5 * uField.z, 0.5 * uField.z, field) : clamp(field + 0.5, 0.0, 1.0);
    vec4 c = vColor * coverage;
#else
    vec4 c = texture(uTexture, uv) * vColor;
#endif
    c.rgb = mix(c.rgb, vOverlay.rgb * c.a, vOverlay.a);
#if MODE == 1
    vec2 direction = vec2(cos(uShine.z), sin(uShine.z));
    float across = dot(vLocal - 0.5, direction) + 0.5;
    float band = 1.0 - smoothstep(0.0, max(uShine.y * 0.5, 1e-4), abs(across - uShine.x));
    c.rgb += uShineColor.rgb * uShineColor.a * band * c.a;
#endif
#if MODE == 3
    vec2 p = uHoleScreen == 1 ? gl_FragCoord.xy : vWorld;
    float distanceToCentre = length(p - uHole.xy);
    c *= smoothstep(uHole.z - max(uHole.w, 1e-4), uHole.z, distanceToCentre);
#endif
#if MODE == 5
    c.rgb += c.a * 0.12 * fade * max(bend, 0.0);
#endif
    if (c.a <= uAlphaCutoff) discard;
    outColor = c;
}
#endif
)";

GLuint Compile(GLenum kind, int mode, const char* body) {
    std::string source = fmt::format("#version 300 es\n#define MODE {}\n{}", mode, body);
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("shader variant {} does not compile: {}", mode, log));
    }
    return shader;
}

struct ProgramInfo {
    GLuint id = 0;
    uint64_t lastPass = 0;  // the serial of the last pass that drew with it
    GLint viewProjection = -1, texture = -1, alphaCutoff = -1, time = -1, wave = -1, shine = -1, shineColor = -1,
          hole = -1, holeScreen = -1, field = -1, ripple = -1, rippleShape = -1, uvNudge = -1;
};

ProgramInfo Link(int mode) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, mode, VertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, mode, FragmentSource);
    ProgramInfo info;
    info.id = glCreateProgram();
    glAttachShader(info.id, vertex);
    glAttachShader(info.id, fragment);
    glLinkProgram(info.id);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(info.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(info.id, sizeof log, nullptr, log);
        glDeleteProgram(info.id);
        throw std::runtime_error(fmt::format("shader variant {} does not link: {}", mode, log));
    }
    info.viewProjection = glGetUniformLocation(info.id, "uViewProjection");
    info.texture = glGetUniformLocation(info.id, "uTexture");
    info.alphaCutoff = glGetUniformLocation(info.id, "uAlphaCutoff");
    info.time = glGetUniformLocation(info.id, "uTime");
    info.wave = glGetUniformLocation(info.id, "uWave");
    info.shine = glGetUniformLocation(info.id, "uShine");
    info.shineColor = glGetUniformLocation(info.id, "uShineColor");
    info.hole = glGetUniformLocation(info.id, "uHole");
    info.holeScreen = glGetUniformLocation(info.id, "uHoleScreen");
    info.field = glGetUniformLocation(info.id, "uField");
    info.ripple = glGetUniformLocation(info.id, "uRipple");
    info.rippleShape = glGetUniformLocation(info.id, "uRippleShape");
    info.uvNudge = glGetUniformLocation(info.id, "uUvNudge");
    return info;
}

// A hole of no size cuts nothing out (the shader's step is 1 from its centre on), so it is drawn
// as the default material: a fader that dims the scene with its hole closed links no program of
// its own, nor has the software rasterizer build one, in the frame it first shows.
Program ProgramOf(const Material& material) {
    if (material.kind == MaterialKind::CutOutHole && material.holeRadius <= 0) return DefaultProgram;
    switch (material.kind) {
        case MaterialKind::Shine:
            return ShineProgram;
        case MaterialKind::Wave:
            return WaveProgram;
        case MaterialKind::CutOutHole:
            return HoleProgram;
        case MaterialKind::DistanceField:
            return FieldProgram;
        case MaterialKind::Ripple:
            return RippleProgram;
        default:
            return DefaultProgram;
    }
}

// Where a moving shine is now: it wraps so that it enters and leaves fully.
float ShinePosition(const Material& material, double time) {
    if (material.shineSpeed == 0) return material.shinePosition;
    float half = material.shineWidth * 0.5f, period = 1 + material.shineWidth;
    double travelled = material.shinePosition + material.shineSpeed * time + half;
    return float(std::fmod(std::fmod(travelled, period) + period, period)) - half;
}

// A box of whole pixels, origin at the bottom left of the target.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// The pixels whose centres two triangles of the batch hold, the two from its index `from` on, when
// they are the two halves of one upright rectangle; nothing is taken with an edge so near a pixel
// centre that the rasterizer's rounding could decide it either way.
std::optional<PixelBox> FirstRectangleOf(const DrawBatch& batch, std::span<const BatchVertex> vertices,
                                         std::span<const uint32_t> indices, const glm::mat4& viewProjection,
                                         glm::ivec2 targetSize, uint32_t from = 0) {
    if (batch.indexCount < from + 6) return std::nullopt;
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    std::array<glm::vec2, 6> pixels{};
    for (size_t i = 0; i < 6; ++i) {
        const BatchVertex& vertex = vertices[indices[batch.firstIndex + from + i]];
        glm::vec4 clip = viewProjection * glm::vec4(vertex.position, 1);
        if (clip.w <= 0) return std::nullopt;
        pixels[i] = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(targetSize);
        low = glm::min(low, pixels[i]);
        high = glm::max(high, pixels[i]);
    }
    constexpr float Near = 1.0f / 64;
    auto onEdge = [&](float value, float edge) { return std::abs(value - edge) < Near; };
    // Each triangle holds three different corners of the box; together they are its two halves,
    // sharing one diagonal.
    std::array<int, 6> cornerOf{};
    for (size_t i = 0; i < 6; ++i) {
        bool left = onEdge(pixels[i].x, low.x), right = onEdge(pixels[i].x, high.x);
        bool bottom = onEdge(pixels[i].y, low.y), top = onEdge(pixels[i].y, high.y);
        if (left == right || bottom == top) return std::nullopt;
        cornerOf[i] = (right ? 1 : 0) | (top ? 2 : 0);
    }
    int missingFirst = 0 ^ 1 ^ 2 ^ 3, missingSecond = missingFirst;
    int seenFirst = 0, seenSecond = 0;
    for (size_t i = 0; i < 3; ++i) {
        seenFirst |= 1 << cornerOf[i];
        seenSecond |= 1 << cornerOf[i + 3];
        missingFirst ^= cornerOf[i];
        missingSecond ^= cornerOf[i + 3];
    }
    // Three corners each, and the ones they leave out face each other across the box.
    if (std::popcount(unsigned(seenFirst)) != 3 || std::popcount(unsigned(seenSecond)) != 3 ||
        (missingFirst ^ missingSecond) != 3)
        return std::nullopt;
    // An edge beyond the target is half a pixel or more from every pixel centre on it.
    auto edge = [&](float at, int extent) -> std::optional<int> {
        if (at <= 0) return 0;
        if (at >= float(extent)) return extent;
        float fromCentre = at - 0.5f - std::floor(at - 0.5f);
        if (fromCentre < Near || fromCentre > 1 - Near) return std::nullopt;
        return int(std::ceil(at - 0.5f));
    };
    auto x0 = edge(low.x, targetSize.x), x1 = edge(high.x, targetSize.x), y0 = edge(low.y, targetSize.y),
         y1 = edge(high.y, targetSize.y);
    if (!x0 || !x1 || !y0 || !y1) return std::nullopt;
    int left = std::clamp(*x0, 0, targetSize.x), right = std::clamp(*x1, 0, targetSize.x);
    int bottom = std::clamp(*y0, 0, targetSize.y), top = std::clamp(*y1, 0, targetSize.y);
    return PixelBox{left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

// The pixels a mask batch covers when it is one upright rectangle filled throughout: two triangles
// over its four corners, drawn plainly in white, every corner's alpha above the cutoff. Such a mask
// clips exactly as a scissor box of the pixels whose centres it holds.
std::optional<PixelBox> RectangleOf(const DrawBatch& batch, const Texture& white, std::span<const BatchVertex> vertices,
                                    std::span<const uint32_t> indices, const glm::mat4& viewProjection,
                                    glm::ivec2 targetSize) {
    if (batch.indexCount != 6 || batch.texture != &white || ProgramOf(*batch.material) != DefaultProgram)
        return std::nullopt;
    for (size_t i = 0; i < 6; ++i)
        if (float(vertices[indices[batch.firstIndex + i]].color.a) / 255.0f <= batch.alphaCutoff + 1e-3f)
            return std::nullopt;
    return FirstRectangleOf(batch, vertices, indices, viewProjection, targetSize);
}

// What a batch is drawn with, and whether it leaves only opaque pixels. A batch of the default
// program with no overlay colour and no cut-off takes the plain one, which gives the same pixels
// with less work for the software rasterizer. A plain batch whose texture is opaque and whose
// vertices all have full alpha is opaque, and is drawn without blending: the same pixels, where the
// software rasterizer blending reads and mixes each pixel under it, three to four times the work of
// writing it (a backdrop of sky, hills and ground was three quarters of its time at rest). It builds
// a second variant of a program the first time it meets one drawn so.
struct BatchLook {
    Program program = DefaultProgram;
    bool opaque = false;
};

BatchLook LookOf(const DrawBatch& batch, std::span<const BatchVertex> vertices, std::span<const uint32_t> indices,
                 bool textureOpaque) {
    Program program = ProgramOf(*batch.material);
    if (program != DefaultProgram || batch.alphaCutoff >= 0) return {program, false};
    bool fullAlpha = true, overlaid = false;
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
        const BatchVertex& vertex = vertices[indices[i]];
        overlaid = overlaid || vertex.overlay.a != 0;
        fullAlpha = fullAlpha && vertex.color.a == 255;
    }
    // An overlay colour changes no alpha: a batch with one is as opaque as it is without.
    return {overlaid ? DefaultProgram : PlainProgram, textureOpaque && fullAlpha};
}

// Whether an opaque, unmasked batch hides everything below it on the target: two of its triangles,
// in the place of an item's quad, are an upright rectangle over every pixel. It need not be the
// batch's first item: a picture as wide as two views, beside another of its texture, covers the
// view that shows it.
bool CoversTarget(const DrawBatch& batch, const BatchLook& look, std::span<const BatchVertex> vertices,
                  std::span<const uint32_t> indices, const glm::mat4& viewProjection, glm::ivec2 targetSize) {
    if (!look.opaque || batch.writesMask >= 0 || batch.interaction != MaskInteraction::None) return false;
    for (uint32_t from = 0; from + 6 <= batch.indexCount; from += 6) {
        std::optional<PixelBox> box = FirstRectangleOf(batch, vertices, indices, viewProjection, targetSize, from);
        if (box && box->x == 0 && box->y == 0 && box->width == targetSize.x && box->height == targetSize.y) return true;
    }
    return false;
}

// The kept picture that an opaque batch covering the target shows pixel for pixel: a picture of the
// target's size on two triangles over it, each corner's texture coordinate its place on the target,
// in white at full alpha. Copying its pixels gives what drawing it would.
const RenderTexture* PictureCopiedBy(const DrawBatch& batch, std::span<const BatchVertex> vertices,
                                     std::span<const uint32_t> indices, const glm::mat4& viewProjection,
                                     glm::ivec2 targetSize) {
    const auto* picture = dynamic_cast<const RenderTexture*>(batch.texture);
    if (!picture || picture->Size() != targetSize || batch.indexCount != 6) return nullptr;
    for (size_t i = 0; i < 6; ++i) {
        const BatchVertex& vertex = vertices[indices[batch.firstIndex + i]];
        if (vertex.color != glm::u8vec4(255) || vertex.overlay.a != 0) return nullptr;
        glm::vec4 clip = viewProjection * glm::vec4(vertex.position, 1);
        glm::vec2 at = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
        if (glm::any(glm::greaterThan(glm::abs(at - vertex.uv), glm::vec2(0.25f / glm::vec2(targetSize)))))
            return nullptr;
    }
    return picture;
}

// The colour of a batch covering the target whose last item is one quad of one opaque colour over
// the whole target from the white picture, plainly drawn (a sky, a cover's backdrop): all the batch
// holds before it lies hidden, and clearing to it gives what drawing it would. The quad may carry
// one overlay colour on all its corners (a see-through layer folded into it, the backdrop fading
// in over a cover's sky): the colour cleared to is then the one the program works out for it.
std::optional<glm::u8vec4> ColourClearedBy(const DrawBatch& batch, const Texture& white,
                                           std::span<const BatchVertex> vertices, std::span<const uint32_t> indices,
                                           const glm::mat4& viewProjection, glm::ivec2 targetSize) {
    if (batch.texture != &white || batch.indexCount < 6 || ProgramOf(*batch.material) != DefaultProgram ||
        batch.alphaCutoff >= 0)
        return std::nullopt;
    const uint32_t last = batch.firstIndex + batch.indexCount - 6;
    const glm::u8vec4 colour = vertices[indices[last]].color;
    const glm::u8vec4 overlay = vertices[indices[last]].overlay;
    if (colour.a != 255) return std::nullopt;
    for (uint32_t i = last; i < last + 6; ++i)
        if (vertices[indices[i]].color != colour || vertices[indices[i]].overlay != overlay) return std::nullopt;
    std::optional<PixelBox> box =
        FirstRectangleOf(batch, vertices, indices, viewProjection, targetSize, batch.indexCount - 6);
    if (!box || box->x != 0 || box->y != 0 || box->width != targetSize.x || box->height != targetSize.y)
        return std::nullopt;
    if (overlay.a == 0) return colour;
    // As the fragment program has it, of an opaque colour: mix(c.rgb, overlay.rgb, overlay.a).
    const glm::vec3 base = glm::vec3(colour) / 255.0f;
    const float amount = float(overlay.a) / 255.0f;
    const glm::vec3 mixed = glm::mix(base, glm::vec3(overlay) / 255.0f, amount);
    return glm::u8vec4(glm::u8vec3(glm::round(glm::clamp(mixed, 0.0f, 1.0f) * 255.0f)), 255);
}

// A vertex array over a vertex buffer and an index buffer of BatchVertex geometry.
void MakeGeometry(GLuint& array, GLuint& vertexBuffer, GLuint& indexBuffer) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    auto stride = GLsizei(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(BatchVertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(BatchVertex, overlay));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, local));
    glBindVertexArray(0);
}

// Binds a vertex array and puts a batcher's geometry in its buffers. Each pass's geometry goes into
// fresh storage: writing over what an earlier pass still draws from would make the driver wait
// until that pass is done.
void UploadGeometry(GLuint array, GLuint vertexBuffer, const DrawBatcher& batcher) {
    const auto& vertices = batcher.Vertices();
    const auto& indices = batcher.SortedIndices();
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(BatchVertex)), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
}

// The box of whole pixels of a target of `size` around points in the world, a pixel wider on each
// side for the rasterizer's rounding.
struct PixelBounds {
    glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    void Add(glm::vec3 position, const glm::mat4& viewProjection, glm::ivec2 size) {
        glm::vec4 clip = viewProjection * glm::vec4(position, 1);
        glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    void Add(const PixelBounds& other) {
        if (other.low.x > other.high.x || other.low.y > other.high.y) return;
        low = glm::min(low, other.low);
        high = glm::max(high, other.high);
    }
    PixelBox Box(glm::ivec2 size) const {
        if (low.x > high.x || low.y > high.y) return {};
        int left = std::clamp(int(std::floor(low.x)) - 1, 0, size.x),
            right = std::clamp(int(std::ceil(high.x)) + 1, 0, size.x);
        int bottom = std::clamp(int(std::floor(low.y)) - 1, 0, size.y),
            top = std::clamp(int(std::ceil(high.y)) + 1, 0, size.y);
        return PixelBox{left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
    }
};

// Whether a projection maps x and y each on its own, by a scale and an offset, whatever z is: a 2D
// camera's, not turned. Such a map keeps the order of each coordinate, so the box of the points it
// maps is the map of the two corners of theirs, to the last bit.
bool MapsAxesApart(const glm::mat4& m) {
    return m[0][1] == 0 && m[1][0] == 0 && m[2][0] == 0 && m[2][1] == 0 && m[0][3] == 0 && m[1][3] == 0 &&
           m[2][3] == 0 && m[3][3] == 1;
}

void AddBatch(PixelBounds& bounds, const DrawBatch& batch, const std::vector<BatchVertex>& vertices,
              const std::vector<uint32_t>& indices, const glm::mat4& viewProjection, glm::ivec2 size) {
    float wave = batch.material->kind == MaterialKind::Wave ? std::abs(batch.material->waveAmplitude) : 0.0f;
    const uint32_t end = batch.firstIndex + batch.indexCount;
    if (MapsAxesApart(viewProjection)) {
        // Each point is mapped in every frame an item is drawn: for a cached layer's thousands of
        // points, most of the bounds' cost.
        glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
        for (uint32_t i = batch.firstIndex; i < end; ++i) {
            const glm::vec2 p(vertices[indices[i]].position);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        if (low.x > high.x) return;
        bounds.Add({low.x, low.y - wave, 0}, viewProjection, size);
        bounds.Add({high.x, high.y + wave, 0}, viewProjection, size);
        return;
    }
    for (uint32_t i = batch.firstIndex; i < end; ++i) {
        glm::vec3 p = vertices[indices[i]].position;
        for (float dy : {-wave, wave}) bounds.Add({p.x, p.y + dy, p.z}, viewProjection, size);
    }
}

// The box of whole pixels of a target of `size` that a built batcher's items cover (a waving one
// as far as it waves), a pixel wider on each side for the rasterizer's rounding. Masks light no
// pixel themselves, so they do not count: a mask that grows past what it clips (a disc revealing a
// picture) leaves the box as it was.
PixelBox CoveredBox(const DrawBatcher& batcher, const glm::mat4& viewProjection, glm::ivec2 size) {
    PixelBounds bounds;
    for (const DrawBatch& batch : batcher.Batches())
        if (batch.writesMask < 0)
            AddBatch(bounds, batch, batcher.Vertices(), batcher.SortedIndices(), viewProjection, size);
    return bounds.Box(size);
}

// The bounds of what a mask's batch may light: where its picture's pixels have alpha (Texture::
// LitRect), a texel more for the sampler's filtering, within each of its triangles; a letter's
// picture lights its glyph, not the margins around it that reach over the next letter's.
void AddLit(PixelBounds& bounds, const DrawBatch& batch, const std::vector<BatchVertex>& vertices,
            const std::vector<uint32_t>& indices, const glm::mat4& viewProjection, glm::ivec2 size) {
    const std::optional<PixelRect> lit = batch.texture ? batch.texture->LitRect() : std::nullopt;
    if (!lit || batch.material->kind == MaterialKind::Wave) {
        AddBatch(bounds, batch, vertices, indices, viewProjection, size);
        return;
    }
    if (lit->IsEmpty()) return;
    const glm::vec2 texel = 1.0f / glm::vec2(batch.texture->Width(), batch.texture->Height());
    const glm::vec2 low = glm::vec2(lit->x - 1, lit->y - 1) * texel;
    const glm::vec2 high = glm::vec2(lit->x + lit->width + 1, lit->y + lit->height + 1) * texel;
    for (uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
        const BatchVertex* corner[] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
        PixelBounds triangle;
        for (const BatchVertex* v : corner) triangle.Add(v->position, viewProjection, size);
        // The triangle's points as an affine map of its texture coordinates.
        const glm::vec2 du = corner[1]->uv - corner[0]->uv, dv = corner[2]->uv - corner[0]->uv;
        const float det = du.x * dv.y - du.y * dv.x;
        if (std::abs(det) < 1e-12f) {
            bounds.Add(triangle);
            continue;
        }
        const glm::vec3 e1 = corner[1]->position - corner[0]->position, e2 = corner[2]->position - corner[0]->position;
        PixelBounds shown;
        for (glm::vec2 uv : {low, glm::vec2(high.x, low.y), glm::vec2(low.x, high.y), high}) {
            const glm::vec2 d = uv - corner[0]->uv;
            const float a = (d.x * dv.y - d.y * dv.x) / det, b = (du.x * d.y - du.y * d.x) / det;
            shown.Add(corner[0]->position + a * e1 + b * e2, viewProjection, size);
        }
        shown.low = glm::max(shown.low, triangle.low);
        shown.high = glm::min(shown.high, triangle.high);
        bounds.Add(shown);
    }
}

PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
    int left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    int right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    return PixelBox{left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

// Whether nothing in a batcher masks or is masked.
bool MasksNothing(const DrawBatcher& batcher) {
    return std::all_of(batcher.Batches().begin(), batcher.Batches().end(), [](const DrawBatch& batch) {
        return batch.writesMask < 0 && batch.interaction == MaskInteraction::None;
    });
}

// The program, its uniforms and the texture in use while a pass's batches are drawn.
struct BatchState {
    int program = -1;
    const Texture* texture = nullptr;
    const Texture* nudged = nullptr;  // the texture the program's nudge was set for
};

// A picture sampled at the nearest pixel and drawn larger than its pixels puts pixel centres right
// on the edge between two of them (every third one at half as large again), where the rasterizer's
// rounding of the coordinates picks either, and rounds otherwise for a kept picture, whose box
// starts elsewhere on the target. Its coordinates are nudged a 256th of a pixel on, so that such a
// centre takes the pixel it starts, whichever way the interpolation rounded; a centre falls within
// that of an edge from below only when the picture is drawn 128 times as large.
glm::vec2 UvNudge(const Texture& texture) {
    if (texture.Smooth()) return glm::vec2(0);
    return 1.0f / (256.0f * glm::vec2(glm::max(texture.Size(), glm::ivec2(1))));
}

}  // namespace

// How Submit sends one batch of a built batcher.
struct SentBatch {
    size_t index = 0;
    enum How { Drawn, Straight, Copied, Cleared } how = Drawn;
    const RenderTexture* copied = nullptr;  // the kept picture copied in its place
    glm::u8vec4 colour{0};                  // the one colour cleared to in its place
    int clippedBy = -1;                     // the mask channel whose box clips it
    std::optional<PixelBox> scissor;
};

struct Renderer::Gpu {
    std::array<ProgramInfo, ProgramCount> programs;  // id 0 until first drawn with (ProgramFor)
    std::vector<SentBatch> sent;                     // the submission's, reused
    bool compilerInUse = false;                      // a program was linked since the compiler went
    bool linkedInPass = false;                       // a program was linked in the open pass
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    // A straight layer's geometry, beside the pass's own (see Renderer::DrawStraight).
    GLuint straightArray = 0, straightVertexBuffer = 0, straightIndexBuffer = 0;
    GLuint framebuffer = 0;
    bool clearPending = false;
    std::optional<glm::vec4> clearColor;
    // The open pass's kept pictures that are opaque over the whole target.
    std::vector<const Texture*> opaquePictures;
    // The cached layers' pictures, which the layers see by handle, and whether a pass drew each
    // since the last LetUnusedPicturesGo.
    struct KeptPicture {
        Ref<RenderTexture> picture;
        bool drawn = true;
        // Drawn into since the last LetUnusedPicturesGo.
        bool redrawn = true;
    };
    std::vector<KeptPicture> keptPictures;
    // Where the framebuffer being drawn into starts on the target, in pixels (see Submit).
    glm::ivec2 pixelOrigin{0};
    std::vector<BatchLook> looks;  // of the batches being submitted
    // The target pixels that a cached layer's last change can have touched, when it touched only
    // some (see Renderer::LayerChanged); none: all of them.
    std::optional<PixelBox> layerChange;
    // While a picture is drawn again in part: the box that bounds everything Submit draws, in the
    // picture's own pixels.
    std::optional<PixelBox> clip;

    // A kept picture to be drawn again when the pass that shows it is drawn, and not at all when
    // that pass is hidden (see Renderer::EndCachedLayer).
    struct PendingRedraw {
        CachedLayer* layer = nullptr;  // none once the layer has let the picture go
        Ref<RenderTexture> picture;
        DrawBatcher batcher;
        std::vector<Ref<Texture>> textures;
        glm::ivec2 origin{0};
        std::optional<glm::ivec4> part;  // x, y, width, height in the picture's pixels; none: all
        bool still = false;              // its layer is as it was the last time: only its picture is behind
        bool goesWhenHidden = false;     // it changed, and can be drawn straight while it changes on
    };
    // The open pass's.
    std::vector<PendingRedraw> redraws;
    // Texture::Sends() as the last frame ended (LetUnusedPicturesGo).
    uint64_t sendsBefore = 0;
    // Passes by the order they were opened in: the last one, the one held over the window's
    // surface, and the last one that the pass after it hid whole.
    uint64_t passSerial = 0, heldSerial = 0, hiddenSerial = 0;
    // The serials of the last two passes opened over the window's surface, the older first.
    std::array<uint64_t, 2> screenPasses{};
    // The default program goes once neither of the last two passes over the window's surface drew
    // with it (LetProgramsGo).
    bool defaultProgramGoes = false;

    // A pass over the window's surface that waits for the next one (engine/render/held_passes.hpp).
    struct HeldPass {
        glm::ivec2 size{0};
        Camera camera;
        uint32_t framebuffer = 0;
        DrawBatcher batcher;
        std::vector<Ref<Texture>> textures;
        std::vector<Renderer::StraightLayer> straight;
        size_t straightCount = 0;
        bool clearPending = false;
        std::optional<glm::vec4> clearColor;
        std::vector<const Texture*> opaquePictures;
        std::vector<PendingRedraw> redraws;

        bool Reads(const Texture& texture) const {
            auto is = [&](const Ref<Texture>& t) { return t.Raw() == &texture; };
            if (std::any_of(textures.begin(), textures.end(), is)) return true;
            for (const PendingRedraw& redraw : redraws)
                if (std::any_of(redraw.textures.begin(), redraw.textures.end(), is)) return true;
            for (size_t i = 0; i < straightCount; ++i)
                if (std::any_of(straight[i].textures.begin(), straight[i].textures.end(), is)) return true;
            return false;
        }
        void Clear() {
            batcher.Clear();
            textures.clear();
            for (size_t i = 0; i < straightCount; ++i) {
                straight[i].batcher.Clear();
                straight[i].textures.clear();
            }
            straightCount = 0;
            clearPending = false;
            opaquePictures.clear();
            redraws.clear();
        }
    };
    // The window's surface, by whether each of its sides is a power of two, for which the driver
    // has made ready the copy of a kept picture (MakeScreenCopyReady).
    std::optional<glm::bvec2> screenCopyReadyFor;
    // The size of the last pass over the window's surface: none until one is opened.
    glm::ivec2 screenSize{0, 0};

    bool holdScreenPasses = false;
    bool holding = false;
    HeldPass held;

    // A pass over the window's surface as it was drawn, for comparing the next frame's with it
    // (Renderer::BeginScreenFrame).
    struct ScreenPassRecord {
        glm::ivec2 size{0};
        Camera camera;
        double time = 0;
        std::optional<glm::vec4> clear;
        std::vector<BatchVertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<CachedLayer::BatchKey> batches;
    };
    // Between BeginScreenFrame and EndScreenFrame: the frame's passes over the window's surface,
    // held until its end, those before the last one in order; their records, and those of the
    // last frame drawn.
    bool framing = false;
    size_t framePassCount = 0;  // the passes over the surface held so far
    std::vector<HeldPass> frameHeld;
    std::vector<ScreenPassRecord> framePasses, shownPasses;
    // Whether a pixel of the frame can differ from the last one drawn, and where, when not
    // anywhere. A pass drawn before the frame's end is drawn whole, and the frame with it.
    bool frameChanged = false;
    bool frameChangedAnywhere = false;
    ScreenBoxes frameChange;
    bool frameDrawnWhole = false;
    // While the frame's passes are drawn at its end: the boxes of the window's surface they are
    // drawn within, none overlapping another; none: all of it.
    std::vector<PixelBox> screenClips;
    // While a pass is drawn within one of them.
    bool inScreenClip = false;
    // Whether the window's surface has a stencil of its own. Without one (the software rasterizer
    // draws a surface without depth or stencil through a path of its own, several times as fast),
    // the items of a pass over it that mask by the stencil are drawn into `screenStandIn`, which has
    // one and is as large as the box they cover, over a copy of the surface there, and copied back;
    // the stand-in goes once a frame passes without such items (LetUnusedPicturesGo).
    bool screenHasStencil = true;
    Ref<RenderTexture> screenStandIn;
    bool screenStandInUsed = false;
    // The looks of the masked items drawn into it so far (StandInLook): one that lights no pixel
    // yet (a mask grown from nothing) is still drawn there, outside its box, the first time, so
    // that the driver builds its code for it under the cover that shows the game's first frames.
    std::vector<uint64_t> standInLooks;
    // PrepareScreenMasks was carried out since programs last went (LetProgramsGo), and
    // LinkDefaultProgram is asked for at the main thread's next wait (LinkDefaultProgramSoon).
    bool screenMasksPrepared = false;
    bool defaultProgramSoon = false;
    // While such items are drawn: each is sent, wherever it lies.
    bool sendingUnseen = false;
    // Which of a pass's batches are sent: on a surface without a stencil, its masks are drawn only
    // into the stand-in.
    enum class Sending { All, Masks, Colour } sending = Sending::All;
    // How many of the next clears of the window's surface are to be given again (DropStorageLetGo).
    int dropStorageLetGo = 0;
    // This frame's round of them is given already (see EndScreenFrame).
    bool storageClearsGiven = false;
    // Made by the renderer: trades the open pass's state for the held one's, and draws the held one.
    std::function<void()> swapHeld, submitHeld;
    // Trades the open pass's state for a held one's.
    std::function<void(HeldPass&)> swapWith;

    // See-through layers of one colour over the whole target, mixed into what is beneath them
    // (engine/render/layer_folding.hpp).
    bool foldLayers = true;
    int layersFolded = 0;
    // The first vertex of each item of the open pass that may be such a layer, as it was submitted.
    std::vector<uint32_t> layerCandidates;
    std::vector<uint8_t> mixed;  // of the vertices of a batcher being mixed
    // Whether a texture's every pixel is white, so that an item showing it is one colour: by
    // serial and content version, for the last few asked about.
    struct Whiteness {
        uint64_t serial = 0, version = 0;
        bool white = false;
    };
    std::vector<Whiteness> whiteness;
    bool AllWhite(const Texture& texture);
    // Folds the open pass's layers into what it and the pass it lies over drew beneath them.
    void FoldLayers(Renderer& renderer);

    ~Gpu() {
        for (auto& program : programs)
            if (program.id) glDeleteProgram(program.id);
        for (GLuint buffer : {vertexBuffer, indexBuffer, straightVertexBuffer, straightIndexBuffer})
            if (buffer) glDeleteBuffers(1, &buffer);
        for (GLuint array : {vertexArray, straightArray})
            if (array) glDeleteVertexArrays(1, &array);
    }
};

namespace {

bool IsOpaquePicture(const Renderer::Gpu& gpu, const Texture* texture) {
    return std::find(gpu.opaquePictures.begin(), gpu.opaquePictures.end(), texture) != gpu.opaquePictures.end();
}

// What `batch` of a built batcher is drawn with.
BatchLook LookOf(const Renderer::Gpu& gpu, const DrawBatch& batch, const DrawBatcher& batcher) {
    return LookOf(batch, batcher.Vertices(), batcher.SortedIndices(),
                  batch.texture->Opaque() || IsOpaquePicture(gpu, batch.texture));
}

// A software rasterizer builds what a copy onto the window's surface takes the first time it meets
// one (Submit copies a kept picture so): at 1280x720 some 25 ms of the drawing thread's, more than
// a frame has. What it builds depends on the surface and on whether each side of the picture, the
// surface's size, is a power of two, not on the size itself. So the first pass that draws onto the
// surface, and will write every pixel of it, first copies one pixel of a picture of that kind
// there: the driver builds it beside the first things drawn, which it builds anyway (at start, a
// splash frame's: the first frame draws nothing), and before any kept picture is copied there.
void MakeScreenCopyReady(Renderer::Gpu& gpu, glm::ivec2 screen) {
    glm::bvec2 powers(std::has_single_bit(unsigned(screen.x)), std::has_single_bit(unsigned(screen.y)));
    if (gpu.screenCopyReadyFor == powers) return;
    gpu.screenCopyReadyFor = powers;
    // One pixel, or three, stands for a side of the surface's kind.
    glm::ivec2 size(powers.x ? 1 : 3, powers.y ? 1 : 3);
    GLuint picture = 0, framebuffer = 0;
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &picture);
}

// Waits until the driver has drawn all it was given, before a kept picture is drawn again. A
// software driver takes the memory for a piece of its work (every draw's state, the triangles
// sorted into tiles, hold on the pictures and buffers read) in a slot of its own and keeps it until
// it takes that slot again for new work, taking the first slot that is idle: work given while
// earlier work is still drawn takes another, which then lies unused, with all it held, until that
// many pieces are in flight at once again. A kept picture drawn again is the largest piece a frame
// gives, every item of it (the menu's list drawn anew as a game is left, some 5 MiB), so it is given
// to an idle driver: it takes the first slot, which the next frame takes again and empties.
void WaitForIdleDriver() { glFinish(); }

// Lets the shader compiler's own tables go. The driver builds them for the first shader it
// compiles and keeps them for as long as the context lives: under software GL some 6.5 MiB of
// small blocks, more than the programs the menu draws with hold between them. They lie among what
// the app allocated after them, so the heap's free pages are given back too.
void ReleaseShaderCompiler() {
    glReleaseShaderCompiler();
    GiveBackFreeMemory();
}

// A variant's program, linked the first time it is asked for: linking one takes a fraction of a
// millisecond, and the driver's first draw with it builds the code it runs anyway. The programs a
// submission draws with are linked before its first draw, and the compiler goes then
// (Renderer::Submit): a program linked later builds its tables again, in about 2 ms.
const ProgramInfo& ProgramFor(Renderer::Gpu& gpu, Program program) {
    ProgramInfo& info = gpu.programs[program];
    if (!info.id) {
        info = Link(program);
        gpu.compilerInUse = true;
        gpu.linkedInPass = true;
    }
    info.lastPass = gpu.passSerial;
    return info;
}

// Deletes the default program once LetProgramsGo asked for it and neither of the last two passes
// over the window's surface drew with it, and gives back the heap's pages it held.
void LetDefaultProgramGo(Renderer::Gpu& gpu) {
    if (!gpu.defaultProgramGoes) return;
    ProgramInfo& program = gpu.programs[DefaultProgram];
    if (program.id && program.lastPass >= gpu.screenPasses[0]) return;
    gpu.defaultProgramGoes = false;
    if (!program.id) return;
    glDeleteProgram(program.id);
    program = {};
    GiveBackFreeMemory();
}

// Puts in place the program, uniforms and texture that `batch` is drawn with.
void UseBatch(Renderer::Gpu& gpu, const DrawBatch& batch, const BatchLook& look, const glm::mat4& viewProjection,
              double time, BatchState& state) {
    const Material& material = *batch.material;
    Program program = look.program;
    const ProgramInfo& info = ProgramFor(gpu, program);
    const bool programChanged = program != state.program;
    if (programChanged) {
        glUseProgram(info.id);
        glUniformMatrix4fv(info.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform1i(info.texture, 0);
        glUniform1f(info.time, float(time));
        state.program = program;
    }
    if (info.alphaCutoff >= 0) glUniform1f(info.alphaCutoff, batch.alphaCutoff);
    if (program == WaveProgram)
        glUniform3f(info.wave, material.waveAmplitude, material.waveFrequency, material.waveSpeed);
    if (program == ShineProgram) {
        glUniform3f(info.shine, ShinePosition(material, time), material.shineWidth, material.shineAngle);
        glUniform4f(info.shineColor, material.color.r, material.color.g, material.color.b, material.color.a);
    }
    if (program == HoleProgram) {
        bool screen = material.holeSpace == HoleSpace::Screen;
        // In target pixels, and a kept picture's pixels start at its box's corner.
        glm::vec2 centre = material.holeCenter - (screen ? glm::vec2(gpu.pixelOrigin) : glm::vec2(0));
        glUniform4f(info.hole, centre.x, centre.y, material.holeRadius, material.holeSoftness);
        glUniform1i(info.holeScreen, screen ? 1 : 0);
    }
    if (program == FieldProgram)
        glUniform3f(info.field, material.fieldRange, material.fieldOffset, material.fieldSoftness);
    if (program == RippleProgram) {
        glUniform4f(info.ripple, material.rippleCenter.x, material.rippleCenter.y, material.rippleProgress,
                    material.rippleStrength);
        glUniform2f(info.rippleShape, material.rippleWidth, material.rippleAspect);
    }
    // An opaque item's pixels replace those under it; a mask's code stays that of the blended
    // items, which the masks made ready as a game begins built.
    if (look.opaque && batch.writesMask < 0)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    if (batch.texture != state.texture) {
        glBindTexture(GL_TEXTURE_2D, batch.texture->NativeId());
        state.texture = batch.texture;
    }
    if (programChanged || batch.texture != state.nudged) {
        glm::vec2 nudge = UvNudge(*batch.texture);
        glUniform2f(info.uvNudge, nudge.x, nudge.y);
        state.nudged = batch.texture;
    }
}

// Whether a built batcher's items hide all that was drawn on the target before them: one of them
// is opaque over every pixel, as Submit finds it.
bool HidesTarget(const Renderer::Gpu& gpu, const DrawBatcher& batcher, const glm::mat4& viewProjection,
                 glm::ivec2 targetSize) {
    return std::any_of(batcher.Batches().begin(), batcher.Batches().end(), [&](const DrawBatch& batch) {
        return CoversTarget(batch, LookOf(gpu, batch, batcher), batcher.Vertices(), batcher.SortedIndices(),
                            viewProjection, targetSize);
    });
}

// The renderers alive, to find a renderer's GPU state by it and to tell their held passes of a
// texture about to change. All on the thread that draws.
std::vector<std::pair<const Renderer*, Renderer::Gpu*>>& LiveRenderers() {
    static std::vector<std::pair<const Renderer*, Renderer::Gpu*>> renderers;
    return renderers;
}

Renderer::Gpu& GpuOf(const Renderer& renderer) {
    for (auto& [live, gpu] : LiveRenderers())
        if (live == &renderer) return *gpu;
    throw std::logic_error("the renderer is not alive");
}

// Takes a kept picture out of the renderer's keeping, its storage going at once unless a held pass
// still reads it (and keeps it until drawn).
void LetKeptGo(std::vector<Renderer::Gpu::KeptPicture>& kept, std::vector<Renderer::Gpu::KeptPicture>::iterator k) {
    LetGoAtOnce(k->picture);
    kept.erase(k);
}

}  // namespace

void HoldScreenPasses(Renderer& renderer, bool hold) {
    Renderer::Gpu& gpu = GpuOf(renderer);
    gpu.holdScreenPasses = hold;
    if (!hold) gpu.submitHeld();
}

void SubmitHeldPass(Renderer& renderer) { GpuOf(renderer).submitHeld(); }

namespace {

// What a see-through layer of one colour over the whole target does to every premultiplied pixel
// beneath it: red, green and blue become keep * them + colour * alpha, and alpha stays. Drawing
// each item beneath with its colour mixed so, over a clear colour mixed so, gives the pixels of
// drawing the layer over them: an item drawn over, c + (1 - alpha) * below, turns into the mix of
// c plus (1 - alpha) times the mix of below. An item of no alpha (one that adds light) is only
// scaled by keep.
struct LayerMix {
    float keep = 1;
    glm::vec3 colour{0};
};

// Mixes one vertex's colour by way of its overlay, which the default program and those of holes,
// waves and text apply the same way: (1 - amount) * c + amount * overlay * alpha.
void MixVertex(BatchVertex& vertex, const LayerMix& mix) {
    float amount = float(vertex.overlay.a) / 255.0f;
    glm::vec3 overlay = glm::vec3(vertex.overlay) / 255.0f;
    float keep = mix.keep * (1 - amount);
    glm::vec3 added = mix.keep * amount * overlay + mix.colour;
    auto mixedAmount = uint8_t(std::lround((1 - keep) * 255));
    glm::vec3 colour = mixedAmount > 0 ? glm::clamp(added * 255.0f / float(mixedAmount), 0.0f, 1.0f) : glm::vec3(0);
    vertex.overlay = glm::u8vec4(glm::u8vec3(glm::round(colour * 255.0f)), mixedAmount);
}

// A clear colour (straight alpha) with the layer over it: unlike an item's, its alpha grows by the
// layer's, and the layer's colour lies over it whole.
glm::vec4 MixClear(glm::vec4 clear, const LayerMix& mix) {
    float alpha = 1 - mix.keep * (1 - clear.a);
    glm::vec3 premultiplied = mix.keep * glm::vec3(clear) * clear.a + mix.colour;
    return {premultiplied / alpha, alpha};
}

// Whether a batch's colour can be mixed through its vertices: its program applies the overlay
// last but for a shine or a ripple, which add light after it.
bool MixesByVertex(const DrawBatch& batch) {
    Program program = ProgramOf(*batch.material);
    return batch.writesMask >= 0 || (program != ShineProgram && program != RippleProgram);
}

// Whether a built batcher draws colour, not masks alone, from its batch `first` up to the index
// `end` of its sorted indices.
bool DrawsColour(const DrawBatcher& batcher, size_t first, size_t end) {
    const std::vector<DrawBatch>& batches = batcher.Batches();
    for (size_t i = first; i < batches.size() && batches[i].firstIndex < end; ++i)
        if (batches[i].writesMask < 0) return true;
    return false;
}

// Mixes the colour of every item of a built batcher that sorts before the index `end` of its
// sorted indices; masks draw no colour and are left as they are.
void MixBatcher(DrawBatcher& batcher, size_t end, const LayerMix& mix, std::vector<uint8_t>& mixed) {
    std::span<BatchVertex> vertices = batcher.VerticesFrom(0);
    const auto& indices = batcher.SortedIndices();
    mixed.assign(vertices.size(), 0);
    for (const DrawBatch& batch : batcher.Batches()) {
        if (batch.firstIndex >= end) break;
        if (batch.writesMask >= 0) continue;
        for (size_t i = batch.firstIndex; i < std::min<size_t>(batch.firstIndex + batch.indexCount, end); ++i) {
            uint32_t index = indices[i];
            if (std::exchange(mixed[index], 1) == 0) MixVertex(vertices[index], mix);
        }
    }
}

}  // namespace

bool Renderer::Gpu::AllWhite(const Texture& texture) {
    for (const Whiteness& known : whiteness)
        if (known.serial == texture.Serial() && known.version == texture.ContentVersion()) return known.white;
    // A small picture is read once; a large one, a kept picture, one painted later (a video's
    // frames) or one without pixels is taken to be more than one colour.
    constexpr int64_t Largest = 256 * 256;
    bool white = false;
    if (int64_t(texture.Width()) * texture.Height() <= Largest && !dynamic_cast<const RenderTexture*>(&texture) &&
        !texture.StorageFreed() && !texture.PaintsLater() && texture.Opaque()) {
        Image pixels = texture.CopyPixels();
        const auto bytes = pixels.Bytes();
        white = std::all_of(bytes.begin(), bytes.end(), [](auto byte) { return uint8_t(byte) == 255; });
    }
    if (whiteness.size() >= 16) whiteness.erase(whiteness.begin());
    whiteness.push_back({texture.Serial(), texture.ContentVersion(), white});
    return white;
}

void Renderer::Gpu::FoldLayers(Renderer& renderer) {
    const std::vector<uint32_t>& candidates = layerCandidates;
    if (!foldLayers || candidates.empty() || renderer._batcher.ItemCount() == 0) return;
    DrawBatcher& pass = renderer._batcher;
    const glm::ivec2 size = renderer._targetSize;
    const glm::mat4 viewProjection = renderer._camera.ViewProjection(size);
    const std::vector<DrawBatch>& batches = pass.Batches();
    std::span<BatchVertex> vertices = pass.VerticesFrom(0);
    const auto& indices = pass.SortedIndices();

    // Where each candidate sorts: the first of its indices, which are together.
    struct Layer {
        size_t at = 0;  // in the sorted indices
        size_t batch = 0;
        uint32_t firstVertex = 0;
    };
    std::vector<Layer> layers;
    std::vector<size_t> firstAt(vertices.size(), indices.size());
    for (size_t i = indices.size(); i-- > 0;) firstAt[indices[i]] = i;
    for (uint32_t first : candidates) {
        if (first + 4 > vertices.size()) continue;
        size_t at = indices.size();
        for (uint32_t v = first; v < first + 4; ++v) at = std::min(at, firstAt[v]);
        if (at == indices.size()) continue;
        auto batch = size_t(std::upper_bound(batches.begin(), batches.end(), at,
                                             [](size_t index, const DrawBatch& b) { return index < b.firstIndex; }) -
                            batches.begin() - 1);
        layers.push_back({at, batch, first});
    }
    std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.at < b.at; });

    // The last batch that hides everything below it; what lies beneath it is not drawn.
    std::optional<size_t> cover;
    for (size_t i = 0; i < batches.size(); ++i)
        if (CoversTarget(batches[i], LookOf(*this, batches[i], pass), vertices, indices, viewProjection, size))
            cover = i;
    // A kept picture copied whole as the lowest thing drawn costs less than drawing it mixed would:
    // the layers over it are drawn as they come.
    if (cover && PictureCopiedBy(batches[*cover], vertices, indices, viewProjection, size)) return;
    auto straightOf = [](std::vector<StraightLayer>& straight, size_t count, const Texture* picture) -> StraightLayer* {
        for (size_t i = 0; i < count; ++i)
            if (straight[i].picture == picture) return &straight[i];
        return nullptr;
    };
    // Whether every item of a batcher before `end` can take the mix, those of the straight layers
    // drawn in their pictures' places among them.
    auto mixable = [&](const DrawBatcher& batcher, size_t end, std::vector<StraightLayer>& straight, size_t count) {
        for (const DrawBatch& batch : batcher.Batches()) {
            if (batch.firstIndex >= end) break;
            if (!MixesByVertex(batch)) return false;
            if (const StraightLayer* layer = straightOf(straight, count, batch.texture))
                if (!std::all_of(layer->batcher.Batches().begin(), layer->batcher.Batches().end(), MixesByVertex))
                    return false;
        }
        return true;
    };
    auto mixAll = [&](DrawBatcher& batcher, size_t end, std::vector<StraightLayer>& straight, size_t count,
                      const LayerMix& mix) {
        for (const DrawBatch& batch : batcher.Batches()) {
            if (batch.firstIndex >= end) break;
            if (StraightLayer* layer = straightOf(straight, count, batch.texture))
                MixBatcher(layer->batcher, layer->batcher.SortedIndices().size(), mix, mixed);
        }
        MixBatcher(batcher, end, mix, mixed);
    };

    for (const Layer& layer : layers) {
        const DrawBatch& batch = batches[layer.batch];
        if (cover && layer.batch <= *cover) continue;  // hidden, or the cover itself
        if (batch.writesMask >= 0 || batch.interaction != MaskInteraction::None || batch.alphaCutoff >= 0 ||
            ProgramOf(*batch.material) != DefaultProgram)
            continue;
        const glm::u8vec4 colour = vertices[layer.firstVertex].color;
        bool uniform = colour.a > 0 && colour.a < 255;
        for (uint32_t v = layer.firstVertex; v < layer.firstVertex + 4 && uniform; ++v)
            uniform = vertices[v].color == colour && vertices[v].overlay.a == 0;
        if (!uniform) continue;
        std::optional<PixelBox> box =
            FirstRectangleOf(batch, vertices, indices, viewProjection, size, uint32_t(layer.at - batch.firstIndex));
        if (!box || box->x != 0 || box->y != 0 || box->width != size.x || box->height != size.y) continue;
        // Last, as it may read the picture's pixels the first time.
        if (!AllWhite(*batch.texture)) continue;
        if (!mixable(pass, layer.at, renderer._straight, renderer._straightCount)) continue;

        // What lies beneath the pass: nothing that shows under a cover or the pass's own clear;
        // else the pass held over the window's surface, when it shows nothing from before it.
        const bool ownClear = clearPending && clearColor.has_value();
        HeldPass* below = nullptr;
        if (!cover && !ownClear) {
            const bool overHeld = holdScreenPasses && holding && framebuffer == 0 && held.size == size;
            if (!overHeld ||
                !mixable(held.batcher, held.batcher.SortedIndices().size(), held.straight, held.straightCount))
                continue;
            const glm::mat4 heldProjection = held.camera.ViewProjection(held.size);
            const auto& heldVertices = held.batcher.Vertices();
            const auto& heldIndices = held.batcher.SortedIndices();
            auto coversHeld = [&](const DrawBatch& b) {
                const auto& pictures = held.opaquePictures;
                bool opaque =
                    b.texture->Opaque() || std::find(pictures.begin(), pictures.end(), b.texture) != pictures.end();
                return CoversTarget(b, LookOf(b, heldVertices, heldIndices, opaque), heldVertices, heldIndices,
                                    heldProjection, held.size);
            };
            bool heldCovered = std::any_of(held.batcher.Batches().begin(), held.batcher.Batches().end(), coversHeld);
            if (!heldCovered && !(held.clearPending && held.clearColor)) continue;
            below = &held;
        }

        // Mixed, the items beneath take the default program: where nothing drew with it since it
        // was let go (or ever), the layer is blended over them instead. Linked for the mix, the
        // driver would hold it with the code it builds for it, some 1 MiB, as the cover's backdrop
        // fading in over Tibo and the hills had it do in the menu after every game.
        if (!programs[DefaultProgram].id &&
            (DrawsColour(pass, cover.value_or(0), layer.at) ||
             (below && DrawsColour(below->batcher, 0, below->batcher.SortedIndices().size()))))
            continue;
        const float alpha = float(colour.a) / 255.0f;
        const LayerMix mix{1 - alpha, glm::vec3(colour) / 255.0f};
        mixAll(pass, layer.at, renderer._straight, renderer._straightCount, mix);
        if (!cover && ownClear) clearColor = MixClear(*clearColor, mix);
        if (below) {
            mixAll(below->batcher, below->batcher.SortedIndices().size(), below->straight, below->straightCount, mix);
            if (below->clearColor) below->clearColor = MixClear(*below->clearColor, mix);
        }
        // The layer itself shrinks to a point, which no pixel's centre lies in.
        for (uint32_t v = layer.firstVertex + 1; v < layer.firstVertex + 4; ++v)
            vertices[v].position = vertices[layer.firstVertex].position;
        ++layersFolded;
    }
}

void FoldLayers(Renderer& renderer, bool fold) { GpuOf(renderer).foldLayers = fold; }

int LayersFolded(const Renderer& renderer) { return GpuOf(renderer).layersFolded; }

// The software GL driver keeps a deleted texture's storage with the work that last read it until it
// takes that work's slot again, and it takes the first slot free: work given while the work before
// was still being drawn keeps its textures until as many are given at once again. Clears given one
// after another, each before the last is drawn, come round to those slots: six of them, in each of
// the next two clears of the window's surface, as a clear drawn sooner than the next is given takes
// the same slot again.
constexpr int ClearsThatFreeStorage = 6, ClearsGivenAgain = 2;

void DropStorageLetGo() {
    for (auto& [renderer, gpu] : LiveRenderers()) gpu->dropStorageLetGo = ClearsGivenAgain;
}

bool StorageLetGoOwed() {
    for (auto& [renderer, gpu] : LiveRenderers())
        if (gpu->dropStorageLetGo > 0) return true;
    return false;
}

void BeforeTextureChanges(const Texture& texture) {
    for (auto& [renderer, gpu] : LiveRenderers())
        if (gpu->holding && gpu->held.Reads(texture)) gpu->submitHeld();
}

double RenderStats::TextureMiB() noexcept { return double(Texture::AliveBytes()) / (1024.0 * 1024.0); }

void Renderer::BeginScreen(glm::ivec2 size, const Camera& camera, std::optional<glm::vec4> clear) {
    Open(0, size, camera, clear);
}

void Renderer::Begin(RenderTexture& target, const Camera& camera, std::optional<glm::vec4> clear) {
    if (target.StorageFreed()) throw std::logic_error("a render texture whose storage was freed cannot be drawn into");
    // What is drawn into the texture follows what the screen's held pass drew.
    if (!_open) _gpu->submitHeld();
    BeforeTextureChanges(target);
    Open(target.NativeFramebuffer(), target.Size(), camera, clear);
    target.MarkDrawn();
    _texturesInUse.emplace_back(&target);
    _target = &target;
}

void Renderer::Open(uint32_t framebuffer, glm::ivec2 size, const Camera& camera, std::optional<glm::vec4> clear) {
    if (_open) throw std::logic_error("a render pass is already open");
    if (size.x <= 0 || size.y <= 0) throw std::invalid_argument("a render pass needs a target of some size");
    _open = true;
    _targetSize = size;
    _camera = camera;
    _gpu->framebuffer = framebuffer;
    ++_gpu->passSerial;
    if (framebuffer == 0) {
        _gpu->screenPasses = {_gpu->screenPasses[1], _gpu->passSerial};
        _gpu->screenSize = size;
    }
    ++_stats.passes;
    // Cleared with its first draw (or at End), so that a cached layer drawn in between does not
    // part the clear from the draws: a software rasterizer would go over the target once for each.
    _gpu->clearPending = true;
    _gpu->clearColor = clear;
}

namespace {

// What of a pass's target its clear can leave: the colour where an opaque item covers it all, the
// masks where nothing masks or is masked.
struct ClearNeeds {
    bool colour = true;
    bool masks = true;
};

// Sets the clear colour as the bytes a colour of 0-1 rounds to, a quarter of a step above them: a
// clear within a scissor box is drawn, and on a surface without depth or stencil the software
// rasterizer draws it with bytes, cutting off where a whole clear rounds. Given so, both give the
// same bytes.
void ClearColour(glm::vec4 colour) {
    const glm::vec4 bytes = glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f);
    const glm::vec4 nudged = glm::min(bytes + 0.25f, glm::vec4(255)) / 255.0f;
    glClearColor(nudged.r, nudged.g, nudged.b, nudged.a);
}

// Clears the masks of the target bound, with the depth that shares their buffer and that nothing
// reads: the whole of the buffer at once costs less than the masks alone beside what they keep.
GLbitfield MaskClearBits() {
    glStencilMask(0xFF);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    return GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
}

// With a clear of the whole window's surface set up (its colour, no scissor, every channel). Each
// clear given again is of the whole surface, so that the driver is still drawing it when the next
// is given: a part of it was drawn before, and the driver took the same slot again.
void ClearUntilStorageGoes(Renderer::Gpu& gpu) {
    if (gpu.dropStorageLetGo == 0 || gpu.storageClearsGiven) return;
    --gpu.dropStorageLetGo;
    for (int i = 0; i < ClearsThatFreeStorage; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        glFlush();
    }
}

// Clears the open pass's target as Open asked, once: before its first draw, or at End.
void ClearPassTarget(Renderer::Gpu& gpu, glm::ivec2 targetSize, ClearNeeds needs = {}) {
    if (!gpu.clearPending) return;
    gpu.clearPending = false;
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glViewport(0, 0, targetSize.x, targetSize.y);
    const bool clipped = gpu.framebuffer == 0 && !gpu.screenClips.empty();
    if (clipped)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield bits = needs.masks ? MaskClearBits() : 0;
    if (gpu.clearColor && (needs.colour || gpu.framebuffer == 0)) {
        glm::vec4 c = *gpu.clearColor;
        ClearColour({c.r * c.a, c.g * c.a, c.b * c.a, c.a});
        if (needs.colour) bits |= GL_COLOR_BUFFER_BIT;
        // Given also where the pass's first item covers the surface and its own clear is left
        // out: that item hides what they clear. Left out there, they were still owed, and every
        // frame after was drawn whole for them.
        if (gpu.framebuffer == 0) ClearUntilStorageGoes(gpu);
    }
    if (!bits) return;
    if (!clipped) {
        glClear(bits);
        return;
    }
    for (const PixelBox& box : gpu.screenClips) {
        glScissor(box.x, box.y, box.width, box.height);
        glClear(bits);
    }
}

}  // namespace

Renderer::Renderer() {
    if (!SDL_GL_GetCurrentContext()) throw std::runtime_error("the renderer needs a current drawing context");
    _gpu = std::make_unique<Gpu>();
    MakeGeometry(_gpu->vertexArray, _gpu->vertexBuffer, _gpu->indexBuffer);
    MakeGeometry(_gpu->straightArray, _gpu->straightVertexBuffer, _gpu->straightIndexBuffer);
    _white = Texture::FromImage(Image(1, 1, glm::u8vec4(255)), TextureOptions{.mipmaps = false});
    GLint stencilBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    _gpu->screenHasStencil = stencilBits > 0;
    _gpu->swapHeld = [this] { _gpu->swapWith(_gpu->held); };
    _gpu->swapWith = [this](Gpu::HeldPass& held) {
        std::swap(_targetSize, held.size);
        std::swap(_camera, held.camera);
        std::swap(_gpu->framebuffer, held.framebuffer);
        std::swap(_batcher, held.batcher);
        std::swap(_texturesInUse, held.textures);
        std::swap(_straight, held.straight);
        std::swap(_straightCount, held.straightCount);
        std::swap(_gpu->clearPending, held.clearPending);
        std::swap(_gpu->clearColor, held.clearColor);
        std::swap(_gpu->opaquePictures, held.opaquePictures);
        std::swap(_gpu->redraws, held.redraws);
    };
    _gpu->submitHeld = [this] {
        Gpu& gpu = *_gpu;
        // Drawn before the frame's end, the frame's passes are drawn whole, the earlier ones first:
        // what follows them is not known yet.
        if (gpu.framing && (gpu.holding || !gpu.frameHeld.empty())) gpu.frameDrawnWhole = true;
        CompareHeldPass(true);
        if (!gpu.frameHeld.empty()) SubmitFrameHeld();
        if (!gpu.holding) return;
        gpu.holding = false;  // first: nothing it sends can ask for it again
        // Drawn whole, even when a kept picture being drawn in part asks for it.
        std::optional<PixelBox> clip = std::exchange(gpu.clip, std::nullopt);
        gpu.swapHeld();
        DrawPendingRedraws();
        // Its textures were sent as it ended, and have not changed on the GPU since
        // (BeforeTextureChanges): they are not sent again.
        if (_batcher.ItemCount() > 0) Submit(_batcher, {}, gpu.framebuffer);
        ClearPassTarget(gpu, _targetSize);
        gpu.swapHeld();
        gpu.held.Clear();
        gpu.clip = clip;
    };
    LiveRenderers().emplace_back(this, _gpu.get());
}

Renderer::~Renderer() {
    auto& live = LiveRenderers();
    live.erase(std::remove_if(live.begin(), live.end(), [this](const auto& entry) { return entry.first == this; }),
               live.end());
}

namespace {

// The least and the most target pixels that a pixel of the texture covers over an item's
// triangles, as the sampler's level of detail reads them, or none for an item of no area. The most
// takes each side's largest step alone, the least the whole step: whichever way the rasterizer
// measures a step, the level chosen from them serves the item.
std::optional<glm::vec2> DrawnScales(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                                     const glm::mat4& modelViewProjection, glm::ivec2 target, glm::ivec2 texels) {
    auto pixel = [&](const Vertex& vertex) {
        glm::vec4 clip = modelViewProjection * glm::vec4(vertex.position, 1);
        return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * glm::vec2(target);
    };
    float smallest = std::numeric_limits<float>::infinity();
    float largest = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        glm::vec2 p = pixel(a), toB = pixel(b) - p, toC = pixel(c) - p;
        float area = toB.x * toC.y - toC.x * toB.y;
        if (std::abs(area) < 1e-6f) continue;
        glm::vec2 alongB = (b.uv - a.uv) * glm::vec2(texels), alongC = (c.uv - a.uv) * glm::vec2(texels);
        // Texture pixels per target pixel, across and up the target.
        glm::vec2 across = (alongB * toC.y - alongC * toB.y) / area;
        glm::vec2 up = (alongC * toB.x - alongB * toC.x) / area;
        float step = std::max({std::abs(across.x), std::abs(across.y), std::abs(up.x), std::abs(up.y)});
        if (step <= 0) continue;
        largest = std::max(largest, 1 / step);
        smallest = std::min(smallest, 1 / std::max(glm::length(across), glm::length(up)));
    }
    if (largest == 0) return std::nullopt;
    return glm::vec2(smallest, largest);
}

// Tells a texture whose storage follows the size it is drawn at the scales of an item drawn from it.
void TellDrawnScale(const Texture& texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                    const Camera& camera, const glm::mat4& model, glm::ivec2 target) {
    if (!texture.FollowsDrawnSize()) return;
    if (auto scales = DrawnScales(vertices, indices, camera.ViewProjection(target) * model, target, texture.Size()))
        const_cast<Texture&>(texture).NoteDrawnScale(scales->x, scales->y);
}

}  // namespace

SortingGroupId Renderer::AddSortingGroup(SortKey key, float z, SortingGroupId parent) {
    if (!_open) throw std::logic_error("sorting groups belong to an open render pass");
    return Batcher().AddSortingGroup(key, z, parent);
}

void Renderer::Draw(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const glm::mat4& model,
                    const DrawSettings& settings) {
    if (!_open) throw std::logic_error("drawing needs an open render pass");
    const Texture* texture = settings.texture ? settings.texture : _white.Raw();
    if (texture == _target || (_layer && texture == _layer->_picture.handle.Raw()))
        throw std::logic_error("a render texture cannot be drawn into itself");
    if (texture->StorageFreed()) throw std::logic_error("a texture whose storage was freed cannot be drawn");
    DrawBatcher& batcher = Batcher();
    size_t before = batcher.ItemCount();
    batcher.Add(vertices, indices, model, settings, texture);
    if (batcher.ItemCount() > before && !_layer && vertices.size() == 4 && indices.size() == 6 &&
        settings.material.kind == MaterialKind::Default && settings.writesMask < 0 &&
        settings.maskInteraction == MaskInteraction::None && vertices[0].color.a > 0 && vertices[0].color.a < 255 &&
        std::all_of(vertices.begin(), vertices.end(), [&](const Vertex& v) { return v.color == vertices[0].color; }))
        _gpu->layerCandidates.push_back(uint32_t(batcher.Vertices().size() - 4));
    if (batcher.ItemCount() == before || texture == _white.Raw()) return;
    TellDrawnScale(*texture, vertices, indices, _camera, model, _targetSize);
    std::vector<Ref<Texture>>& inUse = TexturesInUse();
    if (std::none_of(inUse.begin(), inUse.end(), [&](const Ref<Texture>& t) { return t.Raw() == texture; }))
        inUse.emplace_back(const_cast<Texture*>(texture));
}

void Renderer::DrawQuads(std::span<const TexturedQuad> quads, const glm::mat4& model, const DrawSettings& settings) {
    _scratch.Clear();
    for (const TexturedQuad& q : quads) {
        glm::u8vec4 color = Image::Premultiply(q.color);
        glm::vec2 extent = glm::max(q.max - q.min, glm::vec2(1e-6f));
        auto corner = [&](glm::vec2 p, glm::vec2 uv) {
            return Vertex{glm::vec3(p, 0), uv, color, (p - q.min) / extent};
        };
        _scratch.AddQuad({corner(q.min, q.uvMin), corner({q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}),
                          corner(q.max, q.uvMax), corner({q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y})});
    }
    Draw(_scratch, model, settings);
}

namespace {

// The sprite's triangles as they are drawn with `material`, over its visible strips alone where
// `clearMargin` is zero or more (BuildSpriteMesh).
void BuildDrawnSpriteMesh(const Sprite& sprite, const SpriteStyle& style, const Material& material, Mesh& mesh,
                          int clearMargin = -1) {
    SpriteStyle drawn = style;
    if (material.kind == MaterialKind::Wave && drawn.mode == SpriteDrawMode::Simple && drawn.columns <= 1) {
        // Enough columns that the wave bends smoothly: eight a wavelength.
        float width = drawn.size.value_or(sprite.Size()).x;
        drawn.columns = int(std::ceil(std::abs(width * material.waveFrequency) * 8));
    }
    BuildSpriteMesh(sprite, drawn, mesh, clearMargin);
}

// How many pixels of the sprite's rectangle beyond its visible strips the GPU's filtering may read
// for `mesh`, the sprite drawn whole, or -1 where it is drawn whole: a mask (whose cut-off may take
// clear pixels), a material that reads the texture elsewhere than at the pixel drawn (a ripple, a
// distance field's outline) or bends the sprite, or a sprite whose strips are unknown. Trilinear
// filtering at the level drawn reads the next level too, whose pixels each stand for twice as
// many, and a pixel that a level's filtering takes holds the picture's pixels within half its
// width again: twice the width of that level's pixels holds them all.
int SpriteClearMargin(const Sprite& sprite, const SpriteStyle& style, const DrawSettings& settings, const Mesh& mesh,
                      const glm::mat4& modelViewProjection, glm::ivec2 target) {
    const MaterialKind kind = settings.material.kind;
    const bool cut =
        style.mode == SpriteDrawMode::Simple ||
        (style.mode == SpriteDrawMode::Filled && (style.fillMethod != FillMethod::Radial360 || style.fillAmount >= 1));
    if (sprite.VisibleStrips().empty() || !cut || style.columns > 1 || settings.writesMask >= 0 ||
        kind == MaterialKind::Wave || kind == MaterialKind::DistanceField || kind == MaterialKind::Ripple)
        return -1;
    const Texture& texture = *sprite.SourceTexture();
    auto scales = DrawnScales(mesh.vertices, mesh.indices, modelViewProjection, target, texture.Size());
    if (!scales || !(scales->x > 0)) return -1;
    const float texelsPerPixel = std::max(1.0f, 1 / scales->x);
    const int level = std::max(texture.StoredLevel(), int(std::floor(std::log2(texelsPerPixel))) + 1);
    if (level > 12) return -1;
    return (2 << level) + 1;
}

}  // namespace

void Renderer::DrawSprite(const Sprite& sprite, const SpriteStyle& style, const glm::mat4& model,
                          DrawSettings settings) {
    _scratch.Clear();
    BuildDrawnSpriteMesh(sprite, style, settings.material, _scratch);
    if (!sprite.VisibleStrips().empty() && _open) {
        const int margin = SpriteClearMargin(sprite, style, settings, _scratch,
                                             _camera.ViewProjection(_targetSize) * model, _targetSize);
        if (margin >= 0) {
            _scratch.Clear();
            BuildDrawnSpriteMesh(sprite, style, settings.material, _scratch, margin);
        }
    }
    settings.texture = sprite.SourceTexture().Raw();
    Draw(_scratch, model, settings);
}

void Renderer::SendSpriteAhead(const Sprite& sprite, const SpriteStyle& style, const Material& material,
                               const glm::mat4& model, const Camera& camera, glm::ivec2 target) {
    Texture* texture = sprite.SourceTexture().Raw();
    if (!texture || texture->StorageFreed()) return;
    if (texture->FollowsDrawnSize() && target.x > 0 && target.y > 0) {
        Mesh mesh;
        BuildDrawnSpriteMesh(sprite, style, material, mesh);
        TellDrawnScale(*texture, mesh.vertices, mesh.indices, camera, model, target);
    }
    texture->Upload();
}

bool Renderer::BeginCachedLayer(CachedLayer& layer, DrawSettings settings, float z, float alpha) {
    if (!_open) throw std::logic_error("a cached layer belongs to an open render pass");
    if (_layer) return false;
    // The picture's item is added at the end, over the box that the submissions cover: nothing
    // else reaches the pass in between, so it sorts as if added now.
    _layer = &layer;
    _layerSettings = settings;
    _layerZ = z;
    _layerAlpha = std::clamp(alpha, 0.0f, 1.0f);
    return true;
}

namespace {

// Whether a material's look moves with the frame clock.
bool UsesTime(const Material& material) {
    return material.kind == MaterialKind::Wave || (material.kind == MaterialKind::Shine && material.shineSpeed != 0);
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A cached layer's record of what it was drawn from: its batches, vertices and sorted indices.
template <class Key>
struct LayerRecord {
    const std::vector<Key>& batches;
    const std::vector<BatchVertex>& vertices;
    const std::vector<uint32_t>& indices;

    // Whether batch `a` of this record draws what batch `b` of `other` draws, wherever they lie.
    bool SameBatch(size_t a, const LayerRecord& other, size_t b) const {
        Key one = batches[a], two = other.batches[b];
        if (one.indexCount != two.indexCount) return false;
        one.firstIndex = two.firstIndex;
        if (!(one == two)) return false;
        for (uint32_t i = 0; i < one.indexCount; ++i)
            if (std::memcmp(&vertices[indices[batches[a].firstIndex + i]],
                            &other.vertices[other.indices[two.firstIndex + i]], sizeof(BatchVertex)) != 0)
                return false;
        return true;
    }
    uint64_t Digest(size_t a) const {
        const Key& key = batches[a];
        uint64_t digest = 1469598103934665603ull ^ (key.texture * 31 + key.version) ^ (uint64_t(key.indexCount) << 40);
        for (uint32_t i = 0; i < key.indexCount; ++i) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(&vertices[indices[key.firstIndex + i]]);
            for (size_t k = 0; k < sizeof(BatchVertex); ++k) digest = (digest ^ bytes[k]) * 1099511628211ull;
        }
        return digest;
    }
};

// The batches to compare at most, as old against new, for the box of items added or taken away.
constexpr size_t MostBatchPairsCompared = 1 << 16;

// The target pixels that can differ between two records of a layer in which items were added,
// taken away or changed while the rest kept their order (a piece laid on a board, or lifted off
// it): the batches of each that the longest run of the same batches in the same order leaves out,
// where they lie in their own record. Outside them the same batches are drawn in the same order.
// None when the records are too long to compare.
template <class Key>
std::optional<PixelBox> ChangedBatchesBox(const LayerRecord<Key>& now, const LayerRecord<Key>& before,
                                          const glm::mat4& viewProjection, glm::ivec2 size) {
    const size_t n = now.batches.size(), m = before.batches.size();
    if (n * m > MostBatchPairsCompared) return std::nullopt;
    std::vector<uint64_t> digestNow(n), digestBefore(m);
    for (size_t a = 0; a < n; ++a) digestNow[a] = now.Digest(a);
    for (size_t b = 0; b < m; ++b) digestBefore[b] = before.Digest(b);
    // run[a][b]: the longest common run of batches from a and b on.
    std::vector<uint16_t> run((n + 1) * (m + 1), 0);
    auto at = [&](size_t a, size_t b) -> uint16_t& { return run[a * (m + 1) + b]; };
    for (size_t a = n; a-- > 0;)
        for (size_t b = m; b-- > 0;)
            at(a, b) =
                digestNow[a] == digestBefore[b] ? uint16_t(at(a + 1, b + 1) + 1) : std::max(at(a + 1, b), at(a, b + 1));
    std::vector<bool> keptNow(n, false), keptBefore(m, false);
    for (size_t a = 0, b = 0; a < n && b < m;) {
        if (digestNow[a] == digestBefore[b] && at(a, b) == at(a + 1, b + 1) + 1) {
            // A digest alike by chance keeps neither.
            keptNow[a] = keptBefore[b] = now.SameBatch(a, before, b);
            ++a, ++b;
        } else if (at(a + 1, b) >= at(a, b + 1)) {
            ++a;
        } else {
            ++b;
        }
    }
    PixelBounds bounds;
    auto add = [&](const LayerRecord<Key>& record, size_t batch) {
        const Key& key = record.batches[batch];
        for (uint32_t i = key.firstIndex; i < key.firstIndex + key.indexCount; ++i)
            bounds.Add(record.vertices[record.indices[i]].position, viewProjection, size);
    };
    for (size_t a = 0; a < n; ++a)
        if (!keptNow[a]) add(now, a);
    for (size_t b = 0; b < m; ++b)
        if (!keptBefore[b]) add(before, b);
    return bounds.Box(size);
}

}  // namespace

namespace {

// Whether a cached layer's picture, drawn from a built batcher, is opaque over the whole target:
// its lowest item is, and whatever is blended over opaque pixels leaves them opaque.
bool PictureOpaque(const Renderer::Gpu& gpu, const DrawBatcher& batcher, const glm::mat4& viewProjection,
                   glm::ivec2 targetSize) {
    auto lowest = std::find_if(batcher.Batches().begin(), batcher.Batches().end(),
                               [](const DrawBatch& batch) { return batch.writesMask < 0; });
    return lowest != batcher.Batches().end() && CoversTarget(*lowest, LookOf(gpu, *lowest, batcher), batcher.Vertices(),
                                                             batcher.SortedIndices(), viewProjection, targetSize);
}

// The colour a built layer shows on every pixel of the target, when its topmost item is one
// opaque quad of one colour over the whole target, drawn plainly from the white picture: all the
// layer's other items lie hidden beneath it, so its picture would hold that colour alone (a cover
// whose backdrop is up, fading in or out as one).
std::optional<glm::u8vec4> OneColourOf(const DrawBatcher& batcher, const Texture& white,
                                       const glm::mat4& viewProjection, glm::ivec2 targetSize) {
    if (batcher.Batches().empty()) return std::nullopt;
    const DrawBatch& top = batcher.Batches().back();
    if (top.indexCount < 6 || top.texture != &white || top.material->kind != MaterialKind::Default ||
        top.writesMask >= 0 || top.interaction != MaskInteraction::None || top.alphaCutoff >= 0)
        return std::nullopt;
    const auto& vertices = batcher.Vertices();
    const auto& indices = batcher.SortedIndices();
    const glm::u8vec4 colour = vertices[indices[top.firstIndex + top.indexCount - 1]].color;
    if (colour.a != 255) return std::nullopt;
    for (uint32_t i = top.firstIndex + top.indexCount - 6; i < top.firstIndex + top.indexCount; ++i)
        if (vertices[indices[i]].color != colour || vertices[indices[i]].overlay.a != 0) return std::nullopt;
    std::optional<PixelBox> box =
        FirstRectangleOf(top, vertices, indices, viewProjection, targetSize, top.indexCount - 6);
    if (!box || box->x != 0 || box->y != 0 || box->width != targetSize.x || box->height != targetSize.y)
        return std::nullopt;
    return colour;
}

}  // namespace

namespace {

// Whether two boxes overlap or touch.
bool Touch(const PixelBox& a, const PixelBox& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Adds a box to boxes apart from each other, joined with those it touches into the box around them.
void JoinBox(std::vector<PixelBox>& boxes, PixelBox box) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (Touch(boxes[i], box)) {
                int right = std::max(box.x + box.width, boxes[i].x + boxes[i].width);
                int top = std::max(box.y + box.height, boxes[i].y + boxes[i].height);
                box.x = std::min(box.x, boxes[i].x);
                box.y = std::min(box.y, boxes[i].y);
                box.width = right - box.x;
                box.height = top - box.y;
                boxes.erase(boxes.begin() + ptrdiff_t(i));
                joined = true;
                break;
            }
    }
    boxes.push_back(box);
}

// A built layer whose lowest item is one opaque quad of one colour over the whole target, drawn
// plainly from the white picture, and the boxes apart from each other that its other items cover
// (a cover's sky, and its clouds and hills): nothing when masks take part, or when the boxes are
// many or cover most of the target, where one picture of it all costs no more.
struct Backdrop {
    glm::u8vec4 colour{0};
    std::vector<PixelBox> boxes;
    // The box of each triangle over the colour.
    std::vector<PixelBox> pieces;
};

std::optional<Backdrop> BackdropOf(const DrawBatcher& batcher, const Texture& white, const glm::mat4& viewProjection,
                                   glm::ivec2 targetSize) {
    constexpr size_t MostBoxes = 8, MostTriangles = 4096;
    const auto& batches = batcher.Batches();
    if (batches.empty()) return std::nullopt;
    const DrawBatch& lowest = batches.front();
    if (lowest.indexCount < 6 || lowest.texture != &white || lowest.material->kind != MaterialKind::Default ||
        lowest.alphaCutoff >= 0)
        return std::nullopt;
    const auto& vertices = batcher.Vertices();
    const auto& indices = batcher.SortedIndices();
    Backdrop backdrop{.colour = vertices[indices[lowest.firstIndex]].color};
    if (backdrop.colour.a != 255) return std::nullopt;
    for (uint32_t i = lowest.firstIndex; i < lowest.firstIndex + 6; ++i)
        if (vertices[indices[i]].color != backdrop.colour || vertices[indices[i]].overlay.a != 0) return std::nullopt;
    std::optional<PixelBox> whole = FirstRectangleOf(lowest, vertices, indices, viewProjection, targetSize);
    if (!whole || whole->x != 0 || whole->y != 0 || whole->width != targetSize.x || whole->height != targetSize.y)
        return std::nullopt;
    size_t triangles = 0;
    for (const DrawBatch& batch : batches) {
        if (batch.writesMask >= 0 || batch.interaction != MaskInteraction::None) return std::nullopt;
        // The colour's own quad is the lowest batch's first; what that batch holds after it lies over it.
        const uint32_t first = batch.firstIndex + (&batch == &lowest ? 6 : 0);
        triangles += (batch.firstIndex + batch.indexCount - first) / 3;
        if (triangles > MostTriangles) return std::nullopt;
        float wave = batch.material->kind == MaterialKind::Wave ? std::abs(batch.material->waveAmplitude) : 0.0f;
        for (uint32_t i = first; i + 3 <= batch.firstIndex + batch.indexCount; i += 3) {
            PixelBounds bounds;
            for (uint32_t corner = i; corner < i + 3; ++corner) {
                glm::vec3 p = vertices[indices[corner]].position;
                for (float dy : {-wave, wave}) bounds.Add({p.x, p.y + dy, p.z}, viewProjection, targetSize);
            }
            PixelBox box = bounds.Box(targetSize);
            if (box.width == 0 || box.height == 0) continue;
            backdrop.pieces.push_back(box);
            JoinBox(backdrop.boxes, box);
            if (backdrop.boxes.size() > MostBoxes * 4) return std::nullopt;
        }
    }
    int64_t covered = 0;
    for (const PixelBox& box : backdrop.boxes) covered += int64_t(box.width) * box.height;
    if (backdrop.boxes.empty() || backdrop.boxes.size() > MostBoxes ||
        covered * 4 > int64_t(targetSize.x) * targetSize.y * 3)
        return std::nullopt;
    return backdrop;
}

int64_t Area(const PixelBox& box) { return int64_t(box.width) * box.height; }

// The pixels of a box of joined pieces that the pieces cover, in columns side by side, each as tall
// as the pieces over it reach: a cover's hills, low at one side and high at the other, keep no sky
// above the low side. Neighbours join while that adds less than a sixty-fourth of their pixels,
// and until they are few.
std::vector<PixelBox> ColumnsOf(const PixelBox& box, const std::vector<PixelBox>& pieces) {
    constexpr size_t MostColumns = 8;
    std::vector<const PixelBox*> inside;
    std::vector<int> cuts{box.x, box.x + box.width};
    for (const PixelBox& piece : pieces)
        if (piece.x >= box.x && piece.x + piece.width <= box.x + box.width && piece.y >= box.y &&
            piece.y + piece.height <= box.y + box.height) {
            inside.push_back(&piece);
            cuts.insert(cuts.end(), {piece.x, piece.x + piece.width});
        }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<PixelBox> columns;
    for (size_t c = 0; c + 1 < cuts.size(); ++c) {
        const int left = cuts[c], right = cuts[c + 1];
        int bottom = std::numeric_limits<int>::max(), top = std::numeric_limits<int>::min();
        for (const PixelBox* piece : inside)
            if (piece->x < right && piece->x + piece->width > left) {
                bottom = std::min(bottom, piece->y);
                top = std::max(top, piece->y + piece->height);
            }
        if (bottom >= top) continue;
        columns.push_back({left, bottom, right - left, top - bottom});
    }
    for (;;) {
        size_t best = columns.size();
        PixelBox joined;
        int64_t least = std::numeric_limits<int64_t>::max();
        for (size_t c = 0; c + 1 < columns.size(); ++c) {
            const PixelBox &a = columns[c], &b = columns[c + 1];
            if (a.x + a.width != b.x) continue;
            const int bottom = std::min(a.y, b.y), top = std::max(a.y + a.height, b.y + b.height);
            const PixelBox both{a.x, bottom, a.width + b.width, top - bottom};
            if (const int64_t added = Area(both) - Area(a) - Area(b); added < least) {
                least = added, best = c, joined = both;
            }
        }
        if (best == columns.size() || (columns.size() <= MostColumns && least * 64 >= Area(joined))) break;
        columns[best] = joined;
        columns.erase(columns.begin() + ptrdiff_t(best) + 1);
    }
    return columns;
}

// A box of the target and where it lies in the picture of them.
struct PlacedBox {
    PixelBox box;
    glm::ivec2 at{0};
};

// Places the boxes in one picture `width` wide, in their order (tallest first), each where it lies
// lowest over those placed, then leftmost, and gives the picture's height; zero when one is wider.
int PackBoxes(std::vector<PlacedBox>& boxes, int width) {
    struct Step {
        int x, width, top;
    };
    std::vector<Step> skyline{{0, width, 0}};
    int height = 0;
    for (PlacedBox& placed : boxes) {
        const glm::ivec2 size(placed.box.width, placed.box.height);
        if (size.x > width) return 0;
        int bestX = 0, bestY = std::numeric_limits<int>::max();
        for (const Step& start : skyline) {
            if (start.x + size.x > width) break;
            int y = 0;
            for (const Step& step : skyline)
                if (step.x < start.x + size.x && step.x + step.width > start.x) y = std::max(y, step.top);
            if (y < bestY) bestY = y, bestX = start.x;
        }
        placed.at = {bestX, bestY};
        height = std::max(height, bestY + size.y);
        // The skyline rises over the box.
        const int left = bestX, right = bestX + size.x;
        std::vector<Step> raised;
        for (const Step& step : skyline) {
            if (step.x < left) raised.push_back({step.x, std::min(step.width, left - step.x), step.top});
            if (step.x + step.width > right) {
                const int from = std::max(step.x, right);
                raised.push_back({from, step.x + step.width - from, step.top});
            }
        }
        raised.push_back({left, right - left, bestY + size.y});
        std::sort(raised.begin(), raised.end(), [](const Step& a, const Step& b) { return a.x < b.x; });
        skyline.clear();
        for (const Step& step : raised)
            if (!skyline.empty() && skyline.back().top == step.top)
                skyline.back().width += step.width;
            else
                skyline.push_back(step);
    }
    return height;
}

// The target's pixels outside boxes apart from each other, as upright rectangles: a band between
// each two heights where a box begins or ends, cut where boxes cross it.
std::vector<PixelBox> Around(const std::vector<PixelBox>& boxes, glm::ivec2 targetSize) {
    std::vector<int> heights{0, targetSize.y};
    for (const PixelBox& box : boxes) heights.insert(heights.end(), {box.y, box.y + box.height});
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    std::vector<PixelBox> around;
    for (size_t h = 0; h + 1 < heights.size(); ++h) {
        int bottom = heights[h], top = heights[h + 1];
        std::vector<std::pair<int, int>> crossing;
        for (const PixelBox& box : boxes)
            if (box.y <= bottom && box.y + box.height >= top) crossing.emplace_back(box.x, box.x + box.width);
        std::sort(crossing.begin(), crossing.end());
        int x = 0;
        for (auto [left, right] : crossing) {
            if (left > x) around.push_back({x, bottom, left - x, top - bottom});
            x = std::max(x, right);
        }
        if (x < targetSize.x) around.push_back({x, bottom, targetSize.x - x, top - bottom});
    }
    return around;
}

}  // namespace

bool Renderer::LayerChanged() {
    CachedLayer& layer = *_layer;
    _gpu->layerChange.reset();
    std::vector<CachedLayer::BatchKey> keys;
    keys.reserve(_layerBatcher.Batches().size());
    bool moving = false;
    for (const DrawBatch& batch : _layerBatcher.Batches()) {
        keys.push_back({.firstIndex = batch.firstIndex,
                        .indexCount = batch.indexCount,
                        .texture = batch.texture->Serial(),
                        .version = batch.texture->ContentVersion(),
                        .material = *batch.material,
                        .writesMask = batch.writesMask,
                        .interaction = batch.interaction,
                        .channels = batch.channels,
                        .alphaCutoff = batch.alphaCutoff});
        moving = moving || UsesTime(*batch.material);
    }
    bool same = layer._drawn && layer._camera.center == _camera.center &&
                layer._camera.halfHeight == _camera.halfHeight && (!moving || layer._time == _time) &&
                keys == layer._batches && SameBytes(_layerBatcher.Vertices(), layer._vertices) &&
                SameBytes(_layerBatcher.SortedIndices(), layer._indices);
    if (same) return false;
    // Where the same items were submitted in the same order, only where one of them lay or lies now
    // can a pixel differ: pixels clear of every changed item, and of every changed mask, keep what
    // covers them, and what masks them.
    const auto& vertices = _layerBatcher.Vertices();
    const auto& indices = _layerBatcher.SortedIndices();
    if (layer._drawn && layer._camera.center == _camera.center && layer._camera.halfHeight == _camera.halfHeight &&
        !moving && keys.size() == layer._batches.size() && vertices.size() == layer._vertices.size() &&
        SameBytes(indices, layer._indices)) {
        const glm::mat4 viewProjection = _camera.ViewProjection(_targetSize);
        PixelBounds bounds;
        bool sameItems = true;
        for (size_t b = 0; b < keys.size() && sameItems; ++b) {
            const CachedLayer::BatchKey &now = keys[b], &before = layer._batches[b];
            sameItems = now.firstIndex == before.firstIndex && now.indexCount == before.indexCount &&
                        now.writesMask == before.writesMask && now.interaction == before.interaction &&
                        now.channels == before.channels && now.alphaCutoff == before.alphaCutoff;
            if (!sameItems) break;
            // Its texture, the texture's content or its material changed, or one of its corners.
            bool touched = !(now == before);
            for (uint32_t i = now.firstIndex; i < now.firstIndex + now.indexCount && !touched; ++i)
                touched = std::memcmp(&vertices[indices[i]], &layer._vertices[indices[i]], sizeof(BatchVertex)) != 0;
            if (!touched) continue;
            for (uint32_t i = now.firstIndex; i < now.firstIndex + now.indexCount; ++i) {
                bounds.Add(vertices[indices[i]].position, viewProjection, _targetSize);
                bounds.Add(layer._vertices[indices[i]].position, viewProjection, _targetSize);
            }
        }
        if (sameItems) _gpu->layerChange = bounds.Box(_targetSize);
    }
    // Items added or taken away: where the items around them stay as they were, only where those
    // lie or lay. Masks are left out, which may clip what lies far from them.
    auto masksNothing = [](const std::vector<CachedLayer::BatchKey>& batches) {
        return std::all_of(batches.begin(), batches.end(), [](const CachedLayer::BatchKey& key) {
            return key.writesMask < 0 && key.interaction == MaskInteraction::None;
        });
    };
    if (!_gpu->layerChange && layer._drawn && layer._camera.center == _camera.center &&
        layer._camera.halfHeight == _camera.halfHeight && !moving && masksNothing(keys) && masksNothing(layer._batches))
        _gpu->layerChange = ChangedBatchesBox<CachedLayer::BatchKey>({keys, vertices, indices},
                                                                     {layer._batches, layer._vertices, layer._indices},
                                                                     _camera.ViewProjection(_targetSize), _targetSize);
    layer._drawn = true;
    layer._camera = _camera;
    layer._time = _time;
    layer._vertices = _layerBatcher.Vertices();
    layer._indices = _layerBatcher.SortedIndices();
    layer._batches = std::move(keys);
    return true;
}

bool Renderer::DrawLayerInParts() {
    CachedLayer& layer = *_layer;
    const glm::mat4 viewProjection = _camera.ViewProjection(_targetSize);
    const auto alphaStep = uint8_t(std::lround(_layerAlpha * 255));
    if (alphaStep == 255) return false;
    std::optional<Backdrop> backdrop = BackdropOf(_layerBatcher, *_white, viewProjection, _targetSize);
    if (!backdrop) return false;
    ++_stats.cachedLayers;
    // The columns of the boxes packed close in one picture, so that the driver draws one target for
    // them, as for a picture of the whole layer: of the widths from the widest column's to the
    // target's, the one that holds them in the fewest pixels.
    std::vector<PixelBox> boxes;
    for (const PixelBox& box : backdrop->boxes)
        for (const PixelBox& column : ColumnsOf(box, backdrop->pieces)) boxes.push_back(column);
    std::sort(boxes.begin(), boxes.end(), [](const PixelBox& a, const PixelBox& b) {
        return a.height != b.height ? a.height > b.height : a.width != b.width ? a.width > b.width : a.x < b.x;
    });
    std::vector<int> widths{_targetSize.x};
    int widest = 0, together = 0;
    for (const PixelBox& box : boxes) {
        widest = std::max(widest, box.width);
        widths.push_back(together += box.width);
    }
    widths.push_back(widest);
    glm::ivec2 size(0);
    std::vector<PlacedBox> packed;
    for (int width : widths) {
        if (width < widest || width > _targetSize.x) continue;
        std::vector<PlacedBox> trial;
        for (const PixelBox& box : boxes) trial.push_back({box});
        const int height = PackBoxes(trial, width);
        if (height > 0 && (size.x == 0 || int64_t(width) * height < int64_t(size.x) * size.y)) {
            size = {width, height};
            packed = std::move(trial);
        }
    }
    std::vector<CachedLayer::Part> parts;
    for (const PlacedBox& placed : packed)
        parts.push_back(
            {.origin = {placed.box.x, placed.box.y}, .size = {placed.box.width, placed.box.height}, .at = placed.at});
    std::vector<Gpu::KeptPicture>& kept = _gpu->keptPictures;
    auto keptOf = [&](const RenderTexture* picture) {
        return std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.picture.Raw() == picture; });
    };
    RenderTexture* picture = layer._picture.handle.TryGet();
    if (picture && keptOf(picture) == kept.end()) picture = nullptr;  // let go
    if (!picture || picture->Size() != size || parts != layer._parts || layer._targetSize != _targetSize) {
        // The picture replaced goes before the new one is made: never both at once.
        if (auto found = keptOf(picture); found != kept.end()) LetKeptGo(kept, found);
        kept.push_back({RenderTexture::Create(size, false, false)});
        picture = kept.back().picture.Raw();
        layer._picture.handle = picture;
        layer._targetSize = _targetSize;
        layer._pictureStale = true;
    }
    keptOf(picture)->drawn = true;
    layer._parts = std::move(parts);
    layer._origin = glm::ivec2(0);
    if (_submitting) {
        UploadLayerTextures();
        const bool changed = LayerChanged();
        layer._changedLastTime = changed;
        if (changed || layer._pictureStale) {
            BeforeTextureChanges(*picture);
            picture->MarkDrawn();
            WaitForIdleDriver();
            glBindFramebuffer(GL_FRAMEBUFFER, picture->NativeFramebuffer());
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT | MaskClearBits());
            // Each box is drawn into its place alone, shifted by whole pixels.
            for (const CachedLayer::Part& part : layer._parts) {
                _gpu->clip = PixelBox{part.at.x, part.at.y, part.size.x, part.size.y};
                Submit(_layerBatcher, _layerTextures, picture->NativeFramebuffer(), picture, part.origin - part.at);
            }
            _gpu->clip.reset();
            layer._pictureStale = false;
            ++layer._redraws;
            ++_stats.cachedLayersRedrawn;
        }
    }

    // Each box of the picture in its place, sampled at the nearest, and the colour around them,
    // all at the layer's alpha; they lie apart, so in any order.
    _layer = nullptr;
    const glm::vec2 low = _camera.ScreenToWorld({0, 0}, _targetSize);
    const glm::vec2 high = _camera.ScreenToWorld(glm::vec2(_targetSize), _targetSize);
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    auto quad = [&](glm::ivec2 origin, glm::ivec2 extent, glm::u8vec4 colour, std::optional<glm::ivec2> in) {
        glm::vec2 from = glm::vec2(origin) / glm::vec2(_targetSize);
        glm::vec2 to = glm::vec2(origin + extent) / glm::vec2(_targetSize);
        auto corner = [&](glm::vec2 corner) {
            glm::vec2 at = glm::mix(from, to, corner);
            glm::vec2 uv = in ? (glm::vec2(*in) + corner * glm::vec2(extent)) / glm::vec2(size) : at;
            return Vertex{glm::vec3(glm::mix(low, high, at), 0), uv, colour, at};
        };
        return std::array<Vertex, 4>{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
    };
    glm::mat4 model(1);
    model[3][2] = _layerZ;
    DrawSettings settings = _layerSettings;
    settings.material = {};
    settings.writesMask = -1;
    settings.texture = picture;
    for (const CachedLayer::Part& part : layer._parts)
        Draw(quad(part.origin, part.size, glm::u8vec4(alphaStep), part.at), indices, model, settings);
    // The picture's alpha is a whole step, as its item's white is.
    const float alpha = float(alphaStep) / 255.0f;
    const glm::u8vec4 faded(glm::round(glm::vec4(backdrop->colour) * alpha));
    settings.texture = nullptr;
    if (faded.a > 0)
        for (const PixelBox& box : Around(boxes, _targetSize))
            Draw(quad({box.x, box.y}, {box.width, box.height}, faded, std::nullopt), indices, model, settings);
    _layer = &layer;
    return true;
}

void Renderer::EndCachedLayer() {
    if (!_layer) throw std::logic_error("no cached layer is open");
    CachedLayer& layer = *_layer;
    if (_layerBatcher.ItemCount() > 0) _layerBatcher.Build();
    if (!DrawLayerAsColour(layer) && !DrawLayerInParts()) DrawLayerPicture(layer);
    _layer = nullptr;
    _layerBatcher.Clear();
    _layerTextures.clear();
}

void Renderer::ForgetPicture(CachedLayer& layer) {
    int redraws = layer._redraws;
    layer = CachedLayer{};
    layer._redraws = redraws;
}

bool Renderer::DrawLayerAsColour(CachedLayer& layer) {
    auto colour = OneColourOf(_layerBatcher, *_white, _camera.ViewProjection(_targetSize), _targetSize);
    if (!colour) return false;
    // That colour at the layer's alpha over the whole target, in the picture's place: the same
    // pixels but for rounding, without the picture, and a see-through one is folded into what
    // lies beneath like any layer of one colour.
    _layer = nullptr;
    glm::vec2 low = _camera.ScreenToWorld({0, 0}, _targetSize);
    glm::vec2 high = _camera.ScreenToWorld(glm::vec2(_targetSize), _targetSize);
    // The picture's alpha is a whole step, as its item's white is.
    const float alpha = float(std::lround(_layerAlpha * 255)) / 255.0f;
    const glm::u8vec4 faded(glm::round(glm::vec4(*colour) * alpha));
    auto corner = [&](glm::vec2 at) { return Vertex{glm::vec3(glm::mix(low, high, at), 0), at, faded, at}; };
    const std::array<Vertex, 4> corners{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
    const std::array<uint32_t, 6> quad{0, 1, 2, 0, 2, 3};
    DrawSettings settings = _layerSettings;
    settings.texture = nullptr;
    settings.material = {};
    settings.writesMask = -1;
    glm::mat4 model(1);
    model[3][2] = _layerZ;
    if (faded.a > 0) Draw(corners, quad, model, settings);
    ForgetPicture(layer);
    return true;
}

void Renderer::DrawLayerPicture(CachedLayer& layer) {
    std::vector<Gpu::KeptPicture>& kept = _gpu->keptPictures;
    auto keptOf = [&](const RenderTexture* picture) {
        return std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.picture.Raw() == picture; });
    };
    layer._parts.clear();
    ++_stats.cachedLayers;
    // The picture holds only the pixels its content covers.
    PixelBox box = CoveredBox(_layerBatcher, _camera.ViewProjection(_targetSize), _targetSize);
    if (box.width == 0 || box.height == 0) {
        // Nothing to show: no picture, and the next one is drawn afresh.
        ForgetPicture(layer);
        return;
    }
    const glm::ivec2 origin(box.x, box.y), size(box.width, box.height);
    // Premultiplied: white at the layer's alpha.
    const glm::u8vec4 color(static_cast<uint8_t>(std::lround(_layerAlpha * 255)));
    RenderTexture* picture = layer._picture.handle.TryGet();
    if (picture && keptOf(picture) == kept.end()) picture = nullptr;  // let go, and read by a held pass alone
    const bool sized = picture && picture->Size() == size && layer._targetSize == _targetSize;
    const bool fits = sized && layer._origin == origin;
    bool changed = false;
    bool moved = false;
    bool straight = false;
    bool drawableStraight = false;
    // Textures are sent first, so that each one's content version counts what it will show.
    if (_submitting) {
        UploadLayerTextures();
        moved = LayerChanged();
        bool changedAgain = moved && layer._changedLastTime;
        layer._changedLastTime = moved;
        changed = moved || !fits;
        drawableStraight =
            color.a == 255 && _layerSettings.maskInteraction == MaskInteraction::None && MasksNothing(_layerBatcher);
        // Moving: drawing its picture every frame would only add a pass over the target. The
        // picture it had stands for it in the pass, whatever its box, until it stands still. One
        // let go under a cover (see End) has none while the cover hides it, and from the frame
        // after one shows it has one again.
        const bool hidden = layer._letGoUnderCover && layer._pass == _gpu->hiddenSerial;
        straight = drawableStraight && ((changedAgain && picture) || (!picture && hidden));
    }
    layer._pass = _gpu->passSerial;
    if (!straight || picture) layer._letGoUnderCover = false;
    if (!straight && !sized) {
        // A stencil only once something inside masks by it (see Submit).
        // The picture replaced goes before the new one is made: never both at once.
        if (auto found = keptOf(picture); found != kept.end()) LetKeptGo(kept, found);
        kept.push_back({RenderTexture::Create(size, false, false)});
        picture = kept.back().picture.Raw();
        layer._picture.handle = picture;
        layer._targetSize = _targetSize;
        layer._pictureStale = true;
    }
    // A box moved whole is drawn again where it now is, into the same picture.
    if (!straight) layer._origin = origin;
    if (auto found = keptOf(picture); found != kept.end()) found->drawn = true;

    StraightLayer* drawnStraight = DrawPictureQuad(layer, picture, origin, size, color, straight);
    if (drawnStraight) {
        // Drawn from its textures in the pass: any set aside are brought back.
        for (auto& texture : _layerTextures) texture->Upload();
        drawnStraight->layer = &layer;
        std::swap(drawnStraight->batcher, _layerBatcher);
        std::swap(drawnStraight->textures, _layerTextures);
        layer._pictureStale = true;
        ++_stats.cachedLayersStraight;
    } else if (_submitting) {
        RedrawPicture(layer, *picture, origin, size, fits, changed, moved && drawableStraight);
    }
}

Renderer::StraightLayer* Renderer::DrawPictureQuad(CachedLayer& layer, RenderTexture* picture, glm::ivec2 origin,
                                                   glm::ivec2 size, glm::u8vec4 color, bool straight) {
    // The picture over its box, each of its pixels on the target's pixel, sampled at the nearest
    // so that it comes back as it was drawn.
    _layer = nullptr;
    glm::vec2 low = _camera.ScreenToWorld({0, 0}, _targetSize);
    glm::vec2 high = _camera.ScreenToWorld(glm::vec2(_targetSize), _targetSize);
    glm::vec2 from = glm::vec2(origin) / glm::vec2(_targetSize);
    glm::vec2 to = glm::vec2(origin + size) / glm::vec2(_targetSize);
    auto corner = [&](glm::vec2 uv) {
        glm::vec2 at = glm::mix(from, to, uv);
        return Vertex{glm::vec3(glm::mix(low, high, at), 0), uv, color, at};
    };
    const std::array<Vertex, 4> corners{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    StraightLayer* drawnStraight = nullptr;
    if (straight) {
        if (_straightCount == _straight.size()) _straight.emplace_back();
        drawnStraight = &_straight[_straightCount++];
        // Without a picture, one of a pixel marks its place.
        if (!picture && !drawnStraight->standIn)
            drawnStraight->standIn = Texture::FromImage(Image(1, 1), TextureOptions{.mipmaps = false});
    }
    DrawSettings settings = _layerSettings;
    settings.texture = picture ? static_cast<const Texture*>(picture) : drawnStraight->standIn.Raw();
    settings.material = {};
    settings.writesMask = -1;
    glm::mat4 model(1);
    model[3][2] = _layerZ;
    Draw(corners, indices, model, settings);
    _layer = &layer;
    if (drawnStraight) drawnStraight->picture = settings.texture;
    return drawnStraight;
}

void Renderer::RedrawPicture(CachedLayer& layer, RenderTexture& picture, glm::ivec2 origin, glm::ivec2 size, bool fits,
                             bool changed, bool goesWhenHidden) {
    const PixelBox box{origin.x, origin.y, size.x, size.y};
    if (PictureOpaque(*_gpu, _layerBatcher, _camera.ViewProjection(_targetSize), _targetSize))
        _gpu->opaquePictures.push_back(&picture);
    // An earlier redraw of this layer still waiting is the last pass's own from here on.
    for (auto* redraws : {&_gpu->redraws, &_gpu->held.redraws})
        for (Gpu::PendingRedraw& redraw : *redraws)
            if (redraw.layer == &layer) redraw.layer = nullptr;
    if (changed || layer._pictureStale) {
        // Where the picture was drawn from these items in this place before, only the pixels
        // that their change can have touched, in the picture's own pixels; a picture made or
        // moved since is drawn whole.
        const bool inPart = fits && !layer._pictureStale && _gpu->layerChange;
        std::optional<glm::ivec4> part;
        if (inPart) {
            PixelBox touched = Intersection(box, *_gpu->layerChange);
            part = glm::ivec4(touched.x - origin.x, touched.y - origin.y, touched.width, touched.height);
        }
        if (_gpu->holdScreenPasses && _gpu->framebuffer == 0) {
            // A pass over the window's surface waits for the next, which may hide it whole (a
            // transition's cover): the picture is drawn when the pass is, and not for a pass
            // not drawn. Its textures stay as they are until then.
            Gpu::PendingRedraw& redraw = _gpu->redraws.emplace_back();
            redraw.layer = &layer;
            redraw.picture = Ref<RenderTexture>(&picture);
            std::swap(redraw.batcher, _layerBatcher);
            std::swap(redraw.textures, _layerTextures);
            redraw.origin = origin;
            redraw.part = part;
            redraw.still = !changed;
            redraw.goesWhenHidden = goesWhenHidden;
            return;
        }
        RedrawKept(&layer, picture, _layerBatcher, _layerTextures, origin, part);
    }
    // The picture shows what its textures would: their storage waits aside until it is drawn
    // again, from the frame that drew it, before the pass onto the screen is drawn.
    if (layer._letsPicturesGo)
        for (auto& texture : _layerTextures) texture->SetStorageAside();
}

void Renderer::RedrawKept(CachedLayer* layer, RenderTexture& picture, const DrawBatcher& batcher,
                          std::span<const Ref<Texture>> textures, glm::ivec2 origin, std::optional<glm::ivec4> box) {
    BeforeTextureChanges(picture);
    picture.MarkDrawn();
    WaitForIdleDriver();
    glBindFramebuffer(GL_FRAMEBUFFER, picture.NativeFramebuffer());
    std::optional<PixelBox> part;
    if (box) part = PixelBox{box->x, box->y, box->z, box->w};
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(part->x, part->y, part->width, part->height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | MaskClearBits());
    glDisable(GL_SCISSOR_TEST);
    _gpu->clip = part;
    Submit(batcher, textures, picture.NativeFramebuffer(), &picture, origin);
    _gpu->clip.reset();
    std::vector<Gpu::KeptPicture>& kept = _gpu->keptPictures;
    for (Gpu::KeptPicture& k : kept)
        if (k.picture.Raw() == &picture) k.redrawn = true;
    ++_stats.cachedLayersRedrawn;
    if (!layer || layer->_picture.handle.TryGet() != &picture) return;
    layer->_pictureStale = false;
    ++layer->_redraws;
}

void Renderer::DrawPendingRedraws() {
    // Taken first: drawing one may hold nothing, but the list must not change under the loop.
    std::vector<Gpu::PendingRedraw> redraws = std::exchange(_gpu->redraws, {});
    for (Gpu::PendingRedraw& redraw : redraws) {
        RedrawKept(redraw.layer, *redraw.picture, redraw.batcher, redraw.textures, redraw.origin, redraw.part);
        // As a picture drawn at once lets its textures' storage go (SetLetsPicturesGo).
        if (redraw.layer && redraw.layer->_letsPicturesGo &&
            redraw.layer->_picture.handle.TryGet() == redraw.picture.Raw())
            for (auto& texture : redraw.textures) texture->SetStorageAside();
    }
}

void Renderer::UploadLayerTextures() {
    // A texture set aside has nothing new to send, and is brought back only if the picture is
    // drawn again (Submit sends it then).
    for (auto& texture : _layerTextures)
        if (!texture->StorageSetAside()) texture->Upload();
}

namespace {

void LetKeptPictureGo(const RenderTexture* picture) {
    if (!picture) return;
    for (auto& [renderer, gpu] : LiveRenderers()) {
        std::vector<Renderer::Gpu::KeptPicture>& kept = gpu->keptPictures;
        auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.picture.Raw() == picture; });
        if (found != kept.end()) LetKeptGo(kept, found);
        // A redraw still waiting draws it for the pass that shows it, its layer gone.
        for (auto* redraws : {&gpu->redraws, &gpu->held.redraws})
            for (Renderer::Gpu::PendingRedraw& redraw : *redraws)
                if (redraw.picture.Raw() == picture) redraw.layer = nullptr;
        for (auto& straight : gpu->held.straight)
            if (straight.picture == picture) straight.layer = nullptr;
    }
}

}  // namespace

CachedLayer::Owned& CachedLayer::Owned::operator=(Owned&& other) noexcept {
    if (this != &other) {
        LetKeptPictureGo(handle.TryGet());
        handle = std::move(other.handle);
    }
    return *this;
}

CachedLayer::Owned::~Owned() { LetKeptPictureGo(handle.TryGet()); }

void Renderer::LetUnusedPicturesGo() {
    std::vector<Gpu::KeptPicture>& kept = _gpu->keptPictures;
    // A held pass that reads a picture let go keeps it until the pass is drawn.
    for (Gpu::KeptPicture& k : kept)
        if (!k.drawn) LetGoAtOnce(k.picture);
    std::erase_if(kept, [](const Gpu::KeptPicture& k) { return !k.picture; });
    for (Gpu::KeptPicture& k : kept) k.drawn = false;
    _gpu->sendsBefore = Texture::Sends();
    if (!std::exchange(_gpu->screenStandInUsed, false)) LetGoAtOnce(_gpu->screenStandIn);
    LetIdleStencilsGo();
    LetDefaultProgramGo(*_gpu);
}

// A stencil serves only while its picture is drawn again (each drawing clears what it draws over):
// a picture that stood still for a frame lets it go, and the next drawing that masks takes a
// cleared one. A revealing mask keeps its picture's stencil while it grows, and no longer.
void Renderer::LetIdleStencilsGo() {
    for (Gpu::KeptPicture& k : _gpu->keptPictures) {
        if (!k.redrawn) k.picture->DropStencil();
        k.redrawn = false;
    }
}

void Renderer::SubmitFrameHeld() {
    Gpu& gpu = *_gpu;
    std::vector<Gpu::HeldPass> passes = std::exchange(gpu.frameHeld, {});
    std::optional<PixelBox> clip = std::exchange(gpu.clip, std::nullopt);
    for (Gpu::HeldPass& pass : passes) {
        gpu.swapWith(pass);
        DrawPendingRedraws();
        if (_batcher.ItemCount() > 0) Submit(_batcher, {}, gpu.framebuffer);
        ClearPassTarget(gpu, _targetSize);
        gpu.swapWith(pass);
    }
    gpu.clip = clip;
}

namespace {

// The boxes of pixels of a target of `size` that two records of a pass over it can differ in, seen
// through `viewProjection`, each triangle's added to `boxes`; false when anywhere.
bool AddChangedTriangles(ScreenBoxes& boxes, const Renderer::Gpu::ScreenPassRecord& now,
                         const Renderer::Gpu::ScreenPassRecord& before, bool anywhere, const glm::mat4& viewProjection,
                         glm::ivec2 size) {
    // A waving item reaches beyond its corners: such passes change anywhere. A mask's value at a
    // pixel is set by the mask triangles over it alone, so that a mask that moves, grows or goes
    // clips otherwise only within its triangles, where they lay and lie, like any other item.
    if (anywhere) return false;
    // Triangles in drawing order, each with the batch it is drawn in.
    auto batchesOf = [](const Renderer::Gpu::ScreenPassRecord& record) {
        std::vector<uint32_t> of(record.indices.size() / 3);
        for (uint32_t b = 0; b < record.batches.size(); ++b)
            for (uint32_t i = record.batches[b].firstIndex / 3;
                 i < (record.batches[b].firstIndex + record.batches[b].indexCount) / 3 && i < of.size(); ++i)
                of[i] = b;
        return of;
    };
    const std::vector<uint32_t> batchNow = batchesOf(now), batchBefore = batchesOf(before);
    auto drawnAlike = [](const auto& a, const auto& b) {
        return a.texture == b.texture && a.version == b.version && a.material == b.material &&
               a.writesMask == b.writesMask && a.interaction == b.interaction && a.channels == b.channels &&
               a.alphaCutoff == b.alphaCutoff;
    };
    auto same = [&](size_t a, size_t b) {
        if (!drawnAlike(now.batches[batchNow[a]], before.batches[batchBefore[b]])) return false;
        for (size_t k = 0; k < 3; ++k)
            if (std::memcmp(&now.vertices[now.indices[a * 3 + k]], &before.vertices[before.indices[b * 3 + k]],
                            sizeof(BatchVertex)) != 0)
                return false;
        return true;
    };
    auto add = [&](const Renderer::Gpu::ScreenPassRecord& record, size_t triangle) {
        PixelBounds bounds;
        for (size_t k = 0; k < 3; ++k)
            bounds.Add(record.vertices[record.indices[triangle * 3 + k]].position, viewProjection, size);
        const PixelBox box = bounds.Box(size);
        boxes.Add(glm::ivec4(box.x, box.y, box.width, box.height));
    };
    const size_t n = batchNow.size(), m = batchBefore.size();
    if (n == m) {
        // The same number of triangles: each pixel outside the ones that differ is drawn by the same
        // triangles in the same order, as before.
        for (size_t t = 0; t < n; ++t)
            if (!same(t, t)) {
                add(now, t);
                add(before, t);
            }
    } else {
        // Triangles added or taken away (a particle born, another gone): the two are matched in
        // order, those that differ skipped where a few further on match again, so that each pixel
        // outside the ones unmatched is drawn by the same triangles in the same order, as before.
        // Those between that stayed as they were are left out, not only those before and after.
        constexpr size_t Reach = 32;
        // Each triangle's corners and texture hashed first: most tried never match, and a hash
        // tells so at once.
        auto hashes = [](const Renderer::Gpu::ScreenPassRecord& record, const std::vector<uint32_t>& batchOf) {
            std::vector<size_t> of(batchOf.size());
            for (size_t t = 0; t < of.size(); ++t) {
                const auto& batch = record.batches[batchOf[t]];
                size_t hash = std::hash<uint64_t>{}(batch.texture * 31 + batch.version);
                for (size_t k = 0; k < 3; ++k) {
                    const BatchVertex& corner = record.vertices[record.indices[t * 3 + k]];
                    hash = hash * 1000003 ^
                           std::hash<std::string_view>{}({reinterpret_cast<const char*>(&corner), sizeof corner});
                }
                of[t] = hash;
            }
            return of;
        };
        const std::vector<size_t> hashNow = hashes(now, batchNow), hashBefore = hashes(before, batchBefore);
        auto matches = [&](size_t a, size_t b) { return hashNow[a] == hashBefore[b] && same(a, b); };
        size_t i = 0, j = 0;
        while (i < n && j < m) {
            if (matches(i, j)) {
                ++i;
                ++j;
                continue;
            }
            // The fewest skipped that match again: added in this frame, or gone from it.
            size_t added = 0, gone = 0;
            for (size_t k = 1; k <= Reach && !added && !gone; ++k) {
                if (i + k < n && matches(i + k, j))
                    added = k;
                else if (j + k < m && matches(i, j + k))
                    gone = k;
            }
            if (added) {
                for (size_t t = i; t < i + added; ++t) add(now, t);
                i += added;
            } else if (gone) {
                for (size_t t = j; t < j + gone; ++t) add(before, t);
                j += gone;
            } else {
                add(now, i++);
                add(before, j++);
            }
        }
        for (; i < n; ++i) add(now, i);
        for (; j < m; ++j) add(before, j);
    }
    return true;
}

// The box of each triangle of a record of a pass, seen through `viewProjection`, added to `boxes`.
void AddEveryTriangle(ScreenBoxes& boxes, const Renderer::Gpu::ScreenPassRecord& record,
                      const glm::mat4& viewProjection, glm::ivec2 size) {
    for (size_t i = 0; i + 2 < record.indices.size(); i += 3) {
        PixelBounds bounds;
        for (size_t k = 0; k < 3; ++k)
            bounds.Add(record.vertices[record.indices[i + k]].position, viewProjection, size);
        const PixelBox box = bounds.Box(size);
        boxes.Add(glm::ivec4(box.x, box.y, box.width, box.height));
    }
}

}  // namespace

void Renderer::CompareScreenPass(bool shows) {
    Gpu& gpu = *_gpu;
    Gpu::ScreenPassRecord now{.size = _targetSize,
                              .camera = _camera,
                              .time = _time,
                              .clear = gpu.clearPending ? gpu.clearColor : std::nullopt,
                              .vertices = _batcher.Vertices(),
                              .indices = _batcher.SortedIndices()};
    now.batches.reserve(_batcher.Batches().size());
    bool moving = false;
    for (const DrawBatch& batch : _batcher.Batches()) {
        now.batches.push_back({.firstIndex = batch.firstIndex,
                               .indexCount = batch.indexCount,
                               .texture = batch.texture->Serial(),
                               .version = batch.texture->ContentVersion(),
                               .material = *batch.material,
                               .writesMask = batch.writesMask,
                               .interaction = batch.interaction,
                               .channels = batch.channels,
                               .alphaCutoff = batch.alphaCutoff});
        moving = moving || UsesTime(*batch.material);
    }
    const size_t index = gpu.framePasses.size();
    const Gpu::ScreenPassRecord* before = index < gpu.shownPasses.size() ? &gpu.shownPasses[index] : nullptr;
    // Where it changed, when not anywhere: nowhere until a difference is found.
    bool anywhere = false;
    ScreenBoxes change;
    const glm::bvec2 powers(std::has_single_bit(unsigned(_targetSize.x)), std::has_single_bit(unsigned(_targetSize.y)));
    // Kept layers drawn straight change within their pictures' places alone (see below), unless
    // what they hold moves by itself.
    bool straightMoving = false;
    for (size_t i = 0; i < _straightCount; ++i)
        for (const DrawBatch& batch : _straight[i].batcher.Batches())
            straightMoving = straightMoving || UsesTime(*batch.material);
    // Anywhere: a pass the last frame did not have or drew otherwise, the copy onto the surface
    // still to be made ready (it writes a pixel that the pass draws over), or clears given again.
    if (!before || before->size != now.size || before->camera.halfHeight != now.camera.halfHeight ||
        before->clear != now.clear ||
        (moving && (before->time != now.time || before->camera.center != now.camera.center)) || straightMoving ||
        gpu.screenCopyReadyFor != powers || gpu.dropStorageLetGo > 0) {
        anywhere = true;
    } else if (before->camera.center != now.camera.center) {
        // The camera moved, and every item with it on the target, but for what follows it: each is
        // drawn again where it lay and where it lies, and the rest, cleared alike in both, keeps
        // its pixels (a walk's sky above its hills and between its clouds).
        AddEveryTriangle(change, now, now.camera.ViewProjection(_targetSize), _targetSize);
        AddEveryTriangle(change, *before, before->camera.ViewProjection(_targetSize), _targetSize);
    } else if (now.batches != before->batches || !SameBytes(now.vertices, before->vertices) ||
               !SameBytes(now.indices, before->indices)) {
        anywhere = !AddChangedTriangles(change, now, *before, moving, _camera.ViewProjection(_targetSize), _targetSize);
    }
    if (!anywhere && _straightCount > 0) {
        // A layer drawn straight, whose items change from frame to frame, is drawn over the place of
        // its picture's quad, which holds them all: that place now, and where the quad lay before.
        const glm::mat4 viewProjection = _camera.ViewProjection(_targetSize);
        for (size_t i = 0; i < _straightCount; ++i) {
            const Texture* picture = _straight[i].picture;
            for (const DrawBatch& batch : _batcher.Batches()) {
                if (batch.texture != picture) continue;
                PixelBounds bounds;
                AddBatch(bounds, batch, now.vertices, now.indices, viewProjection, _targetSize);
                const PixelBox box = bounds.Box(_targetSize);
                change.Add(glm::ivec4(box.x, box.y, box.width, box.height));
            }
            for (const CachedLayer::BatchKey& batch : before->batches) {
                if (batch.texture != picture->Serial()) continue;
                PixelBounds bounds;
                for (uint32_t k = batch.firstIndex; k < batch.firstIndex + batch.indexCount; ++k)
                    bounds.Add(before->vertices[before->indices[k]].position, viewProjection, _targetSize);
                const PixelBox box = bounds.Box(_targetSize);
                change.Add(glm::ivec4(box.x, box.y, box.width, box.height));
            }
        }
    }
    if (!anywhere) {
        // A kept picture drawn again changes where its quad lies, over the pixels drawn again: its
        // part, or the whole picture. It is drawn on the target's pixels from its origin.
        for (const Gpu::PendingRedraw& redraw : gpu.redraws) {
            const glm::ivec2 size = redraw.picture->Size();
            const glm::ivec4 part = redraw.part.value_or(glm::ivec4(0, 0, size.x, size.y));
            change.Add(glm::ivec4(redraw.origin.x + part.x, redraw.origin.y + part.y, part.z, part.w));
        }
    }
    // Kept once compared, as the pass will show it: each picture drawn again for it has a new
    // version by then, which the next frame's finds it at.
    for (const Gpu::PendingRedraw& redraw : gpu.redraws)
        for (CachedLayer::BatchKey& batch : now.batches)
            if (batch.texture == redraw.picture->Serial()) ++batch.version;
    if (shows && (anywhere || !change.Empty())) {
        gpu.frameChanged = true;
        if (anywhere)
            gpu.frameChangedAnywhere = true;
        else
            gpu.frameChange.Add(change.Boxes());
    }
    gpu.framePasses.push_back(std::move(now));
}

void Renderer::BeginScreenFrame() {
    Gpu& gpu = *_gpu;
    gpu.framing = true;
    gpu.frameChanged = false;
    gpu.frameChangedAnywhere = false;
    gpu.frameChange = {};
    gpu.frameDrawnWhole = false;
    gpu.framePassCount = 0;
    gpu.framePasses.clear();
}

void Renderer::CompareHeldPass(bool shows) {
    Gpu& gpu = *_gpu;
    if (!gpu.framing || !gpu.holding || gpu.framePasses.size() >= gpu.framePassCount) return;
    gpu.swapHeld();
    CompareScreenPass(shows);
    gpu.swapHeld();
}

Renderer::ScreenChange Renderer::ScreenFrameChange() {
    Gpu& gpu = *_gpu;
    // The last pass, which nothing comes over.
    CompareHeldPass(true);
    // A picture that shows otherwise once sent (painted, or stored anew from another level) has
    // another content version, which its items' keys tell.
    const bool anywhere =
        gpu.frameChangedAnywhere || gpu.frameDrawnWhole || gpu.framePasses.size() != gpu.shownPasses.size();
    if (anywhere) return {.changed = true};
    if (!gpu.frameChanged) return {.changed = false};
    return {.changed = true, .boxes = gpu.frameChange.Boxes()};
}

void Renderer::EndScreenFrame(bool draw, std::span<const glm::ivec4> within) {
    Gpu& gpu = *_gpu;
    if (!gpu.framing) return;
    gpu.framing = false;
    if (!draw && !gpu.frameDrawnWhole) {
        // The surface keeps the last frame's pixels, which these would draw again.
        gpu.frameHeld.clear();
        if (gpu.holding) gpu.held.Clear();
        gpu.holding = false;
    } else {
        if (!gpu.frameDrawnWhole && within.empty() && gpu.dropStorageLetGo > 0) {
            // Clears owed for storage let go are given before a frame drawn whole, over pixels its
            // passes all draw again: where the pass that clears the surface draws nothing and is
            // hidden by one over all of it, which clears nothing, they were owed for ever, and
            // every frame was drawn whole for them.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            ClearUntilStorageGoes(gpu);
            gpu.storageClearsGiven = true;
        }
        if (!gpu.frameDrawnWhole) {
            ScreenBoxes boxes(within);
            for (const glm::ivec4& box : boxes.Boxes()) gpu.screenClips.push_back(PixelBox{box.x, box.y, box.z, box.w});
        }
        SubmitFrameHeld();
        gpu.submitHeld();
        gpu.screenClips.clear();
        gpu.storageClearsGiven = false;
    }
    gpu.shownPasses.swap(gpu.framePasses);
    gpu.framePasses.clear();
}

void Renderer::End() {
    if (!_open) throw std::logic_error("no render pass is open");
    if (_layer) throw std::logic_error("a cached layer is still open");
    if (_batcher.ItemCount() > 0) _batcher.Build();
    Gpu& gpu = *_gpu;
    // Before the held pass is drawn: a layer of this pass may be mixed into its items too.
    if (_submitting) gpu.FoldLayers(*this);
    gpu.layerCandidates.clear();
    if (_submitting && gpu.holdScreenPasses && gpu.framebuffer == 0) {
        // Sent now, as a pass drawn at once would send them; a pass held before that reads one
        // that changes is drawn first.
        for (auto& texture : _texturesInUse) texture->Upload();
        _white->Upload();
        if (!gpu.framing) gpu.shownPasses.clear();  // the surface shows what nothing compared
        if (gpu.holding) {
            // A kept picture that the held pass was to draw again and this one shows is drawn.
            auto shownHere = [&](const Gpu::PendingRedraw& redraw) {
                return std::any_of(_texturesInUse.begin(), _texturesInUse.end(),
                                   [&](const Ref<Texture>& t) { return t.Raw() == redraw.picture.Raw(); });
            };
            if (gpu.held.size == _targetSize &&
                std::none_of(gpu.held.redraws.begin(), gpu.held.redraws.end(), shownHere) &&
                HidesTarget(gpu, _batcher, _camera.ViewProjection(_targetSize), _targetSize)) {
                if (gpu.framing) CompareHeldPass(false);
                if (!gpu.frameHeld.empty()) {
                    gpu.frameDrawnWhole = true;
                    SubmitFrameHeld();
                }
                // Its kept pictures are not drawn again for it while they change (a level laid out
                // under a cover): one that stands still is drawn, as the pass would have drawn it,
                // in a frame that sends no pictures of its own, so that the frame that shows them
                // has few left to draw. The others are drawn whole later.
                std::vector<Gpu::PendingRedraw> redraws = std::exchange(gpu.held.redraws, {});
                // A kept picture whose layer changed in it lets its picture go: nothing shows it,
                // and it would be drawn whole anyway. The layer is drawn straight while it changes
                // on, and into a picture of its own once it stands still (see EndCachedLayer).
                std::vector<std::pair<CachedLayer*, Ref<RenderTexture>>> goes;
                for (size_t i = 0; i < gpu.held.straightCount; ++i) {
                    const StraightLayer& straight = gpu.held.straight[i];
                    auto found =
                        std::find_if(gpu.keptPictures.begin(), gpu.keptPictures.end(),
                                     [&](const Gpu::KeptPicture& k) { return k.picture.Raw() == straight.picture; });
                    if (straight.layer && found != gpu.keptPictures.end() &&
                        straight.layer->_picture.handle.TryGet() == found->picture.Raw())
                        goes.emplace_back(straight.layer, found->picture);
                }
                Camera heldCamera = gpu.held.camera;
                gpu.held.Clear();
                gpu.holding = false;
                gpu.hiddenSerial = gpu.heldSerial;
                bool drawnOne = Texture::Sends() != gpu.sendsBefore;
                for (Gpu::PendingRedraw& redraw : redraws) {
                    const bool owned = redraw.layer && redraw.layer->_picture.handle.TryGet() == redraw.picture.Raw();
                    if (owned && redraw.still && !drawnOne) {
                        std::swap(_camera, heldCamera);
                        RedrawKept(redraw.layer, *redraw.picture, redraw.batcher, redraw.textures, redraw.origin,
                                   redraw.part);
                        std::swap(_camera, heldCamera);
                        drawnOne = true;
                    } else if (owned && redraw.goesWhenHidden) {
                        goes.emplace_back(redraw.layer, std::move(redraw.picture));
                    } else if (owned) {
                        redraw.layer->_pictureStale = true;
                    }
                }
                redraws.clear();
                for (auto& [layer, picture] : goes) {
                    layer->_picture = CachedLayer::Owned{};
                    layer->_letGoUnderCover = true;
                    LetGoAtOnce(picture);
                }
            } else if (gpu.framing) {
                // Drawn at the frame's end, once what differs from the last frame is known; compared
                // now that what this pass mixes into it is mixed.
                CompareHeldPass(true);
                gpu.frameHeld.emplace_back();
                std::swap(gpu.frameHeld.back(), gpu.held);
                gpu.holding = false;
            } else {
                gpu.submitHeld();
            }
        }
        gpu.swapHeld();  // this pass waits in the held one's place, which was left empty
        gpu.heldSerial = gpu.passSerial;
        gpu.holding = true;
        if (gpu.framing) ++gpu.framePassCount;
    } else if (_submitting) {
        if (gpu.framebuffer == 0) {
            gpu.shownPasses.clear();
            if (gpu.framing) gpu.frameDrawnWhole = true;
        }
        gpu.submitHeld();
        DrawPendingRedraws();
        if (_batcher.ItemCount() > 0) Submit(_batcher, _texturesInUse, gpu.framebuffer);
        ClearPassTarget(gpu, _targetSize);
    }
    _open = false;
    _target = nullptr;
    _batcher.Clear();
    _texturesInUse.clear();
    for (size_t i = 0; i < _straightCount; ++i) {
        _straight[i].batcher.Clear();
        _straight[i].textures.clear();
    }
    _straightCount = 0;
    _gpu->opaquePictures.clear();
    // The first draws with a new program build its code, and leave the heap's pages that building
    // took free: they are given back too.
    if (std::exchange(gpu.linkedInPass, false)) GiveBackFreeMemory();
}

// Which mask channels an upright rectangle serves alone, as a scissor box, and which masks are
// drawn at all.
struct Renderer::MaskBoxes {
    std::array<std::optional<PixelBox>, MaskChannelCount> boxes;
    uint8_t masked = 0;       // the channels some mask writes
    uint8_t stencilRead = 0;  // the channels some item reads from the stencil
    // The stencil's bit each channel's masks are drawn in: the channels whose masks are drawn take
    // the lowest bits, in their order, and an item tests the bits of those it reads. The software
    // rasterizer builds its code for each state of the stencil (the bits written, those tested),
    // 10-25 ms for each look of item in the frame that first draws it: a pass that masks by one
    // channel, whichever, draws as every other such pass does, and as the masks made ready under a
    // game's cover do (Renderer::PrepareScreenMasks). Channels whose masks lie in boxes apart share
    // the lowest bit where every item tested shows inside one of them (see ShareBitWhereApart).
    std::array<uint8_t, MaskChannelCount> bit{};
    // Of channels sharing a bit, the box their masks light: what shows inside one is drawn within it.
    std::array<std::optional<PixelBox>, MaskChannelCount> apart;

    // A channel whose only mask is an upright rectangle clips the items that show inside it alone
    // with a scissor box: the same pixels, without filling the mask or testing every fragment. Its
    // mask is still drawn where another item reads the channel from the stencil.
    static MaskBoxes Of(const DrawBatcher& batcher, const Texture& white, const glm::mat4& viewProjection,
                        glm::ivec2 targetSize) {
        const auto& vertices = batcher.Vertices();
        const auto& indices = batcher.SortedIndices();
        MaskBoxes masks;
        std::array<int, MaskChannelCount> masksOnChannel{};
        for (const DrawBatch& batch : batcher.Batches()) {
            if (batch.writesMask < 0) continue;
            auto channel = size_t(batch.writesMask);
            masks.boxes[channel] = ++masksOnChannel[channel] == 1
                                       ? RectangleOf(batch, white, vertices, indices, viewProjection, targetSize)
                                       : std::nullopt;
        }
        for (int channel = 0; channel < MaskChannelCount; ++channel)
            if (masksOnChannel[size_t(channel)] > 0) masks.masked |= uint8_t(1u << channel);
        for (const DrawBatch& batch : batcher.Batches())
            if (batch.writesMask < 0 && batch.interaction != MaskInteraction::None && masks.BoxChannel(batch) < 0)
                masks.stencilRead |= batch.channels;
        int next = 0;
        for (int channel = 0; channel < MaskChannelCount; ++channel)
            if ((masks.masked & (1u << channel)) &&
                (!masks.boxes[size_t(channel)] || (masks.stencilRead & (1u << channel))))
                masks.bit[size_t(channel)] = uint8_t(1u << next++);
        if (next > 1) masks.ShareBitWhereApart(batcher, viewProjection, targetSize);
        return masks;
    }

    // A later letter traced beside the last, each inside its own mask, would otherwise write and
    // test the next bit up, a state of the stencil the driver builds its code for again in that
    // frame of play. Where the masks of each channel light a box that no other channel's overlaps,
    // and every item tested shows inside one channel, the channels share the lowest bit and an item
    // is drawn within its channel's box: the same pixels, in the state the first mask was drawn in.
    void ShareBitWhereApart(const DrawBatcher& batcher, const glm::mat4& viewProjection, glm::ivec2 targetSize) {
        const auto& vertices = batcher.Vertices();
        const auto& indices = batcher.SortedIndices();
        const uint8_t drawn = DrawnChannels();
        for (const DrawBatch& batch : batcher.Batches())
            if (ReadsStencil(batch) && (batch.interaction != MaskInteraction::VisibleInside ||
                                        std::popcount(unsigned(batch.channels & drawn)) > 1))
                return;
        std::array<PixelBounds, MaskChannelCount> bounds;
        for (const DrawBatch& batch : batcher.Batches())
            if (batch.writesMask >= 0 && (drawn & (1u << batch.writesMask)))
                AddLit(bounds[size_t(batch.writesMask)], batch, vertices, indices, viewProjection, targetSize);
        std::array<PixelBox, MaskChannelCount> box{};
        for (int channel = 0; channel < MaskChannelCount; ++channel)
            if (drawn & (1u << channel)) box[size_t(channel)] = bounds[size_t(channel)].Box(targetSize);
        for (int a = 0; a < MaskChannelCount; ++a)
            for (int b = a + 1; b < MaskChannelCount; ++b) {
                if (!(drawn & (1u << a)) || !(drawn & (1u << b))) continue;
                const PixelBox both = Intersection(box[size_t(a)], box[size_t(b)]);
                if (both.width > 0 && both.height > 0) return;
            }
        for (int channel = 0; channel < MaskChannelCount; ++channel)
            if (drawn & (1u << channel)) {
                bit[size_t(channel)] = 1;
                apart[size_t(channel)] = box[size_t(channel)];
            }
    }

    // The channels whose masks are drawn into the stencil.
    uint8_t DrawnChannels() const {
        uint8_t drawn = 0;
        for (int channel = 0; channel < MaskChannelCount; ++channel)
            if (bit[size_t(channel)] != 0) drawn |= uint8_t(1u << channel);
        return drawn;
    }

    // The box of the channel sharing a bit that `batch`, tested against the stencil, shows inside.
    std::optional<PixelBox> ApartBox(const DrawBatch& batch) const {
        if (!ReadsStencil(batch)) return std::nullopt;
        const unsigned read = batch.channels & DrawnChannels();
        return std::popcount(read) == 1 ? apart[size_t(std::countr_zero(read))] : std::nullopt;
    }

    // The one channel with a box whose items `batch` shows inside, if that is all it reads.
    int BoxChannel(const DrawBatch& batch) const {
        unsigned read = batch.channels & masked;
        if (batch.interaction != MaskInteraction::VisibleInside || std::popcount(read) != 1) return -1;
        int channel = std::countr_zero(read);
        return boxes[size_t(channel)] ? channel : -1;
    }

    // A mask that a box serves and nothing reads from the stencil is not drawn at all.
    bool DrawsMask(const DrawBatch& batch) const {
        return batch.writesMask >= 0 &&
               (!boxes[size_t(batch.writesMask)] || (stencilRead & (1u << batch.writesMask)) != 0);
    }

    // Whether `batch`, not a mask, is tested against the stencil.
    bool ReadsStencil(const DrawBatch& batch) const {
        return batch.writesMask < 0 && batch.interaction != MaskInteraction::None && BoxChannel(batch) < 0;
    }
};

namespace {

// Copied rather than drawn: the same pixels, moved row by row instead of sampled, shaded and
// blended one by one; within `clip`, when given.
void SendCopied(const RenderTexture& picture, uint32_t framebuffer, glm::ivec2 size,
                const std::optional<PixelBox>& clip, RenderStats& stats) {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.NativeFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    const PixelBox box = clip.value_or(PixelBox{0, 0, size.x, size.y});
    glBlitFramebuffer(box.x, box.y, box.x + box.width, box.y + box.height, box.x, box.y, box.x + box.width,
                      box.y + box.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    ++stats.batches;
    ++stats.drawCalls;
    ++stats.copied;
}

// Cleared rather than drawn: the same pixels, set in rows instead of shaded and blended one by
// one; within the box a part of a kept picture is drawn in.
void SendCleared(Renderer::Gpu& gpu, glm::u8vec4 cleared, uint32_t framebuffer, RenderStats& stats) {
    if (gpu.clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(gpu.clip->x, gpu.clip->y, gpu.clip->width, gpu.clip->height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ClearColour(glm::vec4(cleared) / 255.0f);
    if (framebuffer == 0 && !gpu.clip) ClearUntilStorageGoes(gpu);
    glClear(GL_COLOR_BUFFER_BIT);
    ++stats.batches;
    ++stats.cleared;
    ++stats.drawCalls;
}

// The stencil's bits that hold `channels`, of a pass whose channels are drawn in `bit`
// (Renderer::MaskBoxes::bit): none for a channel no mask of the pass is drawn in, whose bit is clear.
uint8_t StencilBits(const std::array<uint8_t, MaskChannelCount>& bit, uint8_t channels) {
    uint8_t bits = 0;
    for (int channel = 0; channel < MaskChannelCount; ++channel)
        if (channels & (1u << channel)) bits |= bit[size_t(channel)];
    return bits;
}

// Draws a batch whose program is in use: a mask into its stencil channel, any other item in colour,
// tested against the channels it reads unless a scissor box clips it in their place.
void SendDrawn(const DrawBatch& batch, const SentBatch& one, const std::array<uint8_t, MaskChannelCount>& bit,
               RenderStats& stats) {
    if (one.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(one.scissor->x, one.scissor->y, one.scissor->width, one.scissor->height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    if (batch.writesMask >= 0) {
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(bit[size_t(batch.writesMask)]);
        glStencilFunc(GL_ALWAYS, 0xFF, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        if (batch.interaction == MaskInteraction::None || one.clippedBy >= 0) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glEnable(GL_STENCIL_TEST);
            // Inside: any chosen channel set. Outside: none of them.
            glStencilFunc(batch.interaction == MaskInteraction::VisibleInside ? GL_NOTEQUAL : GL_EQUAL, 0,
                          StencilBits(bit, batch.channels));
        }
        ++stats.batches;
    }
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                   (void*)(uintptr_t(batch.firstIndex) * sizeof(uint32_t)));
    ++stats.drawCalls;
}

// Copies a box of the window's surface (in its pixels) between it and its stand-in, whose
// bottom-left pixel lies on the surface's `corner`.
void CopyScreenBox(uint32_t from, uint32_t to, glm::ivec2 corner, const PixelBox& box) {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const glm::ivec2 low(box.x, box.y), high = low + glm::ivec2(box.width, box.height);
    const glm::ivec2 fromLow = from == 0 ? low : low - corner, toLow = to == 0 ? low : low - corner;
    const glm::ivec2 size = high - low;
    glBlitFramebuffer(fromLow.x, fromLow.y, fromLow.x + size.x, fromLow.y + size.y, toLow.x, toLow.y, toLow.x + size.x,
                      toLow.y + size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// The stand-in for the window's surface (see Renderer::Gpu::screenStandIn) for a box of `size`:
// the one kept when it is large enough and not many times so. Its sides are never powers of two:
// the software rasterizer builds its code for a copy from a picture by that, and builds it for the
// stand-in once, as a game begins (Renderer::PrepareScreenMasks).
uint32_t ScreenStandIn(Renderer::Gpu& gpu, glm::ivec2 size) {
    auto unpowered = [](int side) { return std::has_single_bit(unsigned(side)) ? side + (side == 1 ? 2 : 1) : side; };
    size = {unpowered(size.x), unpowered(size.y)};
    Ref<RenderTexture>& standIn = gpu.screenStandIn;
    const glm::ivec2 has = standIn && !standIn->StorageFreed() ? standIn->Size() : glm::ivec2(0);
    if (has.x < size.x || has.y < size.y || has.x * has.y > 4 * size.x * size.y) {
        LetGoAtOnce(standIn);
        standIn = RenderTexture::Create(size, false, true);
    }
    standIn->EnsureStencil();
    gpu.screenStandInUsed = true;
    return standIn->NativeFramebuffer();
}

// The stand-in takes the surface's pixels within `box` (in the surface's pixels), its stencil is
// cleared there, and it is bound in the surface's place.
void BeginScreenStandIn(uint32_t standIn, glm::ivec2 corner, const PixelBox& box) {
    CopyScreenBox(0, standIn, corner, box);
    glBindFramebuffer(GL_FRAMEBUFFER, standIn);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x - corner.x, box.y - corner.y, box.width, box.height);
    glClear(MaskClearBits());
    glDisable(GL_SCISSOR_TEST);
}

// What the driver builds its code for a batch drawn into the stand-in by: its picture, program and
// use of the stencil.
uint64_t StandInLook(const DrawBatch& batch, const BatchLook& look, const std::array<uint8_t, MaskChannelCount>& bit) {
    uint64_t key = std::hash<const void*>{}(batch.texture);
    const uint64_t written = batch.writesMask >= 0 ? uint64_t(bit[size_t(batch.writesMask)]) + 1 : 0;
    for (uint64_t part : {uint64_t(look.program), written, uint64_t(batch.interaction),
                          uint64_t(StencilBits(bit, batch.channels)), uint64_t(batch.alphaCutoff >= 0)})
        key = key * 1000003u ^ part;
    return key;
}

}  // namespace

void Renderer::Submit(const DrawBatcher& batcher, std::span<const Ref<Texture>> textures, uint32_t framebuffer,
                      RenderTexture* stencilWhenMasked, glm::ivec2 origin) {
    if (batcher.ItemCount() == 0) return;
    // A frame drawn only where it differs from the last bounds what is drawn onto the surface: it is
    // drawn box by box, clipped to each.
    struct ScreenClip {
        std::optional<PixelBox>& clip;
        std::optional<PixelBox> kept;
        std::span<const PixelBox> boxes;
        ScreenClip(Gpu& gpu, bool onScreen) : clip(gpu.clip), kept(gpu.clip) {
            if (onScreen) boxes = gpu.screenClips;
        }
        ~ScreenClip() { clip = kept; }
    } screenClip(*_gpu, framebuffer == 0);
    const auto& vertices = batcher.Vertices();
    const auto& indices = batcher.SortedIndices();
    for (const auto& texture : textures) texture->Upload();
    _white->Upload();

    glm::mat4 viewProjection = _camera.ViewProjection(_targetSize);
    const std::vector<DrawBatch>& batches = batcher.Batches();
    std::vector<BatchLook>& looks = _gpu->looks;
    looks.clear();
    // The last batch that hides all below it: nothing under it but masks is drawn, and the
    // target's colour need not be cleared.
    std::optional<size_t> cover;
    for (size_t i = 0; i < batches.size(); ++i) {
        looks.push_back(LookOf(*_gpu, batches[i], batcher));
        if (CoversTarget(batches[i], looks.back(), vertices, indices, viewProjection, _targetSize)) cover = i;
    }
    // The copy's pixel is cleared or covered over at once.
    if (framebuffer == 0 && (cover || (_gpu->clearPending && _gpu->clearColor)))
        MakeScreenCopyReady(*_gpu, _targetSize);
    if (framebuffer == _gpu->framebuffer)
        ClearPassTarget(*_gpu, _targetSize, {.colour = !cover, .masks = !MasksNothing(batcher)});
    UploadGeometry(_gpu->vertexArray, _gpu->vertexBuffer, batcher);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Shifted by whole pixels, each pixel is rasterized as it would be on the whole target.
    glViewport(-origin.x, -origin.y, _targetSize.x, _targetSize.y);
    _gpu->pixelOrigin = origin;
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    const MaskBoxes masks = MaskBoxes::Of(batcher, *_white, viewProjection, _targetSize);
    const bool drawsMask =
        std::any_of(batches.begin(), batches.end(), [&](const DrawBatch& batch) { return masks.DrawsMask(batch); });
    if (stencilWhenMasked && drawsMask) stencilWhenMasked->EnsureStencil();
    // Over a surface without a stencil, the batches from the first that is tested against one to the
    // last are drawn into the stand-in, after the pass's masks, within the box of the pixels they
    // light clipped to the pass's boxes; the others straight onto the surface, and no mask there.
    const bool noStencil = framebuffer == 0 && !_gpu->screenHasStencil;
    size_t masked = batches.size(), maskedEnd = batches.size();
    PixelBox maskedBox;
    if (noStencil) {
        std::array<PixelBounds, MaskChannelCount> maskBounds;
        for (size_t i = 0; i < batches.size(); ++i) {
            const DrawBatch& batch = batches[i];
            if (batch.writesMask >= 0) {
                if (masks.DrawsMask(batch))
                    AddBatch(maskBounds[size_t(batch.writesMask)], batch, vertices, indices, viewProjection,
                             _targetSize);
                continue;
            }
            if ((cover && i < *cover) || !masks.ReadsStencil(batch)) continue;
            if (masked == batches.size()) masked = i;
            maskedEnd = i + 1;
        }
        // Masks light no pixel: only what is drawn in colour counts, and an item shown inside masks
        // only within their boxes.
        PixelBounds bounds;
        for (size_t i = masked; i < maskedEnd; ++i) {
            const DrawBatch& batch = batches[i];
            if (batch.writesMask >= 0) continue;
            PixelBounds lit;
            AddBatch(lit, batch, vertices, indices, viewProjection, _targetSize);
            if (batch.interaction == MaskInteraction::VisibleInside && masks.BoxChannel(batch) < 0) {
                PixelBounds inside;
                for (int channel = 0; channel < MaskChannelCount; ++channel)
                    if (batch.channels & (1u << channel)) inside.Add(maskBounds[size_t(channel)]);
                lit.low = glm::max(lit.low, inside.low);
                lit.high = glm::min(lit.high, inside.high);
            }
            bounds.Add(lit);
        }
        maskedBox = bounds.Box(_targetSize);
        if (!screenClip.boxes.empty()) {
            PixelBounds clipped;
            for (const PixelBox& box : screenClip.boxes) {
                const PixelBox lit = Intersection(box, maskedBox);
                if (lit.width == 0 || lit.height == 0) continue;
                clipped.low = glm::min(clipped.low, glm::vec2(lit.x, lit.y));
                clipped.high = glm::max(clipped.high, glm::vec2(lit.x + lit.width, lit.y + lit.height));
            }
            maskedBox = clipped.low.x > clipped.high.x
                            ? PixelBox{}
                            : PixelBox{int(clipped.low.x), int(clipped.low.y), int(clipped.high.x - clipped.low.x),
                                       int(clipped.high.y - clipped.low.y)};
        }
    }
    const uint32_t standIn = maskedEnd > masked && maskedBox.width > 0 && maskedBox.height > 0
                                 ? ScreenStandIn(*_gpu, {maskedBox.width, maskedBox.height})
                                 : 0;
    const glm::ivec2 corner(maskedBox.x, maskedBox.y);
    // The masks, then the batches tested against them.
    auto sendMasked = [&](uint32_t into, glm::ivec2 at) {
        _gpu->sending = Gpu::Sending::Masks;
        SendPlanned(batcher, masks, cover, viewProjection, at, into, 0, masked);
        _gpu->sending = Gpu::Sending::All;
        SendPlanned(batcher, masks, cover, viewProjection, at, into, masked, maskedEnd);
    };
    // Masked items that light no pixel yet, of a look not drawn into the stand-in before, are drawn
    // into a small one, which goes again unless it was kept.
    bool unseen = false;
    for (size_t i = 0; noStencil && !standIn && i < maskedEnd; ++i) {
        if (i < masked && batches[i].writesMask < 0) continue;
        const uint64_t look = StandInLook(batches[i], looks[i], masks.bit);
        if (std::ranges::find(_gpu->standInLooks, look) != _gpu->standInLooks.end()) continue;
        _gpu->standInLooks.push_back(look);
        unseen = true;
    }
    if (unseen) {
        const bool kept = _gpu->screenStandIn && !_gpu->screenStandIn->StorageFreed();
        const uint32_t small = ScreenStandIn(*_gpu, {1, 1});
        glBindFramebuffer(GL_FRAMEBUFFER, small);
        _gpu->clip = PixelBox{0, 0, 1, 1};
        _gpu->inScreenClip = _gpu->sendingUnseen = true;
        sendMasked(small, origin);
        _gpu->sendingUnseen = false;
        _gpu->clip = screenClip.kept;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!kept) LetGoAtOnce(_gpu->screenStandIn);
    }
    const Gpu::Sending onSurface = noStencil ? Gpu::Sending::Colour : Gpu::Sending::All;
    for (size_t box = 0; box < std::max<size_t>(screenClip.boxes.size(), 1); ++box) {
        if (!screenClip.boxes.empty()) _gpu->clip = screenClip.boxes[box];
        _gpu->inScreenClip = !screenClip.boxes.empty();
        _gpu->sending = onSurface;
        SendPlanned(batcher, masks, cover, viewProjection, origin, framebuffer, 0, masked);
        // Lighting no pixel of the surface, or none within this box, they are not drawn at all.
        const PixelBox lit = _gpu->clip ? Intersection(*_gpu->clip, maskedBox) : maskedBox;
        if (standIn && lit.width > 0 && lit.height > 0) {
            BeginScreenStandIn(standIn, corner, lit);
            glViewport(-corner.x, -corner.y, _targetSize.x, _targetSize.y);
            _gpu->pixelOrigin = corner;
            _gpu->clip = PixelBox{lit.x - corner.x, lit.y - corner.y, lit.width, lit.height};
            // Not copied from a kept picture: that copy is drawn in the surface's pixels.
            _gpu->inScreenClip = true;
            sendMasked(standIn, corner);
            CopyScreenBox(standIn, 0, corner, lit);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(-origin.x, -origin.y, _targetSize.x, _targetSize.y);
            _gpu->pixelOrigin = origin;
            _gpu->clip = screenClip.boxes.empty() ? std::nullopt : std::optional(screenClip.boxes[box]);
            _gpu->inScreenClip = !screenClip.boxes.empty();
        }
        _gpu->sending = onSurface;
        SendPlanned(batcher, masks, cover, viewProjection, origin, framebuffer, maskedEnd, batches.size());
    }
    _gpu->sending = Gpu::Sending::All;
    _gpu->inScreenClip = false;
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glBindVertexArray(0);
    _gpu->pixelOrigin = glm::ivec2(0);
    _stats.items += int(batcher.ItemCount());
    _stats.vertices += int(batcher.Vertices().size());
}

void Renderer::SendPlanned(const DrawBatcher& batcher, const MaskBoxes& masks, std::optional<size_t> cover,
                           const glm::mat4& viewProjection, glm::ivec2 origin, uint32_t framebuffer, size_t first,
                           size_t last) {
    if (first >= last) return;
    PlanSubmission(batcher, masks, cover, viewProjection, origin, first, last);
    LinkPlannedPrograms(batcher);
    const std::vector<DrawBatch>& batches = batcher.Batches();
    const std::vector<BatchLook>& looks = _gpu->looks;
    BatchState state;
    for (const SentBatch& one : _gpu->sent) {
        const DrawBatch& batch = batches[one.index];
        switch (one.how) {
            case SentBatch::Straight:
                DrawStraight(*StraightLayerOf(batch.texture), framebuffer, viewProjection);
                state = {};
                glBindVertexArray(_gpu->vertexArray);
                break;
            case SentBatch::Copied:
                if (framebuffer == 0) {
                    // Within the boxes of a frame drawn in part the picture is drawn as its quad: its
                    // first pixel is drawn so here first, under the copy, so that the software
                    // rasterizer builds what that draw takes in a frame drawn whole (as the picture
                    // is first shown), not in a frame of play.
                    SentBatch first = one;
                    first.how = SentBatch::Drawn;
                    first.scissor = PixelBox{0, 0, 1, 1};
                    RenderStats uncounted;
                    UseBatch(*_gpu, batch, looks[one.index], viewProjection, _time, state);
                    SendDrawn(batch, first, masks.bit, uncounted);
                }
                SendCopied(*one.copied, framebuffer, _targetSize, _gpu->clip, _stats);
                break;
            case SentBatch::Cleared:
                SendCleared(*_gpu, one.colour, framebuffer, _stats);
                break;
            case SentBatch::Drawn:
                UseBatch(*_gpu, batch, looks[one.index], viewProjection, _time, state);
                SendDrawn(batch, one, masks.bit, _stats);
                break;
        }
    }
}

const Renderer::StraightLayer* Renderer::StraightLayerOf(const Texture* picture) const {
    for (size_t i = 0; i < _straightCount; ++i)
        if (_straight[i].picture == picture) return &_straight[i];
    return nullptr;
}

void Renderer::PlanSubmission(const DrawBatcher& batcher, const MaskBoxes& masks, std::optional<size_t> cover,
                              const glm::mat4& viewProjection, glm::ivec2 origin, size_t first, size_t last) {
    const auto& vertices = batcher.Vertices();
    const auto& indices = batcher.SortedIndices();
    const std::vector<DrawBatch>& batches = batcher.Batches();
    std::vector<SentBatch>& sent = _gpu->sent;
    sent.clear();
    for (size_t i = first; i < last; ++i) {
        const DrawBatch& batch = batches[i];
        if (batch.writesMask >= 0 && !masks.DrawsMask(batch)) continue;
        if (batch.writesMask >= 0 ? _gpu->sending == Gpu::Sending::Colour : _gpu->sending == Gpu::Sending::Masks)
            continue;
        if (batch.writesMask < 0 && cover && i < *cover) continue;
        // A moving cached layer's picture stands for what it holds, drawn here in its place; not
        // at all where the clip leaves its place out.
        if (StraightLayerOf(batch.texture)) {
            if (_gpu->clip) {
                PixelBounds bounds;
                AddBatch(bounds, batch, vertices, indices, viewProjection, _targetSize);
                PixelBox lies = bounds.Box(_targetSize);
                lies.x -= origin.x;
                lies.y -= origin.y;
                const PixelBox lit = Intersection(lies, *_gpu->clip);
                if (lit.width == 0 || lit.height == 0) continue;
            }
            sent.push_back({.index = i, .how = SentBatch::Straight});
            continue;
        }
        if (cover && i == *cover) {
            // Not within the boxes of a frame drawn in part: a copy is a piece of the driver's work of
            // its own, which wakes each of the software rasterizer's threads again, box after box,
            // where the quad drawn is one draw among the others, the same pixels.
            const RenderTexture* picture =
                _gpu->inScreenClip ? nullptr : PictureCopiedBy(batch, vertices, indices, viewProjection, _targetSize);
            if (picture) {
                sent.push_back({.index = i, .how = SentBatch::Copied, .copied = picture});
                continue;
            }
            if (auto colour = ColourClearedBy(batch, *_white, vertices, indices, viewProjection, _targetSize)) {
                sent.push_back({.index = i, .how = SentBatch::Cleared, .colour = *colour});
                continue;
            }
        }
        int clippedBy = batch.writesMask < 0 ? masks.BoxChannel(batch) : -1;
        const std::optional<PixelBox> within = clippedBy >= 0         ? masks.boxes[size_t(clippedBy)]
                                               : batch.writesMask < 0 ? masks.ApartBox(batch)
                                                                      : std::nullopt;
        std::optional<PixelBox> scissor;
        if (within || _gpu->clip) {
            // A mask's box is in target pixels, the clip in the framebuffer's own.
            PixelBox box = _gpu->clip.value_or(PixelBox{});
            if (within) {
                const PixelBox& mask = *within;
                box = PixelBox{mask.x - origin.x, mask.y - origin.y, mask.width, mask.height};
                if (_gpu->clip) box = Intersection(box, *_gpu->clip);
            }
            scissor = box;
        }
        // Drawn within a box that it lies wholly outside of (a scrolled list's items beyond its
        // mask, a picture drawn again where they did not change), it would light no pixel: it is
        // not sent, as a software driver takes in some 30 KiB of state for every draw call.
        if (scissor && batch.writesMask < 0 && !_gpu->sendingUnseen) {
            PixelBounds bounds;
            AddBatch(bounds, batch, vertices, indices, viewProjection, _targetSize);
            PixelBox lies = bounds.Box(_targetSize);
            lies.x -= origin.x;
            lies.y -= origin.y;
            PixelBox lit = Intersection(lies, *scissor);
            if (lit.width == 0 || lit.height == 0) continue;
        }
        sent.push_back({.index = i, .how = SentBatch::Drawn, .clippedBy = clippedBy, .scissor = scissor});
    }
}

void Renderer::LinkPlannedPrograms(const DrawBatcher& batcher) {
    const std::vector<DrawBatch>& batches = batcher.Batches();
    for (const SentBatch& one : _gpu->sent) {
        if (one.how == SentBatch::Drawn) ProgramFor(*_gpu, _gpu->looks[one.index].program);
        if (one.how != SentBatch::Straight) continue;
        const StraightLayer& straight = *StraightLayerOf(batches[one.index].texture);
        for (const DrawBatch& batch : straight.batcher.Batches())
            ProgramFor(*_gpu, LookOf(*_gpu, batch, straight.batcher).program);
    }
    if (std::exchange(_gpu->compilerInUse, false)) ReleaseShaderCompiler();
}

void Renderer::DrawStraight(const StraightLayer& layer, uint32_t framebuffer, const glm::mat4& viewProjection) {
    if (layer.batcher.ItemCount() == 0) return;
    UploadGeometry(_gpu->straightArray, _gpu->straightVertexBuffer, layer.batcher);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Nothing in it masks or is masked (see EndCachedLayer); drawn within the clip, when the pass is.
    if (_gpu->clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(_gpu->clip->x, _gpu->clip->y, _gpu->clip->width, _gpu->clip->height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    BatchState state;
    for (const DrawBatch& batch : layer.batcher.Batches()) {
        UseBatch(*_gpu, batch, LookOf(*_gpu, batch, layer.batcher), viewProjection, _time, state);
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       (void*)(uintptr_t(batch.firstIndex) * sizeof(uint32_t)));
        ++_stats.batches;
        ++_stats.drawCalls;
    }
    _stats.items += int(layer.batcher.ItemCount());
    _stats.vertices += int(layer.batcher.Vertices().size());
}

int Renderer::LinkedPrograms() const noexcept {
    return int(std::ranges::count_if(_gpu->programs, [](const ProgramInfo& program) { return program.id != 0; }));
}

uint32_t Renderer::LinkedProgramSet() const noexcept {
    uint32_t set = 0;
    for (size_t i = 0; i < _gpu->programs.size(); ++i)
        if (_gpu->programs[i].id) set |= 1u << i;
    return set;
}

void Renderer::LetProgramsGo(uint32_t kept) {
    _gpu->standInLooks.clear();
    _gpu->screenMasksPrepared = _gpu->defaultProgramSoon = false;
    for (size_t i = 0; i < _gpu->programs.size(); ++i) {
        ProgramInfo& program = _gpu->programs[i];
        // The programs of plain pictures, which almost every frame draws with, stay.
        if (i == DefaultProgram || i == PlainProgram) continue;
        if (!program.id || (kept & (1u << i)) || program.lastPass >= _gpu->screenPasses[0]) continue;
        glDeleteProgram(program.id);
        program = {};
    }
    _gpu->defaultProgramGoes = true;
    LetDefaultProgramGo(*_gpu);
}

void Renderer::LinkDefaultProgram() {
    _gpu->defaultProgramGoes = _gpu->defaultProgramSoon = false;
    if (!_gpu->programs[DefaultProgram].id) {
        ProgramFor(*_gpu, DefaultProgram);
        _gpu->linkedInPass = false;
        if (std::exchange(_gpu->compilerInUse, false)) ReleaseShaderCompiler();
    }
    if (!_gpu->screenHasStencil && !_open && !_gpu->screenMasksPrepared) PrepareScreenMasks();
}

void Renderer::LinkDefaultProgramSoon() noexcept { _gpu->defaultProgramSoon = true; }

void Renderer::WhileWaiting() {
    if (_open) return;
    if (_gpu->defaultProgramSoon) LinkDefaultProgram();
    // The copy onto the surface is made ready while the main thread would wait, not in the frame
    // that first draws onto it after the first (the menu's, where the splash was not drawn). It
    // writes a pixel of the surface: the next frame draws the surface whole.
    const glm::ivec2 screen = _gpu->screenSize;
    if (screen.x > 0 && !_gpu->framing && !_gpu->holding &&
        _gpu->screenCopyReadyFor !=
            glm::bvec2(std::has_single_bit(unsigned(screen.x)), std::has_single_bit(unsigned(screen.y)))) {
        MakeScreenCopyReady(*_gpu, screen);
        _gpu->shownPasses.clear();
    }
}

void Renderer::PrepareScreenMasks() {
    // A mask, a picture inside it and one outside, in a picture with a stencil as the stand-in has,
    // and a pixel copied to it from the surface and back: the driver builds its code for each. The
    // mask is a triangle: an upright rectangle would clip the picture inside it by a scissor box, not
    // by the stencil.
    const bool kept = _gpu->screenStandIn && !_gpu->screenStandIn->StorageFreed();
    const uint32_t standIn = ScreenStandIn(*_gpu, {1, 1});
    Ref<RenderTexture> picture = _gpu->screenStandIn;
    const std::array<Vertex, 4> corners{Vertex{.position = {-1, -1, 0}}, Vertex{.position = {1, -1, 0}},
                                        Vertex{.position = {1, 1, 0}}, Vertex{.position = {-1, 1, 0}}};
    const std::array<uint32_t, 6> quad{0, 1, 2, 0, 2, 3};
    const glm::mat4 whole(1);
    Begin(*picture, Camera::ForTarget(picture->Size()));
    Draw(corners, std::span(quad).first(3), whole, {.writesMask = 0});
    Draw(corners, quad, whole, {.sort = {0, 1}, .maskInteraction = MaskInteraction::VisibleInside});
    Draw(corners, quad, whole, {.sort = {0, 2}, .maskInteraction = MaskInteraction::VisibleOutside});
    End();
    CopyScreenBox(0, standIn, {0, 0}, {0, 0, 1, 1});
    CopyScreenBox(standIn, 0, {0, 0}, {0, 0, 1, 1});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    picture = nullptr;
    if (!kept) LetGoAtOnce(_gpu->screenStandIn);
    _gpu->screenMasksPrepared = true;
}

Image Renderer::ReadScreen(glm::ivec2 size) const {
    _gpu->submitHeld();
    Image image(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    return image;
}

void Renderer::Finish() const {
    _gpu->submitHeld();
    glFinish();
}

}  // namespace engine
