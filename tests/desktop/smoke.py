#!/usr/bin/env python3
"""The desktop loop in a real window on Xvfb, driven with real X input (xdotool).

Run 1: the first scene is drawn, a drag swipes to the second scene, Escape opens the exit
dialog, and a click on its YES button ends the process with code 0 within a second.
Run 2: on SDL's disk audio driver the looping sound is mixed into the output file, the short
sound's completion reaches the page, and the recorder captures the disk driver's input file.
"""
import array
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

# Usage: smoke.py BINARY (the stand-in book); book_smoke.py drives the book itself.
DEMO = sys.argv[1]
W, H = 1024, 768


def die_with_parent():
    """Runs in each child before exec: a test killed at its timeout takes Xvfb and the app with it."""
    import ctypes
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            preexec_fn=die_with_parent)
    os.close(w)
    num = os.read(r, 16).decode().strip()
    os.close(r)
    if not num:
        fail("Xvfb did not start")
    return xvfb, ":" + num


def events(trace):
    try:
        with open(trace) as f:
            return [json.loads(line) for line in f if line.strip()]
    except FileNotFoundError:
        return []


def wait_for(trace, pred, what, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for e in events(trace):
            if pred(e):
                return e
        time.sleep(0.05)
    fail("no " + what + " in the trace")


def xdo(env, *args):
    r = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True)
    if r.returncode != 0:
        fail("xdotool %s: exit %d: %s" % (" ".join(args), r.returncode, r.stderr.strip()))
    return r.stdout


def find_window(env, timeout=10.0):
    """The app's window id. A search can fail outright while windows come and go, so it is retried."""
    end = time.monotonic() + timeout
    while True:
        r = subprocess.run(["xdotool", "search", "--name", "Farm Chorus"], env=env, capture_output=True, text=True)
        if r.returncode == 0 and r.stdout.split():
            return r.stdout.split()[0]
        if time.monotonic() > end:
            fail("no window named Farm Chorus: %s" % r.stderr.strip())
        time.sleep(0.05)


def launch(env, trace, extra_env=None, extra_args=(), size=(W, H)):
    e = dict(env)
    # In sanitizer builds the GL driver's allocations left at exit are not the app's leaks.
    e["ASAN_OPTIONS"] = (e.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    e.update(extra_env or {})
    return subprocess.Popen([DEMO, "--window", "%dx%d" % size, "--trace", trace, *extra_args], env=e,
                            preexec_fn=die_with_parent)


def shown(name):
    return lambda e: e.get("ev") == "scene" and e.get("scene") == name and e.get("phase") == "show.did"


def canvas_to_window(x, y, size=(W, H)):
    """Where a canvas point lands in a window of `size`: the canvas keeps its shape, centred."""
    scale = min(size[0] / 2048, size[1] / 1536)
    return str(round((size[0] - 2048 * scale) / 2 + x * scale)), str(round((size[1] - 1536 * scale) / 2 + y * scale))


def drawn_colours(env, wid, shot, least, timeout=10.0):
    """Screenshots the window until it shows at least `least` colours (the first frame may take a
    moment); returns the count or fails."""
    colours, end = 0, time.monotonic() + timeout
    while colours < least and time.monotonic() < end:
        time.sleep(0.3)
        subprocess.run(["import", "-window", wid, shot], env=env, check=True)
        colours = int(subprocess.run(["identify", "-format", "%k", shot], env=env, check=True,
                                     capture_output=True, text=True).stdout)
    if colours < least:
        fail("the first scene looks blank (%d colours)" % colours)
    return colours


def exit_by_yes(env, wid, trace, app, words=("EXIT", "ARE YOU SURE?", "YES")):
    """Escape opens the exit dialog; a click on YES where the trace puts it must end the app with
    code 0 within a second. Returns the seconds it took. `words`: the dialog's title, message and
    YES label in the book's language."""
    title, message, yes_label = words
    xdo(env, "key", "--window", wid, "Escape")
    dialog = wait_for(trace, lambda e: e.get("ev") == "dialog" and e.get("op") == "open", "exit dialog")
    if dialog.get("title") != title or dialog.get("message") != message:
        fail("unexpected dialog " + json.dumps(dialog, ensure_ascii=False))
    yes = next(b for b in dialog["buttons"] if b["label"] == yes_label)
    xdo(env, "mousemove", "--window", wid, *canvas_to_window(yes["x"], yes["y"]), "click", "1")
    clicked = time.monotonic()
    try:
        code = app.wait(timeout=5)
    except subprocess.TimeoutExpired:
        app.kill()
        fail("YES did not end the app")
    took = time.monotonic() - clicked
    if code != 0 or took > 1.0:
        fail("exit code %d after %.2f s" % (code, took))
    wait_for(trace, lambda e: e.get("ev") == "quit", "quit", timeout=0.1)
    return took


def window_run(env, tmp):
    trace = os.path.join(tmp, "trace1.jsonl")
    app = launch(env, trace, {"SDL_AUDIODRIVER": "dummy"})
    wait_for(trace, shown("one"), "first scene shown")
    wid = find_window(env)
    colours = drawn_colours(env, wid, os.path.join(tmp, "first.png"), 4)

    xdo(env, "mousemove", "--window", wid, "512", "700", "click", "1")
    xdo(env, "mousemove", "--window", wid, "800", "400", "mousedown", "1")
    for x in range(760, 160, -40):
        xdo(env, "mousemove", "--window", wid, str(x), "400")
        time.sleep(0.02)
    xdo(env, "mouseup", "1")
    wait_for(trace, lambda e: e.get("ev") == "goto" and e.get("scene") == "two", "swipe to the second scene")
    wait_for(trace, shown("two"), "second scene shown")

    took = exit_by_yes(env, wid, trace, app)
    print("window run: drawn (%d colours), swiped, exit dialog, YES -> exit 0 in %.2f s" % (colours, took))


def disk_audio_run(env, tmp):
    trace = os.path.join(tmp, "trace2.jsonl")
    out = os.path.join(tmp, "mix.raw")
    mic = os.path.join(tmp, "mic.raw")  # 16-bit mono at 44.1 kHz: a steady ramp
    with open(mic, "wb") as f:
        array.array("h", ((i * 37) % 20000 - 10000 for i in range(44100 * 3))).tofile(f)
    app = launch(env, trace, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": out, "SDL_DISKAUDIOFILEIN": mic})
    wait_for(trace, lambda e: e.get("ev") == "audio" and e.get("op") == "complete" and e.get("ch") == 3,
             "completion of the short sound")
    rec = wait_for(trace, lambda e: e.get("ev") == "recorded", "end of the recording")
    time.sleep(1.0)  # let the loop run into the file
    app.send_signal(signal.SIGTERM)  # closing the window
    if app.wait(timeout=5) != 0:
        fail("closing did not exit with 0")
    wait_for(trace, lambda e: e.get("ev") == "quit", "quit on closing", timeout=0.1)
    samples = array.array("h")
    with open(out, "rb") as f:
        samples.frombytes(f.read())
    loud = max((abs(s) for s in samples), default=0)
    if len(samples) < 44100 or loud < 2000:
        fail("the mix is silent (%d samples, peak %d)" % (len(samples), loud))
    with open(rec["file"], "rb") as f:
        wav = f.read()
    captured = array.array("h")
    captured.frombytes(wav[44:])
    if wav[:4] != b"RIFF" or len(captured) < 44100 // 4 or max(map(abs, captured), default=0) < 5000:
        fail("the recording holds no input (%d bytes)" % len(wav))
    print("disk audio run: %d samples mixed, peak %d; completion delivered; %d samples recorded"
          % (len(samples), loud, len(captured)))


def run_on_xvfb(*runs):
    """Runs each run(env, tmp) against one X server of its own, in a scratch folder."""
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    env.pop("SDL_VIDEODRIVER", None)
    try:
        with tempfile.TemporaryDirectory() as tmp:
            # The user's own store (a language chosen there, a genre) stays out of the runs.
            env["XDG_DATA_HOME"] = os.path.join(tmp, "user-data")
            for run in runs:
                run(env, tmp)
    finally:
        xvfb.terminate()
        xvfb.wait()
    print("%d passed, 0 failed" % len(runs))


if __name__ == "__main__":
    run_on_xvfb(window_run, disk_audio_run)
