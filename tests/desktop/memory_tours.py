#!/usr/bin/env python3
"""The book (farmchorus) in a real window on Xvfb, driven with X input (xdotool): five tours of
every genre (MUSIC, the genre's farmer, a swipe through its verses back to its home). The memory
line the trace holds at the chooser that starts each tour (after the last home has sat long enough
for its words to go and its next page to be preloaded) is the same after the fifth tour as after
the first, for the real renderer and mixer (layer pictures: within a bound).

usage: memory_tours.py FARMCHORUS
"""
import json
import os
import signal
import time

import smoke
from smoke import H, W, canvas_to_window, fail, launch, wait_for, xdo

GENRES = [("page_1", (377, 482)), ("page_6", (1399, 1028)), ("page_10", (684, 1051)), ("page_14", (1005, 486)),
          ("page_20", (1690, 485))]
MUSIC = (1307, 1454)


def tours_run(env, tmp):
    trace = os.path.join(tmp, "tours.jsonl")
    app = launch(env, trace, {"SDL_AUDIODRIVER": "dummy"})
    wait_for(trace, smoke.shown("page_1"), "first page shown")
    wid = xdo(env, "search", "--sync", "--name", "Farm Chorus").split()[0]
    seen = {"shows": 0, "at": 0, "scene": None}  # read on from where the last look stopped

    def next_shown(what):
        """Waits for the next show.did and the memory line after it; returns the scene and that line."""
        want = seen["shows"] + 1
        end = time.monotonic() + 30
        with open(trace) as f:
            while time.monotonic() < end:
                f.seek(seen["at"])
                chunk = f.read()
                lines = chunk[:chunk.rfind("\n") + 1]
                for line in lines.splitlines(keepends=True):
                    seen["at"] += len(line.encode())
                    e = json.loads(line) if line.strip() else {}
                    if e.get("ev") == "scene" and e.get("phase") == "show.did":
                        seen["shows"] += 1
                        seen["scene"] = e["scene"]
                    elif e.get("ev") == "memory" and seen["shows"] == want:
                        return seen["scene"], e
                time.sleep(0.05)
        fail("no " + what + " shown")

    next_shown("the first page")  # page_1's own show
    def click(xy):
        xdo(env, "mousemove", "--window", wid, *canvas_to_window(*xy), "click", "1")

    def swipe():
        args = ["mousemove", "--window", wid, "900", "300", "mousedown", "1"]
        for x in range(860, 300, -40):
            args += ["mousemove", "--window", wid, str(x), "300", "sleep", "0.02"]
        xdo(env, *args, "mouseup", "1")

    at_chooser = []
    for tour in range(5):
        for home, farmer in GENRES:
            click(MUSIC)
            scene, mem = next_shown("the chooser")
            if scene != "select":
                fail("MUSIC led to " + scene)
            if home == "page_1":
                at_chooser.append({k: mem[k] for k in ("textures", "sounds", "layers", "text")})
            time.sleep(0.3)
            click(farmer)
            if next_shown(home)[0] != home:
                fail("the farmer did not lead to " + home)
            for _ in range(6):
                time.sleep(0.3)
                swipe()
                if next_shown("a verse")[0] == home:
                    break
            else:
                fail("the swipes did not lead back to " + home)
        time.sleep(6.5)  # the last home's words go, its next page is preloaded
    click(MUSIC)
    scene, mem = next_shown("the chooser")
    at_chooser.append({k: mem[k] for k in ("textures", "sounds", "layers", "text")})
    app.send_signal(signal.SIGTERM)
    if app.wait(timeout=10) != 0:
        fail("closing did not exit with 0")
    first, fifth = at_chooser[1], at_chooser[5]
    # Layer pictures are made while the chooser slides in, at a size that depends on where it is
    # on the frame they are made: they must stay within a few window-sized pictures, not match.
    same = all(first[k] == fifth[k] for k in ("textures", "sounds", "text"))
    if not same or first["textures"] == 0 or max(first["layers"], fifth["layers"]) > 4 * W * H * 4:
        fail("memory after the first tour %s, after the fifth %s" % (first, fifth))
    print("memory tours: after the first tour %s, after the fifth %s" % (first, fifth))


if __name__ == "__main__":
    smoke.run_on_xvfb(tours_run)
