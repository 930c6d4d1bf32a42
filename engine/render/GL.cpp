/*
 * Defines the engine's GL entry points as global function pointers, fills them from the current
 * SDL GL context, and builds shader programs through them. A successful load() also records the
 * profile, the texture size limit and a new generation number, which the small getters hand out.
 * load() has to succeed before buildProgram() or checkError() runs, since both call through
 * pointers that are null until then and again after unload(). Shader building depends on the
 * recorded profile to pick the GLSL header.
 */
#include "engine/render/GL.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace sprig {

#define SPRIG_DEFINE_GL_FUNCTION(type, name) type name = nullptr;
SPRIG_GL_FUNCTIONS(SPRIG_DEFINE_GL_FUNCTION)
#undef SPRIG_DEFINE_GL_FUNCTION

namespace gl {

namespace {
bool g_loaded = false;
bool g_embedded = true;
GLint g_maxTextureSize = 0;
unsigned g_generation = 0;

void clearEntryPoints() {
#define SPRIG_CLEAR_GL_FUNCTION(type, name) name = nullptr;
    SPRIG_GL_FUNCTIONS(SPRIG_CLEAR_GL_FUNCTION)
#undef SPRIG_CLEAR_GL_FUNCTION
}

// Returns 0 after logging and deleting the shader if it does not compile, so the caller owns only
// a nonzero result.
GLuint compileShader(const std::string& name, GLenum kind, const char* body) {
    // Large textures need more than mediump texture coordinates where the hardware has it.
    const char* header = !g_embedded               ? "#version 120\n"
                         : kind == GL_VERTEX_SHADER ? "#version 100\n"
                                                    : "#version 100\n"
                                                      "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                                      "precision highp float;\n"
                                                      "#else\n"
                                                      "precision mediump float;\n"
                                                      "#endif\n";
    // GL joins the two strings in order, which keeps "#version" ahead of the body as GLSL demands.
    const char* sources[2] = {header, body};
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log("GL: %s %s shader does not compile: %s", name.c_str(),
            kind == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

bool load() {
    bool complete = true;
#define SPRIG_LOAD_GL_FUNCTION(type, name)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));             \
    if (!name) {                                                             \
        log("GL: entry point %s is missing", #name);                         \
        complete = false;                                                    \
    }
    // A missing name does not stop the loop, so one run logs every entry point that is absent.
    SPRIG_GL_FUNCTIONS(SPRIG_LOAD_GL_FUNCTION)
#undef SPRIG_LOAD_GL_FUNCTION
    if (!complete) {
        clearEntryPoints();
        g_loaded = false;
        return false;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // An ES context reports a version like "OpenGL ES 2.0", while a desktop one starts with the
    // number, such as "2.1". A null version counts as desktop.
    g_embedded = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g_maxTextureSize);
    g_loaded = true;
    // Only a successful load counts, and unload() leaves the number alone: load, unload, load
    // gives 1, 1, 2, so names made under 1 can be told from those of the new context.
    ++g_generation;
    return true;
}

void unload() {
    clearEntryPoints();
    g_loaded = false;
}

bool isAvailable() { return g_loaded; }
unsigned contextGeneration() { return g_generation; }
bool isEmbeddedProfile() { return g_embedded; }
int maxTextureSize() { return g_loaded ? g_maxTextureSize : 0; }

GLuint buildProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                    const char* const* attributeNames, int attributeCount) {
    // Both shaders are compiled before either result is checked, so errors in both reach the log
    // together.
    const GLuint vertex = compileShader(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compileShader(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute i gets location i. The binding takes effect only at the next link, so it must come
    // before glLinkProgram.
    for (int i = 0; i < attributeCount; ++i) glBindAttribLocation(program, i, attributeNames[i]);
    glLinkProgram(program);
    // The program keeps the shaders alive as long as it needs them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        log("GL: %s program does not link: %s", name.c_str(), info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool checkError(const char* where) {
    bool clean = true;
    // GL can hold several error flags and each call returns and clears one, hence the loop until
    // none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        log("OpenGL error 0x%04X in %s", error, where);
        clean = false;
    }
    return clean;
}

}  // namespace gl
}  // namespace sprig
