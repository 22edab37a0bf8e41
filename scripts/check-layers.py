#!/usr/bin/env python3
"""Fails when an include under src/ points to a higher layer, when two folders
of one layer (two services, two pages) include each other in a circle, or when a
file below src/ui (the engines, services and everything under them) includes a
widget header of Qt.

Layers, bottom to top: platform, core, db, net, data (records and
repositories), services, ui/shared, ui/<area>, app. The table lives in the
architecture notes; keep the two in step."""

import glob
import os
import re
import subprocess
import sys

SERVICES = ("auth", "fiscal", "session", "backup", "printing", "invoice", "scale",
            "customer_display", "support", "help", "alerts", "selling")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>')

# Qt modules that bring widgets (or a printer dialog) with them.
WIDGET_MODULES = ("QtWidgets", "QtPrintSupport", "QtSvgWidgets", "QtMultimediaWidgets",
                  "QtOpenGLWidgets")
# Everything up to this layer runs without widgets; ui/shared is the first layer with them.
LAST_WIDGET_FREE_LAYER = 6


def qt_headers_root():
    """Where Qt 6 keeps its module headers, or None."""
    try:
        found = subprocess.run(["qtpaths6", "--query", "QT_INSTALL_HEADERS"],
                               capture_output=True, text=True, check=False).stdout.strip()
        if found and os.path.isdir(found):
            return found
    except OSError:
        pass
    for candidate in ["/usr/include/qt6"] + sorted(glob.glob("/usr/include/*/qt6")):
        if os.path.isdir(os.path.join(candidate, "QtWidgets")):
            return candidate
    return None


def widget_headers(root):
    """Every name a widget header can be included by: <QLabel>, <QtWidgets/QLabel>,
    <qlabel.h>, <QtWidgets>, ..."""
    names = set()
    for module in WIDGET_MODULES:
        folder = os.path.join(root, module)
        if not os.path.isdir(folder):
            continue
        names.add(module)
        for header in os.listdir(folder):
            names.add(header)
            names.add(module + "/" + header)
    return names


def unit_of(path):
    """The folder a file belongs to and that folder's layer; None for unknown folders."""
    parts = path.split("/")
    top = parts[0]
    if top == "platform":
        return "platform", 1
    if top == "core":
        return "core", 2
    if top == "db":
        return "db", 3
    if top == "data":
        return "data", 5
    if top == "net":
        return "net", 4
    if top in SERVICES:
        return top, 6
    if top == "ui":
        area = parts[1] if len(parts) > 2 else ""
        if area == "shared":
            return "ui/shared", 7
        return "ui/" + area, 8
    if top == "app":
        return "app", 9
    return None


def find_circle(edges):
    """One circle in a directed graph of folders, as a list, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    root = os.path.normpath(root)
    problems = []
    qt_root = qt_headers_root()
    if qt_root is None:
        print("check-layers: Qt 6's headers were not found (install the dependencies first)")
        return 1
    widgets = widget_headers(qt_root)
    same_layer_edges = {}
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, name)
            source = os.path.relpath(full, root)
            source_unit = unit_of(source)
            if source_unit is None:
                problems.append(f"{source}: its folder has no layer")
                continue
            with open(full, encoding="utf-8") as handle:
                for number, line in enumerate(handle, 1):
                    system = SYSTEM_INCLUDE.match(line)
                    if system and source_unit[1] <= LAST_WIDGET_FREE_LAYER \
                            and system.group(1) in widgets:
                        problems.append(f"{source}:{number}: includes the widget header "
                                        f"<{system.group(1)}>, but {source_unit[0]} runs without widgets")
                        continue
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    target_unit = unit_of(target)
                    if target_unit is None:
                        problems.append(f"{source}:{number}: includes \"{target}\", whose folder has no layer")
                    elif target_unit[1] > source_unit[1]:
                        problems.append(f"{source}:{number}: includes \"{target}\" from a higher layer "
                                        f"({source_unit[0]} may not include {target_unit[0]})")
                    elif target_unit[1] == source_unit[1] and target_unit[0] != source_unit[0]:
                        same_layer_edges.setdefault(source_unit[0], set()).add(target_unit[0])
    circle = find_circle(same_layer_edges)
    if circle:
        problems.append("folders include each other in a circle: " + " -> ".join(circle))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} problem(s)")
        return 1
    print("check-layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
