/*
 * Turns PNG files into SDL surfaces and surfaces back into PNG bytes, all in memory. Loading
 * checks the file's size, then the size its header claims, and only then allocates and decodes;
 * each failure fills the error text and releases what was made so far. Encoding asks libpng for
 * the length first and writes second.
 */
#include "platform/render/picture_file.h"

#include <SDL.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace ps {

namespace {

// Far beyond any picture of the game: a file or a header that claims more
// is not one of its pictures.
constexpr std::uintmax_t kMostBytes = 64u << 20;
constexpr png_uint_32 kMostPixelsASide = 16384;

std::string unreadable(const std::filesystem::path& file, const std::string& why) {
  return file.string() + ": cannot be read as a picture (" + why + ")";
}

}  // namespace

SDL_Surface* loadPicture(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The error code overload reports a missing file through ec instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = unreadable(file, ec.message());
    return nullptr;
  }
  if (size > kMostBytes) {
    error = unreadable(file, "it holds " + std::to_string(size) + " bytes");
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // A file that could not be opened has its fail bit set without end of file, so it is caught here
  // too.
  if (!in.good() && !in.eof()) {
    error = unreadable(file, "reading it failed");
    return nullptr;
  }
  // The simplified interface keeps libpng's errors and warnings in the
  // image's message instead of printing them.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = unreadable(file, image.message);
    png_image_free(&image);
    return nullptr;
  }
  // Only the header has been read so far. At the limit, 16384 x 16384 pixels of 4 bytes already
  // make 1 GiB.
  if (image.width > kMostPixelsASide || image.height > kMostPixelsASide) {
    error = unreadable(file, std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels");
    png_image_free(&image);
    return nullptr;
  }
  // Set after the header is read: libpng then converts grey, palette or opaque pictures to four
  // bytes a pixel, in the byte order of SDL's RGBA32.
  image.format = PNG_FORMAT_RGBA;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                    32, SDL_PIXELFORMAT_RGBA32);
  if (!out) {
    error = unreadable(file, SDL_GetError());
    png_image_free(&image);
    return nullptr;
  }
  // The surface's own pitch is the row stride, as SDL may pad rows. Finishing releases libpng's
  // state, so success needs no further free.
  if (!png_image_finish_read(&image, nullptr, out->pixels, out->pitch, nullptr)) {
    error = unreadable(file, image.message);
    png_image_free(&image);
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool encodePNG(SDL_Surface* picture, std::string& bytes, std::string& error) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_RGBA32) {
    error = "no RGBA picture to encode";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture->w);
  image.height = static_cast<png_uint_32>(picture->h);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // First the size, then the bytes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture->pixels, picture->pitch, nullptr)) {
    error = std::string("cannot encode the picture: ") + image.message;
    png_image_free(&image);
    return false;
  }
  bytes.resize(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture->pixels, picture->pitch, nullptr)) {
    error = std::string("cannot encode the picture: ") + image.message;
    png_image_free(&image);
    bytes.clear();
    return false;
  }
  // The second call sets size to the bytes it really wrote, so the string is cut to that.
  bytes.resize(size);
  return true;
}

}  // namespace ps
