// Whole-file steps over the host file operations: reading a file whole, its size, and
// replacing a file so that whenever the program stops the old or the new file is there whole.
// A replacement is written to a temporary file in the same folder, synced, renamed over the
// old file, and the rename is made durable.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "service/pc/hostfs.h"

namespace zd418 {

// The whole file: 0, or the errno of the failed step.
int readWholeFile(HostFs& fs, const std::string& host, std::vector<std::uint8_t>& bytes);
// The whole file when it holds at most `limit` bytes: 0, EFBIG for a longer file (nothing
// more than limit + 1 bytes is read, so a huge file costs no memory), or the errno of the
// failed step.
int readWholeFile(HostFs& fs, const std::string& host, std::vector<std::uint8_t>& bytes,
                  std::size_t limit);
// At most the first `limit` bytes of a file (all of a shorter one): 0 or the errno.
int readFilePrefix(HostFs& fs, const std::string& host, std::size_t limit,
                   std::vector<std::uint8_t>& bytes);
// The size of a file: -1 (err set) when it cannot be opened or its size read.
long long wholeFileSize(HostFs& fs, const std::string& host, int& err);
// Replaces host by bytes: 0, or the errno of the failed step (the old file is then kept).
// beforeBlock, when set, is called with each block's file position before the block of
// blockSize bytes is written.
int replaceWholeFile(HostFs& fs, const std::string& host, std::span<const std::uint8_t> bytes,
                     std::size_t blockSize = 0,
                     const std::function<void(std::size_t position)>& beforeBlock = {});

}  // namespace zd418
