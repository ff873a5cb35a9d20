#pragma once
// Reading a whole file and writing a whole buffer, with plain system calls so that a
// directory or a read error is reported, never taken for an empty file.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/unique_fd.h"

namespace brx {

// Opens path for reading (close-on-exec); an empty UniqueFd with errorNumber set otherwise.
[[nodiscard]] UniqueFd OpenForReading(const std::string& path, int& errorNumber);

// Reads fd to its end into bytes (replacing them); what is "read" in the failure text. A file
// of more than maxBytes fails with EFBIG as soon as that is known, holding no more memory.
[[nodiscard]] OpResult ReadAll(int fd, std::string& bytes, const std::string& what,
                               std::size_t maxBytes = static_cast<std::size_t>(-1));

// Reads exactly count bytes of fd into bytes (replacing them); fails with ENODATA when the
// file ends before.
[[nodiscard]] OpResult ReadExactly(int fd, std::string& bytes, std::size_t count, const std::string& what);

// ReadAll of this process's standard input: "read standard input: ..." on failure.
[[nodiscard]] OpResult ReadStandardInput(std::string& bytes);

// Opens and reads the whole file: "open path: ..." or "read path: ..." on failure, with the
// errno in errorNumber (ENOENT: there is no such file).
[[nodiscard]] OpResult ReadWholeFile(const std::string& path, std::string& bytes);

// ReadWholeFile for a file that must be a regular one of its own: a symbolic link or
// anything else at path is refused, and a FIFO is never waited on.
[[nodiscard]] OpResult ReadRegularFile(const std::string& path, std::string& bytes);

// Writes every byte, going on after short writes and interruptions.
[[nodiscard]] OpResult WriteAll(int fd, std::string_view bytes, const std::string& what);

}  // namespace brx
