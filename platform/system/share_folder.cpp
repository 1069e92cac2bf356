/*
 * Copies a picture and its caption into a folder and asks the desktop to show it. Success depends
 * on the two files alone, not on whether the folder opened.
 */
#include "platform/system/share_folder.h"

#include <fstream>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/system/system.h"

namespace fs = std::filesystem;

namespace ps {

bool shareToFolder(const fs::path& picture, const std::string& text, const fs::path& folder, System& system,
                   Log& log) {
  log.info("Share: \"" + text + "\" with " + picture.string());
  std::error_code ec;
  // The result is not checked here: if the folder could not be made, the copy below fails and
  // reports it.
  fs::create_directories(folder, ec);
  const fs::path copy = folder / picture.filename();
  if (!fs::copy_file(picture, copy, fs::copy_options::overwrite_existing, ec)) {
    log.info("Share: cannot put " + picture.string() + " into " + folder.string() + ": " + ec.message());
    return false;
  }
  fs::path note = copy;
  // Appends to the file name, so shot.png gets shot.png.txt.
  note += ".txt";
  std::ofstream out(note, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  // Flushing first brings out buffered write errors; a failed open shows up here too.
  if (!out.flush()) {
    log.info("Share: cannot write " + note.string());
    return false;
  }
  // A file URL needs an absolute path, and folder may be relative.
  system.openURL("file://" + fs::absolute(folder).string());
  return true;
}

}  // namespace ps
