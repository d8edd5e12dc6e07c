// Whole-number entry: a field into which a number is typed, checked against its limits before
// the screen takes it. A refused entry leaves the field as it was, with its message and a
// beep.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/forms/editform.h"

namespace zd418 {

enum class EntryResult { kUnchanged, kTaken, kRefused };

// The whole number a text holds: digits only, blanks before and after allowed, at most
// maxDigits digits. Nothing for an empty text or any other character.
std::optional<int> wholenumber(std::string_view text, int maxDigits = 5);

// One editing step of field k (1-based) with its flags and prompt. When the edited text
// differs from the field's value it is read as a whole number: from lower to upper it is
// taken (value := it, the field shows it right-justified to its width); otherwise status
// message `message` is shown with a beep, the field shows its old value again and key becomes
// "none". The key that ended the step is left in key.
EntryResult encint(Form fields, int k, int lower, int upper, int message, int& value,
                   std::uint8_t& key);

// A number right-justified with blanks to width.
std::string rightnumber(int value, int width);

}  // namespace zd418
