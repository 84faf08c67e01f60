#!/usr/bin/env python3
"""files.json of the browser build: every file the program reads, with where it goes in the
page's file system, in two lists: `first` (what start-up and page_1 open) and `rest` (the other
pages' files in reading order, then the files no page opened), and `scenes`: the files each
scene opens first (found by running the native book headless under strace, scene after scene).

Usage: web-files.py BUILD_WEB_DIR NATIVE_FARMCHORUS > files.json"""
import json
import os
import subprocess
import sys
import tempfile

out, native = sys.argv[1], sys.argv[2]
assets = os.path.join(out, "assets")
font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

entries = {}
def add(url, path):
    entries[url] = {"url": url, "path": path, "size": os.path.getsize(os.path.join(out, url))}

for root, _, files in os.walk(assets):
    for f in sorted(files):
        rel = os.path.relpath(os.path.join(root, f), out)
        add(rel, "/" + rel)
add("fonts/DejaVuSans.ttf", font)
add("sound_lengths.json", "/sound_lengths.json")

# The book's scenes in reading order; the native book visits each, and what it opens on the way
# to one belongs to it (the screenshot taken there marks the end of the visit).
SCENES = ["page_%d" % n for n in range(1, 24) if n != 5] + ["select", "more_apps", "help", "about"]

with tempfile.TemporaryDirectory() as tmp:
    script = os.path.join(tmp, "script")
    with open(script, "w") as s:
        s.write("wait 3000\nscreenshot %s/marker-page_1.png\n" % tmp)
        for scene in SCENES[1:]:
            s.write("goto %s\nwait 2000\nscreenshot %s/marker-%s.png\n" % (scene, tmp, scene))
    log = os.path.join(tmp, "open.log")
    try:
        traced = subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat", "-o", log, native, "--headless",
                                 "--script", script, "--assets", os.path.abspath(assets), "--documents", tmp],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    except OSError:
        traced = False
    if not traced:
        # Where tracing is not allowed (some containers) page_1 waits for every file: slower, still right.
        print("web-files: cannot trace the native book; every file loads before page_1", file=sys.stderr)
    root = os.path.abspath(assets) + "/"
    by_scene, opened, at = {}, [], 0
    for line in open(log) if traced else []:
        if "ENOENT" in line or '"' not in line:
            continue
        path = line.split('"')[1]
        if path.startswith(tmp + "/marker-"):
            by_scene[SCENES[at]] = opened
            opened, at = [], min(at + 1, len(SCENES) - 1)
        elif path.startswith(root) and "assets/" + path[len(root):] in entries:
            opened.append("assets/" + path[len(root):])

def both_sizes(urls):
    """Each picture in both sizes: the canvas in the page decides which one it needs."""
    out = []
    for u in urls:
        other = u.replace("assets/half/", "assets/", 1) if u.startswith("assets/half/") else u.replace("assets/", "assets/half/", 1)
        out += [x for x in (u, other) if x in entries and x not in out]
    return out

scenes, placed = {}, {"fonts/DejaVuSans.ttf", "sound_lengths.json"}
for scene in SCENES:
    scenes[scene] = sorted(u for u in both_sizes(by_scene.get(scene, [])) if u not in placed)
    placed.update(scenes[scene])
if not traced:
    scenes["page_1"] = sorted(u for u in entries if u not in placed)
    placed.update(scenes["page_1"])
first = ["fonts/DejaVuSans.ttf", "sound_lengths.json"] + scenes["page_1"]
# The rest in reading order, so the next pages' files come first; then what no visit opened.
rest = [u for scene in SCENES[1:] for u in scenes[scene]] + sorted(u for u in entries if u not in placed)
json.dump({"first": [entries[u] for u in first], "rest": [entries[u] for u in rest], "scenes": scenes},
          sys.stdout, indent=0)
print()
