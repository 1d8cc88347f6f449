#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureFactory.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine {

namespace {

// The common subset of GLSL 3.30 core and GLSL ES 3.00 (the version line comes from
// ShaderProgram). Bools travel as ints: ES has no bool uniforms worth trusting. The software
// rasteriser runs both sides of a branch, so what only some meshes need is left out by
// building the program more than once:
// - SKINNED: rider parts take their model matrix from the bone list;
// - VERTEX_LIT: sun, ambient and fog are worked out per vertex and only interpolated across
//   the triangle. Exact for flat-shaded faces (one normal a triangle), and fog is linear
//   across a triangle much smaller than the fog's range; smooth or huge surfaces keep the
//   per-pixel build;
// - TEXTURED: only materials with a texture sample one (the rest would multiply by white).
constexpr const char* kShading = R"(
precision highp float;
uniform int uLit;
uniform int uFog;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
// Soft wrap-around sun plus a sky/ground ambient: bright, never pitch black.
vec3 lightFor(vec3 n) {
    float sun = clamp(dot(n, -uSunDir) * 0.8 + 0.2, 0.0, 1.0);
    return mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5) + uSunColor * sun;
}
// How far into the fog a point is: 0 at its start, 1 at its end (unclamped, so it can be
// interpolated); far below 0 when there is no fog.
float fogDepth(vec3 world) {
    if (uFog == 0) return -1.0e6;
    return (length(world - uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001);
}
)";

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aBone;
layout(location = 5) in mat4 aModel;
layout(location = 9) in mat3 aNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
uniform vec4 uColor;
#ifdef SKINNED
uniform mat4 uBones[32];
#endif
#ifdef VERTEX_LIT
out float vFog;
#else
out vec3 vWorld;
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
#ifdef SKINNED
    mat4 model = uBones[int(aBone + 0.5)];
    mat3 normalMatrix = mat3(model);
#else
    mat4 model = aModel;
    mat3 normalMatrix = aNormalMatrix;
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = normalMatrix * aNormal;
#ifdef TEXTURED
    vUv = aUv * uUvScale;
#endif
    vColor = uColor * aColor;
#ifdef VERTEX_LIT
    if (uLit != 0) vColor.rgb *= lightFor(normalize(normal));
    vFog = fogDepth(world.xyz);
#else
    vWorld = world.xyz;
    vNormal = normal;
#endif
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(
#ifdef VERTEX_LIT
in float vFog;
#else
in vec3 vWorld;
in vec3 vNormal;
#endif
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 c = vColor * texture(uTex, vUv);
#else
    vec4 c = vColor;
#endif
#ifdef VERTEX_LIT
    float fog = vFog;
#else
    if (uLit != 0) c.rgb *= lightFor(normalize(vNormal));
    float fog = fogDepth(vWorld);
#endif
    c.rgb = mix(c.rgb, uFogColor, clamp(fog, 0.0, 1.0));
    fragColor = c;
}
)";

// One triangle that covers the viewport at the far plane; the sky colour comes from the view
// direction. It is drawn after the opaque meshes and depth-tested, so only the pixels nothing
// covers pay for it.
constexpr const char* kSkyVertex = R"(
precision highp float;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.55)) : mix(uHorizon, uGround, pow(-dir.y, 0.35));
    fragColor = vec4(c, 1.0);
}
)";

// The six clip planes of a view-projection matrix (GL depth -1..1), normalised.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);  // rows of m as columns
    std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& plane : p) plane /= glm::length(glm::vec3(plane));
    return p;
}

bool sphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

float maxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

InstanceData instanceOf(const glm::mat4& model) {
    InstanceData d;
    d.model = model;
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
    d.normal0 = n[0];
    d.normal1 = n[1];
    d.normal2 = n[2];
    return d;
}

}  // namespace

SceneRenderer::SceneRenderer() {
    ok_ = buildShaders();
    if (!ok_) return;
    emptyVao_ = GlVertexArray::make();
    dynVao_ = GlVertexArray::make();
    instanceBuffer_ = GlBuffer::make();
    dynBuffer_ = GlBuffer::make();
    white_ = std::make_shared<Texture>(1, 1, glm::u8vec4(255), "White");
    dot_ = TextureFactory::softDot(32);
    defaultMaterial_ = std::make_unique<Material>(glm::vec4(1.f, 0.f, 1.f, 1.f), true, "Missing");
    lineMaterial_ = std::make_unique<Material>(glm::vec4(1.f), false, "Line");
    particleMaterial_ = std::make_unique<Material>(glm::vec4(1.f), false, "Particle");
    particleMaterial_->texture = dot_;
    defaultSettings_ = std::make_unique<RenderSettings>();
    bindDynamicVertexArray();
    // Room for about twice what the busiest race frame holds (some 800 renderers in 300
    // batches, 800 particle and line vertices), so a frame allocates nothing; a larger scene
    // grows these once.
    cameras_.reserve(8);
    items_.reserve(2048);
    keys_.reserve(4096);
    batches_.reserve(512);
    batchInstances_.reserve(2048);
    dyn_.reserve(2048);
    passes_.reserve(8);
}

SceneRenderer::~SceneRenderer() = default;

// The plain build and the sky are made up front, so ok() tells whether the shaders build at
// all; the other builds of the mesh program when a batch first needs one (most scenes use
// about half of them, and each costs the driver memory for as long as it lives).
bool SceneRenderer::buildShaders() {
    if (!meshProgram(kVertexLit)) return false;
    skyShader_ = ShaderProgram::build("sky", kSkyVertex, kSkyFragment);
    if (!skyShader_) return false;
    const ShaderProgram& s = skyShader_;
    sky_ = {s.location("uInvViewProj"), s.location("uCameraPos"), s.location("uTop"), s.location("uHorizon"),
            s.location("uGround")};
    return true;
}

const SceneRenderer::MeshProgram* SceneRenderer::meshProgram(int variant) {
    MeshProgram& p = programs_[static_cast<std::size_t>(variant)];
    if (p.shader || p.failed) return p.shader ? &p : nullptr;
    const std::string vertex = std::string(kShading) + kMeshVertex, fragment = std::string(kShading) + kMeshFragment;
    std::string defines;
    if (variant & kSkinned) defines += "#define SKINNED 1\n";
    if (variant & kVertexLit) defines += "#define VERTEX_LIT 1\n";
    if (variant & kTextured) defines += "#define TEXTURED 1\n";
    p.shader = ShaderProgram::build("mesh", vertex, fragment, defines);
    p.failed = !p.shader;  // said once; its batches are left out
    if (p.failed) return nullptr;
    const ShaderProgram& m = p.shader;
    p.u = {m.location("uViewProj"),  m.location("uColor"),     m.location("uTex"),      m.location("uLit"),
           m.location("uFog"),       m.location("uUvScale"),   m.location("uSunDir"),   m.location("uSunColor"),
           m.location("uAmbSky"),    m.location("uAmbGround"), m.location("uFogColor"), m.location("uFogRange"),
           m.location("uCameraPos"), m.location("uBones")};
    return &p;
}

// ---------------------------------------------------------------------------------------
// Collecting what is in the scenes.

void SceneRenderer::collect(std::span<const Scene* const> scenes) {
    cameras_.clear();
    items_.clear();
    skinned_.clear();
    lines_.clear();
    particles_.clear();
    light_ = nullptr;
    settings_ = nullptr;
    rootPoses_.clear();
    for (const Scene* scene : scenes) {
        if (!scene) continue;
        for (const auto& obj : scene->objects()) {
            if (!obj->activeInHierarchy()) continue;
            for (const auto& c : obj->components()) {
                auto* v = dynamic_cast<Visual*>(c.get());
                if (!v || !v->enabled || !v->alive()) continue;
                switch (v->visualKind()) {
                case Visual::Kind::Camera: cameras_.push_back(static_cast<const Camera*>(v)); break;
                case Visual::Kind::Light:
                    if (!light_) light_ = static_cast<const Light*>(v);
                    break;
                case Visual::Kind::Settings:
                    if (!settings_) settings_ = static_cast<const RenderSettings*>(v);
                    break;
                case Visual::Kind::Mesh: {
                    const auto* r = static_cast<const MeshRenderer*>(v);
                    if (!r->mesh || r->mesh->vertexCount() == 0) break;
                    const glm::mat4 model = renderMatrix(*obj);
                    const BoundingSphere& b = r->mesh->bounds();
                    const float scale = maxScale(model);
                    items_.push_back({r, r->mesh.get(), instanceOf(model), glm::vec3(model * glm::vec4(b.center, 1.f)),
                                      b.radius * scale, scale, obj->layer()});
                    break;
                }
                case Visual::Kind::SkinnedMesh: {
                    const auto* r = static_cast<const SkinnedMeshRenderer*>(v);
                    if (r->mesh && r->mesh->vertexCount() > 0) skinned_.push_back(r);
                    break;
                }
                case Visual::Kind::Line: lines_.push_back(static_cast<const LineRenderer*>(v)); break;
                case Visual::Kind::Particles: particles_.push_back(static_cast<ParticleSystem*>(v)); break;
                }
            }
        }
    }
    if (!settings_) settings_ = defaultSettings_.get();
    // By depth, ties in scene order. An insertion sort: a handful of cameras, and unlike
    // std::stable_sort it needs no scratch buffer every frame.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
}

// ---------------------------------------------------------------------------------------
// Planning: every camera's batches and dynamic geometry, uploaded once per frame.

void SceneRenderer::planPass(const Camera& cam, int width, int height) {
    Pass pass{};
    pass.camera = &cam;
    pass.viewport = cam.pixelRect(width, height);
    if (pass.viewport.z <= 0 || pass.viewport.w <= 0) return;
    pass.wholeFrame = pass.viewport == glm::ivec4(0, 0, width, height);
    pass.view = cam.viewMatrix();
    pass.proj = cam.projectionMatrix(static_cast<float>(pass.viewport.z) / static_cast<float>(pass.viewport.w));
    pass.viewProj = pass.proj * pass.view;
    pass.position = cam.transform().position();
    pass.batchBegin = static_cast<int>(batches_.size());
    planMeshes(pass, false);
    planSkinned(pass);
    pass.opaqueEnd = static_cast<int>(batches_.size());
    planMeshes(pass, true);
    pass.batchEnd = static_cast<int>(batches_.size());
    pass.dynBegin = static_cast<int>(dynRanges_.size());
    planLines(pass);
    planParticles(pass);
    pass.dynEnd = static_cast<int>(dynRanges_.size());
    passes_.push_back(pass);
}

void SceneRenderer::planMeshes(Pass& pass, bool transparent) {
    const auto planes = frustumPlanes(pass.viewProj);
    const glm::vec3 forward = glm::vec3(glm::transpose(pass.view)[2]);
    keys_.clear();
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const Item& it = items_[static_cast<std::size_t>(i)];
        if (!pass.camera->seesLayer(it.layer)) continue;
        if (!sphereVisible(planes, it.center, it.radius)) {
            if (!transparent) ++stats_.culled;
            continue;
        }
        // Glass sorts by its centre; opaque meshes by their nearest side, so a road piece the
        // camera stands on comes before the hills behind it. Whatever reaches back past the
        // camera counts as nearest of all, the smaller first (below).
        const float centre = glm::dot(it.center - pass.position, forward);
        const float depth = transparent ? centre : std::max(centre - it.radius, 0.f);
        for (int s = 0; s < it.mesh->subMeshCount(); ++s) {
            const Material* m = it.renderer->materialForSlot(s);
            if (!m) m = defaultMaterial_.get();
            if (m->transparent() != transparent || it.mesh->indices(s).empty()) continue;
            keys_.push_back({m, it.mesh, s, i, depth, it.radius, programFor(*it.mesh, it.scale, *m)});
        }
    }
    if (transparent) {
        // Far to near so nearer glass blends over what lies behind it; one draw each.
        std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.depth > b.depth; });
    } else {
        // Batched by program, material and mesh, each batch's copies near to far.
        std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
            if (a.program != b.program) return a.program < b.program;
            if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
            if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
            if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
            return a.depth != b.depth ? a.depth < b.depth : a.item < b.item;
        });
    }
    for (const Key& k : keys_) {
        const bool joins = !transparent && static_cast<int>(batches_.size()) > pass.batchBegin &&
                           batches_.back().material == k.material && batches_.back().mesh == k.mesh &&
                           batches_.back().subMesh == k.subMesh && batches_.back().program == k.program &&
                           !batches_.back().skin;
        if (joins) ++batches_.back().instanceCount;
        else
            batches_.push_back({k.mesh, k.material, k.subMesh, static_cast<int>(batchInstances_.size()), 1, nullptr,
                                k.program, k.depth, k.radius});
        batchInstances_.push_back(items_[static_cast<std::size_t>(k.item)].instance);
    }
    if (!transparent) {
        // Opaque batches front to back by their nearest copy: what is hidden behind nearer
        // surfaces fails the depth test before it is shaded. Among those round the camera the
        // smaller go first: the road the camera rides over hides the land tile it lies on,
        // never the other way. Other ties keep one order every frame, so coplanar surfaces do
        // not trade places.
        const auto first = batches_.begin() + pass.batchBegin;
        std::sort(first, batches_.end(), [](const Batch& a, const Batch& b) {
            if (a.depth != b.depth) return a.depth < b.depth;
            return a.radius != b.radius ? a.radius < b.radius : a.firstInstance < b.firstInstance;
        });
    }
}

// Per-vertex light and fog where they come out the same as per pixel: the surface is unlit,
// flat-shaded or only gently curved (the light is a linear function of the normal but for
// its length: normals 12 degrees apart blend to one 0.5% short, well under a shade), and its
// triangles are small beside the fog's range (fog is worked out from the distance at the
// corners, linear across a face; a lake of two triangles would fog all wrong).
int SceneRenderer::programFor(const Mesh& mesh, float scale, const Material& m) const {
    constexpr float kVertexFogEdge = 40.f;    // m; the fog starts tens and runs hundreds of metres out
    constexpr float kVertexLightBend = 12.f;  // degrees
    const bool lightExact = !m.lit || mesh.normalBend() <= kVertexLightBend;
    const bool fogExact = !m.fog || !settings_->fog || mesh.longestEdge() * scale <= kVertexFogEdge;
    return (lightExact && fogExact ? kVertexLit : 0) | (m.texture ? kTextured : 0);
}

void SceneRenderer::planSkinned(Pass& pass) {
    for (const SkinnedMeshRenderer* r : skinned_) {
        if (!pass.camera->seesLayer(r->gameObject().layer())) continue;
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            const Material* m = r->materialForSlot(s);
            if (!m) m = defaultMaterial_.get();
            if (r->mesh->indices(s).empty()) continue;
            const int program = kSkinned | programFor(*r->mesh, 1.f, *m);
            batches_.push_back({r->mesh.get(), m, s, static_cast<int>(batchInstances_.size()), 1, r, program, 0.f,
                                r->mesh->bounds().radius});
            batchInstances_.push_back(InstanceData{});
        }
    }
}

void SceneRenderer::pushQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                             const glm::vec4& color) {
    // a-b-c-d round the quad; two triangles, uvs across the unit square.
    dyn_.push_back({a, {0, 0}, color});
    dyn_.push_back({b, {1, 0}, color});
    dyn_.push_back({c, {1, 1}, color});
    dyn_.push_back({a, {0, 0}, color});
    dyn_.push_back({c, {1, 1}, color});
    dyn_.push_back({d, {0, 1}, color});
}

void SceneRenderer::planLines(const Pass& pass) {
    for (const LineRenderer* line : lines_) {
        const auto& pts = line->positions();
        const int n = static_cast<int>(pts.size());
        if (n < 2 || !pass.camera->seesLayer(line->gameObject().layer())) continue;
        const int first = static_cast<int>(dyn_.size());
        const int segments = line->loop ? n : n - 1;
        const float half = line->width * 0.5f;
        // The side vector at a point: across the path, in the plane facing the camera,
        // averaged with the neighbours so joints close without gaps.
        auto sideAt = [&](int i) {
            const glm::vec3 p = pts[static_cast<std::size_t>(i)];
            const int prev = line->loop ? (i + n - 1) % n : std::max(i - 1, 0);
            const int next = line->loop ? (i + 1) % n : std::min(i + 1, n - 1);
            glm::vec3 dir = pts[static_cast<std::size_t>(next)] - pts[static_cast<std::size_t>(prev)];
            if (glm::length(dir) < 1e-6f) dir = glm::vec3(1, 0, 0);
            glm::vec3 side = glm::cross(p - pass.position, dir);
            return glm::length(side) > 1e-6f ? glm::normalize(side) * half : glm::vec3(0.f);
        };
        for (int s = 0; s < segments; ++s) {
            const int a = s, b = (s + 1) % n;
            const glm::vec3 pa = pts[static_cast<std::size_t>(a)], pb = pts[static_cast<std::size_t>(b)];
            const glm::vec3 sa = sideAt(a), sb = sideAt(b);
            pushQuad(pa - sa, pb - sb, pb + sb, pa + sa, line->color);
        }
        dynRanges_.push_back({first, static_cast<int>(dyn_.size()) - first, false});
    }
}

void SceneRenderer::planParticles(const Pass& pass) {
    const glm::mat4 camToWorld = glm::inverse(pass.view);
    const glm::vec3 right = glm::vec3(camToWorld[0]), up = glm::vec3(camToWorld[1]);
    const int first = static_cast<int>(dyn_.size());
    for (const ParticleSystem* ps : particles_) {
        if (!pass.camera->seesLayer(ps->gameObject().layer())) continue;
        for (const auto& p : ps->particles()) {
            const float h = ps->sizeOf(p) * 0.5f;
            const glm::vec3 r = right * h, u = up * h;
            pushQuad(p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u, ps->colorOf(p));
        }
    }
    if (static_cast<int>(dyn_.size()) > first)
        dynRanges_.push_back({first, static_cast<int>(dyn_.size()) - first, true});
}

void SceneRenderer::upload() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    const std::size_t instBytes = batchInstances_.size() * sizeof(InstanceData);
    if (instBytes > instanceCapacity_) instanceCapacity_ = std::max(instBytes, instanceCapacity_ * 2);
    // Respecifying the store each frame lets the driver hand us fresh memory instead of
    // waiting for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    if (instBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instBytes), batchInstances_.data());
    glBindBuffer(GL_ARRAY_BUFFER, dynBuffer_.get());
    const std::size_t dynBytes = dyn_.size() * sizeof(DynVertex);
    if (dynBytes > dynCapacity_) dynCapacity_ = std::max(dynBytes, dynCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<std::size_t>(dynCapacity_, 1)), nullptr,
                 GL_STREAM_DRAW);
    if (dynBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(dynBytes), dyn_.data());
}

// ---------------------------------------------------------------------------------------
// Drawing.

void SceneRenderer::render(std::span<const Scene* const> scenes, int width, int height, float particleSeconds) {
    stats_ = {};
    if (!ok_ || width <= 0 || height <= 0) return;
    collect(scenes);
    for (ParticleSystem* ps : particles_) ps->simulate(particleSeconds);
    passes_.clear();
    batches_.clear();
    batchInstances_.clear();
    dyn_.clear();
    dynRanges_.clear();
    for (const Camera* cam : cameras_) planPass(*cam, width, height);
    for (const Batch& b : batches_) b.mesh->upload();
    upload();

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    if (!firstPassPaintsEverything()) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Pass& pass : passes_) drawPass(pass);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    stats_.cameras = static_cast<int>(passes_.size());
}

// A first camera over the whole frame that clears it, or draws the sky over what its meshes
// leave, makes the frame's own black clear a second fill of every pixel.
bool SceneRenderer::firstPassPaintsEverything() const {
    if (passes_.empty() || !passes_.front().wholeFrame) return false;
    const Camera::ClearMode mode = passes_.front().camera->clearMode;
    return mode == Camera::ClearMode::Sky || mode == Camera::ClearMode::SolidColor;
}

void SceneRenderer::drawPass(const Pass& pass) {
    const glm::ivec4 vp = pass.viewport;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // The scissor keeps a corner camera's clears in its corner; a whole-frame clear is left
    // unscissored, which the software rasteriser clears much faster.
    glScissor(vp.x, vp.y, vp.z, vp.w);
    if (pass.wholeFrame) glDisable(GL_SCISSOR_TEST);
    else glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (pass.camera->clearMode) {
    case Camera::ClearMode::Sky:  // the sky itself comes after the opaque meshes
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::ClearMode::SolidColor: {
        const glm::vec4 c = pass.camera->backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case Camera::ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case Camera::ClearMode::Nothing: break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our triangles are clockwise seen from the front
    glDisable(GL_BLEND);
    activeProgram_ = -1;
    useMeshProgram(kVertexLit, &pass);
    for (int i = pass.batchBegin; i < pass.opaqueEnd; ++i) drawBatch(batches_[static_cast<std::size_t>(i)]);
    if (pass.camera->clearMode == Camera::ClearMode::Sky) drawSky(pass);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    drawDynamic(pass);
    glDepthMask(GL_FALSE);
    for (int i = pass.opaqueEnd; i < pass.batchEnd; ++i) drawBatch(batches_[static_cast<std::size_t>(i)]);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawSky(const Pass& pass) {
    // At the far plane (depth 1, which the clear wrote) and tested LEQUAL, writing no depth.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyShader_.use();
    activeProgram_ = -1;  // the mesh program is chosen again after
    const glm::mat4 inv = glm::inverse(pass.viewProj);
    glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sky_.cameraPos, 1, glm::value_ptr(pass.position));
    glUniform3fv(sky_.top, 1, glm::value_ptr(settings_->skyTop));
    glUniform3fv(sky_.horizon, 1, glm::value_ptr(settings_->skyHorizon));
    glUniform3fv(sky_.ground, 1, glm::value_ptr(settings_->skyGround));
    glBindVertexArray(emptyVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void SceneRenderer::setFrameUniforms(const Pass& pass) {
    glUniformMatrix4fv(u_->viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProj));
    glm::vec3 sunDir = glm::normalize(glm::vec3(0.35f, -1.f, 0.45f));
    glm::vec3 sunColor{1.f, 0.96f, 0.88f};
    if (light_) {
        sunDir = light_->transform().forward();
        sunColor = light_->color * light_->intensity;
    }
    glUniform3fv(u_->sunDir, 1, glm::value_ptr(sunDir));
    glUniform3fv(u_->sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(u_->ambSky, 1, glm::value_ptr(settings_->ambientSky));
    glUniform3fv(u_->ambGround, 1, glm::value_ptr(settings_->ambientGround));
    glUniform3fv(u_->fogColor, 1, glm::value_ptr(settings_->fogColor));
    glUniform2f(u_->fogRange, settings_->fogStart, settings_->fogEnd);
    glUniform3fv(u_->cameraPos, 1, glm::value_ptr(pass.position));
    glUniform1i(u_->tex, 0);
    passFog_ = pass.camera->useFog;
}

bool SceneRenderer::useMeshProgram(int wanted, const Pass* pass) {
    if (wanted == activeProgram_ && pass == activePass_) return true;
    const MeshProgram* p = meshProgram(wanted);
    if (!p) return false;
    activeProgram_ = wanted;
    activePass_ = pass;
    p->shader.use();
    u_ = &p->u;
    if (pass) setFrameUniforms(*pass);
    return true;
}

void SceneRenderer::setMaterial(const Material& m) {
    glUniform4fv(u_->color, 1, glm::value_ptr(m.color));
    glUniform1i(u_->lit, m.lit ? 1 : 0);
    glUniform1i(u_->fog, m.fog && settings_->fog && passFog_ ? 1 : 0);
    glUniform2fv(u_->uvScale, 1, glm::value_ptr(m.textureScale));
    (m.texture ? *m.texture : *white_).bind(0);
}

void SceneRenderer::drawBatch(const Batch& b) {
    if (!b.mesh->upload() || !useMeshProgram(b.program, activePass_)) return;
    setMaterial(*b.material);
    if (b.skin) {
        const int n = static_cast<int>(b.skin->bones().size());
        // Bones riding on an interpolated body are drawn where the body is drawn.
        const engine::GameObject& obj = b.skin->gameObject();
        const glm::mat4 drawn = renderMatrix(obj) * obj.transform().worldToLocalMatrix();
        for (int i = 0; i < n; ++i) bones_[static_cast<std::size_t>(i)] = drawn * b.skin->skinMatrix(i);
        if (n == 0) bones_[0] = glm::mat4(1.f);
        glUniformMatrix4fv(u_->bones, std::max(n, 1), GL_FALSE, glm::value_ptr(bones_[0]));
    }
    glBindVertexArray(b.mesh->vertexArray());
    Mesh::bindInstanceAttributes(instanceBuffer_.get(),
                                 static_cast<std::size_t>(b.firstInstance) * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount(b.subMesh), b.mesh->indexType(),
                            reinterpret_cast<const void*>(b.mesh->indexOffsetBytes(b.subMesh)), b.instanceCount);
    ++stats_.drawCalls;
    stats_.instances += b.instanceCount;
    stats_.vertices += static_cast<long>(b.mesh->gpuVertexCount()) * b.instanceCount;
}

void SceneRenderer::bindDynamicVertexArray() {
    glBindVertexArray(dynVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, dynBuffer_.get());
    constexpr auto s = static_cast<GLsizei>(sizeof(DynVertex));
    glEnableVertexAttribArray(attrib::kPosition);
    glVertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, s,
                          reinterpret_cast<const void*>(offsetof(DynVertex, position)));
    glEnableVertexAttribArray(attrib::kUv);
    glVertexAttribPointer(attrib::kUv, 2, GL_FLOAT, GL_FALSE, s,
                          reinterpret_cast<const void*>(offsetof(DynVertex, uv)));
    glEnableVertexAttribArray(attrib::kColor);
    glVertexAttribPointer(attrib::kColor, 4, GL_FLOAT, GL_FALSE, s,
                          reinterpret_cast<const void*>(offsetof(DynVertex, color)));
    glBindVertexArray(0);
}

void SceneRenderer::useConstantInstance() {
    // Attributes without an array read these values: an identity model, an upward normal.
    glVertexAttrib3f(attrib::kNormal, 0.f, 1.f, 0.f);
    glVertexAttrib1f(attrib::kBone, 0.f);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttrib4f(attrib::kModel + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f,
                         c == 3 ? 1.f : 0.f);
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttrib3f(attrib::kNormalMatrix + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f);
}

void SceneRenderer::drawDynamic(const Pass& pass) {
    if (pass.dynBegin == pass.dynEnd) return;
    glBindVertexArray(dynVao_.get());
    useConstantInstance();
    for (int i = pass.dynBegin; i < pass.dynEnd; ++i) {
        const DynRange& r = dynRanges_[static_cast<std::size_t>(i)];
        // Unlit quads a few metres across; particles are soft dots.
        if (!useMeshProgram(r.particles ? kVertexLit | kTextured : kVertexLit, &pass)) continue;
        setMaterial(r.particles ? *particleMaterial_ : *lineMaterial_);
        glDepthMask(r.particles ? GL_FALSE : GL_TRUE);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawScreenTriangles(const std::vector<ScreenVertex>& tris, int width, int height) {
    if (!ok_ || tris.empty() || width <= 0 || height <= 0) return;
    dyn_.clear();
    for (const ScreenVertex& v : tris) dyn_.push_back({glm::vec3(v.position, 0.f), glm::vec2(0.f), v.color});
    glBindBuffer(GL_ARRAY_BUFFER, dynBuffer_.get());
    const std::size_t bytes = dyn_.size() * sizeof(DynVertex);
    if (bytes > dynCapacity_) dynCapacity_ = std::max(bytes, dynCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), dyn_.data());

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    activeProgram_ = -1;
    useMeshProgram(kVertexLit, nullptr);
    const glm::mat4 ortho = glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f);
    glUniformMatrix4fv(u_->viewProj, 1, GL_FALSE, glm::value_ptr(ortho));
    glUniform1i(u_->tex, 0);
    passFog_ = false;
    setMaterial(*lineMaterial_);
    glBindVertexArray(dynVao_.get());
    useConstantInstance();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(dyn_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

glm::mat4 SceneRenderer::renderMatrix(const GameObject& obj) {
    const glm::mat4 world = obj.transform().localToWorldMatrix();
    const Transform* root = &obj.transform();
    while (root->parent()) root = root->parent();
    for (const RootPose& r : rootPoses_)
        if (r.root == root) return r.interpolated ? r.correction * world : world;
    RootPose entry{root, false, glm::mat4(1.f)};
    const auto* body = root->gameObject().getComponent<Rigidbody>();
    if (body && body->interpolation() == Rigidbody::Interpolation::Interpolate) {
        const Pose pose = body->interpolatedPose(Time::fixedAlpha());
        const glm::mat4 blended = glm::translate(glm::mat4(1.f), pose.position) * glm::mat4_cast(pose.rotation) *
                                  glm::scale(glm::mat4(1.f), root->localScale());
        entry.interpolated = true;
        entry.correction = blended * glm::inverse(root->localToWorldMatrix());
    }
    rootPoses_.push_back(entry);
    return entry.interpolated ? entry.correction * world : world;
}

}  // namespace engine
