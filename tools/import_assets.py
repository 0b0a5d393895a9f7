#!/usr/bin/env python3
"""Copies the shipped data from a source asset folder into the project's assets/ folder.

Usage: python3 tools/import_assets.py SOURCE_DIR

SOURCE_DIR holds pictures/, sounds/, music/, fonts/, balloons/, flags/ and licenses/. Pictures are
renamed to their puzzle id from tools/puzzle_ids.csv (ids are made once and never regenerated; a
picture without an id stops the import). The curated "Water" pictures become the game's "Sea"
category. Also refreshes tools/picture_credits.csv from the source credits.
"""
import csv
import shutil
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
IDS = ROOT / "tools" / "puzzle_ids.csv"
# The source folders name one category differently from the game.
CATEGORY_NAMES = {"Water": "Sea"}


def game_category(name):
    return CATEGORY_NAMES.get(name, name)


def read_ids():
    with IDS.open(newline="", encoding="utf-8") as f:
        return {(r["category"], r["slug"]): r["id"] for r in csv.DictReader(f)}


def copy(src, dst):
    dst.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(src, dst)


def copy_pictures(source, ids):
    credits = source / "pictures" / "credits.csv"
    with credits.open(newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    for row in rows:
        category = game_category(row["category"])
        key = (category, row["slug"])
        if key not in ids:
            sys.exit(f"no puzzle id for {key}: add a row to {IDS.name} (never regenerate ids)")
        src = source / "pictures" / row["category"] / (row["slug"] + ".jpg")
        copy(src, ASSETS / "Images" / category / (ids[key] + ".jpg"))
    for folder in sorted((source / "pictures").iterdir()):
        if folder.is_dir():
            copy(folder / "category.jpg", ASSETS / "Images" / game_category(folder.name) / "category.jpg")
    copy(credits, ROOT / "tools" / "picture_credits.csv")


def copy_folder(src, dst, patterns):
    for pattern in patterns:
        for path in sorted(src.glob(pattern)):
            copy(path, dst / path.name)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = Path(sys.argv[1])
    copy_pictures(source, read_ids())
    copy_folder(source / "sounds", ASSETS / "Sounds", ["*.ogg", "credits.csv"])
    copy_folder(source / "music", ASSETS / "Music", ["Music.ogg", "CCInfo.txt"])
    copy_folder(source / "fonts", ASSETS / "Fonts", ["*.ttf", "*.txt", "*.csv"])
    copy_folder(source / "balloons", ASSETS / "Balloons", ["*.png"])
    # Flags are named by the language code name (en, ru, de, ...), as the language menu asks.
    copy_folder(source / "flags", ASSETS / "Sprites" / "Flags", ["*.png"])
    copy_folder(source / "licenses", ASSETS / "Licenses", ["*.txt"])


if __name__ == "__main__":
    main()
