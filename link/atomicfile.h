// Writing a whole file so that it is never left half-written: the bytes go to a temporary
// file in the same folder, are flushed to the disk, and the temporary file is then renamed
// over the target. A failure at any step removes the temporary file and leaves the target
// as it was.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "link/linkerror.h"

namespace q7 {

// Replaces the content of `path` with `bytes`. An existing target keeps its permissions.
LinkResult writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The first `limit` bytes of a file (all of a shorter one); an error when it cannot be
// opened or read. The limit keeps a device or a huge file from being read without end.
LinkResult readFilePrefix(const std::string& path, std::size_t limit,
                          std::vector<std::uint8_t>& out);

}  // namespace q7
