// The program's fixed text tables, fetched by number: the four-line pop-up texts, the
// two-line status messages (message area) and prompts (prompt area), and the alphabetical
// table of short texts used by the configuration, archive and file screens.
//
// Texts are CP437 bytes, kept exactly as the screens show them: leading and trailing blanks
// are part of a text, since callers place texts at fixed columns. Pop-ups and alphabetical
// texts are numbered from 0, status messages and prompts from 1. A number outside a table
// gives empty texts.
#pragma once
#include <array>
#include <string>

namespace zd418 {

constexpr int kPopupCount = 104;   // pop-ups 0-103
constexpr int kStatusCount = 70;   // status messages 1-70
constexpr int kPromptCount = 65;   // prompts 1-65
constexpr int kAlphaCount = 169;   // alphabetical texts 0-168

// Pop-up n: its four lines, an empty third or fourth line making the box shorter.
std::array<std::string, 4> popupText(int n);

// Status message n: its two lines.
std::array<std::string, 2> statusText(int n);

// Prompt n: its two lines.
std::array<std::string, 2> promptText(int n);

// Alphabetical text n; several entries are empty and only hold their place.
std::string alphaText(int n);

}  // namespace zd418
