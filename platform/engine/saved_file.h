#pragma once
// Files the game writes for the player (saved progress, pictures, what a
// share hands over) are replaced whole: the bytes go to a temporary file
// beside the target, every write and the close are checked, the file is
// flushed to the disk and renamed over the target, and the folder is
// flushed so that the rename survives a power loss. A run killed at any
// moment leaves the old file or the new one, never a part of one; what it
// leaves is its temporary file, which removeStaleTemporaries sweeps.
#include <filesystem>
#include <string>
#include <string_view>

namespace ps {

// Temporary files are "<file name>.<pid>.tmp": one per process, so two
// copies of the game writing the same file cannot spoil each other's.
std::filesystem::path temporaryFor(const std::filesystem::path& file);

// Writes `bytes` as the whole of `file`. Empty on success; otherwise what
// went wrong in a few words that name the path ("cannot write
// /x/y.png.42.tmp: No space left on device"), and nothing is left of the
// attempt: the target keeps what it held. A target that exists and is no
// regular file (a device such as /dev/stdout or /dev/full, a fifo) is
// written straight into, its writes and close checked the same. The folder
// must exist. `syncToDisk` false skips both flushes.
std::string writeFileWhole(const std::filesystem::path& file, std::string_view bytes, bool syncToDisk = true);

// Removes the temporary files in `folder` that processes no longer running
// left there (killed while they wrote), for the file named `fileName` or,
// when it is empty, for any file. A running process's file is left to it.
void removeStaleTemporaries(const std::filesystem::path& folder, const std::string& fileName = {});

}  // namespace ps
