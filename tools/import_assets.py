#!/usr/bin/env python3
"""Copies the shipped data from a source asset folder into the project's assets/ folder.

Usage: python3 tools/import_assets.py [--pictures-only] SOURCE_DIR

--pictures-only brings in the pictures, their tiles, credits and licence texts and nothing else
(the project has since added icons to Fonts/icons.csv, which a full import would put back).

SOURCE_DIR holds pictures/, sounds/, music/, fonts/, balloons/, flags/ and licenses/, and may hold
more picture sets beside pictures/ (pictures-more/, with its own credits.csv and licenses/). Pictures
are renamed to their puzzle id from tools/puzzle_ids.csv (ids are made once and never regenerated;
a picture without an id stops the import). The curated "Water" pictures become the game's "Sea"
category. Every shipped picture is 1024 x 1024 and every category tile 512 x 512: a source of
another size is scaled with ImageMagick's convert to the same JPEG form as the first set (baseline,
4:2:0, quality 85), so the download grows as little as it can. Also refreshes
tools/picture_credits.csv from the sets' credits, in set order (the source width kept where known).
Where a set names a source at least MASTER_MIN_SOURCE wide, a large master "<id>-large.jpg" of up
to MASTER_SIDE a side is kept beside the 1024 copy, in the same JPEG form: boards above 15 a side
cut it, so a piece at 30 a side still holds 60 source pixels. The first set's sources are not
square: tools/make_masters.py makes its masters from the Debian packages.
"""
import csv
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
IDS = ROOT / "tools" / "puzzle_ids.csv"
# The source folders name one category differently from the game.
CATEGORY_NAMES = {"Water": "Sea"}
# The picture sets, in the order their rows enter the catalogue.
PICTURE_SETS = ["pictures", "pictures-more"]
PICTURE_SIDE = 1024
TILE_SIDE = 512
MASTER_SIDE = 2048
MASTER_MIN_SOURCE = 30 * 60  # the largest board's side times the source pixels a piece should hold
CREDIT_COLUMNS = ["category", "slug", "title_en", "author", "license", "link", "source_package", "source_path",
                  "width"]


def game_category(name):
    return CATEGORY_NAMES.get(name, name)


def read_ids():
    with IDS.open(newline="", encoding="utf-8") as f:
        return {(r["category"], r["slug"]): r["id"] for r in csv.DictReader(f)}


def copy(src, dst):
    dst.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(src, dst)


def jpeg_side(path):
    """The width of a JPEG from its start-of-frame marker, or None when it is no JPEG."""
    data = path.read_bytes()
    i = 2
    while data[:2] == b"\xff\xd8" and i + 9 < len(data):
        marker, length = data[i + 1], int.from_bytes(data[i + 2:i + 4], "big")
        if marker in (0xC0, 0xC1, 0xC2):
            return int.from_bytes(data[i + 7:i + 9], "big")
        i += 2 + length
    return None


def jpeg_quality(path):
    result = subprocess.run(["identify", "-format", "%Q", f"{path}[0]"], capture_output=True, text=True, check=True)
    return int(result.stdout.strip() or 0)


def ship_picture(src, dst, side):
    """Copies a picture already in the shipped form; scales any other to `side` in that form."""
    if jpeg_side(src) == side and jpeg_quality(src) == 85:
        copy(src, dst)
        return
    dst.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["convert", f"{src}[0]", "-background", "white", "-alpha", "remove", "-alpha", "off",
                    "-colorspace", "sRGB", "-type", "TrueColor", "-depth", "8", "-resize", f"{side}x{side}!",
                    "-strip", "-interlace", "none", "-sampling-factor", "4:2:0", "-quality", "85", str(dst)],
                   check=True)


def copy_picture_set(folder, ids):
    with (folder / "credits.csv").open(newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    for row in rows:
        category = game_category(row["category"])
        key = (category, row["slug"])
        if key not in ids:
            sys.exit(f"no puzzle id for {key}: add a row to {IDS.name} (never regenerate ids)")
        src = folder / row["category"] / (row["slug"] + ".jpg")
        ship_picture(src, ASSETS / "Images" / category / (ids[key] + ".jpg"), PICTURE_SIDE)
        width = int(row.get("width") or 0)
        if width >= MASTER_MIN_SOURCE:
            ship_picture(src, ASSETS / "Images" / category / (ids[key] + "-large.jpg"), min(width, MASTER_SIDE))
    for sub in sorted(folder.iterdir()):
        if sub.is_dir() and (sub / "category.jpg").exists():
            ship_picture(sub / "category.jpg", ASSETS / "Images" / game_category(sub.name) / "category.jpg", TILE_SIDE)
    copy_folder(folder / "licenses", ASSETS / "Licenses", ["*.txt"])
    return rows


def copy_pictures(source, ids):
    credits = []
    for name in PICTURE_SETS:
        if (source / name / "credits.csv").exists():
            credits += copy_picture_set(source / name, ids)
    with (ROOT / "tools" / "picture_credits.csv").open("w", newline="", encoding="utf-8") as f:
        writer = csv.DictWriter(f, CREDIT_COLUMNS, lineterminator="\n")
        writer.writeheader()
        writer.writerows({c: row.get(c, "") for c in CREDIT_COLUMNS} for row in credits)


def copy_folder(src, dst, patterns):
    for pattern in patterns:
        for path in sorted(src.glob(pattern)):
            copy(path, dst / path.name)


def main():
    args = sys.argv[1:]
    pictures_only = args[:1] == ["--pictures-only"]
    if pictures_only:
        args = args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    source = Path(args[0])
    copy_pictures(source, read_ids())
    if pictures_only:
        return
    copy_folder(source / "sounds", ASSETS / "Sounds", ["*.ogg", "credits.csv"])
    copy_folder(source / "music", ASSETS / "Music", ["Music.ogg", "CCInfo.txt"])
    copy_folder(source / "fonts", ASSETS / "Fonts", ["*.ttf", "*.txt", "*.csv"])
    copy_folder(source / "balloons", ASSETS / "Balloons", ["*.png"])
    # Flags are named by the language code name (en, ru, de, ...), as the language menu asks.
    copy_folder(source / "flags", ASSETS / "Sprites" / "Flags", ["*.png"])
    copy_folder(source / "licenses", ASSETS / "Licenses", ["*.txt"])


if __name__ == "__main__":
    main()
