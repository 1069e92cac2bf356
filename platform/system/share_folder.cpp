/*
 * Saves a picture and its text as two files in a folder and sums up the result in one log line and
 * a short notice. The clipboard is filled first, then the files are written, and the folder is
 * opened only once both are in place. Failures come back as strings of why, empty for success; a
 * refused clipboard or an unopened folder changes the log line but not the outcome.
 */
#include "platform/system/share_folder.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/engine/saved_file.h"
#include "platform/system/system.h"

namespace fs = std::filesystem;

namespace ps {

namespace {

// Why the picture and the text could not be put into the folder, or empty.
std::string putInto(const fs::path& picture, const std::string& text, const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
  removeStaleTemporaries(folder);  // a run killed while it shared
  std::ifstream in(picture, std::ios::binary);
  if (!in) return "cannot read " + picture.string();
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return "cannot read " + picture.string();
  if (bytes.empty()) return "the picture " + picture.string() + " is empty";
  const fs::path copy = folder / picture.filename();
  if (std::string why = writeFileWhole(copy, bytes); !why.empty()) return why;
  fs::path note = copy;
  // Appended, not swapped in for the extension: shot.png gets shot.png.txt.
  note += ".txt";
  // A failure here leaves the picture in the folder without its note, and the share still counts
  // as failed.
  return writeFileWhole(note, text + "\n");
}

}  // namespace

ShareOutcome shareToFolder(const fs::path& picture, const std::string& text, const fs::path& folder, System& system,
                           Log& log) {
  // The text can be pasted whatever becomes of the files.
  const bool onClipboard = system.setClipboardText(text);
  const std::string clipboard = onClipboard ? "the text is on the clipboard" : "the text is not on the clipboard";
  if (std::string why = putInto(picture, text, folder); !why.empty()) {
    log.error("Share: could not share \"" + text + "\" with " + picture.string() + ": " + why + "; " + clipboard);
    return {false, "Could not share: " + why};
  }
  // A file URL needs a full path, and the folder may be a relative one.
  const std::string where = fs::absolute(folder).string();
  std::string notOpened;
  const bool opened = system.openURL("file://" + where, &notOpened);
  log.info("Share: saved \"" + text + "\" with " + picture.string() + " to " + where + "; " + clipboard + "; " +
           (opened ? "the folder was opened" : "nothing opened the folder (" + notOpened + ")"));
  return {true, "Saved to " + where};
}

}  // namespace ps
