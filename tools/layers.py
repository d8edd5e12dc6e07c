#!/usr/bin/env python3
"""The layer rule of zd418's source tree.

Each folder of service/ has a layer number. A file may include headers of its own folder and of
lower-numbered folders only. The domain (model file, bus, codeplug, archive) never includes the
screen, keyboard or user-interface folders. A function group (overlays/ovlNN_name/) includes the
resident layers, its own folder and the common group folder, never another group.

Every include is read, whatever its form: "service/ui/status.h" from the project's top folder,
"../ui/status.h" or "status.h" beside the including file, <service/ui/status.h> in angle
brackets. A source file in a folder the build does not compile is a breach too: the build
picks up sources by folder (not recursively), so such a file would silently not be built and
its includes never checked; the same holds for a test below a folder the test glob reads. A
function group's tests are read from tests/overlays/<the group's folder>, so a test folder
there without a group folder of that name is not compiled either. The
folder list of service/CMakeLists.txt (ZD418_FOLDERS) must name exactly the layered folders.

    layers.py <service folder>     check the tree; prints each breach, exit status 1 on any
    layers.py --self-test          check that the checker finds planted breaches
"""
import os
import re
import sys
import tempfile

LAYERS = {
    "pc": 0, "state": 1, "texts": 1, "screen": 2, "keyboard": 3, "ui": 4,
    "modelfile": 5, "bus": 6, "codeplug": 7, "archive": 8, "print": 9, "help": 10,
    "forms": 11, "overlays": 12, "program": 13,
}
DOMAIN = {"modelfile", "bus", "codeplug", "archive"}
TOOLKIT_UI = {"screen", "keyboard", "ui"}
COMMON_GROUP = "ovl11_common"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".cpp")
# Folders below a layered folder that the build compiles as well.
EXTRA_SOURCE_DIRS = {"pc/ncurses"}
# Test folders read by the test glob beside tests/<layered folder>.
EXTRA_TEST_DIRS = {"tests/support", "tests/tmux", "tests/tmux/support"}
CMAKE_FOLDERS = re.compile(r"set\(ZD418_FOLDERS([^)]*)\)")


def folder_of(relpath):
    """(top folder, group folder or None) of a path below service/."""
    parts = relpath.split("/")
    top = parts[0] if len(parts) > 1 else ""
    group = parts[1] if top == "overlays" and len(parts) > 2 else None
    return top, group


def breach(src, dst):
    """Why the include of dst from src breaks the rule, or None."""
    stop, sgroup = folder_of(src)
    dtop, dgroup = folder_of(dst)
    if stop not in LAYERS:
        return None
    if dtop not in LAYERS:
        return "includes a file outside the layered folders"
    if LAYERS[dtop] > LAYERS[stop]:
        return "includes a higher layer (%s above %s)" % (dtop, stop)
    if stop in DOMAIN and dtop in TOOLKIT_UI:
        return "domain includes the user interface (%s)" % dtop
    if sgroup and dgroup and dgroup not in (sgroup, COMMON_GROUP):
        return "function group includes another group (%s)" % dgroup
    return None


def included(root, rel, bracket, name):
    """The path below service/ that an include names, or None when it names no file of it.
    A quoted name is looked up beside the including file first, then from the project's top
    folder (the one include path); an angle-bracket name only from the top folder."""
    service = os.path.abspath(root)
    top = os.path.dirname(service)
    from_top = os.path.normpath(os.path.join(top, name))
    if bracket == '"' and not name.startswith("service/"):
        beside = os.path.normpath(os.path.join(service, os.path.dirname(rel), name))
        if os.path.exists(beside) or not os.path.exists(from_top):
            from_top = beside
    if not from_top.startswith(service + os.sep):
        return None
    return os.path.relpath(from_top, service).replace(os.sep, "/")


def compiled(root, rel_dir):
    """Whether the build compiles the sources of a folder below service/."""
    parts = rel_dir.split("/") if rel_dir != "." else []
    if not parts:
        return True  # main.cpp
    if parts[0] == "tests":
        if rel_dir in EXTRA_TEST_DIRS:
            return True
        if len(parts) == 3 and parts[1] == "overlays":
            return os.path.isdir(os.path.join(root, "overlays", parts[2]))
        return len(parts) == 2 and parts[1] in LAYERS
    if rel_dir in EXTRA_SOURCE_DIRS:
        return True
    if parts[0] == "overlays":
        return len(parts) <= 2
    return len(parts) == 1 and parts[0] in LAYERS


def folder_list_breaches(root):
    """The layered folders against the build's folder list, where the tree has one."""
    path = os.path.join(root, "CMakeLists.txt")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        m = CMAKE_FOLDERS.search(f.read())
    if not m:
        return ["CMakeLists.txt: no ZD418_FOLDERS list"]
    built = m.group(1).split()
    found = ["CMakeLists.txt: folder %s is built but has no layer" % d
             for d in built if d not in LAYERS]
    found += ["CMakeLists.txt: layered folder %s is not built" % d
              for d in LAYERS if d not in built]
    ranks = [LAYERS[d] for d in built if d in LAYERS]
    if ranks != sorted(ranks):
        found.append("CMakeLists.txt: ZD418_FOLDERS is not in layer order")
    return found


def file_breaches(root, rel):
    found = []
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            dst = included(root, rel, m.group(1), m.group(2))
            why = breach(rel, dst) if dst else None
            if why:
                found.append("%s:%d: %s: %s" % (rel, number, m.group(2), why))
    return found


def check(root):
    found = folder_list_breaches(root)
    for base, _dirs, files in os.walk(root):
        rel_base = os.path.relpath(base, root).replace(os.sep, "/")
        is_test = rel_base.split("/")[0] == "tests"
        for name in sorted(files):
            if not name.endswith(SOURCES if not is_test else ".cpp"):
                continue
            rel = os.path.normpath(os.path.join(rel_base, name)).replace(os.sep, "/")
            if not compiled(root, rel_base):
                found.append("%s: in a folder the build does not compile" % rel)
            elif not is_test:
                found += file_breaches(root, rel)
    return found


SELF_TEST = [
    # (planted file, its line, breach expected)
    ("bus/radio.cpp", '#include "service/program/mainmenu.h"', True),
    ("bus/radio.cpp", '#include "service/ui/status.h"', True),
    ("bus/radio.cpp", '#include "../ui/status.h"', True),
    ("bus/radio.cpp", '#include <service/ui/status.h>', True),
    ("bus/radio.cpp", '#include "radio_internal.h"', False),
    ("bus/radio.cpp", '#include <string>', False),
    ("codeplug/cpdecode.cpp", '#include "service/bus/bus.h"', False),
    ("codeplug/cpdecode.cpp", '#include "../bus/bus.h"', False),
    ("overlays/ovl02_getsave/entry.cpp", '#include "service/overlays/ovl04_mode/entry.h"', True),
    ("overlays/ovl02_getsave/entry.cpp", '#include "../ovl04_mode/entry.h"', True),
    ("overlays/ovl02_getsave/entry.cpp", '#include "service/overlays/ovl11_common/frame.h"', False),
    ("program/mainmenu.cpp", '#include "service/overlays/table.h"', False),
    ("screen/window.cpp", '#include "service/state/shared.h"', False),
    ("pc/ncurses/curses.cpp", '#include "service/pc/terminal.h"', False),
    ("gadgets/widget.cpp", '#include "service/pc/clock.h"', True),
    ("bus/deeper/link.cpp", '#include "service/pc/clock.h"', True),
    ("overlays/ovl02_getsave/more/step.cpp", '#include "service/pc/clock.h"', True),
    ("tests/bus/radio_test.cpp", '#include "service/program/context.h"', False),
    ("tests/bus/deeper/radio_test.cpp", '#include <gtest/gtest.h>', True),
    ("tests/gadgets/widget_test.cpp", '#include <gtest/gtest.h>', True),
    ("tests/tmux/support/tmux.cpp", '#include <gtest/gtest.h>', False),
    ("tests/overlays/ovl02_getsave/getsave_test.cpp", '#include <gtest/gtest.h>', False),
    ("tests/overlays/ovl99_gadgets/widget_test.cpp", '#include <gtest/gtest.h>', True),
    ("tests/overlays/ovl02_getsave/deeper/read_test.cpp", '#include <gtest/gtest.h>', True),
]
# The group folder every planted tree has.
PLANTED_GROUP = "ovl02_getsave"
CMAKE_ROWS = [
    # (ZD418_FOLDERS as the planted build lists it, breach expected)
    (" ".join(LAYERS), False),
    (" ".join(LAYERS) + " gadgets", True),
    (" ".join(d for d in LAYERS if d != "help"), True),
    (" ".join(reversed(list(LAYERS))), True),
]


def plant(root, rel, text):
    os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
    with open(os.path.join(root, rel), "w") as f:
        f.write(text + "\n")


def self_test():
    bad = 0
    for rel, line, expect in SELF_TEST:
        with tempfile.TemporaryDirectory() as top:
            root = os.path.join(top, "service")
            os.makedirs(os.path.join(root, "overlays", PLANTED_GROUP))
            plant(root, rel, line)
            got = check(root)
            if bool(got) != expect:
                print("self-test: %s: %s: breach %s, expected %s" % (rel, line, got, expect))
                bad += 1
    for folders, expect in CMAKE_ROWS:
        with tempfile.TemporaryDirectory() as top:
            root = os.path.join(top, "service")
            plant(root, "CMakeLists.txt", "set(ZD418_FOLDERS %s)" % folders)
            got = check(root)
            if bool(got) != expect:
                print("self-test: ZD418_FOLDERS %s: breach %s, expected %s" % (folders, got, expect))
                bad += 1
    total = len(SELF_TEST) + len(CMAKE_ROWS)
    print("self-test: %d passed, %d failed" % (total - bad, bad))
    return 1 if bad else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = check(argv[1])
    for line in found:
        print(line)
    print("layers: %d breaches" % len(found))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
