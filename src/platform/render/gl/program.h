#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/math/math.h"

namespace eng::gl {

// Compiles and links a GLSL program; on failure logs the compiler's message
// under `name` and returns 0.
uint32_t LinkProgram(const char* name, const char* vertex, const char* fragment);

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; logs the compiler's message and returns false on failure.
  bool Build(const char* name, const char* vertex, const char* fragment);
  void Use() const;
  int Loc(const char* uniform);

  void Set(const char* u, int v);
  void Set(const char* u, float v);
  void Set(const char* u, const Vector3& v);
  void Set(const char* u, const Vector4& v);
  void Set(const char* u, const glm::mat3& v);
  void Set(const char* u, const Matrix4& v);

 private:
  uint32_t id_ = 0;
  std::unordered_map<const char*, int> locations_;  // keyed by the literal's address
};

}  // namespace eng::gl
