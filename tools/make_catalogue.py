#!/usr/bin/env python3
"""Writes the catalogue table "LevelsData_Pellamo" as assets/LevelsData_Pellamo.json.

Usage: python3 tools/make_catalogue.py [CREDITS_CSV [IDS_CSV [OUT_JSON]]]

Reads the picture credits (category,slug,title_en,author,license,link,...) and the puzzle id table
(category,slug,id) and writes one sheet: row 1 is the header, every later row is one puzzle with
column A a row marker, B the category, C the id, D the English title, E the link, F the licence
and G the author. Rows keep the order of the credits, so categories appear in the order of their
first picture. The output is stable: rerunning it on the same input gives the same bytes.

It also rewrites the pictures' part of assets/CREDITS.md (between its "pictures:" markers): one
licence summary row per picture licence and the pictures per category, from the same credits.
"""
import csv
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CATEGORY_NAMES = {"Water": "Sea"}
CREDITS_MD = ROOT / "assets" / "CREDITS.md"
BEGIN_MARK = "<!-- pictures: written by tools/make_catalogue.py -->"
END_MARK = "<!-- pictures: end -->"
# What each picture licence asks of us, and the texts in Licenses/ that go with it.
OBLIGATIONS = {
    "CC BY 3.0": "credit author, licence, link (the game's credit panel shows it for \"CC \" licences); text in `Licenses/CC-BY-3.0.txt`",
    "CC BY 4.0": "credit author, licence, link (the game's credit panel shows it for \"CC \" licences); text in `Licenses/CC-BY-4.0.txt`",
    "CC BY-SA 3.0": "credit author, licence, link; the cropped pictures stay under CC BY-SA 3.0; text in `Licenses/CC-BY-SA-3.0.txt`",
    "CC BY-SA 4.0": "credit author, licence, link; crops stay under CC BY-SA 4.0; text in `Licenses/CC-BY-SA-4.0.txt`",
    "CC0 1.0": "none (credit kept anyway)",
    "GPL-2.0+": "ship the GPL text (`Licenses/GPL-2.0.txt`) and the credits; the JPEG is its own source",
    "LGPL-3.0": "ship `Licenses/LGPL-3.0.txt` and `Licenses/GPL-3.0.txt` and the credits",
    "Public Domain": "none (credit kept anyway)",
}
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


def credits_markdown(credits):
    """The licence summary rows and the table of pictures per category, as Markdown lines."""
    by_license, by_category = {}, {}
    for credit in credits:
        by_license.setdefault(credit["license"], []).append(credit)
        category = CATEGORY_NAMES.get(credit["category"], credit["category"])
        by_category.setdefault(category, []).append(credit)
    lines = ["| Pictures | Licence | Author | Obligation |", "|---|---|---|---|"]
    for license in sorted(by_license, key=lambda name: (-len(by_license[name]), name)):
        if license not in OBLIGATIONS:
            sys.exit(f"no obligation is known for the licence {license!r}: add it to OBLIGATIONS")
        rows = by_license[license]
        authors = sorted({row["author"] for row in rows})
        author = ", ".join(authors) if len(authors) <= 3 else "see `LevelsData_Pellamo.json`"
        count = f"{len(rows)} picture" + ("s" if len(rows) != 1 else "")
        lines.append(f"| {count} | {license} | {author} | {OBLIGATIONS[license]} |")
    lines += ["", "### Pictures per category", "", "| Category | slug — licence — author (source package) |",
              "|---|---|"]
    for category, rows in by_category.items():
        cells = "; ".join(f"{r['slug']} — {r['license']} — {r['author']} ({r['source_package']})" for r in rows)
        lines.append(f"| {category} ({len(rows)}) | {cells} |")
    return lines


def write_credits_md(credits, path=CREDITS_MD):
    text = path.read_text(encoding="utf-8")
    start, end = text.find(BEGIN_MARK), text.find(END_MARK)
    if start < 0 or end < start:
        sys.exit(f"{path.name} lacks the markers {BEGIN_MARK} ... {END_MARK}")
    body = "\n".join([BEGIN_MARK, *credits_markdown(credits), ""])
    path.write_text(text[:start] + body + text[end:], encoding="utf-8")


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
    credits = read_csv(credits_path)
    table = {
        "TableId": "pellamo-catalogue",
        "Sheets": [{"Name": "Levels", "SheetId": 0, "Rows": build_rows(credits, ids)}],
    }
    out_path.write_text(to_text(table), encoding="utf-8")
    if len(args) <= 2:  # the shipped table: its credits page in CREDITS.md follows it
        write_credits_md(credits)


if __name__ == "__main__":
    main()
