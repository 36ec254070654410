// The least that any program showing a play screen must do: a bare OpenGL ES loop that draws,
// blended, a background, the board, the cover strip and 72 jewels. It uses nothing of the game.

#include "bench/Figures.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace kelvora::bench {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 960;
// Drawn untimed after the first frame and before either timing, so that start-up costs stay out of
// the figures.
constexpr int WARM_UP_FRAMES = 30;
constexpr int FRAMES = 600;

// What one draw call needs: a texture and triangles of four floats a vertex, clip-space x and y
// and then texture s and t. The texture is a bare GL name, so copies of a batch share it.
struct Batch {
    GLuint texture;
    std::vector<float> vertices;

    // Takes pixels with y upwards from the lower left of the surface, and maps them to clip space:
    // x = 0 gives -1, x = 640 gives 640 * 2 / 640 - 1 = 1. The upper edge shows the picture's
    // first row, at t = 0, and the lower edge the row at lastRow, so 1 shows the whole picture.
    void addQuad(float x, float y, float width, float height, float lastRow = 1) {
        // Corners count from the lower left: 1 is lower right, 2 upper left, 3 upper right. The
        // two triangles share the diagonal from 1 to 2.
        for (const int corner : {0, 1, 2, 2, 1, 3}) {
            const auto right = static_cast<float>(corner % 2);
            const auto top = static_cast<float>(corner / 2);
            vertices.insert(vertices.end(),
                            {(x + right * width) * 2 / WIDTH - 1,
                             (y + top * height) * 2 / HEIGHT - 1, right, (1 - top) * lastRow});
        }
    }
};

// Fills the picture with a running sum, which wraps round on overflow, so that neighbouring pixels
// differ in colour and alpha.
GLuint makeTexture(int width, int height) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(width * height));
    Uint32 colour = 0;
    for (Uint32& pixel : pixels)
        pixel = colour += 0x01030507;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default filter reads mipmaps, and none are uploaded: without this the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // OpenGL ES 2.0 samples sizes that are no power of two, such as 640 by 960, only when clamped.
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return texture;
}

// Needs a current context, and leaves the program and the blending in place for all later frames.
// The sampler is not set, since it starts at unit 0, where the textures are bound.
void useProgram() {
    const GLuint program = glCreateProgram();
    const auto attach = [program](GLenum stage, const char* source) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    };
    attach(GL_VERTEX_SHADER, "attribute vec4 corner; varying vec2 at; void main() {"
                             "gl_Position = vec4(corner.xy, 0.0, 1.0); at = corner.zw; }");
    attach(GL_FRAGMENT_SHADER, "precision highp float; uniform sampler2D picture; varying vec2 at;"
                               "void main() { gl_FragColor = texture2D(picture, at); }");
    glLinkProgram(program);
    glUseProgram(program);
    glEnableVertexAttribArray(0);
    glEnable(GL_BLEND);
    // Colours count as already multiplied by their alpha: the source is added whole, over what its
    // alpha leaves of the picture beneath.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Batches are listed from back to front, as drawFrame draws them.
std::vector<Batch> layOutScreen() {
    Batch background{makeTexture(WIDTH, HEIGHT), {}};
    background.addQuad(0, 0, WIDTH, HEIGHT);
    Batch board{makeTexture(WIDTH, WIDTH), {}};
    board.addQuad(0, 135, WIDTH, WIDTH);
    Batch jewels{makeTexture(72, 72), {}};
    // Nine rows, at 139, 219 and so on to 779, of eight columns, at 4 to 564, make the 72 jewels.
    // Each sits 4 pixels inside a cell of 80. The board ends at 775, so the top row lies above it,
    // beneath the strip.
    for (float y = 139; y < 800; y += 80) {
        for (float x = 4; x < WIDTH; x += 80)
            jewels.addQuad(x, y, 72, 72);
    }
    Batch strip{background.texture, {}};
    // The strip repeats the top 185 of the background's 960 rows at their own place, and so hides
    // the top row of jewels without a seam.
    strip.addQuad(0, 775, WIDTH, 185, 185.0f / HEIGHT);
    return {background, board, jewels, strip};
}

void drawFrame(const std::vector<Batch>& screen) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Batch& batch : screen) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // No buffer is bound, so GL reads straight from the batch's vector, which must stay
        // unchanged until the draw call.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, batch.vertices.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size() / 4));
    }
    // Waits until the drawing is done; otherwise a timing would cover little more than queueing
    // the commands.
    glFinish();
}

bool openContext() {
    SDL_SetHintWithPriority("SDL_VIDEODRIVER", "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    // Attributes count only for windows and contexts created after they are set.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    return SDL_GL_CreateContext(SDL_CreateWindow("", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL));
}

void timeFrames(const std::vector<Batch>& screen) {
    Timings frames;
    while (frames.count() < FRAMES)
        frames.time([&] { drawFrame(screen); });
    report("frame", frames.mean());
}

/// The machine's pauses: frames drawn for as long, all told, as a series of the game's was timed,
/// so that whatever else the machine does has as much time to hold up either.
void timeFramesFor(double milliseconds, const std::vector<Batch>& screen) {
    Series frames(static_cast<std::size_t>(milliseconds)); // room enough for frames of 1 ms
    // Time is summed over the frames themselves, so the last one may carry the sum past the limit.
    while (frames.sum() < milliseconds)
        frames.add(timed([&] { drawFrame(screen); }));
    report("frames", static_cast<double>(frames.count()));
    report("slowestFrame", frames.longest());
    report("frame999", frames.percentile999());
}

int measureFloor(double pausesFor) {
    if (!openContext()) {
        std::fprintf(stderr, "cannot use OpenGL ES: %s\n", SDL_GetError());
        return 1;
    }
    useProgram();
    const std::vector<Batch> screen = layOutScreen();
    drawFrame(screen);
    // A reading of the clock, not a duration: run() in bench/main.cpp subtracts the moment at
    // which it started this program.
    report("firstFrameAt", nowInMilliseconds());

    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame)
        drawFrame(screen);
    if (pausesFor > 0)
        timeFramesFor(pausesFor, screen);
    else
        timeFrames(screen);
    report("memory", peakMegabytes());
    // GL keeps an error until it is asked for, so one check covers all the frames. A result other
    // than 0 makes run() throw.
    return glGetError() == GL_NO_ERROR ? 0 : 1;
}

} // namespace
} // namespace kelvora::bench

/// With no argument, the mean frame; with a number of milliseconds, the slowest frames over that
/// long.
int main(int argc, char** argv) {
    // Text that is not a number reads as 0, and so gives the mean frame.
    return kelvora::bench::measureFloor(argc > 1 ? std::atof(argv[1]) : 0);
}
