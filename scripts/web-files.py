#!/usr/bin/env python3
"""files.json of the browser build: every file the program reads, with where it goes in the
page's file system, in two lists: `first` (what start-up and page_1 open, found by running the
native book headless under strace) and `rest`.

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

# What the book opens from start-up until page_1 is drawn.
with tempfile.TemporaryDirectory() as tmp:
    script = os.path.join(tmp, "script")
    with open(script, "w") as s:
        s.write("wait 3000\nscreenshot %s/shot.png\n" % tmp)
    log = os.path.join(tmp, "open.log")
    subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat", "-o", log, native, "--headless", "--script", script,
                    "--assets", os.path.abspath(assets), "--documents", tmp],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    opened = set()
    root = os.path.abspath(assets) + "/"
    for line in open(log):
        if "ENOENT" in line or '"' not in line:
            continue
        path = line.split('"')[1]
        if path.startswith(root):
            opened.add("assets/" + path[len(root):])
first_urls = {u for u in opened if u in entries}
# Both sizes of each picture: the canvas in the page decides which one it needs.
for u in list(first_urls):
    other = u.replace("assets/half/", "assets/", 1) if u.startswith("assets/half/") else u.replace("assets/", "assets/half/", 1)
    if other in entries:
        first_urls.add(other)
first_urls |= {"fonts/DejaVuSans.ttf", "sound_lengths.json"}
first = [entries[u] for u in sorted(first_urls)]
rest = [entries[u] for u in sorted(entries) if u not in first_urls]
json.dump({"first": first, "rest": rest}, sys.stdout, indent=0)
print()
