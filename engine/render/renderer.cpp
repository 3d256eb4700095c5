#include "engine/render/renderer.hpp"

#include "engine/core/log.hpp"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// Shader variants, one program each, built once per renderer.
enum Program { DefaultProgram, ShineProgram, WaveProgram, HoleProgram, ProgramCount };

constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOverlay;
layout(location = 4) in vec2 aLocal;
uniform mat4 uViewProjection;
uniform float uTime;
uniform vec3 uWave;  // amplitude, frequency, speed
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
    vUv = aUv;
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
in vec2 vUv;
in vec4 vColor;
in vec4 vOverlay;
in vec2 vLocal;
in vec2 vWorld;
out vec4 outColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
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
    if (c.a <= uAlphaCutoff) discard;
    outColor = c;
}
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
    GLint viewProjection = -1, texture = -1, alphaCutoff = -1, time = -1, wave = -1, shine = -1, shineColor = -1,
          hole = -1, holeScreen = -1;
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
    return info;
}

Program ProgramOf(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Shine:
            return ShineProgram;
        case MaterialKind::Wave:
            return WaveProgram;
        case MaterialKind::CutOutHole:
            return HoleProgram;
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

bool IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

}  // namespace

struct Renderer::Gpu {
    std::array<ProgramInfo, ProgramCount> programs;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
    GLuint framebuffer = 0;

    ~Gpu() {
        for (auto& program : programs)
            if (program.id) glDeleteProgram(program.id);
        if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
        if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
        if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    }
};

double RenderStats::TextureMiB() noexcept { return double(Texture::AliveBytes()) / (1024.0 * 1024.0); }

Renderer::Renderer() {
    if (!SDL_GL_GetCurrentContext()) throw std::runtime_error("the renderer needs a current drawing context");
    _gpu = std::make_unique<Gpu>();
    for (int mode = 0; mode < ProgramCount; ++mode) _gpu->programs[mode] = Link(mode);
    glGenVertexArrays(1, &_gpu->vertexArray);
    glGenBuffers(1, &_gpu->vertexBuffer);
    glGenBuffers(1, &_gpu->indexBuffer);
    glBindVertexArray(_gpu->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gpu->indexBuffer);
    auto stride = GLsizei(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(GpuVertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(GpuVertex, overlay));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, local));
    glBindVertexArray(0);
    _white = Texture::FromImage(Image(1, 1, glm::u8vec4(255)), TextureOptions{.mipmaps = false});
}

Renderer::~Renderer() = default;

void Renderer::BeginScreen(glm::ivec2 size, const Camera& camera, std::optional<glm::vec4> clear) {
    Open(0, size, camera, clear);
}

void Renderer::Begin(RenderTexture& target, const Camera& camera, std::optional<glm::vec4> clear) {
    _texturesInUse.emplace_back(&target);
    Open(target.NativeFramebuffer(), target.Size(), camera, clear);
}

void Renderer::Open(uint32_t framebuffer, glm::ivec2 size, const Camera& camera, std::optional<glm::vec4> clear) {
    if (_open) throw std::logic_error("a render pass is already open");
    if (size.x <= 0 || size.y <= 0) throw std::invalid_argument("a render pass needs a target of some size");
    _open = true;
    _targetSize = size;
    _camera = camera;
    _gpu->framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    GLbitfield bits = GL_STENCIL_BUFFER_BIT;
    if (clear) {
        glm::vec4 c = *clear;
        glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    ++_stats.passes;
}

SortingGroupId Renderer::AddSortingGroup(SortKey key, float z, SortingGroupId parent) {
    if (!_open) throw std::logic_error("sorting groups belong to an open render pass");
    int depth = 1;
    if (parent != NoSortingGroup) {
        if (parent < 0 || size_t(parent) >= _groups.size()) throw std::out_of_range("unknown sorting group");
        depth = _groups[size_t(parent)].depth + 1;
        if (depth >= MaxSortingDepth)
            throw std::invalid_argument(fmt::format("sorting groups nest deeper than {}", MaxSortingDepth - 1));
    }
    _groups.push_back({{key.layer, key.order, z, _sequence++}, parent, depth});
    return SortingGroupId(_groups.size() - 1);
}

Renderer::Item& Renderer::Submit(size_t vertexCount, const glm::mat4& model, const DrawSettings& settings,
                                 uint32_t& firstVertex, glm::u8vec4& overlay, float& alphaScale) {
    if (settings.writesMask >= MaskChannelCount)
        throw std::out_of_range(fmt::format("mask channel {} (there are {})", settings.writesMask, MaskChannelCount));
    Item item{};
    item.firstIndex = uint32_t(_indices.size());
    item.texture = settings.texture ? settings.texture : _white.Raw();
    item.writesMask = std::max(settings.writesMask, -1);
    item.interaction = item.writesMask >= 0 ? MaskInteraction::None : settings.maskInteraction;
    item.channels = settings.maskChannels;
    item.cutoff = item.writesMask >= 0 ? settings.maskAlphaCutoff : -1.0f;

    // Group chain from the outermost group down, then the item itself.
    std::array<SortingGroupId, MaxSortingDepth> chain{};
    int depth = 0;
    for (SortingGroupId g = settings.group; g != NoSortingGroup; g = _groups[size_t(g)].parent) {
        if (g < 0 || size_t(g) >= _groups.size()) throw std::out_of_range("unknown sorting group");
        chain[size_t(depth++)] = g;
    }
    for (int i = 0; i < depth; ++i) item.path[size_t(i)] = _groups[size_t(chain[size_t(depth - 1 - i)])].node;
    item.path[size_t(depth)] = {settings.sort.layer, settings.sort.order, model[3][2], _sequence++};
    item.depth = depth + 1;

    const Material& material = settings.material;
    if (_materials.empty() || !(_materials.back() == material)) _materials.push_back(material);
    item.material = uint32_t(_materials.size() - 1);
    overlay = glm::u8vec4(0);
    alphaScale = 1;
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    if (material.kind == MaterialKind::Fill)
        overlay = {byte(material.color.r), byte(material.color.g), byte(material.color.b), byte(material.amount)};
    else if (material.kind == MaterialKind::Silhouette) {
        overlay = {byte(material.color.r), byte(material.color.g), byte(material.color.b), 255};
        alphaScale = std::clamp(material.color.a, 0.0f, 1.0f);
    }

    if (item.texture != _white.Raw() && std::none_of(_texturesInUse.begin(), _texturesInUse.end(),
                                                     [&](const Ref<Texture>& t) { return t.Raw() == item.texture; }))
        _texturesInUse.emplace_back(const_cast<Texture*>(item.texture));
    firstVertex = uint32_t(_vertices.size());
    _vertices.reserve(_vertices.size() + vertexCount);
    _items.push_back(item);
    return _items.back();
}

void Renderer::Draw(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const glm::mat4& model,
                    const DrawSettings& settings) {
    if (!_open) throw std::logic_error("drawing needs an open render pass");
    if (vertices.empty() || indices.empty()) return;
    if (!IsFinite(model)) {
        Log::Warning("a draw item with a non-finite matrix was left out");
        return;
    }
    // A flat matrix (a scale of 0 in x or y) covers no pixel.
    if (model[0][0] * model[1][1] - model[0][1] * model[1][0] == 0) return;
    for (uint32_t index : indices)
        if (index >= vertices.size())
            throw std::out_of_range(fmt::format("index {} of a mesh with {} vertices", index, vertices.size()));

    uint32_t first = 0;
    glm::u8vec4 overlay;
    float alphaScale = 1;
    Item& item = Submit(vertices.size(), model, settings, first, overlay, alphaScale);
    for (const Vertex& v : vertices) {
        glm::vec4 p = model * glm::vec4(v.position, 1.0f);
        glm::u8vec4 color = v.color;
        if (alphaScale != 1) color = glm::u8vec4(glm::vec4(color) * alphaScale + 0.5f);
        _vertices.push_back({glm::vec3(p), v.uv, color, overlay, v.local});
    }
    for (uint32_t index : indices) _indices.push_back(first + index);
    item.indexCount = uint32_t(indices.size());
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

void Renderer::DrawSprite(const Sprite& sprite, const SpriteStyle& style, const glm::mat4& model,
                          DrawSettings settings) {
    _scratch.Clear();
    SpriteStyle drawn = style;
    if (settings.material.kind == MaterialKind::Wave && drawn.mode == SpriteDrawMode::Simple && drawn.columns <= 1) {
        // Enough columns that the wave bends smoothly: eight a wavelength.
        float width = drawn.size.value_or(sprite.Size()).x;
        drawn.columns = int(std::ceil(std::abs(width * settings.material.waveFrequency) * 8));
    }
    BuildSpriteMesh(sprite, drawn, _scratch);
    settings.texture = sprite.SourceTexture().Raw();
    Draw(_scratch, model, settings);
}

bool Renderer::Before(const Item& a, const Item& b) noexcept {
    int depth = std::min(a.depth, b.depth);
    for (int i = 0; i < depth; ++i) {
        const SortNode &x = a.path[size_t(i)], &y = b.path[size_t(i)];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.z != y.z) return x.z > y.z;
        if (x.sequence != y.sequence) return x.sequence < y.sequence;
    }
    return a.depth < b.depth;
}

void Renderer::End() {
    if (!_open) throw std::logic_error("no render pass is open");
    Flush();
    _open = false;
    _groups.clear();
    _items.clear();
    _materials.clear();
    _vertices.clear();
    _indices.clear();
    _texturesInUse.clear();
    _sequence = 0;
}

void Renderer::Flush() {
    if (_items.empty()) return;
    _order.resize(_items.size());
    std::iota(_order.begin(), _order.end(), 0u);
    std::sort(_order.begin(), _order.end(), [&](uint32_t a, uint32_t b) {
        const Item &x = _items[a], &y = _items[b];
        // Masks first: they only fill the stencil that the rest reads.
        bool maskX = x.writesMask >= 0, maskY = y.writesMask >= 0;
        if (maskX != maskY) return maskX;
        return Before(x, y);
    });

    struct Batch {
        uint32_t firstIndex, indexCount;
        const Item* item;
    };
    std::vector<Batch> batches;
    _sortedIndices.clear();
    _sortedIndices.reserve(_indices.size());
    auto sameState = [&](const Item& a, const Item& b) {
        if (a.texture != b.texture || a.writesMask != b.writesMask || a.interaction != b.interaction ||
            a.cutoff != b.cutoff)
            return false;
        if (a.interaction != MaskInteraction::None && a.channels != b.channels) return false;
        const Material &ma = _materials[a.material], &mb = _materials[b.material];
        Program pa = ProgramOf(ma.kind), pb = ProgramOf(mb.kind);
        return pa == pb && (pa == DefaultProgram || ma == mb);
    };
    for (uint32_t index : _order) {
        const Item& item = _items[index];
        if (batches.empty() || !sameState(*batches.back().item, item))
            batches.push_back({uint32_t(_sortedIndices.size()), 0, &item});
        _sortedIndices.insert(_sortedIndices.end(), _indices.begin() + item.firstIndex,
                              _indices.begin() + item.firstIndex + item.indexCount);
        batches.back().indexCount += item.indexCount;
    }

    for (auto& texture : _texturesInUse) texture->Upload();
    _white->Upload();

    glBindVertexArray(_gpu->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->vertexBuffer);
    size_t vertexBytes = _vertices.size() * sizeof(GpuVertex);
    if (vertexBytes > _gpu->vertexCapacity) {
        _gpu->vertexCapacity = std::max(vertexBytes, _gpu->vertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_gpu->vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), _vertices.data());
    size_t indexBytes = _sortedIndices.size() * sizeof(uint32_t);
    if (indexBytes > _gpu->indexCapacity) {
        _gpu->indexCapacity = std::max(indexBytes, _gpu->indexCapacity * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_gpu->indexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexBytes), _sortedIndices.data());

    glBindFramebuffer(GL_FRAMEBUFFER, _gpu->framebuffer);
    glViewport(0, 0, _targetSize.x, _targetSize.y);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glm::mat4 viewProjection = _camera.ViewProjection(_targetSize);

    int currentProgram = -1;
    const Texture* currentTexture = nullptr;
    for (const Batch& batch : batches) {
        const Item& item = *batch.item;
        const Material& material = _materials[item.material];
        Program program = ProgramOf(material.kind);
        const ProgramInfo& info = _gpu->programs[program];
        if (program != currentProgram) {
            glUseProgram(info.id);
            glUniformMatrix4fv(info.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
            glUniform1i(info.texture, 0);
            glUniform1f(info.time, float(_time));
            currentProgram = program;
        }
        glUniform1f(info.alphaCutoff, item.cutoff);
        if (program == WaveProgram)
            glUniform3f(info.wave, material.waveAmplitude, material.waveFrequency, material.waveSpeed);
        if (program == ShineProgram) {
            glUniform3f(info.shine, ShinePosition(material, _time), material.shineWidth, material.shineAngle);
            glUniform4f(info.shineColor, material.color.r, material.color.g, material.color.b, material.color.a);
        }
        if (program == HoleProgram) {
            glUniform4f(info.hole, material.holeCenter.x, material.holeCenter.y, material.holeRadius,
                        material.holeSoftness);
            glUniform1i(info.holeScreen, material.holeSpace == HoleSpace::Screen ? 1 : 0);
        }
        if (item.texture != currentTexture) {
            glBindTexture(GL_TEXTURE_2D, item.texture->NativeId());
            currentTexture = item.texture;
        }
        if (item.writesMask >= 0) {
            glEnable(GL_STENCIL_TEST);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilMask(GLuint(1u << item.writesMask));
            glStencilFunc(GL_ALWAYS, 0xFF, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        } else {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilMask(0);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            if (item.interaction == MaskInteraction::None) {
                glDisable(GL_STENCIL_TEST);
            } else {
                glEnable(GL_STENCIL_TEST);
                // Inside: any chosen channel set. Outside: none of them.
                glStencilFunc(item.interaction == MaskInteraction::VisibleInside ? GL_NOTEQUAL : GL_EQUAL, 0,
                              item.channels);
            }
            ++_stats.batches;
        }
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       (void*)(uintptr_t(batch.firstIndex) * sizeof(uint32_t)));
        ++_stats.drawCalls;
    }
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glBindVertexArray(0);
    _stats.items += int(_items.size());
    _stats.vertices += int(_vertices.size());
}

Image Renderer::ReadScreen(glm::ivec2 size) const {
    Image image(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    return image;
}

}  // namespace engine
