#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

// The calls on files that differ between operating systems, beneath AtomicFile
// and InputFile, which keep their logic (naming, clean-up, error texts, bounds)
// in one place for every system. Each system has one implementation of these.
// Calls that fail return -1 (or an errno) and leave the reason in errno.
namespace corvala::base::file_calls {

// What a path that is not a regular file is, for saying so.
enum class Kind { Regular, Folder, Pipe, Socket, Device };

// Where the file name in path starts: after the last folder separator.
std::size_t nameStart(const std::string& path);

// Creates and opens a new file named prefix + six characters, which it writes to
// temp; -1 when none could be made.
int createTemp(const std::string& prefix, std::string& temp);
// Gives the temporary file the mode of the destination it will replace, and its
// owner where the process may; mode when the destination is new. 0 or an errno.
int takeOverMode(int fd, const std::string& destination, mode_t mode);
// What a file of this program gets of the mode it asks for.
mode_t creationMode(mode_t requested);
// Writes some of the bytes: how many, or -1.
long writeSome(int fd, const void* data, std::size_t size);
// Puts what was written on the disk. 0 or -1.
int flushToDisk(int fd);
int closeFile(int fd);
// Moves from over to in one step, replacing what was there. 0 or -1.
int replaceFile(const std::string& from, const std::string& to);
void removeFile(const std::string& path);

// Opens a file for reading so that a pipe or device given in its place cannot
// stall the program; -1 when it cannot be opened.
int openForReading(const std::string& path);
// What path is, when it can be told.
bool kindOf(const std::string& path, Kind& kind);
// What the open file is and its size. False when it cannot be told.
bool kindOf(int fd, Kind& kind, std::uint64_t& size);
// Once the file is known to be regular, reads from it may block as usual.
void readBlocking(int fd);
// Reads some bytes at offset without moving a shared file position: how many,
// 0 at the end of the file, or -1.
long readSomeAt(int fd, std::uint64_t offset, void* data, std::size_t size);

} // namespace corvala::base::file_calls
