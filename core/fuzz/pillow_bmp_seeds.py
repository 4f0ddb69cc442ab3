#!/usr/bin/python3
"""Writes small BMP files with Pillow into the folder given, as seeds of the
bitmap fuzz target: files of another writer, at each depth it writes."""
import pathlib
import sys

from PIL import Image


def main(folder):
    out = pathlib.Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    size = (7, 5)
    rgb = Image.new("RGB", size)
    rgb.putdata([(x * 36, y * 60, (x * y * 9) % 256) for y in range(size[1]) for x in range(size[0])])
    rgb.save(out / "pillow-24.bmp")
    rgb.convert("RGBA").save(out / "pillow-32.bmp")
    rgb.convert("1").save(out / "pillow-1.bmp")
    rgb.convert("L").save(out / "pillow-8-grey.bmp")
    rgb.quantize(5).save(out / "pillow-8-palette.bmp")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
