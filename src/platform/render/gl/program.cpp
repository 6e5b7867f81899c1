/*
 * Compiles two shader stages, links them into a program and sets its uniforms. LinkProgram passes
 * both sources through Compile and returns 0 after logging if a stage or the link fails; Build
 * keeps that id for Use and Loc. The setters write to whichever program is current, so call Use on
 * this one first.
 */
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

uint32_t LinkProgram(const char* name, const char* vertex, const char* fragment) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  // Both stages are compiled before this test, so one run logs the errors of both; the one that
  // succeeded still has to be deleted.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // GL keeps an attached shader until its program goes, so these deletes just hand ownership to
  // the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char msg[2048];
    glGetProgramInfoLog(id, sizeof msg, nullptr, msg);
    Log(std::string("render: program ") + name + " does not link: " + msg);
    glDeleteProgram(id);
    return 0;
  }
  return id;
}

bool Program::Build(const char* name, const char* vertex, const char* fragment) {
  id_ = LinkProgram(name, vertex, fragment);
  return id_ != 0;
}

void Program::Use() const { glUseProgram(id_); }

int Program::Loc(const char* u) {
  // The key is the pointer, not the text, so pass string literals: a reused buffer holding another
  // name would get the earlier name's location. A missing uniform caches -1, which glUniform calls
  // ignore.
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
