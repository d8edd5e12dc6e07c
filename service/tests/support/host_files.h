// Whole files on the host for tests: read as bytes or as text (nothing when the file is
// missing), and written as bytes or text, replacing what was there.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zd418::test {

std::vector<std::uint8_t> readHostFile(const std::filesystem::path& path);
std::string readFile(const std::filesystem::path& path);
void writeHostFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void writeFile(const std::filesystem::path& path, std::string_view text);

}  // namespace zd418::test
