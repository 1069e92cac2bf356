#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace ps {

// A picture from data/art. The world pictures hold 200 pixels per world unit unless
// a sprite says otherwise.
struct SpriteAsset {
  std::string name;
  int width = 0, height = 0;
  float pixelsPerUnit = 200.f;
  mutable void* texture = nullptr;  // the drawing backend's copy, made on first use
  mutable uint64_t textureUse = 0;  // the backend's mark of when it last drew it
};

struct Sprite {
  std::shared_ptr<const SpriteAsset> asset;
  explicit operator bool() const { return asset != nullptr; }
  bool operator==(const Sprite& o) const { return asset == o.asset; }
  float worldWidth() const { return asset ? asset->width / asset->pixelsPerUnit : 0.f; }
  float worldHeight() const { return asset ? asset->height / asset->pixelsPerUnit : 0.f; }
};

// A sound from data/sounds.
struct ClipAsset {
  std::string name;
  float length = 0.f;  // seconds
  mutable void* chunk = nullptr;  // the audio backend's copy, made on first use
};

struct AudioClip {
  std::shared_ptr<const ClipAsset> asset;
  explicit operator bool() const { return asset != nullptr; }
  bool operator==(const AudioClip& o) const { return asset == o.asset; }
  float length() const { return asset ? asset->length : 0.f; }
};

// Pictures and sounds by file name, each read once. Only the headers are read
// here (size, length), so a headless run never decodes a picture.
class Assets {
 public:
  explicit Assets(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path artPath(const std::string& name) const { return dataDir_ / "art" / name; }
  std::filesystem::path soundPath(const std::string& name) const { return dataDir_ / "sounds" / name; }

  // Throw std::runtime_error naming the file when it is missing or unreadable.
  Sprite sprite(const std::string& name);
  AudioClip clip(const std::string& name);

  // Backends release their copies through these before they shut down.
  template <class F>
  void forEachSprite(F&& f) {
    for (auto& [n, s] : sprites_) f(*s);
  }
  template <class F>
  void forEachClip(F&& f) {
    for (auto& [n, c] : clips_) f(*c);
  }

 private:
  std::filesystem::path dataDir_;
  std::map<std::string, std::shared_ptr<SpriteAsset>> sprites_;
  std::map<std::string, std::shared_ptr<ClipAsset>> clips_;
};

}  // namespace ps
