// q7310prog: the programming tool for the Q7310 hand-held radio. Answers --help and
// --version without a window, refuses to start without a graphical display, refuses unknown
// options and arguments with its usage (status 2), finds the folder of its files, builds the
// serial port map from the settings file and Q7310PROG_PORTS, and runs the main window until
// it is closed or a termination signal closes it.
#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "link/ui/qtmsgbox.h"
#include "windows/filechooser.h"
#include "windows/Form1.h"
#include "windows/parameterfile.h"

namespace {

constexpr char kVersion[] = "1.00";
constexpr int kUsageStatus = 2;

QStringList argumentList(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return args;
}

// The program's own options: --help and --version. "-name" is one option, as Qt's are.
struct CommandLine {
  QCommandLineParser parser;
  QCommandLineOption help{{"h", "help"}, "Shows this help and ends."};
  QCommandLineOption version{{"v", "version"}, "Shows the version and ends."};

  CommandLine() {
    parser.setApplicationDescription(
        "Reads, edits and writes the settings memory of a Q7310 hand-held radio over a serial\n"
        "port, and keeps whole images in .DAT files. Needs a graphical display.\n"
        "Serial ports: COM1-COM20 map to /dev/ttyS0-3, /dev/ttyUSB0-7, /dev/ttyACM0-7; the\n"
        "environment variable Q7310PROG_PORTS (1=/dev/pts/7,5=/dev/ttyUSB0) replaces the map.\n"
        "Q7310PROG_HOME names the folder of the parameter and q7310prog.ini files.");
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
  }
  // Named q7310prog, whether Qt knows the program's path yet or not.
  std::string usage() const {
    QString text = parser.helpText();
    text.replace(QRegularExpression("^Usage: \\S+"), "Usage: q7310prog");
    return text.toStdString();
  }
};

// --help and --version print their text and end the program, with or without a display;
// everything else waits until Qt has taken its own options (such as -platform).
void answerHelpAndVersion(int argc, char** argv) {
  CommandLine line;
  line.parser.parse(argumentList(argc, argv));
  if (line.parser.isSet(line.help)) {
    std::fputs(line.usage().c_str(), stdout);
    std::exit(0);
  }
  if (line.parser.isSet(line.version)) {
    std::printf("q7310prog %s\n", kVersion);
    std::exit(0);
  }
}

// What Qt left over is ours: an unknown option, or any argument (the program takes none), is
// a usage error, told with the usage on stderr; false then.
bool argumentsAccepted(const QStringList& args) {
  CommandLine line;
  std::string error;
  if (!line.parser.parse(args)) {
    error = line.parser.errorText().toStdString();
  } else if (!line.parser.positionalArguments().isEmpty()) {
    error = "unexpected argument '" + line.parser.positionalArguments().front().toStdString() +
            "' (q7310prog takes no file or other argument)";
  }
  if (error.empty()) return true;
  std::fprintf(stderr, "q7310prog: %s\n%s", error.c_str(), line.usage().c_str());
  return false;
}

bool hasArgument(int argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == name) return true;
  }
  return false;
}

// A local X display ":N" is reachable through its socket; a remote one is left to Qt.
bool localDisplayPresent(const std::string& display) {
  if (display.empty() || display[0] != ':') return true;
  std::string number = display.substr(1, display.find('.') - 1);
  struct stat st {};
  return ::stat(("/tmp/.X11-unix/X" + number).c_str(), &st) == 0;
}

// Qt would abort without a display; the user gets one line instead. A platform chosen on the
// command line or in QT_QPA_PLATFORM other than X11 and Wayland (offscreen, vnc) needs none.
bool displayAvailable(int argc, char** argv) {
  std::string platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
  if (hasArgument(argc, argv, "-platform")) return true;
  if (!platform.empty() && platform.rfind("xcb", 0) != 0 && platform.rfind("wayland", 0) != 0) {
    return true;
  }
  if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
  std::string display = qEnvironmentVariable("DISPLAY").toStdString();
  return !display.empty() && localDisplayPresent(display);
}

q7::ComPortMap portMap(const std::string& folder) {
  std::vector<q7::LinkError> problems;
  std::string text = q7::readSettingsFile(folder + "/" + q7::kSettingsFileName, problems);
  q7::ComPortMap map = q7::ComPortMap::fromSources(text, std::getenv("Q7310PROG_PORTS"), problems);
  for (const q7::LinkError& p : problems) std::fprintf(stderr, "q7310prog: %s\n", p.text().c_str());
  return map;
}

// A termination signal (TERM, HUP, INT, QUIT) closes the main window as the system's close
// would, so the settings file is still written. The handler only writes a byte; the event loop does the rest.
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
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(sig, &sa, nullptr);
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] { window.close(); });
}

}  // namespace

int main(int argc, char** argv) {
  answerHelpAndVersion(argc, argv);
  if (!displayAvailable(argc, argv)) {
    std::fputs("q7310prog: no graphical display found (DISPLAY is not set or not reachable); "
               "q7310prog is a desktop program and needs one\n",
               stderr);
    return 1;
  }
  QApplication app(argc, argv);
  if (!argumentsAccepted(QCoreApplication::arguments())) return kUsageStatus;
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
