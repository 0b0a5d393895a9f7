#!/usr/bin/env python3
"""Writes the localisation table "LocalizationData_Pellamo" as assets/LocalizationData_Pellamo.json.

Usage: python3 tools/make_localization.py [FRAGMENTS_DIR [OUT_JSON]]

Each screen keeps its texts in its own fragment, tools/localization/*.json:

    {"section": "UI", "values": {"Token": {"en": "...", "ru": "...", ..., "ko": "..."}}}

A counted token gives each language one form per plural category of that language, by the
standard CLDR categories for whole numbers, with "{n}" where the count goes:

    "Pieces": {"en": {"one": "{n} piece", "other": "{n} pieces"},
               "ru": {"one": "{n} деталь", "few": "{n} детали", "many": "{n} деталей"}, ...}

It comes out as the tokens "Pieces#one", "Pieces#few", ... of each language; the game picks the
form that fits the count (shell/PluralRules, MyLang::GetCounted).

The fragments are read in file-name order and merged by section; a token may be defined once per
section. Every token must carry a non-empty text in each of the seven languages. Sections come out
as "UI", "Puzzles", "Animals", then any other in name order; tokens keep their fragment order.
The output is stable: rerunning it on the same fragments gives the same bytes.
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LANGUAGES = ["en", "ru", "de", "fr", "es", "pt", "ko"]
SECTION_ORDER = ["UI", "Puzzles", "Animals"]
TABLE_ID = "pellamo-localization"
PLURAL_CATEGORIES = {"en": ["one", "other"], "ru": ["one", "few", "many"], "de": ["one", "other"],
                     "fr": ["one", "other"], "es": ["one", "other"], "pt": ["one", "other"], "ko": ["other"]}


def fail(message):
    sys.exit(f"make_localization: {message}")


def check_entry(where, token, texts):
    if not isinstance(texts, dict):
        fail(f"{where}: token {token!r} needs an object of languages")
    unknown = sorted(set(texts) - set(LANGUAGES))
    if unknown:
        fail(f"{where}: token {token!r} has unknown languages {unknown}")
    counted = isinstance(texts.get("en"), dict)
    for lang in LANGUAGES:
        value = texts.get(lang)
        if counted != isinstance(value, dict):
            fail(f"{where}: token {token!r} must give plural forms in every language or in none ({lang})")
        if counted:
            if sorted(value) != sorted(PLURAL_CATEGORIES[lang]):
                fail(f"{where}: token {token!r} in {lang} needs exactly the forms {PLURAL_CATEGORIES[lang]}")
            for category, form in value.items():
                check_text(where, f"{token}#{category}", lang, form)
        else:
            check_text(where, token, lang, value)


def check_text(where, token, lang, value):
    if not isinstance(value, str) or not value.strip():
        fail(f"{where}: token {token!r} has no {lang} text")
    if value == f"#{token}#":
        fail(f"{where}: token {token!r} in {lang} is still the missing-text form")


def values_of(tokens, lang):
    """The (token, text) pairs of one language, a counted token giving one pair per form."""
    pairs = []
    for token, (_, texts) in tokens.items():
        value = texts[lang]
        if isinstance(value, dict):
            pairs += [(f"{token}#{c}", value[c]) for c in PLURAL_CATEGORIES[lang]]
        else:
            pairs.append((token, value))
    return pairs


def read_fragments(folder):
    sections = {}
    files = sorted(Path(folder).glob("*.json"))
    if not files:
        fail(f"no fragments in {folder}")
    for path in files:
        try:
            fragment = json.loads(path.read_text(encoding="utf-8"))
        except (OSError, ValueError) as e:
            fail(f"{path.name}: {e}")
        section = fragment.get("section")
        values = fragment.get("values")
        if not isinstance(section, str) or not section or not isinstance(values, dict):
            fail(f"{path.name}: needs a \"section\" name and a \"values\" object")
        merged = sections.setdefault(section, {})
        for token, texts in values.items():
            check_entry(path.name, token, texts)
            if token in merged:
                fail(f"{path.name}: token {token!r} of section {section!r} is already defined in {merged[token][0]}")
            merged[token] = (path.name, texts)
    return sections


def ordered_sections(sections):
    known = [name for name in SECTION_ORDER if name in sections]
    return known + sorted(name for name in sections if name not in SECTION_ORDER)


def build_table(sections):
    sheets = []
    for sheet_id, name in enumerate(ordered_sections(sections)):
        tokens = sections[name]
        languages = [{"Language": lang,
                      "LocalizedValues": [{"Token": t, "Value": v} for t, v in values_of(tokens, lang)]}
                     for lang in LANGUAGES]
        sheets.append({"Name": name, "SheetId": sheet_id, "LanguageList": languages})
    return {"TableId": TABLE_ID, "Sheets": sheets}


def main(argv):
    folder = Path(argv[1]) if len(argv) > 1 else ROOT / "tools" / "localization"
    out = Path(argv[2]) if len(argv) > 2 else ROOT / "assets" / "LocalizationData_Pellamo.json"
    table = build_table(read_fragments(folder))
    out.write_text(json.dumps(table, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    counts = ", ".join(f"{s['Name']} {len(s['LanguageList'][0]['LocalizedValues'])}" for s in table["Sheets"])
    print(f"wrote {out.name}: {counts}")


if __name__ == "__main__":
    main(sys.argv)
