#pragma once
// PNG pictures read from the data folder and encoded for the files the game
// writes, through libpng itself: whatever is wrong with a file comes back as
// one message of the game's, and nothing reaches stderr on its own.
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace ps {

// The picture in `file` as a new RGBA32 surface (the caller frees it), or
// null with `error` set to one line: "<file>: cannot be read as a picture
// (<why>)".
SDL_Surface* loadPicture(const std::filesystem::path& file, std::string& error);

// `picture` (RGBA32) as the bytes of a PNG file; false with `error` saying why.
bool encodePNG(SDL_Surface* picture, std::string& bytes, std::string& error);

}  // namespace ps
