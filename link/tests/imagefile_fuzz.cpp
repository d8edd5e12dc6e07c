// Fuzz target of the ".DAT" signature and length check: a content is taken exactly when it
// holds at least 853 bytes and starts with the signature; a taken one gives 1696 upper-case
// hexadecimal digits whose file bytes are the content's first 853 bytes; a refused one gives
// no image.
#include <algorithm>
#include <string>

#include "link/imagefile.h"
#include "tools/fuzz/fuzzdriver.h"

std::vector<std::string> fuzzSeeds() {
  std::string good(q7::kDatSignature);
  for (std::size_t i = good.size(); i < q7::kDatFileSize; ++i) good.push_back(static_cast<char>(i * 7));
  return {good, good + "tail", good.substr(0, 600)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> content(data, data + size);
  q7::DatReadResult r = q7::imageOfDatBytes(content);
  const bool valid = size >= q7::kDatFileSize &&
                     std::equal(q7::kDatSignature.begin(), q7::kDatSignature.end(), content.begin());
  FUZZ_CHECK((r.fault == q7::DatFault::none) == valid);
  if (!valid) {
    FUZZ_CHECK(r.fault == q7::DatFault::wrongSignature && r.imageHex.empty());
    return 0;
  }
  FUZZ_CHECK(r.imageHex.size() == 1696);
  FUZZ_CHECK(r.imageHex.find_first_not_of("0123456789ABCDEF") == std::string::npos);
  std::vector<std::uint8_t> again = q7::datBytesOfImage(r.imageHex);
  FUZZ_CHECK(again.size() == q7::kDatFileSize);
  FUZZ_CHECK(std::equal(again.begin(), again.end(), content.begin()));
  return 0;
}
