#!/usr/bin/env python3
"""How far each lyric word is drawn from its voice in the real desktop window (Xvfb, 1024 x 768),
with SDL's disk driver as the speaker. Prints figures; checks nothing.

  bench/word_sync.py FARMCHORUS VERSE_PCM [--stall] [--unplug]

  FARMCHORUS  the book; VERSE_PCM  bench_verse_pcm (a verse decoded, and its words' moments)

A watcher polls, about every half millisecond, the size of the mix file (SDL_DISKAUDIOFILE) and
the trace: a word's moment is when its trace line appears (the frame that draws it), a block's
moment is when the driver writes it. The disk driver writes through a 4096-byte stdio buffer, so
the file grows at the mix of the block that begins at its new size; between two such steps the
blocks are spread evenly. Where each play of a verse begins in the mix is found by correlating
the mix with the decoded recording; word n is sung at the sum of its first n delays after that.

Runs: the hip hop cow (page_21) and pig (page_23) verses, then page_2 for three loops.
--stall: the process is stopped for 2 s (SIGSTOP, SIGCONT) in page_2's first loop.
--unplug: in page_2's second loop the device fails: the process's file size limit stops the disk
driver's writes (SDL reports the device removed) and a folder in the mix file's place keeps it
from opening; 4 s later both go and the book finds the device again.
"""
import array
import bisect
import json
import os
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from smoke import start_xvfb  # noqa: E402

W, H = 1024, 768
RATE = 44100
PLAY, MUSIC, HIPHOP_FARMER, STANDARD_FARMER = (1533, 1451), (1307, 1454), (1690, 485), (377, 482)


class Watcher(threading.Thread):
    def __init__(self, mix, trace):
        super().__init__(daemon=True)
        self.mix, self.trace = mix, trace
        self.sizes = []  # (seconds, bytes), each change; a smaller size starts a new file
        self.lines = []  # (seconds, event)
        self.done = False

    def run(self):
        last, at, tail = -1, 0, b""
        while not self.done:
            now = time.perf_counter()
            try:
                size = os.stat(self.mix).st_size if os.path.isfile(self.mix) else -1
            except FileNotFoundError:
                size = -1
            if size != last and size >= 0:
                self.sizes.append((now, size))
            last = size
            try:
                with open(self.trace, "rb") as f:
                    f.seek(at)
                    chunk = f.read()
                at += len(chunk)
                tail += chunk
                *full, tail = tail.split(b"\n")
                for line in full:
                    if line.strip():
                        self.lines.append((now, json.loads(line)))
            except FileNotFoundError:
                pass
            time.sleep(0.0004)

    def wait_for(self, pred, timeout=30):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for t, e in list(self.lines):
                if pred(e):
                    return t
            time.sleep(0.02)
        sys.exit("timed out")


def segments(sizes):
    """Files of the mix, each a list of (seconds, first frame of the block mixed then)."""
    segs, cur, prev = [], [], None
    for t, s in sizes:
        if prev is not None and s < prev:
            segs.append(cur)
            cur = []
        if s > 0:
            cur.append((t, s // 2))  # mono 16-bit: the block at this frame was mixed now
        prev = s
    segs.append(cur)
    return [s for s in segs if len(s) > 2]


def wall_of(seg, frame):
    frames = [f for _, f in seg]
    i = max(0, min(bisect.bisect_right(frames, frame) - 1, len(seg) - 2))
    (t0, f0), (t1, f1) = seg[i], seg[i + 1]
    if t1 - t0 < 0.1 and f1 > f0:
        return t0 + (frame - f0) * (t1 - t0) / (f1 - f0)
    return t0 + (frame - f0) / RATE  # across a stall: the blocks before it at their own pace


def frame_of(seg, wall):
    times = [t for t, _ in seg]
    i = max(0, min(bisect.bisect_right(times, wall) - 1, len(seg) - 2))
    (t0, f0), (t1, f1) = seg[i], seg[i + 1]
    return f0 + (wall - t0) * ((f1 - f0) / (t1 - t0) if t1 - t0 < 0.1 else RATE)


def envelope(samples, start, n, step=44):
    return [sum(abs(x) for x in samples[start + k * step:start + (k + 1) * step:4]) for k in range(n)]


def best_lag(a, b, lags):
    """The lag (in b's units) at which a matches b best."""
    def score(lag):
        return sum(x * b[i + lag] for i, x in enumerate(a) if 0 <= i + lag < len(b))
    return max(lags, key=score)


def find_start(mix, verse, guess):
    """The mix frame at which the verse's frame 0 lies, near `guess`."""
    span = 3000  # ms of the recording compared, from its first word
    first = 400
    a = envelope(verse, first * 44, span)
    base = max(0, guess + first * 44 - 400 * 44)
    b = envelope(mix, base, span + 800)
    lag = best_lag(a, b, range(0, 800))
    coarse = base + lag * 44 - first * 44
    # To the sample, over 60 ms of the first word.
    at = first * 44
    fine = verse[at:at + 2646]
    lo = coarse - 88
    window = mix[lo + at:lo + at + 2646 + 176]
    return lo + best_lag(fine, window, range(0, 176))


def measure(label, w, mix_path, verse_pcm, after=None, before=None):
    """Word minus voice (ms) for each word shown in the run of `w` between `after` and `before`."""
    words = [(t, e) for t, e in w.lines if e.get("ev") == "word" and (after is None or t > after)
             and (before is None or t < before)]
    plays, cur = [], []
    for t, e in words:
        if cur and e["n"] <= cur[-1][1]["n"]:
            plays.append(cur)
            cur = []
        cur.append((t, e))
    if cur:
        plays.append(cur)
    segs = segments(w.sizes)
    errs = []
    for play in plays:
        t0 = play[0][0]
        i = next((i for i, s in enumerate(segs) if s[0][0] <= t0 <= s[-1][0]), None)
        if i is None:
            continue
        seg, mix = segs[i], mix_path(i)
        guess = int(frame_of(seg, t0) - verse_pcm["onsets"][play[0][1]["n"] - 1] * 44.1)
        start = find_start(mix, verse_pcm["pcm"], guess)
        for t, e in play:
            voice = wall_of(seg, start + verse_pcm["onsets"][e["n"] - 1] * 44.1)
            errs.append((t - voice) * 1000)
    if errs:
        print("%-34s %3d words: word - voice min %+6.1f ms, median %+6.1f, max %+6.1f; %d beyond 10 ms" %
              (label, len(errs), min(errs), statistics.median(errs), max(errs), sum(abs(e) > 10 for e in errs)))
    else:
        print("%-34s no words" % label)
    return errs


def end_run(watcher, book, xvfb, tmp):
    """Stops the watcher, the book (SIGTERM, its orderly end) and the X server; removes `tmp`."""
    watcher.done = True
    if book.poll() is None:
        book.send_signal(signal.SIGTERM)
        book.wait(10)
    xvfb.kill()
    shutil.rmtree(tmp, ignore_errors=True)


def verse(tool, page, tmp):
    raw = os.path.join(tmp, "verse%d.raw" % page)
    info = json.loads(subprocess.run([tool, str(page), raw], check=True, capture_output=True, text=True).stdout)
    info["pcm"] = array.array("h", open(raw, "rb").read())
    return info


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit(__doc__)
    app, tool = args
    stall, unplug = "--stall" in sys.argv, "--unplug" in sys.argv
    tmp = tempfile.mkdtemp(prefix="word_sync_")
    xvfb, display = start_xvfb()
    mix_file, trace = os.path.join(tmp, "mix.raw"), os.path.join(tmp, "trace.jsonl")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=mix_file)
    os.makedirs(os.path.join(tmp, "docs"))
    log = open(os.path.join(tmp, "log.txt"), "w+")
    # The file size limit must not kill the process: its signal is ignored (inherited by exec).
    p = subprocess.Popen([app, "--window", "%dx%d" % (W, H), "--trace", trace, "--documents", os.path.join(tmp, "docs")],
                         env=env, stdout=log, stderr=log, preexec_fn=lambda: signal.signal(signal.SIGXFSZ, signal.SIG_IGN))
    w = Watcher(mix_file, trace)
    w.start()
    saved = []  # mix files moved away, in order

    def mix_path(i):
        # The mix of the i-th file the device wrote: those moved away, then the current one.
        files = saved + [mix_file]
        return array.array("h", open(files[i], "rb").read()) if i < len(files) else array.array("h")

    def xdo(*a):
        subprocess.run(["xdotool", *a], env=env, check=True, capture_output=True)

    def click(xy):
        wid = subprocess.run(["xdotool", "search", "--sync", "--name", "Farm Chorus"], env=env, check=True,
                             capture_output=True, text=True).stdout.split()[0]
        xdo("mousemove", "--window", wid, str(round(xy[0] * W / 2048)), str(round(xy[1] * H / 1536)), "click", "1")

    def swipe_left():
        wid = subprocess.run(["xdotool", "search", "--name", "Farm Chorus"], env=env, check=True,
                             capture_output=True, text=True).stdout.split()[0]
        a = ["mousemove", "--window", wid, "900", "300", "mousedown", "1"]
        for x in range(860, 300, -40):
            a += ["mousemove", "--window", wid, str(x), "300", "sleep", "0.02"]
        xdo(*a, "mouseup", "1")

    def shown(scene):
        return w.wait_for(lambda e: e.get("ev") == "scene" and e.get("scene") == scene and e.get("phase") == "show.did")

    def words_seen(after, count):
        end = time.monotonic() + 200
        while time.monotonic() < end:
            if sum(1 for t, e in list(w.lines) if t > after and e.get("ev") == "word") >= count:
                return
            time.sleep(0.05)

    try:
        shown("page_1")
        time.sleep(1)
        # The hip hop verses: the chooser, the hip hop farmer, then its verses one swipe apart.
        click(MUSIC)
        shown("select")
        time.sleep(1)
        click(HIPHOP_FARMER)
        shown("page_20")
        for page in (21, 22, 23):
            time.sleep(1)
            swipe_left()
            t = shown("page_%d" % page)
            if page == 22:
                continue
            v = verse(tool, page, tmp)
            words_seen(t, len(v["onsets"]))
            measure("page_%d (hip hop %s)" % (page, "cow" if page == 21 else "pig"), w, mix_path, v, t,
                    time.perf_counter())
        time.sleep(1)
        swipe_left()
        shown("page_20")
        time.sleep(1)
        click(MUSIC)
        time.sleep(1.5)
        click(STANDARD_FARMER)
        time.sleep(2)
        click(PLAY)
        t2 = shown("page_2")
        cow = verse(tool, 2, tmp)
        n = len(cow["onsets"])
        events = {}
        if stall:
            words_seen(t2, 10)
            os.kill(p.pid, signal.SIGSTOP)
            time.sleep(2)
            events["stall"] = time.perf_counter()
            os.kill(p.pid, signal.SIGCONT)
        if unplug:
            words_seen(t2, n + 5)
            resource.prlimit(p.pid, resource.RLIMIT_FSIZE, (os.path.getsize(mix_file), resource.RLIM_INFINITY))
            saved.append(mix_file + ".1")
            os.rename(mix_file, saved[-1])
            os.mkdir(mix_file)
            events["unplug"] = time.perf_counter()
            time.sleep(4)
            resource.prlimit(p.pid, resource.RLIMIT_FSIZE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
            os.rmdir(mix_file)
        words_seen(t2, 3 * n)
        t_end2 = time.perf_counter()
        measure("page_2, 3 loops" + (" (before the device fails)" if unplug else ""), w, mix_path, cow, t2,
                events.get("unplug", t_end2))
        if stall:
            measure("page_2 after the stall", w, mix_path, cow, events["stall"], t_end2)
        if unplug:
            back = next((t for t, _ in w.sizes if t > events["unplug"] + 4), None)
            measure("page_2 once sound is back", w, mix_path, cow, back, t_end2)
        log.seek(0)
        print("".join(line for line in log if line.startswith("audio:")), end="")
    finally:
        end_run(w, p, xvfb, tmp)


if __name__ == "__main__":
    main()
