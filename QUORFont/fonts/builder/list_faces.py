#!/usr/bin/python3
"""Prints the file name of every font that build_fonts.py writes, one a line (for the build).
With --web, the files it writes with --web instead."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_fonts  # noqa: E402

if __name__ == "__main__":
    names = build_fonts.web_files("QUOR ") if "--web" in sys.argv[1:] else build_fonts.output_files("QUOR ")
    for name in names:
        print(name)
