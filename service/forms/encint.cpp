// Whole-number entry: one editing step of a numeric field, the check of the typed text and
// the refusal that keeps the field as it was.
#include "service/forms/encint.h"

#include "service/forms/dispform.h"
#include "service/keyboard/keycode.h"
#include "service/screen/videostate.h"
#include "service/ui/status.h"

namespace zd418 {

// Carries one edit of a numeric form field from typed text to number: encint takes the text from
// fieldhigh, wholenumber reads it, and only a number within the limits reaches both the caller's
// value and the field. On a refusal encint writes neither, so listshow draws the old value again.
// Blanks are skipped at the ends only: " 42 " reads as 42, while "4 2" is refused.
std::optional<int> wholenumber(std::string_view text, int maxDigits) {
  std::size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return std::nullopt;
  std::size_t b = text.find_last_not_of(' ');
  if (static_cast<int>(b - a + 1) > maxDigits) return std::nullopt;
  int v = 0;
  for (std::size_t i = a; i <= b; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

std::string rightnumber(int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

EntryResult encint(Form fields, int k, int lower, int upper, int message, int& value,
                   std::uint8_t& key) {
  if (k < 1 || k > static_cast<int>(fields.size())) return EntryResult::kUnchanged;
  Field& f = fields[static_cast<std::size_t>(k - 1)];
  std::string text;
  fieldhigh(fields, k, key, text);
  if (text == f.value) return EntryResult::kUnchanged;
  std::optional<int> v = wholenumber(text);
  if (v && *v >= lower && *v <= upper) {
    value = *v;
    // The old text's length is the field width, so 7 entered over " 12" is stored as "  7".
    f.value = rightnumber(*v, static_cast<int>(f.value.size()));
    listshow(fields, k, k, true);
    return EntryResult::kTaken;
  }
  beep();
  showmsg(false, false, message);
  key = kCodeNone;
  listshow(fields, k, k, true);
  return EntryResult::kRefused;
}

}  // namespace zd418
