#!/usr/bin/env python3
"""Idle CPU and cold start of the real game in a window on a virtual display (Xvfb).

Idle: each case starts the game windowed (1080x1920) on an Xvfb display, lets it settle (the
menu's first view; a 30x30 board's baking and its pieces dropped into the trays, which on a busy
machine takes some 20 s with the software renderer, hence --board-settle), then reads the
process's CPU time (utime + stime in /proc/PID/stat, and the main thread's alone) over
--seconds of nothing happening, and quits it. Cold start: the time from starting the game to
the first menu tiles whose pictures are loaded, polled through the automation channel.

    tools/idle_cpu.py [--game build/pellamo-jigsaw] [--before OLD_BINARY] [--seconds 10]
                      [--renderer software gpu] [--runs 3]

With --before the same cases run with an older build too, so one run shows both. The "gpu"
renderer is OpenGL, on llvmpipe under Xvfb. Sound goes to SDL's dummy driver, which still mixes
the music on its thread (counted in the process figure, not in the main thread's). Xvfb comes
from Debian's package (scripts/install-deps.sh xvfb installs it when missing).
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")
HERE = os.path.dirname(os.path.abspath(__file__))


def cpu_seconds(stat_path):
    with open(stat_path) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def start_display(number):
    if not shutil.which("Xvfb"):
        subprocess.run([os.path.join(HERE, "..", "scripts", "install-deps.sh"), "xvfb"], check=True)
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return xvfb
        time.sleep(0.05)
    xvfb.kill()
    sys.exit(f"idle_cpu: Xvfb :{number} did not start")


def game_args(game, data, renderer, side, control):
    with open(os.path.join(data, "prefs.json"), "w") as prefs:
        values = {"TermsAndPrivacyAccepted": 1}
        if side:
            values["PuzzlePiecesPerSide"] = side
        json.dump(values, prefs)
    args = [game, "--seed", "1", "--data-dir", data, "--window", "1080x1920", "--renderer", renderer]
    if control:
        args.append("--control")
    if side:
        args += ["--scene", "Scene Play"]
    return args


def environment(display):
    return dict(os.environ, DISPLAY=f":{display}", SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)  # SDL makes it a quit: the game's own quit path runs
        try:
            proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def idle_case(game, display, renderer, side, settle, seconds):
    with tempfile.TemporaryDirectory(prefix="pellamo-idle-") as data:
        proc = subprocess.Popen(game_args(game, data, renderer, side, False), env=environment(display),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(settle)
            if proc.poll() is not None:
                sys.exit(f"idle_cpu: the game ended early ({proc.returncode})")
            paths = (f"/proc/{proc.pid}/stat", f"/proc/{proc.pid}/task/{proc.pid}/stat")
            before = [cpu_seconds(p) for p in paths]
            start = time.monotonic()
            time.sleep(seconds)
            after = [cpu_seconds(p) for p in paths]
            wall = time.monotonic() - start
        finally:
            stop(proc)
        return [100.0 * (a - b) / wall for a, b in zip(after, before)]


def cold_start(game, display, renderer, limit=20.0):
    with tempfile.TemporaryDirectory(prefix="pellamo-cold-") as data:
        begin = time.monotonic()
        proc = subprocess.Popen(game_args(game, data, renderer, None, True), env=environment(display),
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            while time.monotonic() - begin < limit:
                proc.stdin.write("state\n")
                proc.stdin.flush()
                answer = proc.stdout.readline()
                if not answer:
                    sys.exit("idle_cpu: the game ended during the cold start")
                if '"loaded":true' in answer.replace(" ", ""):
                    return 1000.0 * (time.monotonic() - begin)
            return float("nan")
        finally:
            try:
                proc.stdin.write("quit\n")
                proc.stdin.flush()
            except BrokenPipeError:
                pass
            stop(proc)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(HERE, "..", "build", "pellamo-jigsaw"))
    parser.add_argument("--before", help="an older build of the game to measure beside it")
    parser.add_argument("--seconds", type=float, default=10.0, help="idle time measured (default 10)")
    parser.add_argument("--renderer", nargs="*", default=["software", "gpu"])
    parser.add_argument("--runs", type=int, default=3, help="cold starts per build and renderer (median)")
    parser.add_argument("--board-settle", type=float, default=30.0,
                        help="seconds a 30x30 board gets to bake, drop its pieces and settle (default 30)")
    parser.add_argument("--display", type=int, default=97, help="the Xvfb display number")
    options = parser.parse_args()
    builds = [("after", options.game)] + ([("before", options.before)] if options.before else [])
    for _, game in builds:
        if not os.access(game, os.X_OK):
            sys.exit(f"idle_cpu: no game at {game} (run make build first)")
    xvfb = start_display(options.display)
    try:
        print(f"{'case':<8} {'renderer':<9} {'build':<7} {'process %core':>13} {'main thread %core':>18}")
        for renderer in options.renderer:
            for name, side, settle in (("menu", None, 5.0), ("30x30", 30, options.board_settle)):
                for build, game in builds:
                    total, main_thread = idle_case(game, options.display, renderer, side, settle, options.seconds)
                    print(f"{name:<8} {renderer:<9} {build:<7} {total:>13.1f} {main_thread:>18.1f}", flush=True)
        print(f"\n{'cold start to the first picture tiles':<40} {'renderer':<9} {'build':<7} {'median ms':>9}")
        for renderer in options.renderer:
            for build, game in builds:
                times = [cold_start(game, options.display, renderer) for _ in range(options.runs)]
                print(f"{'':<40} {renderer:<9} {build:<7} {statistics.median(times):>9.0f}  "
                      f"({', '.join(f'{t:.0f}' for t in times)})", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
