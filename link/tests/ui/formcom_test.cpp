// The port window: which ports the probe offers, which one it reopens, picks, and the close
// box. Ports are pseudo-terminals mapped to COM numbers; a missing port maps to nothing.
#include "link/ui/FormCOM.h"
#include "link/ui/serialcontrol.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <gtest/gtest.h>
#include "link/tests/ui/support/testapp.h"
#include "link/tests/ui/support/textlines.h"
#include "link/transfer.h"
#include "link/tests/support/testpty.h"
#include <memory>
#include <pty.h>
#include <unistd.h>

namespace q7 {
namespace {

QApplication& app() { return test::testApp(); }

using Pty = test::TestPty;

// Ports `present` get a pseudo-terminal each; the rest of the map stays empty.
struct Ports {
  // Held through pointers so that each terminal keeps its place when the vector grows.
  std::vector<std::unique_ptr<Pty>> ptys;
  ComPortMap map = ComPortMap::empty();
  explicit Ports(std::initializer_list<int> present) {
    for (int n : present) {
      ptys.push_back(std::make_unique<Pty>());
      map.set(n, ptys.back()->path);
    }
  }
};

// Button i stands for port i + 1, so the result holds COM numbers from 1 to 20 in rising order and
// can be compared directly with a row's list.
std::vector<int> enabledPorts(const FormCOM& f) {
  std::vector<int> out;
  for (int i = 0; i < 20; ++i) {
    if (f.OptionCOM[static_cast<std::size_t>(i)]->isEnabled()) out.push_back(i + 1);
  }
  return out;
}

// Returns 0 when no button is checked, which no port number can be.
int checkedPort(const FormCOM& f) {
  for (int i = 0; i < 20; ++i) {
    if (f.OptionCOM[static_cast<std::size_t>(i)]->isChecked()) return i + 1;
  }
  return 0;
}

TEST(FormCOM, ProbeOffersPresentPortsAndReopensTheChosenOne) {
  app();
  struct Row {
    const char* name;
    std::vector<int> present;
    int saved;
    int comPortAfter;
    int openPort;  // 0: none open
    int checked;
  };
  // A saved port that is present is opened and its button checked. Otherwise a single present port
  // is opened and stored in comPort, but its button stays unchecked. With several ports and no
  // usable saved one nothing is opened and comPort keeps its value, even 25.
  const Row rows[] = {
      {"saved present", {1, 3}, 3, 3, 3, 3},
      {"only one present", {4}, 0, 4, 4, 0},
      {"two present, none saved", {1, 2}, 0, 0, 0, 0},
      {"saved missing, several present", {2, 5}, 7, 7, 0, 0},
      {"saved out of range", {2, 5}, 25, 25, 0, 0},
      {"saved missing, one present", {9}, 3, 9, 9, 0},
  };
  for (const Row& r : rows) {
    Ports ports({});
    // Filled by hand because an initializer_list can't be built from the row's vector.
    for (int n : r.present) {
      ports.ptys.push_back(std::make_unique<Pty>());
      ports.map.set(n, ports.ptys.back()->path);
    }
    SerialControl control(ports.map);
    int comPort = r.saved;
    // The constructor runs the probe and writes its choice back through comPort, so all the checks
    // below can follow at once.
    FormCOM form(control, comPort);
    EXPECT_EQ(enabledPorts(form), r.present) << r.name;
    EXPECT_EQ(comPort, r.comPortAfter) << r.name;
    EXPECT_EQ(control.isOpen(), r.openPort != 0) << r.name;
    if (r.openPort != 0) {
      EXPECT_EQ(control.openDevice(), ports.map.device(r.openPort)) << r.name;
    }
    EXPECT_EQ(checkedPort(form), r.checked) << r.name;
    // The probe leaves no other port held.
    for (int n : r.present) {
      // The port the form holds is left out, since a second open of it would fail.
      if (n == r.openPort) continue;
      SerialPort other;
      EXPECT_FALSE(other.open(ports.map.device(n))) << r.name << " COM" << n;
    }
  }
}

TEST(FormCOM, ButtonsShowTheirDevicePaths) {
  app();
  Ports ports({2});
  SerialControl control(ports.map);
  int comPort = 0;
  FormCOM form(control, comPort);
  EXPECT_EQ(form.windowTitle(), "Com");
  EXPECT_EQ(form.OptionCOM[1]->text(),
            QString("COM2\n") + QString::fromStdString(ports.map.device(2)));
  EXPECT_TRUE(form.OptionCOM[0]->text().startsWith("COM1\n"));
  // Object names count from 0, so COM20 ends in 19.
  EXPECT_EQ(form.OptionCOM[19]->objectName(), "OptionCOM_19");
}

// A port mapped to a long device path: shortened in the middle on its button, in full in its
// tool tip, and the window keeps the width it has with the default paths.
TEST(FormCOM, ALongDevicePathIsShortenedInTheMiddle) {
  app();
  const std::string longPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  SerialControl defaults(ComPortMap::defaults());
  int noPort = 0;
  FormCOM usual(defaults, noPort);
  ComPortMap map = ComPortMap::defaults();
  map.set(5, longPath);
  SerialControl control(map);
  FormCOM form(control, noPort);
  for (FormCOM* f : {&usual, &form}) {
    f->show();
    QApplication::processEvents();
  }
  QString shown = form.OptionCOM[4]->text();
  EXPECT_TRUE(shown.startsWith("COM5\n/dev/")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("port0")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_EQ(form.OptionCOM[4]->toolTip().toStdString(), longPath);
  EXPECT_EQ(form.OptionCOM[5]->text(), "COM6\n/dev/ttyUSB1") << "short paths stay whole";
  EXPECT_EQ(form.OptionCOM[5]->toolTip(), "/dev/ttyUSB1");
  EXPECT_EQ(form.width(), usual.width());
  EXPECT_EQ(form.OptionCOM[6]->width(), usual.OptionCOM[6]->width()) << "the other columns keep their room";
}

// The permission line under the buttons keeps the command to run on one line.
TEST(FormCOM, ThePermissionLineKeepsItsCommandOnOneLine) {
  app();
  for (int language : {0, 1}) {
    // A device that does not open here, told to be one the user may not open.
    const std::string device = "/nonexistent/ttyUSB0";
    ComPortMap map = ComPortMap::empty();
    map.set(5, device);
    SerialControl control(map);
    control.setPermissionCheck([&](const std::string& d) { return d == device; });
    int comPort = 0;
    FormCOM form(control, comPort, nullptr, [language] { return language; });
    form.show();
    QApplication::processEvents();
    ASSERT_TRUE(form.LabelPermission->isVisible());
    EXPECT_EQ(form.LabelPermission->text().toStdString(), permissionText(language, device));
    EXPECT_TRUE(test::keptOnOneLine(*form.LabelPermission, kDialoutCommand))
        << language << ": " << test::wrappedLines(*form.LabelPermission).join(" | ").toStdString();
  }
}

TEST(FormCOM, PickOpensThePortAndAHeldPortStaysClosedSilently) {
  app();
  Ports ports({1, 2});
  SerialControl control(ports.map);
  int comPort = 0;
  FormCOM form(control, comPort);
  form.OptionCOM[1]->click();
  EXPECT_EQ(comPort, 2);
  EXPECT_TRUE(control.isOpen());
  EXPECT_EQ(control.openDevice(), ports.map.device(2));

  SerialPort otherProgram;
  // Holds COM1 from outside the form, so that picking it has to fail.
  ASSERT_FALSE(otherProgram.open(ports.map.device(1)));
  form.OptionCOM[0]->click();
  // The pick is stored although the port couldn't be opened. COM2, open until then, has been
  // closed and isn't taken up again.
  EXPECT_EQ(comPort, 1);
  EXPECT_FALSE(control.isOpen());
  EXPECT_TRUE(QApplication::topLevelWidgets().contains(&form));
}

TEST(FormCOM, CloseBoxOnlyHides) {
  app();
  Ports ports({1});
  SerialControl control(ports.map);
  int comPort = 1;
  auto* form = new FormCOM(control, comPort);
  form->setAttribute(Qt::WA_DeleteOnClose);  // would delete it if the close went through
  QPointer<FormCOM> alive(form);
  form->show();
  // QWidget::close returns false when the close event is refused, yet the window must be hidden
  // all the same.
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isHidden());
  QApplication::processEvents();
  ASSERT_FALSE(alive.isNull());
  // Hiding the window must not cost the connection: the port opened by the probe stays open.
  EXPECT_TRUE(control.isOpen());
  // Deleted by hand while control and comPort, which the form was given, still exist.
  delete form;
}

}  // namespace
}  // namespace q7
