// The four listings of the model definition file that the function screens page through:
// the descriptions of a family, the model numbers of a description and band, the frequency
// ranges of a description, and the family name of the connected radio. A first call opens
// the file and marks the entries in one pass over the model records; the following calls
// return them one by one; the end of the list or a failure closes the file.
#include <cstdio>

#include "service/modelfile/mdf.h"
#include "service/modelfile/mdf_io.h"
#include "service/modelfile/model.h"

namespace zd418 {
namespace {

using namespace mdfio;

enum Listing { kListDescriptions, kListModels, kListRanges, kListFamily };

using Record = std::array<std::uint8_t, kMdfModelSize>;

// Starts a listing when continueList is 0; the marks come from mark(record) in one pass over
// the model records (none without a mark). False when the file fails or, for a
// continuation, when this listing is not the one running.
template <typename Mark>
bool begin(Listing which, int continueList, Mark mark, bool pass = true) {
  MdfState& st = state();
  if (continueList != 0) return st.listing == which;
  if (mdfopen() != 0) return false;
  st.marks.fill(0);
  st.adjust385.fill(0);
  st.listPos = 0;
  st.listing = which;
  if (!pass) return true;
  // The pass leaves the last model record of the file in the record buffer.
  int failed = findModel([&](const Record& r) {
    mark(r);
    state().model = r;
    return false;
  });
  if (failed == -2) {
    mdfclose();
    return false;
  }
  return true;
}

int finish() {
  mdfclose();
  return -1;
}

// The next marked number at or after the listing's position, or -1.
int nextMark() {
  MdfState& st = state();
  while (st.listPos < 256 && st.marks[st.listPos] == 0) ++st.listPos;
  return st.listPos < 256 ? st.listPos++ : -1;
}

std::string text(const std::uint8_t* p, size_t n) { return std::string(p, p + n); }

// A listing of names: the next marked record of `section` is read into `into` and its name
// given; its number, or -1 at the end or on a failure (the file is closed then).
template <typename Mark>
int namelisting(Listing which, int continueList, Mark mark, int section,
                std::array<std::uint8_t, kMdfNameSize>& into, std::string& name) {
  if (!begin(which, continueList, mark)) return finish();
  int n = nextMark();
  if (n < 0 || readInto(section, n, into) != 0) return finish();
  name = text(into.data(), kMdfNameSize);
  return n;
}

int variantIndex(int bandType) { return bandType >= 6 && bandType <= 8 ? bandType - 6 : -1; }

}  // namespace

int mdflist(std::string& name, std::uint8_t code2, int continueList) {
  MdfState& st = state();
  auto mark = [&](const Record& r) {
    if (r[0] == code2) st.marks[r[2]] = 1;
  };
  return namelisting(kListDescriptions, continueList, mark, 1, st.name1, name);
}

int mdfnext(std::string& modelNumber, std::uint8_t code2, int description, int band,
            int continueList) {
  MdfState& st = state();
  if (!begin(kListModels, continueList, [](const Record&) {}, false)) return finish();
  while (st.listPos < st.dir[4].count) {
    if (readInto(4, st.listPos++, st.model) != 0) return finish();
    const Record& r = st.model;
    if (r[0] == code2 && r[2] == description && r[15] == band) {
      modelNumber = text(r.data() + 3, 12);
      return r[1];
    }
  }
  int v = variantIndex(band);
  modelstate().bandflag = v >= 0 && st.variant[v] != 0 ? 1 : 0;
  return finish();
}

int mdfrange(std::string& range, std::uint8_t code2, int description, int continueList) {
  MdfState& st = state();
  if (!begin(kListRanges, continueList, [&](const Record& r) {
        if (r[0] != code2 || r[2] != description) return;
        st.marks[r[15]] = 1;
        if (r[1] >= 0xD1 && r[1] <= 0xD8) st.adjust385[r[15]] = 1;
      }))
    return finish();
  int n = nextMark();
  if (n < 0 || readInto(2, n, st.band) != 0) return finish();
  unsigned low = st.band[0] | (st.band[1] << 8), high = st.band[2] | (st.band[3] << 8);
  if (st.adjust385[n]) low = 3850, high = 4150;
  int v = variantIndex(st.band[12]);
  if (v >= 0) {
    static constexpr unsigned kVariant[3][2] = {{3300, 3440}, {3440, 3560}, {3560, 3700}};
    st.variant[v] ^= 1;
    if (st.variant[v]) low = kVariant[v][0], high = kVariant[v][1];
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%3.1f - %3.1f", low / 10.0, high / 10.0);
  range = buf;
  return n;
}

int mdflist2(std::string& name, int continueList) {
  MdfState& st = state();
  const std::uint8_t radio = modelstate().radioCode2;
  auto mark = [&](const Record& r) {
    if (r[0] == radio) st.marks[r[0]] = 1;
  };
  return namelisting(kListFamily, continueList, mark, 0, st.name0, name);
}

}  // namespace zd418
