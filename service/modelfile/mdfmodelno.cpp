// The search of the model records by model number (bytes 3-14 of a record), for the board
// replacement, where the technician types the model number from the radio's label. It is an
// addition to the model file's lookups, which otherwise search by the two model code bytes.
// Both sides are compared without surrounding blanks (and the record's trailing zero bytes),
// in upper case.
#include <algorithm>
#include <cctype>

#include "service/modelfile/mdf.h"
#include "service/modelfile/mdf_io.h"

namespace zd418 {

namespace {

std::string canonical(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int mdfmodelno(const std::string& number, std::uint8_t& code1, std::uint8_t& code2) {
  const std::string wanted = canonical(number);
  if (wanted.empty() || wanted.size() > 12) return 0;
  if (mdfopen() != 0) return -1;
  int n = mdfio::findModel([&](const auto& r) {
    return canonical(std::string(r.begin() + 3, r.begin() + 15)) == wanted;
  });
  mdfclose();
  if (n < 0) return n == -1 ? 0 : -1;
  code2 = mdfio::state().model[0];
  code1 = mdfio::state().model[1];
  return 1;
}

}  // namespace zd418
