#!/usr/bin/env python3
"""How well sing-it-yourself keeps the child's take with the band, in the real desktop window
(Xvfb, 1024 x 768) with SDL's disk driver as both speaker (SDL_DISKAUDIOFILE) and microphone
(SDL_DISKAUDIOFILEIN). Prints figures; checks nothing.

  bench/sing_align.py FARMCHORUS VERSE_PCM

  FARMCHORUS  the book; VERSE_PCM  bench_verse_pcm (decodes page_2's band and gives its onsets)

The microphone is a known click track: a 3 ms burst every 700 ms from 500 ms. The disk driver
reads it from its start when the capture opens, at the pace of real time, in the frame in which
the band starts; so click k is "sung" at band moment c_k, to within the one mixer block (11.6 ms)
between that frame and the band's first block. On page_2 the microphone button records the whole
verse over the band; play-mine then plays band and take. In the mix of play-mine, the band's start
is found by correlation with the decoded band, the band is taken away, and the clicks left are
where the take put the voice: each minus c_k is how far the voice lands from where it was sung.
The disk driver is not a clock of its own: it writes the mix a few per cent faster than the wall
clock and reads the microphone at the wall clock's pace, so a take of the whole verse is that much
shorter than the band (printed); the clicks in it stay at their places.
The words are measured as bench/word_sync.py does: each word's trace line (the frame drawing it)
against the band's moment for it in the mix, while recording and while playing back.
"""
import array
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from smoke import start_xvfb  # noqa: E402
from word_sync import RATE, Watcher, end_run, find_start, frame_of, measure, segments  # noqa: E402

W, H = 1024, 768
PLAY, SING_MIC, SING_MINE = (1533, 1451), (1790, 200), (1940, 200)  # on the cow page, right of the panel
FIRST_CLICK_MS, CLICK_EVERY_MS, CLICK_MS = 500, 700, 3


def click_track(path, seconds):
    samples = array.array("h", bytes(2 * int(seconds * RATE)))
    starts = []
    t = FIRST_CLICK_MS
    while (t + CLICK_MS) / 1000 < seconds:
        at = int(t * RATE / 1000)
        starts.append(at)
        for i in range(int(CLICK_MS * RATE / 1000)):
            samples[at + i] = 12000 if i % 2 == 0 else -12000
        t += CLICK_EVERY_MS
    with open(path, "wb") as f:
        samples.tofile(f)
    return starts


def clicks_in(residual, threshold=5000, gap=RATE // 10):
    """Frames at which a burst starts in `residual`, each at least `gap` after the last."""
    out, last = [], -gap
    for i, x in enumerate(residual):
        if abs(x) > threshold and i - last >= gap:
            out.append(i)
            last = i
    return out


def summary(label, errs):
    if not errs:
        print("%-40s none" % label)
        return
    print("%-40s %3d: min %+6.1f ms, median %+6.1f, max %+6.1f; %d beyond 20 ms" %
          (label, len(errs), min(errs), statistics.median(errs), max(errs), sum(abs(e) > 20 for e in errs)))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    app, tool = sys.argv[1:]
    tmp = tempfile.mkdtemp(prefix="sing_align_")
    xvfb, display = start_xvfb()
    band = json.loads(subprocess.run([tool, "2", os.path.join(tmp, "band.raw"), "band"], check=True,
                                     capture_output=True, text=True).stdout)
    band["pcm"] = array.array("h", open(os.path.join(tmp, "band.raw"), "rb").read())
    band_ms = len(band["pcm"]) * 1000 / RATE
    mic = os.path.join(tmp, "clicks.raw")
    sung = click_track(mic, band_ms / 1000 + 30)
    mix_file, trace = os.path.join(tmp, "mix.raw"), os.path.join(tmp, "trace.jsonl")
    docs = os.path.join(tmp, "docs")
    os.makedirs(docs)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=mix_file,
               SDL_DISKAUDIOFILEIN=mic)
    log = open(os.path.join(tmp, "log.txt"), "w+")
    p = subprocess.Popen([app, "--window", "%dx%d" % (W, H), "--trace", trace, "--documents", docs],
                         env=env, stdout=log, stderr=log)
    w = Watcher(mix_file, trace)
    w.start()

    def click(xy):
        wid = subprocess.run(["xdotool", "search", "--sync", "--name", "Farm Chorus"], env=env, check=True,
                             capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "mousemove", "--window", wid, str(round(xy[0] * W / 2048)),
                        str(round(xy[1] * H / 1536)), "click", "1"], env=env, check=True, capture_output=True)

    def event(pred, timeout=60):
        return w.wait_for(pred, timeout)

    try:
        event(lambda e: e.get("ev") == "scene" and e.get("scene") == "page_1" and e.get("phase") == "show.did")
        time.sleep(1)
        click(PLAY)
        event(lambda e: e.get("ev") == "scene" and e.get("scene") == "page_2" and e.get("phase") == "show.did")
        time.sleep(1.5)
        click(SING_MIC)
        recorded_from = event(lambda e: e.get("ev") == "audio" and e.get("op") == "play" and e.get("ch") == 3
                              and e.get("sound", "").endswith("_band.mp3"))
        kept = event(lambda e: e.get("ev") == "file" and e.get("path") == "sing_page_2_en.pcm", band_ms / 1000 + 20)
        time.sleep(1)
        click(SING_MINE)
        mine_from = event(lambda e: e.get("ev") == "audio" and e.get("op") == "play" and e.get("ch") == 4)
        time.sleep(band_ms / 1000 + 1.5)
        # Play-mine ends where the sung verse comes back on its channel.
        mine_to = next((t for t, e in w.lines if t > mine_from and e.get("ev") == "audio" and e.get("op") == "play"
                        and e.get("ch") == 3 and not e.get("sound", "").endswith("_band.mp3")), time.perf_counter())
        mix = array.array("h", open(mix_file, "rb").read())

        # From 0.1 s after each start: a word of the sung verse drawn in the frame of the press is not the band's.
        measure("words while recording", w, lambda i: mix, band, recorded_from + 0.1, kept)
        measure("words while playing mine", w, lambda i: mix, band, mine_from + 0.1, mine_to)

        seg = segments(w.sizes)[-1]
        start = find_start(mix, band["pcm"], int(frame_of(seg, mine_from)))
        n = min(len(band["pcm"]), len(mix) - start)
        residual = [mix[start + i] - band["pcm"][i] for i in range(n)]
        heard = clicks_in(residual)
        take_ms = (os.path.getsize(os.path.join(docs, "sing_page_2_en.pcm")) - 44) / 2 * 1000 / RATE
        # Each click sung within the take, against the burst heard nearest it (within 100 ms).
        errs, missing = [], 0
        for c in (c for c in sung if c < min(take_ms, band_ms) * RATE / 1000):
            near = [h for h in heard if abs(h - c) < RATE // 10]
            if near:
                errs.append((min(near, key=lambda h: abs(h - c)) - c) * 1000 / RATE)
            else:
                missing += 1
        print("play-mine lasted %.0f ms of the wall clock" % ((mine_to - mine_from) * 1000))
        print("take %.0f ms over a band of %.0f ms; of the clicks sung in it %d heard in play-mine, %d not; "
              "%d bursts heard in all" % (take_ms, band_ms, len(errs), missing, len(heard)))
        summary("voice played back - where it was sung", errs)
        log.seek(0)
        print("".join(line for line in log if line.startswith(("audio:", "recorder:", "sing:"))), end="")
    finally:
        end_run(w, p, xvfb, tmp)


if __name__ == "__main__":
    main()
