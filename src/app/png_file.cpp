#include "app/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// What went wrong, written by the callbacks below before they leave through longjmp.
struct PngFailure {
    std::FILE* file = nullptr;
    char reason[256] = "";
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    if (failure->reason[0] == '\0') std::snprintf(failure->reason, sizeof failure->reason, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// A failed write keeps the system's reason (a full disk says so), not libpng's generic one.
void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* failure = static_cast<PngFailure*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, failure->file) != length) {
        std::snprintf(failure->reason, sizeof failure->reason, "%s", std::strerror(errno));
        png_error(png, "write failed");
    }
}

void flushBytes(png_structp png) {
    auto* failure = static_cast<PngFailure*>(png_get_io_ptr(png));
    std::fflush(failure->file);
}

}  // namespace

bool writePng(std::FILE* file, const RgbImage& image, std::string& error) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != rowBytes * static_cast<size_t>(image.height)) {
        error = "the picture is empty or malformed";
        return false;
    }
    // PNG keeps the top row first.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (size_t row = 0; row < rows.size(); ++row) {
        const size_t fromBottom = rows.size() - 1 - row;
        rows[row] = const_cast<png_bytep>(image.pixels.data() + fromBottom * rowBytes);
    }
    PngFailure failure;
    failure.file = file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // libpng's errors come back here; nothing made after this point needs destroying but
    // libpng's own structures.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = failure.reason;
        return false;
    }
    png_set_write_fn(png, &failure, writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
