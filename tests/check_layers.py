#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# check_layers.py ROOT: the folders' includes keep the layers apart.
# - No circle: no folder includes, through any chain, a folder that
#   includes it back.
# - calc/ is plain C++: no Qt, and nothing of the front ends or tools.
# - The page's core (web/) stands on calc/ alone; a tool includes nothing
#   of the page or of another tool; no CMakeLists of calc/ or web/ links a
#   library made under tools/.
# - The window's rooms use only the rooms below them:
#     widgets, windows_metrics  <  form, analysis_window, readings_file  <  startup
#   so that each can be built, read and changed without the others.
# Prints each breach with its file and line; status 1 when there is any.
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCES = ("calc", "rasthet_EDS_s_r", "tools", "web", "tests", "bench", "fuzz")
WINDOW = "rasthet_EDS_s_r/"
# What each room of the window may include of the others.
ROOMS = {
    "widgets": set(),
    "windows_metrics": set(),
    "form": {"widgets", "windows_metrics"},
    "analysis_window": {"widgets"},
    "readings_file": {"widgets"},
    "startup": {"widgets", "windows_metrics", "form", "analysis_window", "readings_file"},
}


def includes(root):
    """(folder, included folder, file, line) for every project include."""
    for top in SOURCES:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                here = os.path.relpath(folder, root)
                with open(path, encoding="utf-8") as source:
                    for number, text in enumerate(source, 1):
                        match = INCLUDE.match(text)
                        if match:
                            yield here, match.group(1), match.group(2), os.path.relpath(path, root), number


def cycles(edges):
    """The circles of the folder graph, each as a list of folders."""
    found, state, stack = [], {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for next_node in sorted(edges.get(node, ())):
            if state.get(next_node) == "open":
                found.append(stack[stack.index(next_node):] + [next_node])
            elif next_node not in state:
                visit(next_node)
        stack.pop()
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node)
    return found


ADD_LIBRARY = re.compile(r"add_library\(\s*([A-Za-z0-9_]+)")
LINK = re.compile(r"target_link_libraries\(([^)]*)\)", re.S)


def cmake_lists(root, top):
    for folder, _, files in os.walk(os.path.join(root, top)):
        if "CMakeLists.txt" in files:
            path = os.path.join(folder, "CMakeLists.txt")
            with open(path, encoding="utf-8") as text:
                yield os.path.relpath(path, root), text.read()


def front_end_breach(folder, included):
    """Whether the page's core or a tool includes what it must not."""
    top, other = folder.split("/")[0], included.split("/")[0]
    if top == "web":
        return other not in ("calc", "web")
    if top == "tools":
        return other == "web" or (other == "tools" and included.split("/")[:2] != folder.split("/")[:2])
    return False


def tool_libraries_linked(root):
    """Each link of calc/ or web/ to a library made under tools/."""
    tools = {name for _, text in cmake_lists(root, "tools") for name in ADD_LIBRARY.findall(text)}
    found = []
    for top in ("calc", "web"):
        for path, text in cmake_lists(root, top):
            for link in LINK.findall(text):
                for name in sorted(tools & set(link.split())):
                    found.append("%s: links the tool library %s" % (path, name))
    return found


def main():
    root = sys.argv[1]
    breaches = []
    edges = {}
    for folder, kind, target, path, line in includes(root):
        if kind == "<":
            if folder.split("/")[0] == "calc" and re.match(r"Q[A-Za-z]*($|/)", target):
                breaches.append("%s:%d: Qt in calc/: <%s>" % (path, line, target))
            continue
        included = os.path.dirname(target)
        if not included or included.split("/")[0] not in SOURCES:
            continue  # a generated file beside the source
        if included != folder:
            edges.setdefault(folder, set()).add(included)
        if folder.startswith("calc") and not included.startswith("calc"):
            breaches.append("%s:%d: calc/ includes %s" % (path, line, target))
        if front_end_breach(folder, included):
            breaches.append("%s:%d: %s includes %s" % (path, line, folder, target))
        if folder.startswith(WINDOW) and included.startswith(WINDOW):
            room, other = folder[len(WINDOW):], included[len(WINDOW):]
            if room != other and other not in ROOMS.get(room, set()):
                breaches.append("%s:%d: the room %s includes %s" % (path, line, room, target))
    breaches += tool_libraries_linked(root)
    for circle in cycles(edges):
        breaches.append("a circle of includes: " + " -> ".join(circle))
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
