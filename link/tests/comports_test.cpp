// The COM port map: defaults, the [ports] settings group, the environment replacing it all.
#include "link/comports.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

// The rows sit at the edges of each device family, where an off-by-one would show: port 4 is still
// a ttyS device and 5 starts ttyUSB. Ports 0, 21 and -3 lie outside the map and give an empty
// name.
TEST(ComPortMap, DefaultsCoverTwentyPorts) {
  struct Row { int port; const char* device; };
  const Row rows[] = {{1, "/dev/ttyS0"},   {4, "/dev/ttyS3"},    {5, "/dev/ttyUSB0"},
                      {12, "/dev/ttyUSB7"}, {13, "/dev/ttyACM0"}, {20, "/dev/ttyACM7"},
                      {0, ""},             {21, ""},             {-3, ""}};
  ComPortMap m = ComPortMap::defaults();
  for (const Row& r : rows) EXPECT_EQ(m.device(r.port), r.device) << r.port;
}

TEST(ComPortMap, SettingsGroupChangesSingleEntries) {
  ComPortMap m = ComPortMap::defaults();
  // The same kind of entry stands before, inside and after the group, so ports 1 and 5 show that
  // other groups are ignored. The group name and keys vary in case, the COM prefix is optional,
  // and blanks and the carriage return must not reach the device name.
  auto problems = m.applySettings(
      "[window]\n1=/dev/not-this\n"
      "[Ports]\r\n"
      "  COM2 = /dev/ttyUSB9 \r\n"
      "; a comment\n"
      "com3=\n"
      "7=/dev/serial/by-id/radio\n"
      "21=/dev/too-far\n"
      "garbage\n"
      "[other]\n5=/dev/not-this-either\n");
  EXPECT_EQ(m.device(1), "/dev/ttyS0");
  EXPECT_EQ(m.device(2), "/dev/ttyUSB9");
  // An empty value takes the device away instead of keeping the default.
  EXPECT_EQ(m.device(3), "");
  EXPECT_EQ(m.device(5), "/dev/ttyUSB0");
  EXPECT_EQ(m.device(7), "/dev/serial/by-id/radio");
  // Stops here on a wrong count, since the next lines index the vector. Only the out-of-range port
  // and the line without "=" are reported, in text order.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].text().find("21=/dev/too-far"), std::string::npos);
  EXPECT_NE(problems[1].text().find("garbage"), std::string::npos);
}

TEST(ComPortMap, EnvironmentReplacesTheWholeMap) {
  std::vector<LinkError> problems;
  ComPortMap m = ComPortMap::fromSources("[ports]\n2=/dev/ttyUSB3\n",
                                         "1=/dev/pts/7,5=/dev/ttyUSB0,x=/dev/bad,", problems);
  EXPECT_EQ(m.device(1), "/dev/pts/7");
  EXPECT_EQ(m.device(5), "/dev/ttyUSB0");
  // Port 2 is empty although the settings name it: neither settings nor defaults show through.
  for (int n : {2, 3, 4, 6, 13, 20}) EXPECT_EQ(m.device(n), "") << n;
  // Only the "x" entry counts; the trailing comma adds no problem.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, LinkErrorKind::InvalidArgument);
}

TEST(ComPortMap, WithoutEnvironmentSettingsApplyOverDefaults) {
  std::vector<LinkError> problems;
  ComPortMap m = ComPortMap::fromSources("[ports]\n2=/dev/ttyUSB3\n", nullptr, problems);
  EXPECT_EQ(m.device(1), "/dev/ttyS0");
  EXPECT_EQ(m.device(2), "/dev/ttyUSB3");
  EXPECT_TRUE(problems.empty());
}

// A port that permissions keep closed is named: the chosen one, or with none chosen the
// first of the map.
TEST(ComPortMap, DeniedDeviceIsTheChosenPortsOrTheFirstDeniedOne) {
  ComPortMap map = ComPortMap::empty();
  map.set(1, "/dev/ttyS0");
  map.set(5, "/dev/ttyUSB0");
  map.set(6, "/dev/ttyUSB1");
  auto usbDenied = [](const std::string& d) { return d.rfind("/dev/ttyUSB", 0) == 0; };
  struct Row {
    int chosen;
    std::string want;
  };
  // Port 1 has a device that is not denied, so the answer is empty and does not move on to port 5.
  // Ports 0 and 21 count as no choice and give the first denied device, while 7 is a valid choice
  // without a device.
  for (const Row& r : {Row{5, "/dev/ttyUSB0"}, Row{6, "/dev/ttyUSB1"}, Row{1, ""},
                       Row{0, "/dev/ttyUSB0"}, Row{21, "/dev/ttyUSB0"}, Row{7, ""}}) {
    EXPECT_EQ(deniedDevice(map, r.chosen, usbDenied), r.want) << r.chosen;
  }
  EXPECT_EQ(deniedDevice(map, 0, [](const std::string&) { return false; }), "");
  EXPECT_FALSE(permissionDenied("/nonexistent/ttyUSB9")) << "a missing device is absent, not denied";
  EXPECT_FALSE(permissionDenied(""));
}

}  // namespace
}  // namespace q7
