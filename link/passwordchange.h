// The radio's communication password as the radio holds it: 16 bytes at radio address
// 0x01C0, the password's Latin-1 characters followed by 0xFF. The password-change exchange of
// the transfer engine reads this block, compares it with the old password the user typed and,
// on a match, writes the block of the new password.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace q7 {

inline constexpr std::uint16_t kPasswordAddress = 0x01C0;
inline constexpr std::size_t kPasswordBlockSize = 16;

using PasswordBlock = std::array<std::uint8_t, kPasswordBlockSize>;

// The block that holds `password` (UTF-8): one Latin-1 byte per character, cut to 16, the
// rest 0xFF.
PasswordBlock passwordBlock(std::string_view password);

// Whether `oldPassword` opens the radio whose block is `radioBlock`: the radio's characters
// are its bytes other than 0xFF; a radio without any accepts every old password, otherwise
// the comparison is exact (case-sensitive).
bool passwordMatches(std::span<const std::uint8_t> radioBlock, std::string_view oldPassword);

}  // namespace q7
