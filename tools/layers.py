#!/usr/bin/env python3
"""The layer rule of zd418's source tree.

Each folder of service/ has a layer number. A file may include headers of its own folder and of
lower-numbered folders only. The domain (model file, bus, codeplug, archive) never includes the
screen, keyboard or user-interface folders. A function group (overlays/ovlNN_name/) includes the
resident layers, its own folder and the common group folder, never another group.

    layers.py <service folder>     check the tree; prints each breach, exit status 1 on any
    layers.py --self-test          check that the checker finds a planted breach
"""
import os
import re
import sys
import tempfile

LAYERS = {
    "pc": 0, "state": 1, "texts": 1, "screen": 2, "keyboard": 3, "ui": 4,
    "modelfile": 5, "bus": 6, "codeplug": 7, "archive": 8, "print": 9, "forms": 10,
    "help": 11, "overlays": 12, "program": 13,
}
DOMAIN = {"modelfile", "bus", "codeplug", "archive"}
TOOLKIT_UI = {"screen", "keyboard", "ui"}
COMMON_GROUP = "ovl11_common"
INCLUDE = re.compile(r'^\s*#\s*include\s+"service/([^"]+)"')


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


def check(root):
    found = []
    for base, _dirs, files in os.walk(root):
        rel_base = os.path.relpath(base, root)
        if rel_base.split(os.sep)[0] == "tests":
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            rel = os.path.normpath(os.path.join(rel_base, name)).replace(os.sep, "/")
            with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        why = breach(rel, m.group(1))
                        if why:
                            found.append("%s:%d: %s: %s" % (rel, number, m.group(1), why))
    return found


def self_test():
    cases = [
        ("bus/radio.cpp", "program/mainmenu.h", True),
        ("bus/radio.cpp", "ui/status.h", True),
        ("codeplug/cpdecode.cpp", "bus/bus.h", False),
        ("overlays/ovl02_getsave/entry.cpp", "overlays/ovl04_mode/entry.h", True),
        ("overlays/ovl02_getsave/entry.cpp", "overlays/ovl11_common/frame.h", False),
        ("program/mainmenu.cpp", "overlays/table.h", False),
        ("screen/window.cpp", "state/shared.h", False),
    ]
    bad = 0
    with tempfile.TemporaryDirectory() as root:
        for src, dst, expect in cases:
            os.makedirs(os.path.join(root, os.path.dirname(src)), exist_ok=True)
            with open(os.path.join(root, src), "w") as f:
                f.write('#include "service/%s"\n' % dst)
            got = bool(check(root))
            os.remove(os.path.join(root, src))
            if got != expect:
                print("self-test: %s -> %s: breach %s, expected %s" % (src, dst, got, expect))
                bad += 1
    print("self-test: %d passed, %d failed" % (len(cases) - bad, bad))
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
