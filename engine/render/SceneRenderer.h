#pragma once
// Draws the engine's scenes (the persistent one and the active one) with OpenGL into the
// current framebuffer: every enabled camera in order of depth into its viewport, the opaque
// meshes batched by mesh and material, drawn instanced and front to back, skinned meshes, the
// sky in what they left uncovered, lines, particles, then blended surfaces far to near. Needs
// a current GL 3.3 context for its whole life. Hot path: the draw lists are reused, so a
// steady frame allocates nothing.
#include "engine/render/GlHandle.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Camera;
class LineRenderer;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class Scene;
class SkinnedMeshRenderer;

/// What the last frame cost the GPU side.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;  // mesh copies drawn (over all cameras)
    int culled = 0;     // mesh copies outside a camera's view
    long vertices = 0;  // vertices the GPU shaded for meshes
};

/// A vertex of 2D screen drawing: pixels with the origin at the bottom left, RGBA 0..1.
struct ScreenVertex {
    glm::vec2 position;
    glm::vec4 color;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// False when the shaders did not build (the reason was logged).
    bool ok() const { return ok_; }

    /// Draws `scenes` into a width x height framebuffer; particles advance by `particleSeconds`.
    void render(std::span<const Scene* const> scenes, int width, int height, float particleSeconds);
    /// Draws triangles given in screen pixels over everything (overlays).
    void drawScreenTriangles(const std::vector<ScreenVertex>& triangles, int width, int height);
    const RenderStats& stats() const { return stats_; }

private:
    struct Uniforms {
        GLint viewProj, color, tex, lit, fog, uvScale, sunDir, sunColor, ambSky, ambGround, fogColor, fogRange,
            cameraPos, bones;
    };
    struct MeshProgram {
        ShaderProgram shader;
        Uniforms u{};
        bool failed = false;  // did not build: not tried again
    };
    // The builds of the mesh program, by what a batch needs (bits of its index).
    static constexpr int kSkinned = 1, kVertexLit = 2, kTextured = 4, kProgramVariants = 8;
    struct SkyUniforms {
        GLint invViewProj, cameraPos, top, horizon, ground;
    };
    struct Item {  // one mesh renderer this frame
        const MeshRenderer* renderer;
        const Mesh* mesh;
        InstanceData instance;
        glm::vec3 center;
        float radius;
        float scale;  // the largest of the model's axis scales
        int layer;
    };
    struct Key {
        const Material* material;
        const Mesh* mesh;
        int subMesh;
        int item;
        float depth;
        float radius;
        int program;  // kVertexLit, kTextured bits
    };
    struct Batch {
        const Mesh* mesh;
        const Material* material;
        int subMesh;
        int firstInstance;
        int instanceCount;
        const SkinnedMeshRenderer* skin;
        int program;   // the build to draw with (kSkinned, kVertexLit, kTextured bits)
        float depth;   // of the nearest copy along the view (m), 0 for one reaching past the camera
        float radius;  // of that copy's bounds (m)
    };
    struct DynVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct DynRange {
        int first, count;
        bool particles;
    };
    struct Pass {
        const Camera* camera;
        glm::ivec4 viewport;
        bool wholeFrame;  // the viewport is the whole framebuffer
        glm::mat4 view, proj, viewProj;
        glm::vec3 position;
        int batchBegin, opaqueEnd, batchEnd;
        int dynBegin, dynEnd;
    };

    bool buildShaders();
    void collect(std::span<const Scene* const> scenes);
    void planPass(const Camera& cam, int width, int height);
    void planMeshes(Pass& pass, bool transparent);
    void planSkinned(Pass& pass);
    void planLines(const Pass& pass);
    void planParticles(const Pass& pass);
    void upload();
    bool firstPassPaintsEverything() const;
    void drawPass(const Pass& pass);
    void drawSky(const Pass& pass);
    int programFor(const Mesh& mesh, float scale, const Material& m) const;
    const MeshProgram* meshProgram(int variant);
    bool useMeshProgram(int program, const Pass* pass);
    void setFrameUniforms(const Pass& pass);
    void setMaterial(const Material& m);
    void drawBatch(const Batch& b);
    void drawDynamic(const Pass& pass);
    void bindDynamicVertexArray();
    void useConstantInstance();
    void pushQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                  const glm::vec4& color);

    bool ok_ = false;
    bool passFog_ = true;
    std::array<MeshProgram, kProgramVariants> programs_;
    const Uniforms* u_ = nullptr;  // of the program in use
    int activeProgram_ = -1;
    const Pass* activePass_ = nullptr;
    ShaderProgram skyShader_;
    SkyUniforms sky_{};
    GlVertexArray emptyVao_, dynVao_;
    GlBuffer instanceBuffer_, dynBuffer_;
    std::size_t instanceCapacity_ = 0, dynCapacity_ = 0;
    std::shared_ptr<Texture> white_, dot_;
    std::unique_ptr<Material> defaultMaterial_, lineMaterial_, particleMaterial_;

    // Per frame, reused.
    std::vector<const Camera*> cameras_;
    std::vector<Item> items_;
    // Per frame: how each hierarchy root is drawn. A root with an interpolated rigid body is
    // drawn at its pose blended between the last two physics steps, and its children with it.
    struct RootPose {
        const Transform* root;
        bool interpolated;
        glm::mat4 correction;  // blended pose x inverse(stepped pose)
    };
    std::vector<RootPose> rootPoses_;
    glm::mat4 renderMatrix(const GameObject& obj);
    std::vector<const SkinnedMeshRenderer*> skinned_;
    std::vector<const LineRenderer*> lines_;
    std::vector<ParticleSystem*> particles_;
    const Light* light_ = nullptr;
    const RenderSettings* settings_ = nullptr;
    std::unique_ptr<RenderSettings> defaultSettings_;
    std::vector<Key> keys_;
    std::vector<Batch> batches_;
    std::vector<InstanceData> batchInstances_;
    std::vector<DynVertex> dyn_;
    std::vector<DynRange> dynRanges_;
    std::vector<Pass> passes_;
    std::array<glm::mat4, 32> bones_{};
    RenderStats stats_;
};

}  // namespace engine
