// Shaders and pictures that are missing, malformed or do not compile are clear errors that
// name the file; decoding real PNG and JPEG files works.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/HeadlessBackend.h"
#include "platform/render/Image.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace turnery {
namespace {

// Hands shaders, pictures and raw pixels that cannot be used to Shader, Texture and Image and
// checks the type and text of the resulting exceptions, beside a few inputs that must succeed.
// Most file tests write into GoogleTest's temporary directory, then pass the load as a lambda to a
// shared helper that looks for the expected pieces of the message. Loading a shader's source works
// without a device, while compiling needs a live HeadlessBackend. The last test changes limits of
// the whole process and has to restore them before other code writes files.
std::filesystem::path TempFile(const char* name) {
    return std::filesystem::path(::testing::TempDir()) / name;
}

// The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed and
// the file closed before the caller loads it. Opening truncates, so content from an earlier run
// does not linger.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Runs `action`, which must throw E with a message containing every piece of `parts`.
template <typename E, typename Action>
void ExpectError(Action&& action, std::initializer_list<std::string> parts) {
    // Only E is caught: an exception of another type leaves the helper and GoogleTest reports it
    // as a failure of the test. ADD_FAILURE records the missing error without throwing, so the
    // catch below does not see it.
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const E& e) {
        for (const std::string& part : parts) {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                << "'" << e.what() << "' lacks '" << part << "'";
        }
    }
}

TEST(ShaderFile, MissingOrMalformedFilesNameTheFile) {
    const auto missing = TempFile("missing.glsl");
    std::filesystem::remove(missing);
    ExpectError<std::runtime_error>([&] { Shader::Load(missing); },
                                    {"Cannot read shader file", missing.string()});

    // With only a vertex section, the fault must be found in the text itself, as no device exists
    // in this test to compile it.
    const auto noFragment = TempFile("no_fragment.glsl");
    WriteBytes(noFragment, "#ifdef VERTEX\nvoid main() {}\n#endif\n");
    ExpectError<std::runtime_error>([&] { Shader::Load(noFragment); },
                                    {noFragment.string(), "no #ifdef FRAGMENT"});

    // Both stage markers are present, leaving the #version line as the only fault. The error is an
    // invalid_argument, not the runtime_error of the file cases, and quotes the given name where
    // those quote a path.
    ExpectError<std::invalid_argument>(
        [] {
            Shader::FromSource("versioned",
                               "#version 300 es\n#ifdef VERTEX\n#endif\n"
                               "#ifdef FRAGMENT\n#endif\nvoid main() {}\n");
        },
        {"'versioned'", "#version"});
}

TEST(ShaderFile, CompileErrorsCarryTheStageAndTheCompilersLog) {
    // The backend is not passed to the shader; its existence is what gives Compile a device, so it
    // must outlive the calls below.
    HeadlessBackend backend({8, 8, 1.0f / 60.0f, 0});
    auto shader = Shader::FromSource("typo shader",
                                     "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0); }\n"
                                     "#endif\n#ifdef FRAGMENT\nout vec4 c;\n"
                                     "void main() { c = vec4(1) * missingValue; }\n#endif\n");
    // Declared outside the try block because the second Compile is compared with this first
    // message.
    std::string first;
    try {
        shader->Compile();
        FAIL() << "compiled";
    } catch (const std::runtime_error& e) {
        first = e.what();
    }
    EXPECT_NE(first.find("'typo shader'"), std::string::npos) << first;
    EXPECT_NE(first.find("fragment stage"), std::string::npos) << first;
    EXPECT_NE(first.find("missingValue"), std::string::npos) << first;
    // The failure is remembered, not compiled again.
    ExpectError<std::runtime_error>([&] { shader->Compile(); }, {first});
    // TryCompile reports the same failure as false instead of throwing.
    EXPECT_FALSE(shader->TryCompile());
}

TEST(ShaderFile, CompilingNeedsADevice) {
    auto shader =
        Shader::FromSource("fine",
                           "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0); }\n#endif\n"
                           "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = vec4(1); }\n#endif\n");
    // A logic_error tells a missing device apart from a shader that does not compile, which is a
    // runtime_error. The test relies on no backend being alive; those in the other tests are
    // locals that end with them.
    EXPECT_THROW(shader->Compile(), std::logic_error);
}

TEST(ShaderFile, TheGamesShadersCompile) {
    HeadlessBackend backend({8, 8, 1.0f / 60.0f, 0});
    // The iterator does not descend into subfolders, so only shaders directly in this folder are
    // compiled.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TURNERY_ASSET_DIR) / "shaders")) {
        if (entry.path().extension() != ".glsl") continue;
        // Adds the path to a failure reported in this iteration. A failing EXPECT_NO_THROW does
        // not end the loop, so one run can list several shaders that do not compile.
        SCOPED_TRACE(entry.path().string());
        auto shader = Shader::Load(entry.path());
        EXPECT_NO_THROW(shader->Compile());
    }
}

TEST(PictureFile, BadFilesAreClearErrorsNamingTheFile) {
    const auto missing = TempFile("missing.png");
    std::filesystem::remove(missing);
    ExpectError<std::runtime_error>([&] { Texture::Load(missing); },
                                    {"Cannot read picture file", missing.string()});
    // A folder opens as a stream but has no bytes to give.
    const auto folder = TempFile("folder.png");
    std::filesystem::create_directories(folder);
    ExpectError<std::runtime_error>([&] { Texture::Load(folder); },
                                    {"Cannot read picture file", folder.string()});

    // An empty file has its own message, apart from the one for content that cannot be decoded.
    const auto empty = TempFile("empty.png");
    WriteBytes(empty, "");
    ExpectError<std::runtime_error>([&] { Texture::Load(empty); }, {empty.string(), "empty"});

    const auto garbage = TempFile("garbage.jpg");
    WriteBytes(garbage, "this is not a picture at all, only some text");
    ExpectError<std::runtime_error>([&] { Texture::Load(garbage); },
                                    {garbage.string(), "not a readable PNG or JPEG"});

    // A real PNG cut short.
    Image image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)};
    const auto whole = TempFile("whole.png");
    image.SavePng(whole);
    std::ifstream in(whole, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto truncated = TempFile("truncated.png");
    // Half the file still begins with the PNG signature, so the failure comes from the missing
    // rest and not from an unknown format.
    WriteBytes(truncated, bytes.substr(0, bytes.size() / 2));
    ExpectError<std::runtime_error>([&] { Texture::Load(truncated); },
                                    {truncated.string(), "not a readable PNG or JPEG"});
}

TEST(PictureFile, JpegDecodesToItsColours) {
    // A JPEG of a flat colour, left half orange and right half blue.
    const int w = 16;
    const int h = 8;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows are packed without padding: pixel (13, 4) starts at (4 × 16 + 13) × 3 = byte
            // 231.
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            // The edge at x = 8 falls between two 8 × 8 JPEG blocks, and the samples at x = 2 and
            // x = 13 lie well away from it.
            const bool left = x < w / 2;
            p[0] = left ? 230 : 20;
            p[1] = left ? 120 : 60;
            p[2] = left ? 20 : 200;
        }
    }
    const auto file = TempFile("halves.jpg");
    ASSERT_TRUE(stbi_write_jpg(file.string().c_str(), w, h, 3, rgb.data(), 95));
    auto texture = Texture::Load(file);
    ASSERT_EQ(texture->Width(), w);
    ASSERT_EQ(texture->Height(), h);
    // The decoded texture has four bytes a pixel though the JPEG stored three, so pixel (13, 4)
    // starts at byte 308.
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &texture->Pixels()[(static_cast<std::size_t>(y) * w + x) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const auto left = at(2, 4);
    const auto right = at(13, 4);
    // JPEG is lossy, hence the tolerance. It is far smaller than the gap between 230 and 20, so
    // swapped channels or mirrored halves still fail.
    EXPECT_NEAR(left[0], 230, 12);
    EXPECT_NEAR(left[2], 20, 12);
    EXPECT_NEAR(right[0], 20, 12);
    EXPECT_NEAR(right[2], 200, 12);
    // JPEG carries no alpha, so decoding must fill it in as opaque.
    EXPECT_EQ(left[3], 255);
}

TEST(PictureFile, RawPixelsMustMatchTheSize) {
    // A 2 × 2 picture needs 2 × 2 × 4 = 16 bytes, so 15 is one short. Zero width is refused even
    // though an empty buffer matches its byte count.
    EXPECT_THROW(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(Texture::FromPixels(0, 2, {}), std::invalid_argument);
    EXPECT_EQ(Texture::FromPixels(2, 1, std::vector<std::uint8_t>(8))->Width(), 2);
}

TEST(PictureFile, ImageWritesAndChecksItsBounds) {
    Image image{2, 2, std::vector<std::uint8_t>(16, 0)};
    // Each axis needs its own check: x = 2 in row 0 would land on byte 8, inside the 16-byte
    // buffer but belonging to pixel (0, 1).
    EXPECT_THROW(image.Pixel(2, 0), std::out_of_range);
    EXPECT_THROW(image.Pixel(0, -1), std::out_of_range);
    const auto unwritable = TempFile("no_such_folder") / "shot.png";
    ExpectError<std::runtime_error>([&] { image.SavePng(unwritable); }, {unwritable.string()});
}

TEST(PictureFile, APictureTheDiskWillNotTakeIsAnErrorAndLeavesTheOldFileWhole) {
    const Image before{1, 1, {10, 20, 30, 255}};
    const Image after{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200)};
    const auto file = TempFile("full_disk_shot.png");
    before.SavePng(file);
    const auto size = std::filesystem::file_size(file);
    {
        // As on a full disk: every write to a regular file fails (file size limit 0).
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error, so this must come before the limit is lowered.
        const auto previous = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        // Only the soft limit drops. The hard limit keeps its value, which lets an unprivileged
        // process raise the soft one again afterwards.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        // The message is kept and checked only after the limit and signal handler are restored,
        // since a failure report written to a regular file would hit the limit too. It stays empty
        // if nothing is thrown, which fails that check as well.
        std::string message;
        try {
            after.SavePng(file);
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, previous);
        EXPECT_NE(message.find(file.string()), std::string::npos) << "no error naming the file";
    }
    EXPECT_EQ(std::filesystem::file_size(file), size) << "the old picture was cut or replaced";
    // The failed save must not leave a temporary file beside the picture either.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace turnery
