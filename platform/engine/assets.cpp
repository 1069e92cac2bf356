/*
 * Looks up pictures and sounds by name, reading just enough of each file to learn a picture's size
 * or a sound's length. Results are cached in maps, so repeated requests share one asset and
 * compare equal; a failed read throws before anything is cached.
 */
#include "platform/engine/assets.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace ps {
namespace {

// PNG stores its numbers with the high byte first, WAV with the low byte first.
uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t le32(const unsigned char* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[1] << 8 | p[0]); }

}  // namespace

Sprite Assets::sprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return {it->second};
  std::ifstream in(artPath(name), std::ios::binary);
  // 24 bytes reach through the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width at 16 and height at 20.
  std::array<unsigned char, 24> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size()) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G')
    throw std::runtime_error("picture \"" + artPath(name).string() + "\" is missing or not a PNG file");
  auto s = std::make_shared<SpriteAsset>();
  s->name = name;
  s->width = static_cast<int>(be32(&h[16]));
  s->height = static_cast<int>(be32(&h[20]));
  sprites_[name] = s;
  return {s};
}

AudioClip Assets::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return {it->second};
  std::ifstream in(soundPath(name), std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::string(riff.begin(), riff.begin() + 4) != "RIFF")
    throw std::runtime_error("sound \"" + soundPath(name).string() + "\" is missing or not a WAV file");
  uint32_t byteRate = 0, dataBytes = 0;
  std::array<unsigned char, 8> chunk{};
  while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
    std::string id(chunk.begin(), chunk.begin() + 4);
    uint32_t size = le32(&chunk[4]);
    if (id == "fmt ") {
      std::array<unsigned char, 16> fmt{};
      in.read(reinterpret_cast<char*>(fmt.data()), fmt.size());
      byteRate = le32(&fmt[8]);
      (void)le16(&fmt[0]);
      in.seekg(size - 16, std::ios::cur);
    } else if (id == "data") {
      dataBytes = size;
      break;
    } else {
      // RIFF pads chunks to an even length: a chunk of 5 bytes is followed by one pad byte, so 6
      // are skipped.
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  // Also guards the division below, and catches a file whose data comes before its format.
  if (byteRate == 0) throw std::runtime_error("sound \"" + soundPath(name).string() + "\" has no readable format");
  auto c = std::make_shared<ClipAsset>();
  c->name = name;
  // 88200 data bytes at 176400 bytes per second give 0.5 s.
  c->length = static_cast<float>(dataBytes) / static_cast<float>(byteRate);
  clips_[name] = c;
  return {c};
}

}  // namespace ps
