#!/usr/bin/env python3
"""Peak memory of the headless game: the main menu, then play at 15x15 and 30x30 pieces.

Each case runs the game in a fresh data folder whose prefs.json stores PuzzlePiecesPerSide,
plays until the board has dropped its pieces into the docks, then reads the high-water mark of
resident memory (VmHWM) and the current resident size (VmRSS) from /proc before quitting.

    tools/peak_memory.py [--game build/pellamo-jigsaw] [--sides 15 30] [--frames 900]
                         [--renderer gpu software]

With --renderer each case runs once per renderer named (the game's --renderer flag); the table
names the renderer the game reported.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile


def proc_status(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "VmRSS"):
                fields[key] = int(value.split()[0]) / 1024.0  # kB to MiB
    return fields


def run_case(game, side, frames, renderer):
    with tempfile.TemporaryDirectory(prefix="pellamo-peak-") as data:
        args = [game, "--headless", "--control", "--seed", "1", "--data-dir", data]
        if renderer:
            args += ["--renderer", renderer]
        if side is not None:
            with open(os.path.join(data, "prefs.json"), "w") as prefs:
                json.dump({"PuzzlePiecesPerSide": side}, prefs)
            args += ["--scene", "Scene Play"]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        log = tempfile.TemporaryFile(mode="w+")
        game_proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=log, text=True, env=env)
        try:
            game_proc.stdin.write(f"frames {frames}\n")
            game_proc.stdin.flush()
            answer = game_proc.stdout.readline()
            if not answer or not json.loads(answer).get("ok"):
                sys.exit(f"peak_memory: the game did not run its frames ({answer.strip() or 'no answer'})")
            memory = proc_status(game_proc.pid)
            game_proc.stdin.write("quit\n")
            game_proc.stdin.flush()
        finally:
            game_proc.communicate(timeout=60)
        if game_proc.returncode != 0:
            sys.exit(f"peak_memory: the game exited with {game_proc.returncode}")
        log.seek(0)
        memory["renderer"] = next((line.split("Renderer: ", 1)[1].strip() for line in log if "Renderer: " in line), "?")
        return memory


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "pellamo-jigsaw"))
    parser.add_argument("--sides", type=int, nargs="*", default=[15, 30])
    parser.add_argument("--frames", type=int, default=900, help="frames played before reading (default 900: 15 s)")
    parser.add_argument("--renderer", nargs="*", default=[None],
                        help="renderers to measure with (gpu, software, auto; default: the game's own choice)")
    options = parser.parse_args()
    if not os.access(options.game, os.X_OK):
        sys.exit(f"peak_memory: no game at {options.game} (run make build first)")
    print(f"{'case':<10} {'renderer':<10} {'peak MiB':>9} {'now MiB':>9}")
    for renderer in options.renderer:
        for side in [None] + options.sides:
            memory = run_case(options.game, side, options.frames, renderer)
            name = "menu" if side is None else f"{side}x{side}"
            print(f"{name:<10} {memory['renderer']:<10} {memory['VmHWM']:>9.1f} {memory['VmRSS']:>9.1f}", flush=True)


if __name__ == "__main__":
    main()
