// The one instance of the program-wide state. Each module declares its own state and its
// accessor in its folder's header; only this file sees them all, so a module that reads
// another's state must include that module's header and the dependency is written down.
#include "service/program/context.h"

#include <memory>

#include "service/archive/archive.h"
#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/forms/editsvc.h"
#include "service/help/help.h"
#include "service/keyboard/keystate.h"
#include "service/modelfile/mdf.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/table.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/print/prntscrn.h"
#include "service/program/cvmenu.h"
#include "service/program/mainmenu.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

struct Context {
  Platform platform;       // clock, terminal, video memory, settings, machine, drives
  Shared shared;           // key code, escape flag, codeplug state, modes, identity texts
  ScreenState screen;      // current window and attribute, saved rectangles, saved video
  KeyState keys;           // the key reader's time-out and pending extended key
  UiState ui;              // messages, key bars, menus, screen title, critical error
  Config config;           // ZD418.CFG values
  MdfState mdf;            // the model definition file
  ModelState model;        // the selected model and its feature flags
  BusState bus;            // the serial bus port, its buffer and status
  RadioState radio;        // the radio command layer: link flags, keying, ROM values
  CpModel cpmodel;         // the working model and its values
  CpEncodeState cpencode;  // the encoder's memory use
  ArchiveState archive;    // the archive index state, plain-save switch, progress bar
  PrintState print;        // the print layer: column, lines, abort flag, printer sink
  HelpState help;          // the help viewer: topic, page history, paging and print flags
  EditSvcState editsvc;    // the configuration screens' MIN/MAX bar and last message
  ProgramState program;    // the main menu's services
  GroupTable groups = builtingroups();  // the function groups in force
  FrameState frame;        // the function-group frame's help service
};

SystemClock g_systemClock;
std::unique_ptr<Context> g_context;

Context& ctx() {
  if (!g_context) resetContext();
  return *g_context;
}

}  // namespace

void resetContext() {
  g_context = std::make_unique<Context>();
  g_context->platform.clock = &g_systemClock;
}

Platform& platform() { return ctx().platform; }
Shared& shared() { return ctx().shared; }
ScreenState& screenstate() { return ctx().screen; }
KeyState& keystate() { return ctx().keys; }
UiState& uistate() { return ctx().ui; }
Config& config() { return ctx().config; }
MdfState& mdfstate() { return ctx().mdf; }
ModelState& modelstate() { return ctx().model; }
BusState& busstate() { return ctx().bus; }
RadioState& radiostate() { return ctx().radio; }
CpModel& cpmodel() { return ctx().cpmodel; }
CpEncodeState& cpencodestate() { return ctx().cpencode; }
ArchiveState& archivestate() { return ctx().archive; }
PrintState& printstate() { return ctx().print; }
HelpState& helpstate() { return ctx().help; }
EditSvcState& editsvcstate() { return ctx().editsvc; }
ProgramState& programstate() { return ctx().program; }
GroupTable& grouptable() { return ctx().groups; }
FrameState& framestate() { return ctx().frame; }

}  // namespace zd418
