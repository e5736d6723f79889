/*
 * Moves pictures between PNG data and plain pixel arrays, reading with libpng's simplified API and
 * writing with its row-based one. Load reads a size-limited file and leaves the rest to Decode;
 * SaveRgb and SaveRgba check the buffer length and share WritePng. Failures come back as an empty
 * optional or false, with a text for callers that passed an error string.
 */
#include "platform/render/png_io.hpp"

#include <png.h>

#include "platform/core/bounded_file.hpp"

#include <cstdio>
#include <cstring>

namespace zen {
namespace {

// Lets FilePtr close the file on each return path of WritePng.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::optional<RgbaImage> PngIO::Load(const std::filesystem::path& file, std::string* error, std::size_t maxPixels) {
    std::string why;
    const auto bytes = BoundedFile::Read(file, BoundedFile::kMaxPictureBytes, &why);
    if (!bytes) {
        SetError(error, why);
        return std::nullopt;
    }
    return Decode(*bytes, maxPixels, error);
}

std::optional<RgbaImage> PngIO::Decode(std::string_view bytes, std::size_t maxPixels, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng wants a zeroed structure with its version set before the first read call, which stops
    // short of the pixel data.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        SetError(error, image.message[0] ? image.message : "cannot read");
        png_image_free(&image);
        return std::nullopt;
    }
    // Makes libpng convert to 4 bytes per pixel; PNG_IMAGE_SIZE below depends on it.
    image.format = PNG_FORMAT_RGBA;
    // Refuse absurd sizes before allocating (a damaged or hostile header must not take the process down).
    const auto pixels = static_cast<unsigned long long>(image.width) * image.height;
    // The product is 64 bits wide: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    if (image.width == 0 || image.height == 0 || pixels > maxPixels) {
        SetError(error, "unsupported picture size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                            " (at most " + std::to_string(maxPixels) + " pixels)");
        png_image_free(&image);
        return std::nullopt;
    }
    RgbaImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A stride of 0 means tightly packed rows. On success libpng releases its own state here, so
    // only the failure paths call png_image_free.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        SetError(error, image.message[0] ? image.message : "cannot decode");
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

static bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* data,
                     int channels, std::string* error) {
    if (width <= 0 || height <= 0) {
        SetError(error, "empty picture");
        return false;
    }
    // Opening truncates an existing file, so the size check comes first.
    FilePtr f(std::fopen(file.string().c_str(), "wb"));
    if (!f) {
        SetError(error, std::string("cannot open for writing: ") + std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "out of memory");
        return false;
    }
    // With no error handlers given, libpng reports a failure by jumping back here. The jump skips
    // destructors, so objects that need one must not be created between this point and
    // png_write_end; f is older and still closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "write failed");
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, width, height, 8, channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(data + stride * y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Without the flush, a full disk might surface only in fclose, whose result FileCloser
    // ignores.
    if (std::fflush(f.get()) != 0) {
        SetError(error, "write failed");
        return false;
    }
    return true;
}

bool PngIO::SaveRgb(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgb,
                    std::string* error) {
    // 2 x 2 needs 12 bytes, and a longer buffer is accepted. A zero size needs none and is turned
    // down by WritePng.
    if (rgb.size() < static_cast<std::size_t>(width) * height * 3) {
        SetError(error, "pixel data too short");
        return false;
    }
    return WritePng(file, width, height, rgb.data(), 3, error);
}

bool PngIO::SaveRgba(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
    if (image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        SetError(error, "pixel data too short");
        return false;
    }
    return WritePng(file, image.width, image.height, image.rgba.data(), 4, error);
}

}  // namespace zen
