#include "platform/render/gl/device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/gl/frame_lights.h"
#include "platform/render/gl/mesh_buffers.h"
#include "platform/render/gl/multisample_target.h"
#include "platform/render/gl/particle_batch.h"
#include "platform/render/gl/render_target.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/renderers.h"
#include "platform/render/screen.h"
#include "platform/render/shadow_batches.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sky_colors.h"
#include "platform/render/visibility_grid.h"

namespace eng::gl {

uint32_t contextGeneration = 0;

namespace {
constexpr int kShadowSize = 2048;
constexpr float kShadowHalfExtent = 60.0f;  // metres around the view covered by the sun's shadow
constexpr float kShadowDepth = 400.0f;
// About one and a half shadow texels, in metres.
constexpr float kShadowNormalOffset = 1.5f * 2 * kShadowHalfExtent / kShadowSize;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
// The lit shader works in linear light: colours that are the same for a
// whole draw are made linear here once, not for every pixel.
Vector3 Linear(const Vector3& c) { return glm::pow(c, Vector3(2.2f)); }
Vector3 Linear(const Color& c) { return Linear(Rgb(c)); }

struct DrawItem {
  MeshRenderer* renderer;
  float key;  // squared distance: opaque to the nearest point of its box, transparent to its centre
};
}  // namespace

// What a lit program variant is made for.
enum Surface { kUnlit, kPlain, kTextured, kLayered, kSurfaces };

Surface SurfaceOf(const Material& m) {
  if (m.unlit) return kUnlit;
  if (!m.layers.empty()) return kLayered;
  return m.texture != TextureKind::None ? kTextured : kPlain;
}

bool IsSkinned(const MeshRenderer& mr) {
  const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&mr);
  return skinned && skinned->boneCount() > 0 && !mr.mesh->boneWeights.empty();
}

// Builds a variant of a program from sources that follow the defines.
bool BuildVariant(Program& p, const char* name, const std::string& defines, const char* vertex,
                  const char* fragment) {
  const std::string prelude = "#version 330 core\n" + defines;
  return p.Build(name, (prelude + vertex).c_str(), (prelude + fragment).c_str());
}

// A lit variant and the view its per-view uniforms were last set for.
struct LitProgram {
  Program program;
  uint32_t view = 0;
};

struct Device::State {
  // Lit variants by skinning, surface and shadows; depth by skinning.
  std::array<LitProgram, 2 * kSurfaces * 2> lit;
  std::array<Program, 2> depth;
  Program sky, particles;
  uint32_t viewCount = 0;
  TextureCache textures;
  MultisampleTarget msaa;
  bool msaaFailed = false;  // the driver refused once: draw without
  uint32_t screenFbo = 0;   // where screen cameras draw this frame
  ParticleBatch particleBatch;
  FrameLights lights;
  uint32_t emptyVao = 0;
  uint32_t shadowFbo = 0, shadowTex = 0;
  Matrix4 lightViewProj{1.0f};
  Vector3 sunDir{0, -1, 0}, sunColor{0, 0, 0};
  Color sunLight = Color::White();
  float sunIntensity = 1;
  std::vector<float> scratch;
  std::vector<DrawItem> opaque, transparent;
  std::unique_ptr<Mesh> moverCasters = std::make_unique<Mesh>();
  RenderStats* stats = nullptr;
  std::array<Matrix4, SkinnedMeshRenderer::kMaxBones> bones;
  std::array<Vector4, Material::kMaxLayers> layerColor, layerEmission;
  std::array<Vector2, Material::kMaxLayers> layerTexture;

  LitProgram& Lit(bool skinned, Surface surface, bool shadows) {
    return lit[(size_t(skinned) * kSurfaces + surface) * 2 + size_t(shadows)];
  }

  // Sets a skinned variant up for this renderer's bones, or returns the
  // model matrix of a placed one (identity when skinned).
  Matrix4 Place(Program& p, const MeshRenderer& mr, bool skinned) {
    if (!skinned) return mr.transform().localToWorldMatrix();
    static_cast<const SkinnedMeshRenderer&>(mr).SkinMatrices(bones);
    const auto count = GLsizei(static_cast<const SkinnedMeshRenderer&>(mr).boneCount());
    glUniformMatrix4fv(p.Loc("uBones"), count, GL_FALSE, &bones[0][0][0]);
    return Matrix4(1.0f);
  }

  // A layered material's looks into the program's tables, and the array
  // of every texture on unit 2.
  void SetLayers(Program& p, const Material& m) {
    const size_t n = std::min(m.layers.size(), Material::kMaxLayers);
    for (size_t i = 0; i < n; ++i) {
      const Material& l = *m.layers[i];
      layerColor[i] = Vector4(l.color.r, l.color.g, l.color.b, l.color.a);
      layerEmission[i] = Vector4(Linear(l.emission), l.smoothness);
      layerTexture[i] = Vector2(float(l.texture), l.textureScale);
    }
    glUniform4fv(p.Loc("uLayerColor"), GLsizei(n), &layerColor[0].x);
    glUniform4fv(p.Loc("uLayerEmission"), GLsizei(n), &layerEmission[0].x);
    glUniform2fv(p.Loc("uLayerTexture"), GLsizei(n), &layerTexture[0].x);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures.Array());
    glActiveTexture(GL_TEXTURE0);
  }

  // The tiles of a mesh sorted into tiles that meet the frustum, in one call.
  std::vector<GLsizei> rangeCounts;
  std::vector<const void*> rangeStarts;
  void DrawTiles(const Mesh& mesh, const std::vector<ShadowBatches::Tile>& tiles, const Frustum& frustum) {
    rangeCounts.clear();
    rangeStarts.clear();
    GLsizei indices = 0;
    for (const auto& t : tiles)
      if (frustum.Intersects(t.lo, t.hi)) {
        rangeCounts.push_back(GLsizei(t.count));
        rangeStarts.push_back(reinterpret_cast<const void*>(uintptr_t(t.first) * sizeof(uint32_t)));
        indices += GLsizei(t.count);
      }
    if (indices == 0) return;
    auto& b = gpu::MeshBuffers::For(mesh, scratch);
    if (b.indexCount == 0) return;
    glBindVertexArray(b.vao);
    glMultiDrawElements(GL_TRIANGLES, rangeCounts.data(), GL_UNSIGNED_INT, rangeStarts.data(),
                        GLsizei(rangeCounts.size()));
    stats->drawCalls++;
    stats->triangles += indices / 3;
  }

  void Draw(const Mesh& mesh) {
    auto& b = gpu::MeshBuffers::For(mesh, scratch);
    if (b.indexCount == 0) return;
    glBindVertexArray(b.vao);
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
    stats->drawCalls++;
    stats->triangles += b.indexCount / 3;
  }
};

Device::Device() : s_(std::make_unique<State>()) {}
Device::~Device() = default;

bool Device::Init() {
  if (epoxy_gl_version() < 33) {
    Log("render: OpenGL 3.3 is not available (have " + std::to_string(epoxy_gl_version()) + ")");
    return false;
  }
  ++contextGeneration;
  State& s = *s_;
  for (int skinned = 0; skinned < 2; ++skinned) {
    const std::string skin = "#define SKINNED " + std::to_string(skinned) + "\n";
    if (!BuildVariant(s.depth[size_t(skinned)], "depth", skin, shaders::kDepthVertex, shaders::kDepthFragment))
      return false;
    for (int surface = 0; surface < kSurfaces; ++surface)
      for (int shadows = 0; shadows < 2; ++shadows) {
        const std::string defines = skin + "#define SURFACE " + std::to_string(surface) + "\n#define SHADOWS " +
                                    std::to_string(shadows) + "\n";
        if (!BuildVariant(s.Lit(skinned, Surface(surface), shadows).program, "lit", defines, shaders::kLitVertex,
                          shaders::kLitFragment))
          return false;
      }
  }
  if (!s.sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
      !s.particles.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment))
    return false;
  glGenVertexArrays(1, &s.emptyVao);

  glGenTextures(1, &s.shadowTex);
  glBindTexture(GL_TEXTURE_2D, s.shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &s.shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTex, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  s.particleBatch.Init();
  Log(std::string("render: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
      reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

void Device::Shutdown() {
  State& s = *s_;
  s.textures.Release();
  s.msaa.Release();
  s.particleBatch.Release();
  glDeleteVertexArrays(1, &s.emptyVao);
  glDeleteFramebuffers(1, &s.shadowFbo);
  glDeleteTextures(1, &s.shadowTex);
  s_ = std::make_unique<State>();  // programs go while the context is still current
  contextGeneration = contextGeneration + 1;  // what is left of this context is no longer ours
}

namespace {

// The sun's view: an orthographic box around the part of the world in front
// of the camera, snapped to whole shadow texels so edges do not crawl.
Matrix4 SunViewProjection(const Vector3& sunDir, const RenderView& v) {
  const Vector3 forward = Vector3(glm::inverse(v.view)[2]);
  Vector3 centre = v.position + Vec3::Normalized(forward) * (kShadowHalfExtent * 0.6f);
  const Vector3 up = std::abs(sunDir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  Matrix4 view = glm::lookAtLH(Vector3{0, 0, 0}, sunDir, up);
  Vector3 local = Vector3(view * Vector4(centre, 1));
  const float texel = 2 * kShadowHalfExtent / kShadowSize;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  view = glm::translate(Matrix4(1.0f), -local + Vector3{0, 0, kShadowDepth * 0.5f}) * view;
  const Matrix4 proj = glm::orthoLH_NO(-kShadowHalfExtent, kShadowHalfExtent, -kShadowHalfExtent,
                                       kShadowHalfExtent, 0.0f, kShadowDepth);
  return proj * view;
}

void BindTarget(const Camera& cam, uint32_t screenFbo) {
  if (auto& rt = cam.targetTexture) {
    glBindFramebuffer(GL_FRAMEBUFFER, RenderTextureFbo(*rt));
    glViewport(0, 0, rt->width(), rt->height());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glViewport(0, 0, Screen::width, Screen::height);
  }
}

}  // namespace

void Device::DrawFrame(std::span<const RenderView> views, const VisibilityGrid& grid, const ShadowBatches& batches,
                       RenderStats& stats) {
  State& s = *s_;
  s.stats = &stats;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);

  const Light* sun = s.lights.FindSun();
  s.sunDir = sun ? Vec3::Normalized(sun->transform().forward()) : Vector3{0, -1, 0};
  s.sunColor = sun ? Rgb(sun->color) * sun->intensity : Vector3{0, 0, 0};
  // Without a sun the sky keeps its day colours.
  s.sunLight = sun ? sun->color : Color::White();
  s.sunIntensity = sun ? sun->intensity : 1.0f;

  // The sun's shadow follows the first camera that draws to the screen.
  const RenderView* shadowView = nullptr;
  for (const auto& v : views)
    if (!v.camera->targetTexture) {
      shadowView = &v;
      break;
    }
  const bool shadows = sun && sun->shadows && QualitySettings::shadowsEnabled() && shadowView;
  if (shadows) {
    s.lightViewProj = SunViewProjection(s.sunDir, *shadowView);
    DrawShadowMap(grid, batches);
  }

  // Screen cameras draw multisampled at the quality levels that ask for it.
  const int samples = QualitySettings::antiAliasing();
  bool multisampled = false;
  if (samples > 0 && !s.msaaFailed && shadowView && Screen::width > 0 && Screen::height > 0) {
    multisampled = s.msaa.Ensure(Screen::width, Screen::height, samples);
    s.msaaFailed = !multisampled;
  }
  s.screenFbo = multisampled ? s.msaa.fbo() : 0;
  for (const auto& v : views) DrawView(v, shadows && &v == shadowView);
  if (multisampled) s.msaa.ResolveToScreen();
}

void Device::DrawShadowMap(const VisibilityGrid& grid, const ShadowBatches& batches) {
  State& s = *s_;
  const Frustum frustum = Frustum::FromMatrix(s.lightViewProj);
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glDisable(GL_CULL_FACE);  // open meshes (planes, walls) cast from both sides
  glDisable(GL_BLEND);
  s.depth[0].Use();
  // The scenery: one draw per cell of the tiles the sun's view holds, its
  // casters merged in world space.
  s.depth[0].Set("uMvp", s.lightViewProj);
  const auto& cells = grid.cells();
  for (size_t i = 0; i < cells.size(); ++i)
    if (!cells[i].members.empty() && frustum.Intersects(cells[i].boundsMin, cells[i].boundsMax))
      s.DrawTiles(*batches.batches()[i].mesh, batches.batches()[i].tiles, frustum);
  // Cars and walkers: whatever the sun's view holds, merged afresh each
  // frame; skinned ones, posed on the GPU, one by one.
  ShadowBatches::MergeMovers(grid, frustum, *s.moverCasters);
  s.Draw(*s.moverCasters);
  for (const Renderer* r : grid.movers()) {
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(r);
    if (!skinned || !ShadowBatches::Caster(*r)) continue;
    Vector3 lo, hi;
    skinned->GetBounds(lo, hi);
    if (!frustum.Intersects(lo, hi)) continue;
    const bool skin = IsSkinned(*skinned);
    Program& depth = s.depth[size_t(skin)];
    depth.Use();
    depth.Set("uMvp", s.lightViewProj * s.Place(depth, *skinned, skin));
    s.Draw(skinned->shadowMesh ? *skinned->shadowMesh : *skinned->mesh);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Device::DrawView(const RenderView& v, bool withShadows) {
  State& s = *s_;
  const Camera& cam = *v.camera;
  BindTarget(cam, s.screenFbo);
  const Matrix4 viewProj = v.projection * v.view;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  const Color bg = cam.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(cam.clearColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);

  // Split what the camera sees: opaque near to far, so what is hidden behind
  // nearer surfaces fails the depth test before it is shaded; transparent far
  // to near.
  s.opaque.clear();
  s.transparent.clear();
  for (Renderer* r : v.visible) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr || !mr->mesh || !mr->material) continue;
    Vector3 lo, hi;
    mr->GetBounds(lo, hi);
    if (mr->material->transparent)
      s.transparent.push_back({mr, Vec3::SqrMagnitude((lo + hi) * 0.5f - v.position)});
    else
      s.opaque.push_back({mr, Vec3::SqrMagnitude(glm::clamp(v.position, lo, hi) - v.position)});
  }
  std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.renderer->id() < b.renderer->id();
  });
  std::sort(s.transparent.begin(), s.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    const int qa = a.renderer->material->renderQueue, qb = b.renderer->material->renderQueue;
    if (qa != qb) return qa < qb;
    if (a.key != b.key) return a.key > b.key;
    return a.renderer->id() < b.renderer->id();
  });

  // The day's sky is the camera's background overhead and the fog colour at
  // the horizon; the sun's height and colour turn both.
  const SkyColors sky = SkyColors::Under(s.sunDir, s.sunLight, s.sunIntensity, bg, RenderSettings::fogColor);
  const auto& points = s.lights.NearestPoints(v.position, cam.farClipPlane * 0.25f);
  std::array<Vector4, kMaxPointLights> posRange{};
  std::array<Vector3, kMaxPointLights> colors{};
  for (size_t i = 0; i < points.size(); ++i) {
    posRange[i] = Vector4(points[i]->transform().position(), points[i]->range);
    // Intensity scales light, so it applies after the colour is made linear.
    colors[i] = Linear(points[i]->color) * points[i]->intensity;
  }
  // A variant takes the view's uniforms the first time this view uses it.
  const uint32_t view = ++s.viewCount;
  auto viewUniforms = [&](Program& p) {
    p.Set("uViewProj", viewProj);
    p.Set("uCameraPos", v.position);
    p.Set("uSunDir", s.sunDir);
    p.Set("uSunColor", Linear(s.sunColor));
    p.Set("uAmbient", Linear(RenderSettings::ambientLight));
    p.Set("uFogColor", sky.horizon);
    p.Set("uFogDensity", cam.targetTexture ? 0.0f : RenderSettings::fogDensity);
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uTextures", 2);
    p.Set("uShadowTexel", 1.0f / kShadowSize);
    p.Set("uShadowNormalOffset", withShadows ? kShadowNormalOffset : 0.0f);
    p.Set("uLightViewProj", s.lightViewProj);
    p.Set("uPointCount", int(points.size()));
    glUniform4fv(p.Loc("uPointPosRange"), kMaxPointLights, &posRange[0].x);
    glUniform3fv(p.Loc("uPointColor"), kMaxPointLights, &colors[0].x);
  };
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, s.shadowTex);
  glActiveTexture(GL_TEXTURE0);

  Program* current = nullptr;
  const Material* bound = nullptr;
  auto drawItem = [&](const DrawItem& item) {
    const MeshRenderer& mr = *item.renderer;
    const Material& m = *mr.material;
    const bool skinned = IsSkinned(mr);
    LitProgram& lit = s.Lit(skinned, SurfaceOf(m), withShadows);
    Program& p = lit.program;
    if (&p != current) {
      current = &p;
      bound = nullptr;
      p.Use();
      if (lit.view != view) {
        lit.view = view;
        viewUniforms(p);
      }
    }
    if (&m != bound) {
      bound = &m;
      p.Set("uColor", Vector4(m.color.r, m.color.g, m.color.b, m.color.a));
      p.Set("uEmission", Linear(m.emission));
      p.Set("uSmoothness", m.smoothness);
      p.Set("uTextureScale", m.textureScale);
      if (m.texture != TextureKind::None) glBindTexture(GL_TEXTURE_2D, s.textures.Get(m.texture));
      if (!m.layers.empty()) s.SetLayers(p, m);
    }
    const Matrix4 model = s.Place(p, mr, skinned);
    p.Set("uModel", model);
    p.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    p.Set("uReceiveShadows", mr.receiveShadows ? 1.0f : 0.0f);
    s.Draw(*mr.mesh);
  };

  glEnable(GL_CULL_FACE);
  for (const auto& item : s.opaque) drawItem(item);

  // The sky of perspective screen cameras, behind everything opaque: drawn at
  // the far plane after it, it is shaded only where it shows.
  if (cam.clearColor && !cam.orthographic && !cam.targetTexture) {
    DrawSky(viewProj, sky);
    current = nullptr;
  }

  // Transparent surfaces, then particles: blended, not writing depth, both faces.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const auto& item : s.transparent) drawItem(item);

  const Matrix4 camWorld = glm::inverse(v.view);
  const int indices = s.particleBatch.Build(Vector3(camWorld[0]), Vector3(camWorld[1]), v.position);
  if (indices > 0) {
    s.particles.Use();
    s.particles.Set("uViewProj", viewProj);
    s.particles.Set("uCameraPos", v.position);
    s.particles.Set("uFogColor", sky.horizon);
    s.particles.Set("uFogDensity", cam.targetTexture ? 0.0f : RenderSettings::fogDensity);
    glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr);
    s.stats->drawCalls++;
    s.stats->triangles += indices / 3;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Device::DrawSky(const Matrix4& viewProj, const SkyColors& sky) {
  State& s = *s_;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  Program& p = s.sky;
  p.Use();
  p.Set("uInvViewProj", glm::inverse(viewProj));
  p.Set("uZenith", sky.zenith);
  p.Set("uHorizon", sky.horizon);
  p.Set("uGlow", sky.glow);
  p.Set("uSunDir", s.sunDir);
  p.Set("uSunColor", s.sunColor);
  p.Set("uSunDisc", sky.sunDisc);
  p.Set("uCloudLit", sky.cloudLit);
  p.Set("uCloudShade", sky.cloudShade);
  glBindVertexArray(s.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  s.stats->drawCalls++;
  s.stats->triangles += 1;
  glDepthMask(GL_TRUE);
}

void Device::BeginOverlay() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width, Screen::height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
}

bool Device::ReadPixels(std::vector<unsigned char>& rgb, int& width, int& height) {
  width = Screen::width;
  height = Screen::height;
  if (width <= 0 || height <= 0) return false;
  std::vector<unsigned char> raw(size_t(width) * height * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  // GL rows start at the bottom; images start at the top.
  rgb.resize(raw.size());
  const size_t row = size_t(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(&raw[size_t(height - 1 - y) * row], row, &rgb[size_t(y) * row]);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace eng::gl
