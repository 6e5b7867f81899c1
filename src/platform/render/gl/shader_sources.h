/*
 * Holds the GLSL text for lit surfaces, depth-only drawing, the sky and particles. The lit and
 * depth sources carry no version line and do not compile without their prelude, while the sky and
 * particle sources are complete. SKIN_MATRIX is pasted in by joining adjacent string literals, so
 * the lit and depth vertex shaders bend a skinned mesh identically. Attribute numbers agree
 * between the programs (0 position, 2 uv, 3 colour, 4 and 5 bones), and the array sizes here, such
 * as 32 bones and 8 point lights, are hard limits for the code that fills them.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace eng::gl::shaders {

// A skinned vertex's matrix: its four bones' bind-to-world matrices by weight.
#define SKIN_MATRIX                                                                      \
  "mat4 skinMatrix() {\n"                                                               \
  "  return aWeights.x * uBones[int(aJoints.x)] + aWeights.y * uBones[int(aJoints.y)] +\n" \
  "         aWeights.z * uBones[int(aJoints.z)] + aWeights.w * uBones[int(aJoints.w)];\n" \
  "}\n"

// The lit and depth programs come in variants, chosen per draw: a branch on
// a uniform would cost every pixel both of its sides on a software
// renderer. Their sources start after a prelude of "#version 330 core" and
// the defines SKINNED (0/1), and for the lit fragment shader SURFACE
// (0 unlit, 1 plain, 2 textured, 3 layered) and SHADOWS (0/1).

// Vertex layout shared by meshes: position, normal, uv, colour, for
// skinned meshes four bone indices and weights, and for layered materials
// the vertex's layer.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in float aLayer;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
uniform mat4 uBones[32];
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPos;
flat out int vLayer;
)" SKIN_MATRIX R"(
void main() {
  vLayer = clamp(int(aLayer + 0.5), 0, 31);
#if SKINNED
  // Bones carry no uneven scale, so their matrix turns normals as it is.
  mat4 model = skinMatrix();
  vNormal = mat3(model) * aNormal;
#else
  mat4 model = uModel;
  vNormal = uNormalMatrix * aNormal;
#endif
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  // The shadow lookup starts a little off the surface, along its normal, so
  // a surface never shadows itself (no acne stripes on slopes).
  vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
  vLightPos = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";

// Colour is made linear, lit, given its emission and turned back for display; fog is mixed in
// last, so uFogColor is a display colour. At density times distance 1 the fog covers about 63
// percent. Outside the shadow map a point counts as lit, and the map is read just for surfaces
// facing the sun. The depth bias grows from 0.0004 facing the sun to 0.0014 edge-on. A point
// light's falloff is squared: at half its range a quarter remains. Back faces turn their normal
// round, so both sides of a thin surface are lit. Unlit surfaces skip the lighting but keep
// emission and fog.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPos;
flat in int vLayer;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform float uTextureScale;
uniform float uSmoothness;
// A layered material: per layer its colour, its emission and smoothness,
// and its texture's layer in the array and scale.
uniform vec4 uLayerColor[32];
uniform vec4 uLayerEmission[32];
uniform vec2 uLayerTexture[32];
uniform sampler2DArray uTextures;
uniform float uReceiveShadows;  // 1 or 0
uniform vec3 uCameraPos;
uniform vec3 uSunDir;      // direction the light travels
// The light's colours come made linear: colour times intensity (0 without
// a sun), the ambient, the emissions and the point lights.
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 toDisplay(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }

#if SHADOWS
float sunShadow(vec3 n) {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0004 + 0.001 * (1.0 - abs(dot(n, uSunDir)));
  // Four filtered taps half a texel apart: a soft edge three texels wide.
  float d = 0.5 * uShadowTexel, z = p.z - bias;
  float lit = 0.25 * (texture(uShadowMap, vec3(p.x - d, p.y - d, z)) + texture(uShadowMap, vec3(p.x + d, p.y - d, z)) +
                      texture(uShadowMap, vec3(p.x - d, p.y + d, z)) + texture(uShadowMap, vec3(p.x + d, p.y + d, z)));
  return mix(1.0, lit, uReceiveShadows);
}
#endif

void main() {
#if SURFACE == 3
  vec4 base = uLayerColor[vLayer] * vColor;
  vec2 t = uLayerTexture[vLayer];
  base *= texture(uTextures, vec3(vUv * t.y, t.x));
  float smoothness = uLayerEmission[vLayer].w;
  vec3 emission = uLayerEmission[vLayer].rgb;
#else
  vec4 base = uColor * vColor;
#if SURFACE == 2
  base *= texture(uTexture, vUv * uTextureScale);
#endif
  float smoothness = uSmoothness;
  vec3 emission = uEmission;
#endif
  vec3 albedo = toLinear(base.rgb);
#if SURFACE == 0
  vec3 color = albedo;
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(uCameraPos - vWorld);
  // Sky light from above, a darker bounce from the ground below.
  vec3 light = mix(uAmbient * 0.45, uAmbient * 1.1, n.y * 0.5 + 0.5);
  vec3 specular = vec3(0.0);
  float shininess = mix(8.0, 96.0, smoothness);
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0);
  if (ndl > 0.0) {
#if SHADOWS
    vec3 sun = uSunColor * sunShadow(n);
#else
    vec3 sun = uSunColor;
#endif
    light += sun * ndl;
    vec3 h = normalize(l + toEye);
    specular += sun * pow(max(dot(n, h), 0.0), shininess) * smoothness * 0.6;
  }
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPosRange[i].xyz - vWorld;
    float dist = length(d);
    float range = uPointPosRange[i].w;
    if (dist >= range) continue;
    float fall = 1.0 - dist / range;
    vec3 pl = d / max(dist, 1e-4);
    light += uPointColor[i] * max(dot(n, pl), 0.0) * fall * fall;
  }
  vec3 color = albedo * light + specular;
#endif
  color += emission;
  vec3 display = toDisplay(color);
  float dist = length(uCameraPos - vWorld);
  float fogDepth = uFogDensity * dist;
  float fog = 1.0 - exp(-fogDepth * fogDepth);
  fragColor = vec4(mix(display, uFogColor, clamp(fog, 0.0, 1.0)), base.a);
}
)";

// Reads just the position and bone attributes, at the lit shader's locations, so a mesh's vertex
// arrays serve both programs. What uMvp must contain depends on the variant: without skinning it
// includes the model matrix, but with SKINNED the bone matrices already lead to world space, so it
// must be the view-projection alone, or the model transform would be applied twice.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uMvp;
uniform mat4 uBones[32];
)" SKIN_MATRIX R"(
void main() {
#if SKINNED
  gl_Position = uMvp * skinMatrix() * vec4(aPos, 1.0);
#else
  gl_Position = uMvp * vec4(aPos, 1.0);
#endif
}
)";

// The rasteriser writes the depth by itself, so there is nothing to compute and no colour output.
// The stage still needs a main, and leaving gl_FragDepth alone lets the depth test run early.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A full-screen triangle with a gradient from the horizon to the zenith, a
// sun disc with its glow, and a layer of fair-weather clouds.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray is the difference of the pixel unprojected at the near and far planes, so no camera
// position is needed. The glow weight is cubed: 1 towards the sun, 0.125 at right angles, 0
// opposite. The disc's soft edge lies between about 1.4 and 2 degrees from its centre. Clouds sum
// four octaves of noise, at most 0.9375, and the smoothstep from 0.55 turns the lower values into
// clear sky. Dividing by up lays them on a flat plane; the 0.02 limit keeps that division from
// running away at the horizon. Colours are written without conversion, so the uniforms must be
// display colours.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;      // away from the sun
uniform vec3 uGlow;         // the horizon under the sun
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSunDisc;
uniform vec3 uCloudLit;
uniform vec3 uCloudShade;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float clouds(vec2 p) {
  float v = 0.0, a = 0.5;
  for (int i = 0; i < 4; ++i) {
    v += a * noise(p);
    p = p * 2.03 + vec2(17.0, 9.0);
    a *= 0.5;
  }
  return v;
}

void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = dir.y;
  float sun = max(dot(dir, -uSunDir), 0.0);
  float facing = dot(dir, -uSunDir) * 0.5 + 0.5;
  vec3 horizon = mix(uHorizon, uGlow, facing * facing * facing);
  vec3 sky = up >= 0.0 ? mix(horizon, uZenith, pow(smoothstep(0.0, 0.6, up), 0.7))
                       : horizon * mix(1.0, 0.8, smoothstep(0.0, -0.3, up));
  float disc = smoothstep(0.9994, 0.9997, sun);
  sky += uSunColor * (pow(sun, 600.0) * 0.6 + pow(sun, 12.0) * 0.12);
  sky = mix(sky, max(uSunDisc, sky), disc);  // never darker than its own glow
  if (up > 0.02) {
    // Clouds on a flat layer overhead, thinning towards the horizon.
    vec2 p = dir.xz / up * 0.9;
    float c = smoothstep(0.55, 0.8, clouds(p));
    c *= smoothstep(0.02, 0.25, up);
    sky = mix(sky, mix(uCloudShade, uCloudLit, pow(sun, 4.0)), c * 0.85);
  }
  fragColor = vec4(sky, 1.0);
}
)";

// Camera-facing quads with a soft round edge; colour fades with age on the CPU.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Here r is 0 at the quad's centre and 1 at the middle of each side. Alpha is full up to 0.4, half
// at 0.7 and gone at 1, so the corners, at about 1.41, are discarded and the quad looks round. Fog
// follows the lit shader's curve but changes the colour alone, leaving alpha as it is. The density
// must not be negative, because pow is undefined for a negative base.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float alpha = vColor.a * (1.0 - smoothstep(0.4, 1.0, r));
  if (alpha <= 0.003) discard;
  float fog = 1.0 - exp(-pow(uFogDensity * length(uCameraPos - vWorld), 2.0));
  fragColor = vec4(mix(vColor.rgb, uFogColor, clamp(fog, 0.0, 1.0)), alpha);
}
)";

}  // namespace eng::gl::shaders
