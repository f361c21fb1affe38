// Uses each web library once, for real: a value goes in and the expected one must come out.
// Exits non-zero naming every library that failed. Argument: a folder to write files in.
#include <AL/alc.h>
#include <box2d/box2d.h>
#include <CLI/CLI.hpp>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sndfile.h>
#include <spdlog/spdlog.h>
#include <spng.h>
#include <sqlite3.h>
#include <turbojpeg.h>
#include <utf8proc.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Pixels = std::vector<unsigned char>;
// A failed check says what it saw; an empty answer is a pass.
using Check = std::function<std::string()>;

// Set by main before the checks run; checkSndfile writes its file here.
std::string g_folder;

// A 2x2 RGBA picture as PNG, made by spng (and zlib under it).
std::vector<unsigned char> encodePng(const Pixels& rgba) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // Without this option there is no internal buffer for spng_get_png_buffer to hand over
    // afterwards.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = 2;
    ihdr.height = 2;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    std::vector<unsigned char> png;
    // A failed encode leaves png empty, so the failure shows when a caller tries to read the
    // picture.
    if (spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        size_t size = 0;
        int error = 0;
        // The buffer now belongs to the caller, so it is copied into the vector and released with
        // free.
        auto* bytes = static_cast<unsigned char*>(spng_get_png_buffer(ctx, &size, &error));
        if (bytes != nullptr) {
            png.assign(bytes, bytes + size);
            std::free(bytes);
        }
    }
    spng_ctx_free(ctx);
    return png;
}

// Red and green above blue and white, four bytes a pixel: 16 bytes, matching the 2x2 header
// encodePng writes. The last alpha of 128 shows whether partial transparency survives.
const Pixels kPicture = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// PNG is lossless and the decoded format has the same byte layout as the source, so the round trip
// must match byte for byte.
std::string checkSpng() {
    const auto png = encodePng(kPicture);
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, png.data(), png.size());
    Pixels decoded(kPicture.size());
    const int error = spng_decode_image(ctx, decoded.data(), decoded.size(), SPNG_FMT_RGBA8, 0);
    spng_ctx_free(ctx);
    if (error != 0)
        return std::string("decoding failed: ") + spng_strerror(error);
    return decoded == kPicture ? "" : "the decoded pixels differ from the encoded ones";
}

std::string checkSdlImage() {
    auto png = encodePng(kPicture);
    // The final 1 hands the stream to IMG_Load_RW, which closes it on failure too. The stream
    // reads png's memory in place, so the vector must outlive the call.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
    if (surface == nullptr)
        return std::string("IMG_Load_RW: ") + IMG_GetError();
    const std::string size = std::to_string(surface->w) + "x" + std::to_string(surface->h);
    SDL_FreeSurface(surface);
    return size == "2x2" ? "" : "loaded a picture of " + size;
}

std::string checkSdlTtf() {
    if (TTF_Init() != 0)
        return std::string("TTF_Init: ") + TTF_GetError();
    // An absolute path: a font missing from there fails the check just as a broken library would.
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32);
    if (font == nullptr)
        return std::string("TTF_OpenFont: ") + TTF_GetError();
    int narrow = 0;
    int wide = 0;
    int height = 0;
    TTF_SizeUTF8(font, "i", &narrow, &height);
    TTF_SizeUTF8(font, "WWW", &wide, &height);
    TTF_CloseFont(font);
    TTF_Quit();
    // The strict comparison needs a proportional font. If "i" is 9 wide, "WWW" must be more than
    // 27; in a fixed-width font it would be exactly 27 and fail.
    return wide > 3 * narrow && height > 0 ? "" : "text sizes are wrong";
}

std::string checkSdl() {
    // The timer subsystem needs no display. It stays initialised until main calls SDL_Quit.
    if (SDL_Init(SDL_INIT_TIMER) != 0)
        return std::string("SDL_Init: ") + SDL_GetError();
    SDL_version version;
    // Asks the linked library for its version, where the SDL_VERSION macro would only repeat the
    // header's.
    SDL_GetVersion(&version);
    return version.major == 2 ? "" : "SDL version " + std::to_string(version.major);
}

std::string checkTurboJpeg() {
    // One flat colour, 16 by 8 pixels at three bytes each: 384 bytes.
    Pixels rgb(16 * 8 * 3, 200);
    tjhandle compressor = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With a null buffer and a size of zero the library allocates the output itself, which is why
    // tjFree releases it below. The pitch of 0 means tightly packed rows, here 16 * 3 = 48 bytes.
    const int compressed =
        tjCompress2(compressor, rgb.data(), 16, 0, 8, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
    tjDestroy(compressor);
    if (compressed != 0)
        return "compression failed";
    tjhandle decompressor = tjInitDecompress();
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colours = 0;
    // Only the header is read, so the sizes are checked and not the pixels. If it cannot be read,
    // width and height stay 0 and the comparison fails.
    tjDecompressHeader3(decompressor, jpeg, size, &width, &height, &subsampling, &colours);
    tjDestroy(decompressor);
    tjFree(jpeg);
    return width == 16 && height == 8
               ? ""
               : "the header says " + std::to_string(width) + "x" + std::to_string(height);
}

std::string checkSqlite() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE t(v); INSERT INTO t VALUES (2), (3);", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT sum(v) FROM t", -1, &statement, nullptr);
    // The results of the calls above are not looked at one by one: a statement that could not be
    // prepared yields no row, and -1 then stands for the sum instead of 2 + 3 = 5.
    const int sum = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return sum == 5 ? "" : "the sum is " + std::to_string(sum);
}

std::string checkBox2d() {
    b2World world(b2Vec2(0, -10));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(0, 10);
    b2Body* body = world.CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1);
    // Sixty steps of 1/60 s. Box2D updates the velocity before the position, so the fall is 10 *
    // (60 * 61 / 2) / 3600, about 5.08, and the body ends near 4.92 rather than at exactly 5.
    for (int step = 0; step < 60; ++step)
        world.Step(1.0f / 60, 8, 3);
    const float y = body->GetPosition().y;
    // A second of free fall: about five metres.
    return y > 4 && y < 6 ? "" : "the body is at " + std::to_string(y);
}

// The minimal FFmpeg has the intro video's codecs and container, and nothing else.
std::string checkFfmpeg() {
    if (avcodec_find_decoder(AV_CODEC_ID_H264) == nullptr)
        return "no H.264 decoder";
    if (avcodec_find_decoder(AV_CODEC_ID_AAC) == nullptr)
        return "no AAC decoder";
    if (av_find_input_format("mp4") == nullptr)
        return "no MP4 demuxer";
    // The one check for something absent: finding this decoder means a fuller FFmpeg was linked
    // than the minimal one.
    if (avcodec_find_decoder(AV_CODEC_ID_VP9) != nullptr)
        return "a VP9 decoder is built in";
    // Setting up the conversion is enough to show that both pixel formats are supported; no
    // picture is scaled.
    SwsContext* scale = sws_getContext(4, 4, AV_PIX_FMT_YUV420P, 2, 2, AV_PIX_FMT_RGBA,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scale == nullptr)
        return "no YUV to RGBA scaler";
    sws_freeContext(scale);
    // Only allocated, never configured or run, so this shows that the library links and answers.
    SwrContext* resample = swr_alloc();
    if (resample == nullptr)
        return "no resampler";
    swr_free(&resample);
    return "";
}

// Ogg Vorbis written and read back: libsndfile found libogg and libvorbis.
std::string checkSndfile() {
    const std::string path = g_folder + "/tone.ogg";
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    if (out == nullptr)
        return std::string("no Ogg Vorbis writing: ") + sf_strerror(nullptr);
    // One second of mono sound, so samples and frames are the same number, 22050.
    std::vector<float> tone(22050);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(float(i) * 0.1f);
    sf_write_float(out, tone.data(), sf_count_t(tone.size()));
    // Closing writes out what the encoder still holds, so it has to come before the file is opened
    // for reading.
    sf_close(out);
    // Opening for reading fills this in from the file, including the frame count compared below.
    SF_INFO read{};
    SNDFILE* in = sf_open(path.c_str(), SFM_READ, &read);
    if (in == nullptr)
        return std::string("reading it back: ") + sf_strerror(nullptr);
    sf_close(in);
    std::remove(path.c_str());
    // Vorbis is lossy, so the length is compared and not the samples.
    return read.frames == 22050 ? "" : "read back " + std::to_string(read.frames) + " frames";
}

std::string checkUtf8proc() {
    // "e" followed by U+0301 (bytes CC 81) must become the single character U+00E9 (bytes C3 A9).
    // The result is allocated with malloc, so it is copied into a string and then freed.
    auto* composed = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>("e\xCC\x81"));
    const std::string text = reinterpret_cast<char*>(composed);
    std::free(composed);
    return text == "\xC3\xA9" ? "" : "e with a combining accent did not compose";
}

std::string checkPugixml() {
    pugi::xml_document document;
    document.load_string("<capsule colour='red' size='3'/>");
    // A missing element or attribute gives an empty handle whose as_int is 0, so a failed parse
    // also ends in the message and not in a crash.
    return document.child("capsule").attribute("size").as_int() == 3 ? "" : "attribute lost";
}

std::string checkHeaderOnly() {
    const auto json = nlohmann::json::parse(R"({"counts": [1, 2, 4]})");
    int sum = 0;
    for (int count : json["counts"])
        sum += count;
    if (sum != 7)
        return "JSON sum " + std::to_string(sum);
    if (fmt::format("{:03}", 7) != "007")
        return "fmt formatted wrongly";
    // The 3-4-5 triangle; the tolerance allows for float rounding.
    if (std::abs(glm::length(glm::vec2(3, 4)) - 5.0f) > 1e-5f)
        return "glm length wrong";
    CLI::App cli;
    int rounds = 0;
    cli.add_option("--rounds", rounds);
    // The false says that the text does not begin with a program name; with true, "--rounds" would
    // be taken for one.
    cli.parse("--rounds 4", false);
    return rounds == 4 ? "" : "CLI11 read " + std::to_string(rounds);
}

std::string checkThreads() {
    long long sum = 0;
    std::thread worker([&sum] {
        for (int i = 1; i <= 1000; ++i)
            sum += i;
    });
    // The join orders the worker's writes before the read below, so the plain variable needs no
    // lock. The expected sum is 1000 * 1001 / 2.
    worker.join();
    return sum == 500500 ? "" : "the worker's sum is " + std::to_string(sum);
}

} // namespace

int main(int argc, char** argv) {
    g_folder = argc > 1 ? argv[1] : ".";
    const std::vector<std::pair<const char*, Check>> checks = {
        {"SDL2", checkSdl},
        {"SDL2_image", checkSdlImage},
        {"SDL2_ttf", checkSdlTtf},
        {"libspng", checkSpng},
        {"turbojpeg", checkTurboJpeg},
        {"SQLite", checkSqlite},
        {"Box2D", checkBox2d},
        {"FFmpeg", checkFfmpeg},
        {"libsndfile", checkSndfile},
        {"utf8proc", checkUtf8proc},
        {"pugixml", checkPugixml},
        {"header-only", checkHeaderOnly},
        {"threads", checkThreads},
    };
    int failures = 0;
    // The loop goes on after a failure, so one run names each library that failed.
    for (const auto& [name, check] : checks) {
        const std::string problem = check();
        spdlog::info("{}: {}", name, problem.empty() ? "ok" : problem);
        failures += problem.empty() ? 0 : 1;
    }
    // Node has no audio: OpenAL links and answers, with no device to open there.
    ALCdevice* device = alcOpenDevice(nullptr);
    // Reported only: having no device does not add to the failures.
    spdlog::info("OpenAL: {}", device != nullptr ? "a device" : "no device (as under node)");
    if (device != nullptr)
        alcCloseDevice(device);
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
