#!/usr/bin/env python3
"""Plays a whole puzzle zoomed in through the automation channel.

Zooms the board in with a double tap, then brings every piece from its tray to its home cell,
panning the board with one finger on empty board whenever the home cell is out of view, and
checks that completion zooms back out to the whole board.

    tests/e2e/play_zoomed.py build/pellamo-jigsaw [--pieces 10] [--window 1080x1920] [--shots DIR]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


class Game:
    def __init__(self, exe, data_dir, window):
        args = [exe, "--headless", "--control", "--seed", "1", "--data-dir", data_dir, "--scene", "Scene Play"]
        if window:
            args += ["--window", window]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{line}: {answer}")
        return answer

    def state(self):
        answer = self.ask("state")
        self.window = answer["window"]
        nodes = answer["nodes"]
        view = next(n for n in nodes if n["name"] == "Board Viewport")
        pieces = [n for n in nodes if "piece" in n]
        return view, pieces

    def quit(self):
        self.ask("quit")
        self.proc.wait(timeout=30)


def inside(rect, p, margin=0):
    x, y, w, h = rect
    return x + margin <= p[0] <= x + w - margin and y + margin <= p[1] <= y + h - margin


def pan_to(game, view, home):
    """Drags empty board so `home` comes near the viewport's centre, then lets the glide end."""
    x, y, w, h = view["rect"]
    cx, cy = x + w / 2, y + h / 2
    dx, dy = cx - home[0], cy - home[1]
    # Press at a corner of the viewport on the far side from the target, where the board is
    # empty (placed pieces pass presses to the board).
    sx = x + 30 if dx > 0 else x + w - 30
    sy = y + 30 if dy > 0 else y + h - 30
    steps = 30
    game.ask(f"down -1 {sx} {sy}")
    for i in range(1, steps + 1):
        game.ask(f"move -1 {sx + dx * i / steps} {sy + dy * i / steps}")
    game.ask("frames 10")  # hold still so no glide follows the release
    game.ask(f"up -1 {sx + dx} {sy + dy}")
    game.ask("wait 1.0")


def carry(game, piece, home):
    cx, cy = piece["center"]
    game.ask(f"down -1 {cx} {cy}")
    sx, sy = cx, cy
    if piece["dock"]:
        for i in range(1, 6):  # straight up first: a sideways drag scrolls the tray
            game.ask(f"move -1 {cx} {cy - 30 * i}")
        sy = cy - 150
    steps = 20
    for i in range(1, steps + 1):
        game.ask(f"move -1 {sx + (home[0] - sx) * i / steps} {sy + (home[1] - sy) * i / steps}")
    game.ask(f"up -1 {home[0]} {home[1]}")
    game.ask("wait 0.6")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("--pieces", type=int, default=10)
    parser.add_argument("--window", default="")
    parser.add_argument("--shots", default="")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as data:
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump({"Language": "en", "PuzzlePiecesPerSide": args.pieces}, f)
        game = Game(args.exe, data, args.window)
        game.ask("wait 12")
        view, pieces = game.state()
        x, y, w, h = view["rect"]
        game.ask(f"doubletap {x + w * 0.3} {y + h * 0.3}")
        game.ask("wait 1")
        view, pieces = game.state()
        zoomed = view["zoom"]
        print("zoomed in:", zoomed)
        if zoomed["level"] <= 1.01:
            print("FAIL: the double tap did not zoom in")
            return 1
        pans = 0
        for attempt in range(args.pieces * args.pieces * 4):
            view, pieces = game.state()
            waiting = [p for p in pieces if p["piece"]["state"] != "Home"]
            if not waiting:
                break
            if args.shots and attempt == args.pieces * args.pieces // 2:
                game.ask(f"screenshot {os.path.join(args.shots, 'zoomed_midgame.png')}")
            docked = [p for p in waiting if p["piece"]["dock"] and 60 < p["piece"]["center"][0] < game.window[0] - 60
                      and not inside(view["rect"], p["piece"]["center"])]
            # Pieces that joined a neighbour on the way lie loose in a group: carry those too.
            loose = [p for p in waiting if not p["piece"]["dock"] and inside(view["rect"], p["piece"]["center"], 20)]
            if not docked and not loose:
                game.ask("wait 0.5")
                continue
            # A piece snaps home on the edge or next to a placed one: carry those first.
            n = args.pieces
            home = {(p["piece"]["x"], p["piece"]["y"]) for p in pieces if p["piece"]["state"] == "Home"}
            def placeable(p):
                x, y = p["piece"]["x"], p["piece"]["y"]
                return x in (0, n - 1) or y in (0, n - 1) or bool({(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)} & home)
            pool = [p for p in docked + loose if placeable(p)] or docked + loose
            piece = pool[attempt % len(pool)]["piece"]
            if not inside(view["rect"], piece["home"], margin=30):
                pan_to(game, view, piece["home"])
                pans += 1
                view, pieces = game.state()
                piece = next(p["piece"] for p in pieces
                             if p["piece"]["x"] == piece["x"] and p["piece"]["y"] == piece["y"])
                if not inside(view["rect"], piece["home"], margin=5):
                    continue
            carry(game, piece, piece["home"])
        game.ask("wait 4")
        view, pieces = game.state()
        left = sum(p["piece"]["state"] != "Home" for p in pieces)
        if left:
            print("left:", sorted({(p["piece"]["state"], p["piece"]["dock"], p["piece"]["group"] is not None) for p in pieces if p["piece"]["state"] != "Home"}), [p["piece"]["center"] for p in pieces if p["piece"]["state"] != "Home"][:4])
        print(f"pieces not home: {left}, pans: {pans}, zoom after completion: {view['zoom']}")
        if args.shots:
            game.ask(f"screenshot {os.path.join(args.shots, 'completed.png')}")
        game.quit()
        ok = left == 0 and pans > 0 and abs(view["zoom"]["level"] - 1.0) < 1e-3 and not view["zoom"]["animating"]
        print("OK" if ok else "FAIL")
        return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
