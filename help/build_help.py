#!/usr/bin/env python3
"""Builds the toolkit's help book: HTML pages from the Markdown in pages/, with a picture of every
symbology on both roads drawn when the book is built (the drawing engine through `quorbar draw`,
the bar code fonts through quor_help_font_pictures).

    build_help.py --quorbar PATH --font-pictures PATH [--strict] SOURCE_DIR OUTPUT_DIR

Every problem (a tool that fails, a picture that is missing, a link to a page or anchor that does not
exist) is a warning on standard error; with --strict any warning makes the build fail.
"""
import argparse
import html
import re
import shutil
import subprocess
import sys
from pathlib import Path

import markdown

PAGES = [  # file, title: the order of the contents page
    ("index", "Contents"),
    ("library", "The translation library"),
    ("zuvezev", "The font bar code control ZuvEzev"),
    ("barcode", "The drawn bar code control BarCode"),
    ("engine", "The drawing engine and its records"),
    ("fonts", "The bar code fonts and their sizes"),
    ("commandline", "The command line"),
    ("symbologies", "Every symbology on both roads"),
    ("programs", "The demonstration programs"),
]

TEMPLATE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{title} - Quorbar help</title>
<link rel="stylesheet" href="help.css">
</head>
<body>
<nav>{nav}</nav>
<main>
{body}
</main>
</body>
</html>
"""

CSS = """body { font-family: "DejaVu Sans", sans-serif; margin: 0; display: flex; }
nav { min-width: 15em; background: #f0f3f7; padding: 1em; }
nav a { display: block; margin: .3em 0; color: #1d4e89; text-decoration: none; }
nav a.current { font-weight: bold; }
main { padding: 1em 2em; max-width: 60em; }
table { border-collapse: collapse; margin: 1em 0; }
td, th { border: 1px solid #c8d0da; padding: .25em .6em; vertical-align: middle; }
pre { background: #f6f8fa; padding: .6em; overflow-x: auto; }
code { font-family: "DejaVu Sans Mono", monospace; }
img { max-width: 100%; }
"""

warnings = []


def warn(message):
    warnings.append(message)
    print(f"build_help: warning: {message}", file=sys.stderr)


def read_samples(path):
    samples = []
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            name, value = line.split(None, 1)
            samples.append((name, value))
    return samples


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        warn(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return result.returncode == 0


def make_pictures(samples, quorbar, font_pictures, out):
    pictures = out / "pictures"
    pictures.mkdir(parents=True, exist_ok=True)
    font_road = {"code39", "i2of5", "codabar", "msi", "code93", "upca", "upce", "postnet", "ean8",
                 "ean13", "code128", "code39std"}
    rows = []
    for name, value in samples:
        drawn = pictures / f"engine-{name}.png"
        options = ["--dpi", "150"]
        if name == "postnet":  # postal bars carry no human-readable line
            options += ["--align", "none"]
        if name == "maxicode":
            options += ["--bar-width", "37", "--maxi-mode", "2", "--maxi-postal", "152382802"]
        run([quorbar, "draw", *options, name, value, str(drawn)])
        font = None
        if name in font_road:
            font = pictures / f"font-{name}.png"
            run([font_pictures, name, value, str(font)])
        rows.append((name, value, drawn, font))
    return rows


def symbology_table(rows):
    lines = ["| Symbology | Value | Drawn by the engine | Set in the bar code font |",
             "|---|---|---|---|"]
    for name, value, drawn, font in rows:
        cell_font = f"![{name} in its bar code font](pictures/{font.name})" if font else "(drawn only)"
        lines.append(f"| `{name}` | `{value}` | ![{name} drawn by the engine](pictures/{drawn.name}) | {cell_font} |")
    return "\n".join(lines)


def check_links(page, text, out, anchors):
    for target in re.findall(r'(?:href|src)="([^"]+)"', text):
        if re.match(r"^[a-z]+:", target) or target.startswith("#") and target[1:] in anchors[page]:
            continue
        if target.startswith("#"):
            warn(f"{page}.html: no anchor {target}")
            continue
        file, _, anchor = target.partition("#")
        if not (out / file).is_file():
            warn(f"{page}.html: link to missing {file}")
        elif anchor and anchor not in anchors.get(Path(file).stem, set()):
            warn(f"{page}.html: no anchor #{anchor} in {file}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quorbar", required=True)
    parser.add_argument("--font-pictures", required=True)
    parser.add_argument("--strict", action="store_true")
    parser.add_argument("source")
    parser.add_argument("output")
    args = parser.parse_args()
    source, out = Path(args.source), Path(args.output)
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    (out / "help.css").write_text(CSS, encoding="utf-8")

    rows = make_pictures(read_samples(source / "samples.txt"), args.quorbar, args.font_pictures, out)
    table = symbology_table(rows)

    rendered, anchors = {}, {}
    for page, title in PAGES:
        path = source / "pages" / f"{page}.md"
        if not path.is_file():
            warn(f"missing page {path}")
            continue
        text = path.read_text(encoding="utf-8").replace("{{SYMBOLOGY_TABLE}}", table)
        md = markdown.Markdown(extensions=["tables", "fenced_code", "toc"])
        body = md.convert(text)
        rendered[page] = (title, body)
        anchors[page] = set(re.findall(r'id="([^"]+)"', body))
    for page, (title, body) in rendered.items():
        current = ' class="current"'
        nav = "\n".join(f'<a href="{p}.html"{current if p == page else ""}>{html.escape(t)}</a>'
                         for p, t in PAGES)
        document = TEMPLATE.format(title=html.escape(title), nav=nav, body=body)
        (out / f"{page}.html").write_text(document, encoding="utf-8")
    for page, (title, body) in rendered.items():
        check_links(page, (out / f"{page}.html").read_text(encoding="utf-8"), out, anchors)
    for name, value, drawn, font in rows:
        for picture in (drawn, font):
            if picture and (not picture.is_file() or picture.stat().st_size == 0):
                warn(f"picture {picture.name} was not made")
    if warnings and args.strict:
        print(f"build_help: {len(warnings)} warning(s); the book is incomplete", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
