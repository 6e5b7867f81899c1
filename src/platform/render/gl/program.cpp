#include "platform/render/gl/program.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"

namespace eng::gl {
namespace {

GLuint Compile(const char* name, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char msg[2048];
    glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
    Log(std::string("render: shader ") + name + " does not compile: " + msg);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* name, const char* vertex, const char* fragment) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return false;
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char msg[2048];
    glGetProgramInfoLog(id_, sizeof msg, nullptr, msg);
    Log(std::string("render: program ") + name + " does not link: " + msg);
    return false;
  }
  return true;
}

void Program::Use() const { glUseProgram(id_); }

int Program::Loc(const char* u) {
  auto it = locations_.find(u);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(id_, u);
  locations_.emplace(u, loc);
  return loc;
}

void Program::Set(const char* u, int v) { glUniform1i(Loc(u), v); }
void Program::Set(const char* u, float v) { glUniform1f(Loc(u), v); }
void Program::Set(const char* u, const Vector3& v) { glUniform3fv(Loc(u), 1, glm::value_ptr(v)); }
void Program::Set(const char* u, const Vector4& v) { glUniform4fv(Loc(u), 1, glm::value_ptr(v)); }
void Program::Set(const char* u, const glm::mat3& v) { glUniformMatrix3fv(Loc(u), 1, GL_FALSE, glm::value_ptr(v)); }
void Program::Set(const char* u, const Matrix4& v) { glUniformMatrix4fv(Loc(u), 1, GL_FALSE, glm::value_ptr(v)); }

}  // namespace eng::gl
