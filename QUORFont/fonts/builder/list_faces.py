#!/usr/bin/python3
"""Prints the file name of every font that build_fonts.py writes, one a line (for the build)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_fonts  # noqa: E402

if __name__ == "__main__":
    for name in build_fonts.output_files("QUOR "):
        print(name)
