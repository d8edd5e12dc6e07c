// Helpers shared by the field-text units: copying a fixed text into a caller's string and
// fetching a numbered entry of a table with its bounds checked.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace zd418::fieldtext {

// dest := text; returns its length.
int copyEntry(std::string& dest, std::string_view text);
// dest := entry n of table, or the empty text when n lies outside it; returns the length.
int tableEntry(std::string& dest, std::span<const std::string_view> table, int n);
// The text as the services compare it: without its trailing blanks.
std::string trimmed(std::string_view text);

}  // namespace zd418::fieldtext
