// q7310prog: the programming tool for the Q7310 hand-held radio. Finds the folder of its
// files, builds the serial port map from the settings file and Q7310PROG_PORTS, and runs the
// main window until it is closed.
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "link/ui/qtmsgbox.h"
#include "windows/filechooser.h"
#include "windows/form1.h"
#include "windows/parameterfile.h"

namespace {

q7::ComPortMap portMap(const std::string& folder) {
  std::vector<q7::LinkError> problems;
  std::string text = q7::readSettingsFile(folder + "/" + q7::kSettingsFileName, problems);
  q7::ComPortMap map = q7::ComPortMap::fromSources(text, std::getenv("Q7310PROG_PORTS"), problems);
  for (const q7::LinkError& p : problems) std::fprintf(stderr, "q7310prog: %s\n", p.text().c_str());
  return map;
}

// A termination signal closes the main window as the system's close would, so the settings
// file is still written. The handler only writes a byte; the event loop does the rest.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
  char b = 1;
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &b, 1);
}

void closeOnSignals(QWidget& window) {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] { window.close(); });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("q7310prog");
  std::string folder = q7::settingsFolder(QCoreApplication::applicationDirPath().toStdString());
  q7::ParameterFile parameter(folder + "/" + q7::kParameterFileName);
  q7::ProgramState state;
  q7::Form1Services services;
  services.parameterFile = &parameter;
  services.ports = portMap(folder);
  q7::Form1 form(state, std::move(services));
  q7::QtMsgBox msgBox(&form);
  q7::QtFileChooser chooser(&form);
  form.setDialogs(&msgBox, &chooser);
  QObject::connect(&form, &q7::Form1::unloaded, &app, &QApplication::quit, Qt::QueuedConnection);
  closeOnSignals(form);
  form.Form1_Form_Load();
  form.show();
  return app.exec();
}
