#!/usr/bin/env python3
"""Writes the catalogue table "LevelsData_Pellamo" as assets/LevelsData_Pellamo.json.

Usage: python3 tools/make_catalogue.py [CREDITS_CSV [IDS_CSV [OUT_JSON]]]

Reads the picture credits (category,slug,title_en,author,license,link,...) and the puzzle id table
(category,slug,id) and writes one sheet: row 1 is the header, every later row is one puzzle with
column A a row marker, B the category, C the id, D the English title, E the link, F the licence
and G the author. Rows keep the order of the credits, so categories appear in the order of their
first picture. The output is stable: rerunning it on the same input gives the same bytes.
"""
import csv
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CATEGORY_NAMES = {"Water": "Sea"}
HEADER = ["Marker", "Category", "Id", "Comment", "Link", "License", "Author"]
ROW_MARKER = "x"


def read_csv(path):
    with Path(path).open(newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def build_rows(credits, ids):
    rows = [{"Name": "1", "Columns": HEADER}]
    for number, credit in enumerate(credits, start=2):
        category = CATEGORY_NAMES.get(credit["category"], credit["category"])
        key = (category, credit["slug"])
        if key not in ids:
            sys.exit(f"no puzzle id for {key}: add one to the id table, never regenerate ids")
        cells = [ROW_MARKER, category, ids[key], credit["title_en"], credit["link"],
                 credit["license"], credit["author"]]
        rows.append({"Name": str(number), "Columns": cells})
    return rows


def to_text(table):
    """Indented JSON with one row per line, so a diff of the table shows the rows that changed."""
    dump = lambda value: json.dumps(value, ensure_ascii=False)
    lines = ["{", f' "TableId": {dump(table["TableId"])},', ' "Sheets": [']
    for s, sheet in enumerate(table["Sheets"]):
        lines.append(f'  {{"Name": {dump(sheet["Name"])}, "SheetId": {sheet["SheetId"]}, "Rows": [')
        rows = [f'   {dump(row)}' for row in sheet["Rows"]]
        lines.append(",\n".join(rows))
        lines.append("  ]}" + ("," if s + 1 < len(table["Sheets"]) else ""))
    lines += [" ]", "}"]
    return "\n".join(lines) + "\n"


def main():
    args = sys.argv[1:]
    credits_path = args[0] if len(args) > 0 else ROOT / "tools" / "picture_credits.csv"
    ids_path = args[1] if len(args) > 1 else ROOT / "tools" / "puzzle_ids.csv"
    out_path = Path(args[2]) if len(args) > 2 else ROOT / "assets" / "LevelsData_Pellamo.json"
    ids = {(r["category"], r["slug"]): r["id"] for r in read_csv(ids_path)}
    if len(set(ids.values())) != len(ids):
        sys.exit("the id table repeats an id")
    table = {
        "TableId": "pellamo-catalogue",
        "Sheets": [{"Name": "Levels", "SheetId": 0, "Rows": build_rows(read_csv(credits_path), ids)}],
    }
    out_path.write_text(to_text(table), encoding="utf-8")


if __name__ == "__main__":
    main()
