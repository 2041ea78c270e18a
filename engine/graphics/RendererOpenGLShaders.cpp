// The small programs that combine a picture's texels with the vertex
// colours. They do what the fixed pipeline's texture environments do, but
// Mesa's llvmpipe draws rectangles on its fast 2D path only for a fragment
// program it can read as plain sampling and multiplying whose first input is
// the texture coordinate. The fixed pipeline's own programs divide the
// coordinate by its fourth component, so llvmpipe shaded every one of their
// pixels the general way, at about one and a half times the cost.
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/RendererOpenGL.h"

#include <GL/glew.h>

#include <algorithm>

namespace Qor2 {
namespace {

// The texture coordinate is declared first so that it is the fragment
// program's first input.
const char* const kVertexShader = "varying vec2 texel;\n"
                                  "varying vec4 tint;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    gl_Position = ftransform();\n"
                                  "    texel = gl_MultiTexCoord0.xy;\n"
                                  "    tint = gl_Color;\n"
                                  "}\n";

const char* const kModulateShader = "uniform sampler2D picture;\n"
                                    "varying vec2 texel;\n"
                                    "varying vec4 tint;\n"
                                    "void main() { gl_FragColor = texture2D(picture, texel) * tint; }\n";

const char* const kReplaceShader = "uniform sampler2D picture;\n"
                                   "varying vec2 texel;\n"
                                   "void main() { gl_FragColor = texture2D(picture, texel); }\n";

const char* const kAlphaOnlyShader
    = "uniform sampler2D picture;\n"
      "varying vec2 texel;\n"
      "varying vec4 tint;\n"
      "void main() { gl_FragColor = vec4(tint.rgb, texture2D(picture, texel).a * tint.a); }\n";

GLuint CompileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        DebugPrintf("OpenGL: a picture shader did not compile: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// 0 when the program does not link; the shaders go with the program.
GLuint LinkProgram(GLuint vertexShader, const char* fragmentSource)
{
    const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (fragmentShader == 0)
        return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        DebugPrintf("OpenGL: a picture shader did not link: %s\n", log);
        glDeleteProgram(program);
        return 0;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    glUseProgram(0);
    return program;
}

} // namespace

void RendererOpenGL::BuildPictureShaders()
{
    if (!GLEW_VERSION_2_0)
        return;
    const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    if (vertexShader == 0)
        return;
    m_PictureShaders[static_cast<size_t>(TextureEnvironment::Modulate)] = LinkProgram(vertexShader, kModulateShader);
    m_PictureShaders[static_cast<size_t>(TextureEnvironment::Replace)] = LinkProgram(vertexShader, kReplaceShader);
    m_PictureShaders[static_cast<size_t>(TextureEnvironment::AlphaOnly)] = LinkProgram(vertexShader, kAlphaOnlyShader);
    glDeleteShader(vertexShader);
    // All three or none: the texture environments stand in for a missing one.
    if (std::find(m_PictureShaders.begin() + 1, m_PictureShaders.end(), 0u) != m_PictureShaders.end())
        DropPictureShaders();
}

void RendererOpenGL::DropPictureShaders()
{
    UseFixedPipeline();
    for (uint32_t& program : m_PictureShaders) {
        if (program != 0)
            glDeleteProgram(program);
        program = 0;
    }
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
    if (m_PictureShaders[static_cast<size_t>(TextureEnvironment::Replace)] != 0)
        UseShader(0);
}

} // namespace Qor2
