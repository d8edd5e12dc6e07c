// The group check, the run of a group and of the archive print.
#include "service/program/groupcheck.h"

#include "service/texts/inttostr.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"
#include "service/state/dos.h"

namespace zd418 {
namespace {

constexpr int kDriveC = 2;

bool present(int n) { return groupbuilt(n); }

int loadCode(int n) {
  if (grouptable().load) return grouptable().load(n);
  return present(n) ? 0 : 1;
}

}  // namespace

void registergroup(int n, GroupEntry entry) {
  if (n >= 1 && n <= kGroupCount) grouptable().entries[static_cast<std::size_t>(n)] = std::move(entry);
}

std::string overlayfile(int n) { return "ZD418_" + std::to_string(n) + ".OVL"; }

std::array<std::string, 4> overlayerror(int code, int n) {
  std::array<std::string, 4> l{"OVERLAY ERROR DETECTED", "", "Function Will Not Be Executed", ""};
  switch (code) {
    case 1: l[1] = "OVERLAY FILE NOT FOUND"; break;
    case 2:
    case 4: l[1] = "DISK ERROR READING FILE"; break;
    case 3: l[1] = "PREMATURE END OF FILE"; break;
    case 5: l[1] = "FILE HANDLE ERROR"; break;
    default:
      l[0] = "UNKNOWN ERROR DETECTED ON";
      l[1] = "OVERLAY LOAD OPERATION";
  }
  l[3] = "Error # " + inttostr(code, 2, ' ') + "  OverLay # " + inttostr(n, 2, ' ');
  return l;
}

int groupcheck(int n) {
  int drive = curdrive();
  if (!present(n) && drive != kDriveC) {
    std::string letter(1, static_cast<char>('A' + drive));
    popup("Insert Overlay File " + overlayfile(n), "in", "Disk Drive " + letter, "", 0, 0);
  }
  int code = loadCode(n);
  if (code != 0) {
    std::array<std::string, 4> l = overlayerror(code, n);
    popup(l[0], l[1], l[2], l[3], 0, 0);
  }
  showprompt(0);
  return code;
}

void rungroup(int n, int bar) {
  if (n < 1 || n > kGroupCount) return;
  GroupEntry entry = grouptable().entries[static_cast<std::size_t>(n)];
  if (entry) entry(bar);
}

void runarchiveprint(int bar, int lastRecord) {
  const GroupRow* group = archiveprintgroup();
  if (!group || groupcheck(group->number) != 0) return;
  ArchivePrintEntry print = grouptable().archiveprint;
  if (print) print(bar, lastRecord);
}

}  // namespace zd418
