// Builds model definition files for tests: the directory and the five sections from plain
// tables (family names, descriptions, band records, model data records, model records), and
// update codes packed from bytes. standardModels() holds one model of each kind the program
// distinguishes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "service/tests/support/host_files.h"

namespace zd418::test {

struct BandPlan {
  std::array<std::uint16_t, 6> words{};  // low/high limit of three ranges, 0.1 MHz
  std::uint8_t type = 0;
};

struct ModelPlan {
  std::uint8_t code2 = 0;  // key byte 0
  std::uint8_t code1 = 0;  // key byte 1
  std::uint8_t description = 0;
  std::string number;      // up to 12 characters, blank-filled
  std::uint8_t band = 0;
  std::uint8_t data = 0;   // section-3 record, 0 none
  std::uint8_t valueA = 0; // maximum modes
  std::uint8_t valueB = 0; // rated power
  std::uint16_t featword = 0;
};

struct MdfFixture {
  std::vector<std::string> families;      // section 0 (14-character names)
  std::vector<std::string> descriptions;  // section 1
  std::vector<BandPlan> bands;            // section 2 (13-byte records)
  std::vector<std::array<std::uint8_t, 16>> data;  // section 3
  std::vector<ModelPlan> models;          // section 4

  std::vector<std::uint8_t> bytes() const;
  void write(const std::string& hostPath) const;
};

// A fixture with one model of each kind (see the table in the source).
MdfFixture standardModels();

// The 21-byte model record of a plan.
std::array<std::uint8_t, 21> modelRecord(const ModelPlan& m);
// Appends the byte that makes the sum 0 modulo 256.
std::vector<std::uint8_t> withSum(std::vector<std::uint8_t> bytes);
// Packs bytes into update-code symbols, 5 bits each, most significant first (the last symbol
// padded with zero bits).
std::string packCode(const std::vector<std::uint8_t>& bytes);

}  // namespace zd418::test
