#!/usr/bin/env python3
"""files.json of the browser build, and each book file renamed to carry its content hash
("assets/images/a.png" -> "assets/images/a.1f2e3d4c5b6a.webp"), so that a new build changes the
names of what changed and nothing else. Pictures are served as lossless WebP (the same pixels,
half the bytes of the generator's PNGs), under the same path in the page's file system: the book
asks for the name in its picture table and its decoders read either kind.

files.json holds:
- `files`: every file the program may read, by its path in the page's file system (without the
  leading "/"): its `url`, `size`, and for a picture its first bytes `head` (base64, as many as the
  book's picture header reader reads), from which the page answers a read of the header alone
  without downloading the file;
- `readers`: for each language and picture size ("en/half", "de/full"), the files that reader's
  book reads, in reading order: `first` (what start-up and page_1's first frame read), `scenes`
  (every other file a scene reads when it is made and in its first seconds, the scenes in reading
  order: the browser's book makes a scene only once they are in) and `more` (that reader's files
  no visit read); found by running the native book headless under strace, one run a scene going
  there from page_1 (so that nothing an earlier page read is missed), on a screen of that
  picture size: a file counts when more than its header was read;
- `program`: the sizes of farmchorus.js and farmchorus.wasm, which the page's progress counts;
- `version`: a digest of the rest.

Usage: web-files.py BUILD_WEB_DIR NATIVE_FARMCHORUS WEBP_CACHE_DIR > files.json
(WEBP_CACHE_DIR keeps each picture's WebP by the PNG's digest, so that a build encodes only what
changed.)"""
import base64
import concurrent.futures
import glob
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

out, native, webp_cache = sys.argv[1], sys.argv[2], sys.argv[3]
assets = os.path.abspath(os.path.join(out, "assets"))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LANGUAGES = ["en", "es", "fr", "de"]
# A screen at half the canvas reads the half-size copies; a screen at the canvas's size the full ones.
SCREENS = {"half": "1024x768", "full": "2048x1536"}
# The bytes the book's picture header reader reads (platform/system/picture_size.h).
HEADER_BYTES = 30
# The book's scenes in reading order; the native book visits each from page_1, and what it reads
# on the way there and in its first VISIT_MS belongs to it (the screenshot taken there marks the
# end of the visit).
VISIT_MS = 4000
SCENES = ["page_%d" % n for n in range(1, 24) if n != 5] + ["select", "more_apps", "help", "about"]

# Every file, by its path in the page's file system ("assets/...", the font, the sound table).
files = {}
for root, _, names in os.walk(assets):
    for name in sorted(names):
        rel = os.path.relpath(os.path.join(root, name), out)
        files[rel] = {"url": rel}
files[FONT.lstrip("/")] = {"url": "fonts/DejaVuSans.ttf"}
files["sound_lengths.json"] = {"url": "sound_lengths.json"}

def is_png(data):
    return data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"

def is_picture(data):
    return is_png(data) or (data[:4] == b"RIFF" and data[8:12] == b"WEBP")

def as_webp(data):
    """The PNG's pixels as lossless WebP (every byte kept, the colour under clear pixels too), or
    None when that is no smaller."""
    cached = os.path.join(webp_cache, hashlib.sha256(data).hexdigest() + ".webp")
    if not os.path.exists(cached):
        os.makedirs(webp_cache, exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            png = os.path.join(tmp, "in.png")
            open(png, "wb").write(data)
            # Written beside, then renamed: an interrupted build leaves no half file in the cache.
            subprocess.run(["cwebp", "-quiet", "-lossless", "-z", "9", "-exact", "-metadata", "none", png,
                            "-o", cached + ".part"], check=True)
            os.replace(cached + ".part", cached)
    webp = open(cached, "rb").read()
    return webp if len(webp) < len(data) else None

def native_reads(language, screen, scene):
    """[(visit, [paths])]: what the native book read past the header at its first frame, on
    page_1, and in a visit to `scene` from there."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "script")
        with open(script, "w") as s:
            # The first frame (the screenshot draws it), then the rest of page_1, then the scene.
            s.write("screenshot %s/marker-first.png\nwait 3000\nscreenshot %s/marker-page_1.png\n" % (tmp, tmp))
            if scene != "page_1":
                s.write("goto %s\nwait %d\nscreenshot %s/marker-%s.png\n" % (scene, VISIT_MS, tmp, scene))
        trace = os.path.join(tmp, "trace")
        # One log per thread (-ff) with times (-ttt) and each descriptor's file (-y): the picture
        # workers' reads are told apart, and put in order with the main thread's markers.
        run = subprocess.run(["strace", "-f", "-ff", "-qq", "-ttt", "-y", "-e", "trace=openat,read", "-o", trace,
                              native, "--headless", "--script", script, "--assets", assets, "--documents", tmp,
                              "--screen", screen, "--language", language],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if run.returncode != 0:
            raise RuntimeError("the native book under strace ended with %d" % run.returncode)
        events = []
        marker = re.compile(r'openat\(.*"%s/marker-([^".]+)\.png' % re.escape(tmp))
        read = re.compile(r'read\(\d+<([^>]+)>, .*, (\d+)\) = (\d+)')
        for log in glob.glob(trace + ".*"):
            for line in open(log, errors="replace"):
                at, _, call = line.partition(" ")
                m = marker.search(call)
                if m:
                    events.append((float(at), "marker", m.group(1)))
                    continue
                m = read.search(call)
                if m and m.group(2) != str(HEADER_BYTES):
                    events.append((float(at), "read", m.group(1)))
    visits, current = [], []
    for _, kind, what in sorted(events):
        if kind == "marker":
            visits.append((what, current))
            current = []
        else:
            key = os.path.relpath(what, out) if what.startswith(assets + "/") else what.lstrip("/")
            if key in files and key not in current:
                current.append(key)
    return visits

def band_of(key):
    """The band alone under a verse ("assets/es/audio/rock/rock_cow.mp3" ->
    "assets/audio/rock/rock_cow_band.mp3", one for every language): a verse page plays it only
    when the child sings, but it must be there then, so it comes with the page."""
    m = re.match(r"assets/(?:[a-z]{2}/)?audio/([a-z_]+)/([a-z_]+)\.mp3$", key)
    return "assets/audio/%s/%s_band.mp3" % m.groups() if m else None

def belongs(key, language, size):
    """A file of this reader by its place alone (for what no visit read): its language's or the
    shared copy (not one a language's own copy shadows), in its picture size where there are two."""
    parts = key.split("/")
    if parts[0] != "assets":
        return True
    rest = parts[1:]
    own = rest[0] in LANGUAGES
    if own and rest[0] != language:
        return False
    if own:
        rest = rest[1:]
    elif language != "en" and "/".join(["assets", language] + rest) in files:
        return False
    half = rest[0] == "half"
    plain = rest[1:] if half else rest
    prefix = ["assets"] + ([language] if own else [])
    has_half = "/".join(prefix + ["half"] + plain) in files
    return not has_half or half == (size == "half")

def twin(key):
    """The other size of a picture: "assets/half/images/a.png" <-> "assets/images/a.png"."""
    parts = key.split("/")
    at = 2 if len(parts) > 2 and parts[1] in LANGUAGES else 1
    return "/".join(parts[:at] + parts[at + 1:]) if parts[at:at + 1] == ["half"] else "/".join(parts[:at] + ["half"] + parts[at:])

with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
    jobs = {(l, s, scene): pool.submit(native_reads, l, SCREENS[s], scene)
            for l in LANGUAGES for s in SCREENS for scene in SCENES}
    readers = {}
    for language in LANGUAGES:
        for size in SCREENS:
            start = dict(jobs[(language, size, "page_1")].result())
            first = start.get("first", [])
            # The sound table is read by the browser's book only (the native one decodes the sounds).
            if "sound_lengths.json" not in first:
                first = ["sound_lengths.json"] + first
            scenes = {}
            for scene in SCENES:
                visit = dict(jobs[(language, size, scene)].result()).get(scene, [])
                scenes[scene] = [k for k in visit if k not in first]
                scenes[scene] += [b for b in map(band_of, scenes[scene]) if b in files and b not in scenes[scene]]
            read = set(first).union(*scenes.values())
            # By place, what no visit read in either size (a picture read at the other size than its
            # place says is drawn that way on this screen: its unread copy stays out).
            other = {twin(k) for k in read}
            more = [k for k in sorted(files) if k not in read and k not in other and belongs(k, language, size)]
            readers["%s/%s" % (language, size)] = {"first": first, "scenes": scenes, "more": more}

# Each PNG as WebP (several encoders at once).
pngs = {}
for key in sorted(files):
    data = open(os.path.join(out, files[key]["url"]), "rb").read()
    if is_png(data):
        pngs[key] = data
with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get("FARM_WEB_JOBS") or os.cpu_count() or 1)) as pool:
    # Each content once: identical PNGs would race for the same cache file.
    distinct = {hashlib.sha256(d).hexdigest(): d for d in pngs.values()}
    encoded = dict(zip(distinct, pool.map(as_webp, distinct.values())))
    webps = {key: encoded[hashlib.sha256(d).hexdigest()] for key, d in pngs.items()}

# Content hashes in the names: the file is renamed where it lies. Files of the same content share
# one copy (the first by name), so a reader downloads it once.
by_digest = {}
for key in sorted(files):
    entry = files[key]
    path = os.path.join(out, entry["url"])
    data = open(path, "rb").read()
    stem, ext = os.path.splitext(entry["url"])
    if webps.get(key):
        data, ext = webps[key], ".webp"
    digest = hashlib.sha256(data).hexdigest()[:12]
    entry["size"] = len(data)
    if is_picture(data):
        entry["head"] = base64.b64encode(data[:HEADER_BYTES]).decode()
    os.remove(path)
    if digest + ext in by_digest:
        entry["url"] = by_digest[digest + ext]
        continue
    entry["url"] = by_digest[digest + ext] = "%s.%s%s" % (stem, digest, ext)
    open(os.path.join(out, entry["url"]), "wb").write(data)

program = {name: os.path.getsize(os.path.join(out, name)) for name in ("farmchorus.js", "farmchorus.wasm")}
listing = {"files": files, "readers": readers, "program": program}
listing["version"] = hashlib.sha256(json.dumps(listing, sort_keys=True).encode()).hexdigest()[:16]
json.dump(listing, sys.stdout, separators=(",", ":"))
print()
