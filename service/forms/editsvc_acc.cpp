// Accessory connector defaults: the pin flag bytes and function numbers that each accessory
// package starts with.
#include <array>

#include "service/codeplug/workmodel.h"
#include "service/forms/editsvc.h"

namespace zd418 {
namespace {

// Fills the accessory pins of the codeplug being edited with fixed starting values. A package
// number picks one table row, which overwrites the flag byte and function number of every pin; two
// further routines then change a few pins and leave the others as they are. All of them write
// through the pin block of the shared work model and do nothing while that block is absent.
struct PackageRow {
  std::array<std::uint8_t, kPins> flags;
  std::array<std::uint8_t, kPins> functions;
};

// Package numbers 0-21 in order.
constexpr std::array<PackageRow, 22> kPackages = {{
    {{0x00, 0x60, 0x00, 0x00, 0x20, 0xC0}, {0, 1, 0, 0, 2, 1}},
    {{0x00, 0x60, 0x00, 0x00, 0x20, 0xC0}, {0, 1, 0, 0, 2, 1}},
    {{0x00, 0x60, 0x00, 0x00, 0x20, 0xC0}, {0, 1, 0, 0, 22, 1}},
    {{0x00, 0x60, 0x00, 0x00, 0x00, 0xC0}, {0, 1, 0, 0, 0, 1}},
    {{0x00, 0x60, 0x80, 0x80, 0x80, 0xC0}, {3, 1, 2, 5, 3, 1}},
    {{0x00, 0x60, 0x00, 0x00, 0x00, 0xC0}, {6, 1, 7, 3, 0, 1}},
    {{0x00, 0x00, 0x00, 0x80, 0x60, 0x80}, {3, 0, 0, 3, 22, 0}},
    {{0x40, 0x60, 0x40, 0x40, 0x40, 0xC0}, {0, 1, 0, 0, 0, 0}},
    {{0x40, 0x60, 0x80, 0x40, 0x40, 0xC0}, {0, 1, 2, 0, 0, 1}},
    {{0x40, 0x40, 0x40, 0x40, 0x20, 0xC0}, {0, 0, 0, 0, 2, 3}},
    {{0x40, 0x40, 0x40, 0x40, 0x20, 0xC0}, {0, 0, 0, 0, 22, 3}},
    {{0x40, 0x40, 0x40, 0x40, 0x20, 0xC0}, {0, 0, 0, 0, 2, 3}},
    {{0x40, 0x40, 0x40, 0x80, 0x20, 0xC0}, {0, 0, 0, 2, 2, 3}},
    {{0x40, 0x40, 0x40, 0x40, 0x20, 0xC0}, {0, 0, 0, 0, 22, 3}},
    {{0x40, 0x40, 0x40, 0x80, 0x20, 0xC0}, {0, 0, 0, 2, 22, 3}},
    {{0x40, 0x40, 0x40, 0x40, 0x20, 0xC0}, {0, 0, 0, 0, 2, 0}},
    {{0x40, 0x40, 0x40, 0x80, 0x20, 0xC0}, {0, 0, 0, 2, 2, 3}},
    {{0x40, 0x40, 0x40, 0x40, 0x20, 0xC0}, {0, 0, 0, 0, 22, 0}},
    {{0x40, 0x40, 0x40, 0x80, 0x40, 0xC0}, {0, 0, 0, 2, 0, 3}},
    {{0x00, 0x00, 0x00, 0x80, 0x60, 0x80}, {3, 0, 0, 3, 34, 0}},
    {{0x00, 0x00, 0x00, 0x80, 0x60, 0x80}, {3, 0, 0, 3, 34, 0}},
    {{0x00, 0x00, 0x00, 0x80, 0x60, 0x80}, {3, 0, 0, 3, 34, 0}},
}};

// The flag byte is the first byte of the pin's pair in the codeplug (the decoder's function
// byte, as the new-codeplug pins 00 60 00 00 20 C0 show), the function number the second.
void setPin(CpPins& pins, int pin, std::uint8_t flags, std::uint8_t function) {
  // The member called function takes the flag byte and attribute the function number; swapping
  // them would reverse the byte pair.
  pins.function[static_cast<std::size_t>(pin)] = flags;
  pins.attribute[static_cast<std::size_t>(pin)] = function;
}

}  // namespace

void accpkgdefault(int package) {
  CpPins* pins = cpmodel().cppins.get();
  if (!pins || package < 0 || package >= static_cast<int>(kPackages.size())) return;
  // The table has no entry for this bit, so it is cleared here; the other bits of the word stay.
  pins->words[2] = static_cast<std::uint16_t>(pins->words[2] & ~0x80u);
  const PackageRow& row = kPackages[static_cast<std::size_t>(package)];
  // Pins count from 1 in the codeplug arrays but from 0 in the row: package 4 gives pin 3 the pair
  // 0x80, 2 from index 2.
  for (int pin = 1; pin <= kPins; ++pin)
    setPin(*pins, pin, row.flags[static_cast<std::size_t>(pin - 1)],
           row.functions[static_cast<std::size_t>(pin - 1)]);
}

// Pins 2 and 6 keep their values, and pin 5 changes only for package 8. That package has function
// 2 on pin 3 in the table; pin 3 becomes 4 here and pin 5 takes the 2.
void recdefault(int package) {
  CpPins* pins = cpmodel().cppins.get();
  if (!pins) return;
  setPin(*pins, 1, 0x00, 8);
  setPin(*pins, 3, 0x80, 4);
  setPin(*pins, 4, 0x00, 9);
  if (package == 8) setPin(*pins, 5, 0x80, 2);
}

// Writes the values that package 8 has in the table for pins 3 and 5, whatever package is in use.
void recdefault2() {
  CpPins* pins = cpmodel().cppins.get();
  if (!pins) return;
  setPin(*pins, 3, 0x80, 2);
  setPin(*pins, 5, 0x40, 0);
}

}  // namespace zd418
