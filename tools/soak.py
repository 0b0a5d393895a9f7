#!/usr/bin/env python3
"""Soak: plays many puzzles in a row in one headless game through the automation channel and
records the game's memory after each one: the heap in use (what the game allocated and did not
free) and the resident size (VmRSS), both from the channel's `memory` command.

Each puzzle goes the player's road: a tile of the main menu (Start over when it was finished),
the size the difficulty screen offers, Play, every piece dragged to its home (border first, then pieces next to placed ones),
Back to the menu, the next tile. Exits 1 when the game dies, a puzzle cannot be finished, or the
peak heap in use of the last puzzles lies more than --tolerance above that of the first ones
after the warm-up. The resident size is reported beside it, not judged: on a process of some
50 MiB it swings by several MiB with the freed blocks the C library keeps for reuse.

    python3 tools/soak.py --game build/pellamo-jigsaw --puzzles 50
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

GRID_TOP, GRID_BOTTOM = 200.0, 1700.0  # the menu grid's visible band in the 1080x1920 window


class Game:
    def __init__(self, exe, data_dir, seed):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        self.err = open(os.path.join(data_dir, "game-stderr.txt"), "w")
        self.proc = subprocess.Popen(
            [exe, "--headless", "--control", "--seed", str(seed), "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, text=True, env=env)

    def cmd(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("the game exited (code %s) during: %s" % (self.proc.poll(), line))
        reply = json.loads(answer)
        if not reply.get("ok", False):
            raise RuntimeError("%s -> %s" % (line, reply))
        return reply

    def state(self):
        return self.cmd("state")

    def memory_kib(self):
        """(heap in use, resident) in KiB, as the game itself counts them."""
        answer = self.cmd("memory")
        return answer["heap_kib"] or 0, answer["resident_kib"] or 0

    def quit(self):
        try:
            self.cmd("quit")
        except RuntimeError:
            pass
        return self.proc.wait(timeout=60)


def centre(rect):
    return rect[0] + rect[2] / 2.0, rect[1] + rect[3] / 2.0


def wait_for_scene(game, name, limit=10.0):
    waited = 0.0
    while waited < limit:
        state = game.state()
        if state["scene"] == name:
            return state
        game.cmd("wait 0.25")
        waited += 0.25
    raise RuntimeError("scene %r did not open (still %r)" % (name, game.state()["scene"]))


def open_next_tile(game, played):
    """Taps a visible puzzle tile not played yet, scrolling the grid down when none is."""
    for _ in range(40):
        state = game.state()
        tiles = [n for n in state["nodes"] if n.get("tile") and not n["tile"].get("category")]
        visible = [n for n in tiles if n["rect"][1] >= GRID_TOP and n["rect"][1] + n["rect"][3] <= GRID_BOTTOM]
        fresh = [n for n in visible if n["tile"]["id"] not in played]
        if fresh:
            tile = fresh[0]
            game.cmd("tap %.1f %.1f" % centre(tile["rect"]))
            return tile["tile"]["id"]
        if tiles and all(n["tile"]["id"] in played for n in tiles):
            played.clear()  # every tile of the view was played: go round again
            continue
        game.cmd("wheel 540 900 -6")
        game.cmd("frames 20")
    raise RuntimeError("no puzzle tile to open")


def choose_size_and_play(game):
    """Keeps the size the difficulty screen offers (the last one played) and taps Play."""
    wait_for_scene(game, "Scene Select Dificulty")
    game.cmd("wait 1.5")  # the buttons' opening tween takes no taps
    # A finished puzzle opens on its "complete" face: start it over to play it again.
    nodes = game.state()["nodes"]
    faces = [n["difficulty"]["face"] for n in nodes if "difficulty" in n]
    again = [n for n in nodes if n["path"].endswith("/Start Over")]
    if faces and faces[0] == "complete" and again:
        game.cmd("tap %.1f %.1f" % centre(again[0]["rect"]))
        game.cmd("wait 1.5")
    play = [n for n in game.state()["nodes"] if n["path"].endswith("/Continue Button")]
    if not play:
        raise RuntimeError("no Play button on the difficulty screen")
    # The button takes taps once its picture is in; a tap before that is tried again.
    for attempt in range(5):
        game.cmd("tap %.1f %.1f" % centre(play[0]["rect"]))
        try:
            wait_for_scene(game, "Scene Play", limit=3.0)
            return
        except RuntimeError:
            if attempt == 4:
                raise


def pieces(game):
    return [n["piece"] for n in game.state()["nodes"] if "piece" in n]


def solve(game, width=1080.0, height=1920.0):
    """Drags pieces home until all are: border pieces, then ones beside a placed piece. A piece
    that did not move (clipped at a tray's edge) is left for later; when no piece is in reach,
    the tray row holding one is scrolled."""
    game.cmd("wait 6")  # the drop-down into the docks
    tried = set()
    for _ in range(400):
        ps = pieces(game)
        if not ps:
            raise RuntimeError("the board has no pieces")
        n = max(p["x"] for p in ps) + 1
        home = {(p["x"], p["y"]) for p in ps if p["state"] == "Home"}
        if len(home) == len(ps):
            return len(ps)

        def placeable(p):
            x, y = p["x"], p["y"]
            border = x in (0, n - 1) or y in (0, n - 1)
            return border or any(c in home for c in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))

        def in_reach(p):
            cx, cy = p["center"]
            return 0.03 * width <= cx <= 0.92 * width and 0 <= cy < height

        waiting = [p for p in ps if p["state"] != "Home" and placeable(p)]
        ready = [p for p in waiting if in_reach(p) and (p["x"], p["y"]) not in tried]
        if not ready:
            rows = [p for p in waiting if p["dock"]]
            if rows:  # bring one into reach: scroll its tray row towards it
                cy = rows[0]["center"][1]
                towards_left = rows[0]["center"][0] > 0.92 * width
                x0, x1 = (0.8 * width, 0.2 * width) if towards_left else (0.2 * width, 0.8 * width)
                game.cmd("drag %.1f %.1f %.1f %.1f 12" % (x0, cy, x1, cy))
                game.cmd("wait 0.5")
            else:
                game.cmd("wait 0.5")  # pieces still flying
            tried.clear()
            continue
        p = ready[0]
        game.cmd("drag %.2f %.2f %.2f %.2f 12" % (p["center"][0], p["center"][1], p["home"][0], p["home"][1]))
        game.cmd("frames 20")
        tried.add((p["x"], p["y"]))
    stuck = ["%d:%d %s at %s" % (p["x"], p["y"], p["state"], [round(c) for c in p["center"]])
             for p in pieces(game) if p["state"] != "Home"]
    shot = os.path.join(os.path.dirname(game.err.name), "stuck.png")
    game.cmd("screenshot " + shot)
    raise RuntimeError("the puzzle could not be finished; left: %s (screenshot %s)" % (", ".join(stuck), shot))


def accept_terms(game):
    """A first run shows the terms over the menu; the player accepts them before anything else."""
    buttons = [n for n in game.state()["nodes"] if n["name"] == "Accept Button"]
    if buttons:
        game.cmd("tap %.1f %.1f" % centre(buttons[0]["rect"]))
        game.cmd("wait 1")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default="build/pellamo-jigsaw")
    parser.add_argument("--puzzles", type=int, default=50)
    parser.add_argument("--warmup", type=int, default=5, help="puzzles before memory must stay flat")
    parser.add_argument("--tolerance", type=float, default=0.10, help="allowed growth after the warm-up")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--csv", help="also write puzzle,id,pieces,heap_kib,rss_kib lines here")
    args = parser.parse_args()

    data_dir = tempfile.mkdtemp(prefix="pellamo-soak-")
    game = Game(args.game, data_dir, args.seed)
    game.cmd("frames 60")
    accept_terms(game)
    curve, played = [], set()
    try:
        for i in range(1, args.puzzles + 1):
            wait_for_scene(game, "Main Menu")
            puzzle = open_next_tile(game, played)
            played.add(puzzle)
            choose_size_and_play(game)
            count = solve(game)
            game.cmd("wait 4")  # the completion sequence
            game.cmd("key back")
            wait_for_scene(game, "Main Menu")
            game.cmd("wait 1")
            heap, rss = game.memory_kib()
            curve.append((i, puzzle, count, heap, rss))
            print("puzzle %3d  %s  %3d pieces  heap %7d KiB  VmRSS %7d KiB" % (i, puzzle, count, heap, rss),
                  flush=True)
    except (RuntimeError, json.JSONDecodeError) as e:
        print("soak: FAILED after %d puzzles: %s (game log: %s)" % (len(curve), e, game.err.name))
        game.proc.kill()
        return 1
    code = game.quit()
    if args.csv:
        with open(args.csv, "w") as out:
            out.write("puzzle,id,pieces,heap_kib,rss_kib\n")
            for row in curve:
                out.write("%d,%s,%d,%d,%d\n" % row)
    settled = [heap for (i, _, _, heap, _) in curve if i > args.warmup]
    resident = [rss for (i, _, _, _, rss) in curve if i > args.warmup]
    if code != 0:
        print("soak: the game exited with %d" % code)
        return 1
    if settled:
        # What is held depends on the picture open last, so single values swing with the
        # picture; a leak shows as the highs climbing: the peak of the last puzzles against the
        # peak of the first ones after the warm-up.
        window = max(1, min(10, len(settled) // 2))
        first, last = max(settled[:window]), max(settled[-window:])
        growth = (last - first) / first
        print("soak: %d puzzles; heap in use after the %d warm-up puzzles %d..%d KiB (median %d), peak of the "
              "first %d %d KiB, of the last %d %d KiB (%+.1f %%)"
              % (len(curve), args.warmup, min(settled), max(settled), statistics.median(settled), window, first,
                 window, last, growth * 100))
        print("soak: VmRSS after the warm-up %d..%d KiB (median %d), peak of the first %d %d KiB, of the last %d "
              "%d KiB" % (min(resident), max(resident), statistics.median(resident), window, max(resident[:window]),
                          window, max(resident[-window:])))
        if growth > args.tolerance:
            print("soak: FAILED, memory grew more than %.0f %%" % (args.tolerance * 100))
            return 1
    print("soak: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
