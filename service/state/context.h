// The program-wide state of zd418 in one place. The original program kept these as global
// variables shared by the resident modules and the function screens (the key code, the
// escape flag, the codeplug state, the working model, the configuration); here each module
// declares its own state struct in its header and the context holds one of each.
//
// Modules reach it through ctx(). Tests call resetContext() to start from a fresh program.
#pragma once
#include "service/archive/archive.h"
#include "service/bus/bus.h"
#include "service/state/config.h"
#include "service/codeplug/cpencode.h"
#include "service/program/cvmenu.h"
#include "service/forms/editsvc.h"
#include "service/help/help.h"
#include "service/modelfile/mdf.h"
#include "service/modelfile/model.h"
#include "service/bus/optboard.h"
#include "service/print/prntscrn.h"
#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/pc/dospath.h"
#include "service/pc/machine.h"
#include "service/pc/settings.h"
#include "service/pc/video.h"
#include "service/state/uistate.h"
#include "service/screen/window.h"

namespace zd418 {

class Clock;
class Terminal;

struct Context {
  Clock* clock = nullptr;  // the platform clock (real in the program, fake in tests)
  Settings settings;       // ZD418.INI and its environment overrides
  Terminal* terminal = nullptr;  // where the video memory is shown and keys come from
  Video video;             // the 80 x 25 video memory and its cursor
  Machine machine;         // equipment word, Ctrl-Break checking, drive, memory blocks
  ScreenState screen;      // current window and attribute, saved rectangles, saved video
  Config config;           // ZD418.CFG values
  DosDrives drives;        // drive letters to host folders
  MdfState mdf;            // the model definition file
  ModelState model;        // the selected model and its feature flags
  BusState bus;            // the serial bus port, its buffer and status
  RadioState radio;        // the radio command layer: link flags, keying, ROM values
  OptBoardState optboard;  // the option-board link's result code
  CpModel cpmodel;         // the working model, the codeplug state and their values
  CpEncodeState cpencode;  // the encoder's memory use and how it asks the user
  ArchiveState archive;    // the archive index state, plain-save switch, progress bar
  UiState ui;              // key code, messages, key bars, menus, screen title
  PrintState print;        // the print layer: column, lines, abort flag, printer sink
  HelpState help;          // the help viewer: topic, page history, paging and print flags
  CvMenuState cvmenu;      // the change/view menu's repeater flags and call-list entry
  EditSvcState editsvc;    // the configuration screens' MIN/MAX bar and last message
};

Context& ctx();
void resetContext();

}  // namespace zd418
