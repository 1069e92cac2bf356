#pragma once
// Pictures decoded on a thread of their own, so that a frame never waits for
// a big one: the frame asks, goes on, and takes the picture in a later frame.
// Only decoding happens there (loadPicture, which touches no renderer);
// making a texture of the result stays with the thread that draws.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace ps {

class PictureDecoder {
 public:
  PictureDecoder();
  ~PictureDecoder();  // waits for the picture being decoded; frees what was not taken
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Starts decoding `file` under `key`, unless that key is asked for already.
  void request(const std::string& key, const std::filesystem::path& file);
  bool asked(const std::string& key) const;  // requested and not yet taken
  bool busy() const;                         // anything asked and not yet taken

  // What was decoded for `key`: true once it is done, and then the caller
  // owns `picture` (null, with `error` as loadPicture says it, when the file
  // could not be read) and the key is forgotten. False while it is still
  // being decoded, or when it was never asked for.
  bool take(const std::string& key, SDL_Surface*& picture, std::string& error);

 private:
  struct Job {
    std::filesystem::path file;
    bool done = false;
    SDL_Surface* picture = nullptr;
    std::string error;
  };
  void work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, Job> jobs_;
  std::deque<std::string> queue_;  // keys not yet started, first asked first
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace ps
