#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a folder uses a folder it may not: the layers of docs/architecture.md.

Reads the table of allowed uses (and its exceptions) from docs/architecture.md
and compares it with three things read from the sources:
  - every #include, resolved to the file it reaches ("../x.h", <x/y.h>, a path
    from the root or any folder a target adds to the include path);
  - every target_link_libraries between targets of ours;
  - every source a target compiles (add_library, add_executable, target_sources).
Prints each breach as FILE:LINE: TEXT -- REASON. CTest runs it (layers_one_way).

    scripts/check-layers.py [SOURCE_DIR]      (default: this checkout)
"""
import os
import re
import subprocess
import sys
from pathlib import Path

CPP_SUFFIXES = {".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp", ".tcc"}
NOT_OURS = "third_party"
ANY = "any"


def ourFiles(root):
    """Our files relative to root: git's tracked and new ones, else what a walk finds."""
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True, text=True).stdout.splitlines()
        if subprocess.run(["git", "-C", root, "rev-parse", "--show-prefix"], check=True, capture_output=True,
                          text=True).stdout.strip():
            raise subprocess.CalledProcessError(1, "git")  # root is inside another checkout
    except (subprocess.CalledProcessError, FileNotFoundError):
        listed = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith((".", "build")) and d != "node_modules"]
            listed += [os.path.relpath(os.path.join(folder, f), root) for f in files]
    return sorted(f for f in set(listed) if not f.startswith(NOT_OURS + "/") and os.path.isfile(os.path.join(root, f)))


def isCpp(path):
    suffixes = Path(path).suffixes
    if suffixes and suffixes[-1] == ".in":
        suffixes = suffixes[:-1]
    return bool(suffixes) and suffixes[-1] in CPP_SUFFIXES


def topFolder(relative):
    parts = Path(relative).parts
    return parts[0] if len(parts) > 1 else ""


# --- the table -----------------------------------------------------------------------------------

def readTable(root):
    """(allowed, libraries, exceptions): folder -> folders it may use, library -> folder, name -> folders."""
    text = (Path(root) / "docs/architecture.md").read_text(encoding="utf-8")
    section = re.search(r"^## Layers\n(.*?)(?=^## )", text, re.MULTILINE | re.DOTALL)
    if not section:
        sys.exit("check-layers: docs/architecture.md has no section '## Layers'")
    allowed, libraries, exceptions = {}, {}, {}
    for line in section.group(1).splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 4 and re.fullmatch(r"`[a-z_]+/`", cells[0]):
            folder = cells[0][1:-2]
            uses = cells[3]
            allowed[folder] = ANY if uses == ANY else set() if uses == "—" else set(re.split(r",\s*", uses))
            for library in re.findall(r"`(tolvane_[a-z_]+)`", cells[1]):
                libraries[library] = folder
        elif len(cells) == 3 and re.fullmatch(r"(`[^`]+`(, )?)+", cells[0]) and re.fullmatch(r"[a-z_]+(, [a-z_]+)*",
                                                                                            cells[1]):
            for name in re.findall(r"`([^`]+)`", cells[0]):
                exceptions[name] = set(cells[1].split(", "))
    for folder, uses in allowed.items():
        unknown = set() if uses == ANY else uses - allowed.keys()
        if unknown:
            sys.exit(f"check-layers: docs/architecture.md: {folder}/ may use unknown folders {sorted(unknown)}")
    return allowed, libraries, exceptions


# --- CMake ---------------------------------------------------------------------------------------

def cmakeCommands(text):
    """Yields (line, name, arguments) of each command; comments dropped, quoted and bracket arguments kept whole."""
    i, n, line = 0, len(text), 1
    bracket = re.compile(r"\[(=*)\[")
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c == "#":
            m = bracket.match(text, i + 1)
            end = text.find("]" + m.group(1) + "]", i) if m else text.find("\n", i)
            end = n if end < 0 else end
            line += text.count("\n", i, end)
            i = end
        elif c.isalpha() or c == "_":
            m = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*\(").match(text, i)
            if not m:
                i += 1
                continue
            start_line, name = line, m.group(1).lower()
            i = m.end()
            args, depth, current = [], 1, None
            while i < n and depth:
                c = text[i]
                if c == "\n":
                    line += 1
                if c == '"':
                    j = i + 1
                    while j < n and text[j] != '"':
                        j += 2 if text[j] == "\\" else 1
                    current = (current or "") + text[i + 1:j]
                    line += text.count("\n", i, j)
                    i = j + 1
                    continue
                mb = bracket.match(text, i)
                if mb:
                    end = text.find("]" + mb.group(1) + "]", mb.end())
                    end = n if end < 0 else end
                    current = (current or "") + text[mb.end():end]
                    line += text.count("\n", i, end)
                    i = end + len(mb.group(1)) + 2
                    continue
                if c == "#" and depth:
                    end = text.find("\n", i)
                    i = n if end < 0 else end
                    continue
                if c == "(":
                    depth += 1
                elif c == ")":
                    depth -= 1
                if depth and (c.isspace() or (c in "()" and current is None)):
                    if current is not None:
                        args.append(current)
                        current = None
                    if c in "()":
                        args.append(c)
                elif depth:
                    current = (current or "") + c
                i += 1
            if current is not None:
                args.append(current)
            yield start_line, name, args
        else:
            i += 1


class CMakeFile:
    """One CMakeLists.txt or .cmake file, with the variables it sets itself."""

    def __init__(self, root, relative):
        self.root, self.relative = root, relative
        self.folder = topFolder(relative) or "."
        self.directory = os.path.dirname(os.path.join(root, relative))
        self.variables = {
            "PROJECT_SOURCE_DIR": root, "CMAKE_SOURCE_DIR": root, "TOLVANE_SOURCE_DIR": root,
            "CMAKE_CURRENT_SOURCE_DIR": self.directory, "CMAKE_CURRENT_LIST_DIR": self.directory,
        }

    def expand(self, value):
        for _ in range(8):
            expanded = re.sub(r"\$\{([A-Za-z0-9_]+)\}", lambda m: self.variables.get(m.group(1), m.group(0)), value)
            if expanded == value:
                break
            value = expanded
        return value

    def expandList(self, args):
        words = []
        for arg in args:
            words += [w for w in self.expand(arg).split(";") if w]
        return words

    def sourcePath(self, word):
        """The source file a word names, relative to the root; None for what is not in our tree."""
        if "${" in word or "$<" in word or word in ("(", ")"):
            return None
        path = os.path.normpath(os.path.join(self.directory, word))
        relative = os.path.relpath(path, self.root)
        if relative.startswith("..") or relative.startswith(NOT_OURS + "/"):
            return None
        return relative


TARGET_KEYWORDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "WIN32", "MACOSX_BUNDLE", "EXCLUDE_FROM_ALL",
                   "PUBLIC", "PRIVATE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES", "debug",
                   "optimized", "general"}


def readCMake(root, files):
    """(targets, links, compiled, include_dirs): target -> (folder, place); link and source uses with their places."""
    targets, links, compiled, include_dirs = {}, [], [], [root]
    for relative in files:
        if not (os.path.basename(relative) == "CMakeLists.txt" or relative.endswith(".cmake")):
            continue
        cmake = CMakeFile(root, relative)
        text = Path(root, relative).read_text(encoding="utf-8", errors="replace")
        for line, name, raw in cmakeCommands(text):
            args = [a for a in cmake.expandList(raw) if a not in ("(", ")")]
            command = f"{name}({' '.join(raw)})"
            place = f"{relative}:{line}: {command if len(command) <= 100 else command[:99] + '…'}"
            if name == "set" and args:
                values = args[1:]
                if "CACHE" in values:
                    values = values[:values.index("CACHE")]
                if "PARENT_SCOPE" in values:
                    values.remove("PARENT_SCOPE")
                cmake.variables[args[0]] = ";".join(values)
            elif name == "list" and len(args) > 2 and args[0] == "APPEND":
                cmake.variables[args[1]] = ";".join(filter(None, [cmake.variables.get(args[1], "")] + args[2:]))
            elif name in ("add_library", "add_executable") and args:
                if {"IMPORTED", "ALIAS"} & set(args[1:]):
                    continue
                target = args[0]
                if "${" not in target:
                    targets[target] = (cmake.folder, place)
                compiled += [(target, cmake.folder, cmake.sourcePath(s), place) for s in args[1:]
                             if s not in TARGET_KEYWORDS]
            elif name == "target_sources" and args:
                compiled += [(args[0], cmake.folder, cmake.sourcePath(s), place) for s in args[1:]
                             if s not in TARGET_KEYWORDS]
            elif name == "target_link_libraries" and args:
                links += [(args[0], cmake.folder, item, place) for item in args[1:] if item not in TARGET_KEYWORDS]
            elif name == "target_include_directories" and args:
                for word in args[1:]:
                    path = cmake.sourcePath(word) if word not in TARGET_KEYWORDS | {"SYSTEM", "BEFORE", "AFTER"} else None
                    if path is not None and os.path.isdir(os.path.join(root, path)):
                        include_dirs.append(os.path.normpath(os.path.join(root, path)))
    return targets, links, [c for c in compiled if c[2] is not None], include_dirs


# --- includes ------------------------------------------------------------------------------------

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:/\*.*?\*/\s*)*(?:"([^"]+)"|<([^>]+)>|(\S.*))')


def resolveInclude(root, including, quoted, spelled, include_dirs):
    """The file of our tree an include reaches, relative to root, or None."""
    candidates = [os.path.dirname(os.path.join(root, including))] if quoted else []
    candidates += include_dirs
    if os.path.isabs(spelled):
        candidates = ["/"]
    for directory in candidates:
        path = os.path.realpath(os.path.join(directory, spelled))
        if os.path.isfile(path):
            relative = os.path.relpath(path, os.path.realpath(root))
            return None if relative.startswith("..") else relative
    # Not in the tree (a generated header): the folder its spelling names.
    normal = os.path.normpath(spelled)
    return normal if not normal.startswith("..") and not os.path.isabs(normal) else None


# --- the comparison ------------------------------------------------------------------------------

def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    allowed, libraries, exceptions = readTable(root)
    files = ourFiles(root)
    targets, links, compiled, include_dirs = readCMake(root, files)
    findings = []

    def mayUse(folder, used, *names):
        if used == folder or used in ("", NOT_OURS) or used not in allowed:
            return True
        uses = allowed.get(folder)
        if uses == ANY or (uses is not None and used in uses):
            return True
        return any(used in exceptions.get(name, ()) for name in names)

    def unknownFolder(folder, place):
        if folder not in allowed and folder not in ("", ".", NOT_OURS):
            findings.append(f"{place} -- {folder}/ has no row in the table of docs/architecture.md")
            return True
        return False

    for library, folder in libraries.items():
        if targets.get(library, (folder,))[0] != folder:
            findings.append(f"{targets[library][1]} -- the table puts {library} in {folder}/")

    for relative in filter(isCpp, files):
        folder = topFolder(relative)
        text = Path(root, relative).read_text(encoding="utf-8", errors="replace")
        if unknownFolder(folder, f"{relative}:1: (a C++ file)"):
            continue
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            if m.group(3):
                findings.append(f"{relative}:{number}: {line.strip()} -- an include the check cannot follow")
                continue
            reached = resolveInclude(root, relative, m.group(1) is not None, m.group(1) or m.group(2), include_dirs)
            used = topFolder(reached) if reached else ""
            if not mayUse(folder, used, relative):
                findings.append(f"{relative}:{number}: {line.strip()} -- {folder}/ may not use {used}/ ({reached})")

    for target, file_folder, item, place in links:
        folder = targets.get(target, (file_folder,))[0]
        used = targets.get(item, (libraries.get(item, ""),))[0]
        if not unknownFolder(folder, place) and not mayUse(folder, used, target):
            findings.append(f"{place} -- {target} ({folder}/) may not link {item} ({used}/)")

    for target, file_folder, source, place in compiled:
        folder = targets.get(target, (file_folder,))[0]
        used = topFolder(source)
        # A target compiles its own folder's sources only: one folder, one library.
        if not unknownFolder(folder, place) and used != folder and allowed.get(folder) != ANY and \
                used not in exceptions.get(target, ()) and used not in ("", NOT_OURS):
            findings.append(f"{place} -- {target} ({folder}/) compiles {source}, a source of {used}/")

    for finding in findings:
        print(finding)
    if findings:
        print(f"check-layers: {len(findings)} uses go up or across the layers (see docs/architecture.md)")
        return 1
    print("check-layers: every include, link and compiled source goes down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
