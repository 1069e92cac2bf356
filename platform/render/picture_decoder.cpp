#include "platform/render/picture_decoder.h"

#include <SDL.h>

#include "platform/render/picture_file.h"

namespace ps {

#ifdef __EMSCRIPTEN__
// The page is built without threads: a picture is decoded when it is asked
// for, and is there to take in the same frame.
PictureDecoder::PictureDecoder() = default;
#else
PictureDecoder::PictureDecoder() : thread_([this] { work(); }) {}
#endif

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (auto& [key, job] : jobs_)
    if (job.picture) SDL_FreeSurface(job.picture);
}

void PictureDecoder::request(const std::string& key, const std::filesystem::path& file) {
  {
    std::lock_guard lock(mutex_);
    if (jobs_.count(key)) return;
    jobs_[key].file = file;
#ifdef __EMSCRIPTEN__
    Job& job = jobs_[key];
    job.picture = loadPicture(file, job.error);
    job.done = true;
    return;
#else
    queue_.push_back(key);
#endif
  }
  wake_.notify_one();
}

bool PictureDecoder::asked(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return jobs_.count(key) != 0;
}

bool PictureDecoder::busy() const {
  std::lock_guard lock(mutex_);
  return !jobs_.empty();
}

bool PictureDecoder::take(const std::string& key, SDL_Surface*& picture, std::string& error) {
  std::lock_guard lock(mutex_);
  auto it = jobs_.find(key);
  if (it == jobs_.end() || !it->second.done) return false;
  picture = it->second.picture;
  error = std::move(it->second.error);
  jobs_.erase(it);
  return true;
}

void PictureDecoder::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::string key = std::move(queue_.front());
    queue_.pop_front();
    // The job stays where it is until it is taken, and only this thread
    // fills it: its file can be read without the lock.
    Job& job = jobs_.at(key);
    const std::filesystem::path file = job.file;
    lock.unlock();
    std::string error;
    SDL_Surface* picture = loadPicture(file, error);
    lock.lock();
    job.picture = picture;
    job.error = std::move(error);
    job.done = true;
  }
}

}  // namespace ps
