// The up/down choice among texts: one editing step of a field that is not typed into, whose
// arrow keys move the choice through the list with wrap-around.
#include "service/forms/seltext.h"

#include <algorithm>

#include "service/forms/dispform.h"
#include "service/keyboard/keycode.h"

namespace zd418 {
namespace {

// +1 for up, -1 for down, 0 for a key that is no step.
int stepOf(std::uint8_t key) {
  if (key == kCodeUp || key == kCodeEight) return 1;
  if (key == kCodeDown || key == kCodeTwo) return -1;
  return 0;
}

int stepped(int choice, int step, int n) {
  if (choice < 0 || choice >= n) return step > 0 ? 0 : n - 1;
  return (choice + step + n) % n;
}

std::string trimmed(const std::string& s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

bool seltext(Form fields, int k, TextList texts, int& choice, std::uint8_t& key) {
  if (k < 1 || k > static_cast<int>(fields.size()) || texts.empty()) return false;
  Field& f = fields[static_cast<std::size_t>(k - 1)];
  std::string text;
  fieldhigh(fields, k, key, text);
  int step = stepOf(key);
  if (step == 0) return false;
  choice = stepped(choice, step, static_cast<int>(texts.size()));
  std::string value = texts[static_cast<std::size_t>(choice)];
  value.resize(std::max(value.size(), f.value.size()), ' ');
  f.value = value;
  listshow(fields, k, k, true);
  return true;
}

int seltextfind(TextList texts, const std::string& text) {
  std::string want = trimmed(text);
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (trimmed(texts[i]) == want) return static_cast<int>(i);
  return -1;
}

}  // namespace zd418
