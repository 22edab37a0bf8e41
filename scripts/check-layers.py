#!/usr/bin/env python3
"""Fails when an include under src/ points to a higher layer, or when two folders
of one layer (two services, two pages) include each other in a circle.

Layers, bottom to top: platform, core, data/db, net, data (records and
repositories), services, ui/shared, ui/<area>, app. The table lives in the
architecture notes; keep the two in step."""

import os
import re
import sys

SERVICES = ("auth", "fiscal", "session", "backup", "printing", "invoice", "scale",
            "customer_display", "support", "help", "alerts", "selling")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def unit_of(path):
    """The folder a file belongs to and that folder's layer; None for unknown folders."""
    parts = path.split("/")
    top = parts[0]
    if top == "platform":
        return "platform", 1
    if top == "core":
        return "core", 2
    if top == "data":
        if len(parts) > 2 and parts[1] == "db":
            return "data/db", 3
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
