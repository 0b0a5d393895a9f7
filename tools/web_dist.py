#!/usr/bin/env python3
"""Finishes the browser build's folder for installing and offline play.

Usage: web_dist.py DIST WEB_SOURCES ICONS

- copies the page's app files (the service worker, pwa.js, the web app manifest, the icons);
- writes pellamo-files.json: the SHA-256 of every file the game needs (the app shell, the files
  fetched after the first menu, the puzzle pictures), and a build id made from them;
- writes sw.js with that list at its top, so each build's worker differs from the last one
  exactly when a file did, and caches every file under a key made from its contents;
- writes a brotli (.br) and a gzip (.gz) copy beside each file that compresses, for a static
  server that serves them (nginx's gzip_static and brotli_static, or `make serve-web`).
Run again after changing a file in DIST (the tests do, to deploy a second build).
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# Files kept beside the page but never needed to play: no entry, no offline copy.
NOT_PLAYED = ("Licenses/", "CREDITS.md")
# Already compressed formats gain nothing from brotli or gzip.
COMPRESSED = (".jpg", ".jpeg", ".png", ".ogg", ".webp", ".br", ".gz")
ICONS = {
    "pellamo-jigsaw-192.png": "icons/pellamo-jigsaw-192.png",
    "pellamo-jigsaw-512.png": "icons/pellamo-jigsaw-512.png",
    "pellamo-jigsaw-maskable-512.png": "icons/pellamo-jigsaw-maskable-512.png",
    "pellamo-jigsaw-apple-touch-180.png": "icons/apple-touch-icon.png",
}


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def copy_if_changed(source, dest):
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    if not os.path.exists(dest) or open(source, "rb").read() != open(dest, "rb").read():
        shutil.copyfile(source, dest)


def game_files(dist):
    """Every file the game may need, by its path relative to DIST, '/' separated."""
    found = []
    for folder, _, names in os.walk(dist):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), dist).replace(os.sep, "/")
            if rel.endswith((".br", ".gz")) or rel in ("sw.js", "pellamo-files.json"):
                continue
            if rel.startswith(NOT_PLAYED) or rel.startswith("shots/"):
                continue
            found.append(rel)
    return sorted(found)


def compress(path):
    """Writes path.br and path.gz when they are older than path; answers what it wrote."""
    wrote = []
    stamp = os.stat(path).st_mtime_ns
    br, gz = path + ".br", path + ".gz"
    if not os.path.exists(br) or os.stat(br).st_mtime_ns < stamp:
        subprocess.run(["brotli", "-q", "11", "-f", "-o", br, path], check=True)
        wrote.append(br)
    if not os.path.exists(gz) or os.stat(gz).st_mtime_ns < stamp:
        with open(path, "rb") as f, open(gz + ".tmp", "wb") as raw:
            with gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0, filename="") as out:
                shutil.copyfileobj(f, out)
        os.replace(gz + ".tmp", gz)
        wrote.append(gz)
    return wrote


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: web_dist.py DIST WEB_SOURCES ICONS")
    dist, web, icons = (os.path.abspath(a) for a in sys.argv[1:])
    if not os.path.isfile(os.path.join(dist, "index.html")):
        sys.exit(f"web_dist: no index.html in {dist}")
    if shutil.which("brotli") is None:
        sys.exit("web_dist: the brotli tool is missing (Debian package brotli: scripts/install-deps.sh brotli)")
    for name in ("pwa.js", "manifest.webmanifest"):
        copy_if_changed(os.path.join(web, name), os.path.join(dist, name))
    for source, dest in ICONS.items():
        copy_if_changed(os.path.join(icons, source), os.path.join(dist, dest))

    files = {rel: sha256(os.path.join(dist, rel)) for rel in game_files(dist)}
    pictures = {rel: h for rel, h in files.items() if rel.startswith("pictures/")}
    later = sorted(rel for rel in files if rel.startswith("later/"))
    shell = {rel: h for rel, h in files.items() if rel not in pictures}
    build = hashlib.sha256("".join(f"{rel}\0{h}\n" for rel, h in sorted(files.items())).encode()).hexdigest()[:16]
    listing = {"build": build, "shell": shell, "later": later, "pictures": pictures}
    text = json.dumps(listing, separators=(",", ":"), sort_keys=True)
    with open(os.path.join(dist, "pellamo-files.json"), "w") as f:
        f.write(text + "\n")
    with open(os.path.join(web, "sw.js")) as f:
        worker = f.read()
    worker = f"// Written by the build: this build's files and their SHA-256.\nconst BUILD = {text};\n" + worker
    sw = os.path.join(dist, "sw.js")
    if not os.path.exists(sw) or open(sw).read() != worker:
        with open(sw, "w") as f:
            f.write(worker)

    # Stale copies of files that are gone, then the copies that are missing or old.
    for folder, _, names in os.walk(dist):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith((".br", ".gz")) and not os.path.exists(path[:-3]):
                os.remove(path)
    targets = [rel for rel in list(files) + ["sw.js", "pellamo-files.json"] if not rel.endswith(COMPRESSED)]
    targets += [rel for rel in ("CREDITS.md",) if os.path.exists(os.path.join(dist, rel))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        list(pool.map(lambda rel: compress(os.path.join(dist, rel)), targets))
    print(f"web_dist: build {build}: {len(shell)} app files, {len(pictures)} pictures, {len(later)} fetched later")


if __name__ == "__main__":
    main()
