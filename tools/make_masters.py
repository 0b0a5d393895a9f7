#!/usr/bin/env python3
"""Writes the large masters of the first picture set from its Debian packages.

Usage: python3 tools/make_masters.py DEBS_DIR

DEBS_DIR holds the .deb files named in tools/picture_credits.csv (`apt-get download PACKAGE...`).
For every picture with a square crop in tools/picture_crops.csv (the crop the 1024 copy was made
with: centre cx, cy as fractions of the source, side s as a fraction of its shorter side) whose
square is at least MASTER_MIN_SOURCE pixels, the same crop is scaled to at most MASTER_SIDE and
written as assets/Images/<Category>/<id>-large.jpg, in the shipped JPEG form (baseline, 4:2:0,
quality 85), with the same retouch as the copy. The later picture sets come square and get their
masters from tools/import_assets.py. Needs dpkg-deb and ImageMagick.
"""
import csv
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
from import_assets import MASTER_MIN_SOURCE, MASTER_SIDE, game_category, read_ids  # noqa: E402

JPEG = ["-strip", "-interlace", "none", "-sampling-factor", "4:2:0", "-quality", "85"]


def read_csv(path):
    with Path(path).open(newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def source_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", f"{path}[0]"], capture_output=True, text=True, check=True)
    w, h = out.stdout.split()
    return int(w), int(h)


def square(w, h, cx, cy, s):
    """The crop as side, x, y, rounded and kept inside the source as the copy's recipe does."""
    side = int(min(w, h) * s + 0.5)
    x = min(max(int(cx * w - side / 2 + 0.5), 0), w - side)
    y = min(max(int(cy * h - side / 2 + 0.5), 0), h - side)
    return side, x, y


def retouch(slug, png, work, scale):
    """safe-landing: the small logo on the rocket's flag is painted out, row by row, as on the copy."""
    if slug != "safe-landing":
        return
    x0, x1, y, rows = round(394 * scale), round(416 * scale), round(201 * scale), round(24 * scale)
    subprocess.run(["convert", png, "-crop", f"1x{rows}+{x0}+{y}", "+repage", f"{work}/l.png"], check=True)
    subprocess.run(["convert", png, "-crop", f"1x{rows}+{x1}+{y}", "+repage", f"{work}/r.png"], check=True)
    subprocess.run(["convert", f"{work}/l.png", f"{work}/r.png", "+append", "-filter", "Triangle", "-resize",
                    f"{x1 - x0 + 1}x{rows}!", f"{work}/patch.png"], check=True)
    subprocess.run(["convert", png, f"{work}/patch.png", "-geometry", f"+{x0}+{y}", "-composite", png], check=True)


def make_master(src, crop, out, slug, work):
    w, h = source_size(src)
    side, x, y = square(w, h, float(crop["cx"]), float(crop["cy"]), float(crop["s"]))
    if side < MASTER_MIN_SOURCE:
        return False
    target = min(side, MASTER_SIDE)
    png = f"{work}/pic.png"
    subprocess.run(["convert", f"{src}[0]", "-background", "white", "-alpha", "remove", "-alpha", "off",
                    "-colorspace", "sRGB", "-type", "TrueColor", "-depth", "8", "-crop", f"{side}x{side}+{x}+{y}",
                    "+repage", "-resize", f"{target}x{target}!", png], check=True)
    retouch(slug, png, work, target / 1024)
    subprocess.run(["convert", png, *JPEG, str(out)], check=True)
    return True


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    debs = Path(sys.argv[1])
    ids = read_ids()
    crops = {(game_category(r["category"]), r["slug"]): r for r in read_csv(ROOT / "tools" / "picture_crops.csv")}
    with tempfile.TemporaryDirectory() as work:
        extracted = {}
        made = 0
        for row in read_csv(ROOT / "tools" / "picture_credits.csv"):
            key = (game_category(row["category"]), row["slug"])
            if key not in crops:
                continue
            package = row["source_package"]
            if package not in extracted:
                deb = sorted(debs.glob(f"{package}_*.deb"))
                if not deb:
                    sys.exit(f"no {package}_*.deb in {debs}")
                extracted[package] = Path(work) / "x" / package
                extracted[package].mkdir(parents=True)
                subprocess.run(["dpkg-deb", "-x", str(deb[0]), str(extracted[package])], check=True)
            out = ROOT / "assets" / "Images" / key[0] / (ids[key] + "-large.jpg")
            if make_master(extracted[package] / row["source_path"], crops[key], out, row["slug"], work):
                made += 1
                print(f"wrote {out.relative_to(ROOT)}")
        print(f"{made} masters")


if __name__ == "__main__":
    main()
