// The small program that draws a plain picture (texels as they are, no
// vertex colour). Mesa's llvmpipe draws rectangles on its fast 2D path only
// for a fragment program it can read as plain sampling whose first input is
// the texture coordinate; the fixed pipeline's own programs divide the
// coordinate by its fourth component, so llvmpipe shaded every one of their
// pixels the general way, at about one and a half times the cost.
//
// Pictures coloured or faded by their vertices (text, shadows) stay on the
// fixed pipeline's texture environments: drawn on that path through such
// programs, the game lost its text and its guests' shadows, although small
// scenes of the same draws came out right.
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/RendererOpenGL.h"

#include <GL/glew.h>

namespace Qor2 {
namespace {

const char* const kVertexShader = "varying vec2 texel;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    gl_Position = ftransform();\n"
                                  "    texel = gl_MultiTexCoord0.xy;\n"
                                  "}\n";

const char* const kFragmentShader = "uniform sampler2D picture;\n"
                                    "varying vec2 texel;\n"
                                    "void main() { gl_FragColor = texture2D(picture, texel); }\n";

// True when the shader's or program's status is GL_TRUE; otherwise its log
// goes to the debug output.
template <typename GetValue, typename GetLog>
bool Succeeded(GLuint object, GLenum status, GetValue getValue, GetLog getLog, const char* failure)
{
    GLint value = GL_FALSE;
    getValue(object, status, &value);
    if (value == GL_TRUE)
        return true;
    char log[512] = {};
    getLog(object, sizeof log, nullptr, log);
    DebugPrintf("OpenGL: the picture shader %s: %s\n", failure, log);
    return false;
}

GLuint CompileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (Succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "did not compile"))
        return shader;
    glDeleteShader(shader);
    return 0;
}

// 0 when either shader does not compile or the program does not link.
GLuint LinkProgram()
{
    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragmentShader = vertexShader ? CompileShader(GL_FRAGMENT_SHADER, kFragmentShader) : 0;
    if (fragmentShader == 0) {
        glDeleteShader(vertexShader);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // The shaders go with the program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    if (!Succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "did not link")) {
        glDeleteProgram(program);
        return 0;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    glUseProgram(0);
    return program;
}

} // namespace

void RendererOpenGL::BuildPlainPictureShader()
{
    if (GLEW_VERSION_2_0)
        m_PlainPictureShader = LinkProgram();
}

void RendererOpenGL::DropPlainPictureShader()
{
    UseFixedPipeline();
    if (m_PlainPictureShader != 0)
        glDeleteProgram(m_PlainPictureShader);
    m_PlainPictureShader = 0;
}

void RendererOpenGL::UseShader(uint32_t program)
{
    if (program == m_ShaderInUse)
        return;
    glUseProgram(program);
    m_ShaderInUse = program;
}

void RendererOpenGL::UseFixedPipeline()
{
    UseShader(0);
}

} // namespace Qor2
