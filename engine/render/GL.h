#pragma once
// The GLES 2 entry points the engine uses, loaded at run time through SDL so that nothing links
// against a GL library. Headless logic runs and most tests never load them: check isAvailable()
// before touching GL.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include <string>

namespace sprig {

// Declared in namespace sprig so that engine code calls them by their usual names.
#define SPRIG_GL_FUNCTIONS(X)                                                              \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                             \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                               \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                   \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                   \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                 \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                     \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                   \
    X(PFNGLCLEARPROC, glClear)                                                             \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                   \
    X(PFNGLCOLORMASKPROC, glColorMask)                                                     \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                             \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                             \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                               \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                             \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                             \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                               \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                           \
    X(PFNGLDISABLEPROC, glDisable)                                                         \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)                       \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                   \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                               \
    X(PFNGLENABLEPROC, glEnable)                                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                         \
    X(PFNGLFINISHPROC, glFinish)                                                           \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                   \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                 \
    X(PFNGLGETERRORPROC, glGetError)                                                       \
    X(PFNGLGETFLOATVPROC, glGetFloatv)                                                     \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                     \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                               \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                       \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                 \
    X(PFNGLGETSTRINGPROC, glGetString)                                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                   \
    X(PFNGLLINEWIDTHPROC, glLineWidth)                                                     \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                 \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                 \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                   \
    X(PFNGLSCISSORPROC, glScissor)                                                         \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                               \
    X(PFNGLSTENCILFUNCPROC, glStencilFunc)                                                 \
    X(PFNGLSTENCILMASKPROC, glStencilMask)                                                 \
    X(PFNGLSTENCILOPPROC, glStencilOp)                                                     \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                   \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                             \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                     \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                     \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                       \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                 \
    X(PFNGLVIEWPORTPROC, glViewport)

#define SPRIG_DECLARE_GL_FUNCTION(type, name) extern type name;
SPRIG_GL_FUNCTIONS(SPRIG_DECLARE_GL_FUNCTION)
#undef SPRIG_DECLARE_GL_FUNCTION

namespace gl {

// Loads every entry point from the current SDL GL context. False (logged) if one is missing.
bool load();
// The context is gone: GL may no longer be called, and names made so far are meaningless.
void unload();
bool isAvailable();
// Counts loaded contexts, so that an object can tell whether its GL name belongs to this one.
unsigned contextGeneration();
bool isEmbeddedProfile();  // an OpenGL ES context rather than desktop GL
// GL_MAX_TEXTURE_SIZE of the loaded context; 0 when none is loaded.
int maxTextureSize();

// Compiles and links a program from GLSL ES 1.00 sources (with "#version" left out); the
// right header for ES or desktop GL 2.1 is put in front. 0, logged with `name`, on failure.
GLuint buildProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                    const char* const* attributeNames, int attributeCount);

// Logs any pending GL errors with the place they were noticed; true when there were none.
bool checkError(const char* where);

}  // namespace gl
}  // namespace sprig
