#!/usr/bin/env python3
"""Fails when a lower area of the tree includes a header of a higher one or links one of its targets.

Areas from the bottom up: platform/, QUORFont/, engine/, tools/, ActiveX/. An area may use its own
headers and targets and those of any area below it, never one above.
"""
import pathlib
import re
import sys

AREAS = ["platform", "QUORFont", "engine", "tools", "ActiveX"]
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp"}


def rank_of(path: pathlib.Path, root: pathlib.Path):
    parts = path.relative_to(root).parts
    return AREAS.index(parts[0]) if parts and parts[0] in AREAS else None


def files(root: pathlib.Path, suffixes=None, names=None):
    for area in AREAS:
        for p in sorted((root / area).rglob("*")):
            if p.is_file() and ((suffixes and p.suffix in suffixes) or (names and p.name in names)):
                yield p


def main(root: pathlib.Path) -> int:
    problems = []

    # Every header by the paths it can be included as: relative to any "include" folder above it,
    # and relative to its own folder.
    headers = {}
    for h in files(root, {".h", ".hpp"}):
        parts = h.relative_to(root).parts
        for i, part in enumerate(parts[:-1]):
            if part == "include":
                headers.setdefault("/".join(parts[i + 1:]), set()).add(rank_of(h, root))
        headers.setdefault(h.name, set()).add(rank_of(h, root))

    include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
    for src in files(root, SOURCE_SUFFIXES):
        rank = rank_of(src, root)
        for name in include.findall(src.read_text(errors="replace")):
            if (src.parent / name).exists():
                continue  # beside the including file
            owners = headers.get(name)
            if owners and min(owners) > rank:
                problems.append(f"{src.relative_to(root)} includes \"{name}\" of {AREAS[min(owners)]}/")

    # Every target by the area whose CMakeLists.txt defines it.
    lists = list(files(root, names={"CMakeLists.txt"}))
    define = re.compile(r"add_(?:library|executable)\(\s*([A-Za-z0-9_.:-]+)")
    targets = {}
    for cm in lists:
        for name in define.findall(cm.read_text()):
            targets.setdefault(name, rank_of(cm, root))
    use = re.compile(r"(target_link_libraries|add_dependencies|target_include_directories)\(([^)]*)\)", re.S)
    for cm in lists:
        rank = rank_of(cm, root)
        text = re.sub(r"#[^\n]*", "", cm.read_text())
        for command, args in use.findall(text):
            for word in re.findall(r"[A-Za-z0-9_./${}:-]+", args)[1:]:
                bare = word.split("::")[-1]
                owner = targets.get(word, targets.get("quor_" + bare) if "::" in word else None)
                if owner is not None and owner > rank:
                    problems.append(f"{cm.relative_to(root)}: {command} names {word} of {AREAS[owner]}/")
                for area in AREAS[rank + 1:]:
                    if f"/{area}/" in word or word.startswith(area + "/"):
                        problems.append(f"{cm.relative_to(root)}: {command} reaches into {area}/ ({word})")

    for p in problems:
        print("layering:", p)
    print(f"layering: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()))
