#!/usr/bin/env python3
"""CPU per presented frame of the book in a real 1024 x 768 window on Xvfb: the process's CPU time
(all threads, the GL driver's included, from /proc/<pid>/stat) over the frames it presented, on
"page_1" and on "page_2", with LP_NUM_THREADS unset and set to 1.

  bench/window_frames.py FARMCHORUS [seconds] [--shots DIR] [--pages page_1,page_2] [--threads auto,1]

Each figure is the difference between a run that stays `seconds` on the page and one that quits as
soon as it has settled there, so start-up and the way to the page cancel out. Presented frames are
read from the exit line ("...; N presented"; a build without that count presents every frame).
With --shots, a screenshot of the window at the end of each long run goes to DIR.
"""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

W, H = 1024, 768
SETTLE = 1.5  # seconds on the page before measuring


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    num = os.read(r, 16).decode().strip()
    os.close(r)
    if not num:
        sys.exit("Xvfb did not start")
    return xvfb, ":" + num


def shown(trace, name, timeout=15.0, quiet=False):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            with open(trace) as f:
                for line in f:
                    e = json.loads(line) if line.strip() else {}
                    if e.get("ev") == "scene" and e.get("scene") == name and e.get("phase") == "show.did":
                        return True
        except (FileNotFoundError, json.JSONDecodeError):
            pass
        time.sleep(0.05)
    if quiet:
        return False
    sys.exit("%s was not shown" % name)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime


def run(app, env, tmp, page, stay, shot=None):
    """CPU seconds and presented frames from launch to the end of `stay` seconds on `page`."""
    trace = os.path.join(tmp, "trace.jsonl")
    if os.path.exists(trace):
        os.remove(trace)
    log = open(os.path.join(tmp, "log.txt"), "w+")
    p = subprocess.Popen([app, "--window", "%dx%d" % (W, H), "--trace", trace], env=env, stdout=log, stderr=log)
    shown(trace, "page_1")
    if page == "page_2":
        wid = subprocess.run(["xdotool", "search", "--sync", "--name", "Farm Chorus"], env=env, check=True,
                             capture_output=True, text=True).stdout.split()[0]
        x, y = round(1533 * W / 2048), round(1451 * H / 1536)  # PLAY
        for attempt in range(3):  # a click before the first frame is drawn may go nowhere
            time.sleep(0.5)
            subprocess.run(["xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "1"], env=env,
                           check=True)
            if shown(trace, "page_2", 5.0 if attempt < 2 else 15.0, quiet=attempt < 2):
                break
    time.sleep(SETTLE + stay)
    if p.poll() is not None:
        log.seek(0)
        sys.exit("the book ended early (code %d):\n%s" % (p.returncode, log.read()))
    if shot:
        wid = subprocess.run(["xdotool", "search", "--name", "Farm Chorus"], env=env, check=True,
                             capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["import", "-window", wid, shot], env=env, check=True)
    cpu = cpu_seconds(p.pid)
    p.send_signal(signal.SIGTERM)
    p.wait(timeout=10)
    log.seek(0)
    text = log.read()
    m = re.search(r"desktop: (\d+) frames;[^\n]*?(?:; (\d+) presented)?\n", text)
    if not m:
        sys.exit("no frame line in the log:\n" + text)
    frames = int(m.group(1))
    presented = int(m.group(2)) if m.group(2) else frames
    return cpu, frames, presented


def main():
    args = [a for a in sys.argv[1:]]
    shots = None
    if "--shots" in args:
        i = args.index("--shots")
        shots = args[i + 1]
        del args[i:i + 2]
        os.makedirs(shots, exist_ok=True)
    def option(name, default):
        if name not in args:
            return default
        i = args.index(name)
        value = args[i + 1]
        del args[i:i + 2]
        return value.split(",")
    pages = option("--pages", ["page_1", "page_2"])
    thread_counts = [None if t == "auto" else t for t in option("--threads", ["auto", "1"])]
    app = args[0]
    stay = float(args[1]) if len(args) > 1 else 10.0
    xvfb, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as tmp:
            print("%-7s %-15s | %8s %9s %9s | %10s %9s" % ("page", "LP_NUM_THREADS", "frames", "presented",
                                                           "fps", "CPU/s", "ms/frame"))
            for page in pages:
                for threads in thread_counts:
                    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
                    env.pop("SDL_VIDEODRIVER", None)
                    env.pop("LP_NUM_THREADS", None)
                    if threads:
                        env["LP_NUM_THREADS"] = threads
                    shot = os.path.join(shots, "%s_lp%s.png" % (page, threads or "auto")) if shots else None
                    c0, f0, p0 = run(app, env, tmp, page, 0)
                    c1, f1, p1 = run(app, env, tmp, page, stay, shot)
                    cpu, frames, presented = c1 - c0, f1 - f0, p1 - p0
                    per = 1000 * cpu / presented if presented > 0 else float("nan")
                    print("%-7s %-15s | %8d %9d %9.1f | %9.2fs %9.2f" % (page, threads or "unset", frames, presented,
                                                                      presented / stay, cpu / stay, per))
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
