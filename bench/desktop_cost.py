#!/usr/bin/env python3
"""What the desktop book costs a reader: the real farmchorus window on Xvfb (1024 x 768, or --window), driven
with X input (xdotool), beside an empty SDL window doing nothing but presenting one window-sized
texture.

Prints, for LP_NUM_THREADS unset and set to 1:
  - start-up to the first presented frame (the program's own log line) beside the empty window's;
  - resident and peak memory after each of five tours of all genres (home -> MUSIC -> the genre's
    farmer on the chooser -> swipe through its verses back to its home) beside the empty window's;
  - the longest present-to-present frame at each page change of a tour, and while a page sits
    (its preload of the next page happens then);
  - CPU time (all threads, from /proc) per presented frame over 10 s on page_1 and a verse page,
    and on the colouring page while a finger paints, with 10 and with 10,000 segments already
    painted.

With --memory-breakdown, the resident memory after each tour and at its highest (sampled every
quarter second) is also split by kind of mapping (see memory_breakdown).

usage: desktop_cost.py FARMCHORUS EMPTY_WINDOW [--tours N] [--dwell S] [--threads unset,1]
                       [--renderer opengl|software] [--skip-cpu] [--skip-startup] [--memory-breakdown] [--window WxH]
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from smoke import canvas_to_window, start_xvfb  # noqa: E402  (one way to start Xvfb and place points, for the desktop tests and this)

W, H = 1024, 768
TICK = os.sysconf("SC_CLK_TCK")
GENRES = [("NFarmer_On", "page_1"), ("RFarmer", "page_6"), ("RB_Farmer_On", "page_10"),
          ("GFarmer_On", "page_14"), ("HFarmer_On", "page_20")]
FARMERS = {"NFarmer_On": (377, 482), "RFarmer": (1399, 1028), "RB_Farmer_On": (684, 1051),
           "GFarmer_On": (1005, 486), "HFarmer_On": (1690, 485)}
MUSIC, PLAY, MORE_APPS = (1307, 1454), (1533, 1451), (1024, 1456)


def memory(pid):
    """Resident and peak resident size in MB."""
    out = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            k, _, v = line.partition(":")
            if k in ("VmRSS", "VmHWM"):
                out[k] = int(v.split()[0]) / 1024
    return out.get("VmRSS", 0), out.get("VmHWM", 0)


MB64 = 64 << 20
DRIVER = ("dri", "gallium", "llvm", "libgl", "mesa", "glapi", "libdrm", "libvulkan", "libz3")


def memory_breakdown(pid):
    """Resident MB of the process's mappings by kind: the main heap, the allocator's thread
    arenas (64 MB-aligned anonymous heaps), other anonymous mappings of a megabyte or more (large
    blocks mapped apart: pixels, samples, the GL driver's buffers), smaller anonymous ones (stacks,
    small mappings), shared memory, the GL driver's files and the other files."""
    kinds = dict.fromkeys(("heap", "arenas", "anon>=1MB", "anon<1MB", "shm", "driver files", "other files"), 0.0)
    maps = []
    with open("/proc/%d/smaps" % pid) as f:
        cur = None
        for line in f:
            head = line.split()
            if "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                lo, hi = (int(x, 16) for x in head[0].split("-"))
                cur = {"lo": lo, "hi": hi, "perms": head[1], "path": " ".join(head[5:]), "rss": 0}
                maps.append(cur)
            elif head[0] == "Rss:" and cur is not None:
                cur["rss"] = int(head[1]) / 1024
    for i, m in enumerate(maps):
        path = m["path"]
        if path == "[heap]":
            k = "heap"
        elif path.startswith("/dev/shm") or path.startswith("/SYSV") or path.startswith("/memfd") or "(deleted)" in path:
            k = "shm"
        elif path.startswith("/"):
            k = "driver files" if any(d in path.lower() for d in DRIVER) else "other files"
        elif path:
            k = "anon<1MB"  # [stack], [vdso], ...
        else:
            nxt = maps[i + 1] if i + 1 < len(maps) else None
            arena = m["lo"] % MB64 == 0 and (m["hi"] - m["lo"] == MB64 or (
                nxt and nxt["lo"] == m["hi"] and nxt["perms"].startswith("---") and not nxt["path"] and nxt["hi"] - m["lo"] == MB64))
            k = "arenas" if arena else ("anon>=1MB" if m["hi"] - m["lo"] >= (1 << 20) else "anon<1MB")
        kinds[k] += m["rss"]
    return kinds


def breakdown_line(kinds):
    return ", ".join("%s %.0f" % (k, v) for k, v in kinds.items()) + " MB"


class PeakSampler:
    """The breakdown at the highest resident size seen, sampled every quarter second."""

    def __init__(self, pid):
        self.pid, self.rss, self.kinds, self.done = pid, 0.0, None, threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while not self.done.wait(0.25):
            try:
                rss, _ = memory(self.pid)
                if rss > self.rss:
                    self.rss, self.kinds = rss, memory_breakdown(self.pid)
            except (FileNotFoundError, ProcessLookupError):
                return

    def stop(self):
        self.done.set()
        self.thread.join()


def cpu_ms(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000.0 / TICK  # utime + stime of all threads


class App:
    def __init__(self, binary, env, tmp, name):
        self.trace = os.path.join(tmp, name + ".jsonl")
        self.log = open(os.path.join(tmp, name + ".log"), "w+")
        self.env = env
        self.proc = subprocess.Popen([binary, "--window", "%dx%d" % (W, H), "--trace", self.trace,
                                      "--documents", tempfile.mkdtemp(dir=tmp), "--photos", tmp],
                                     env=env, stdout=self.log, stderr=self.log)
        self.read_at = 0
        self.seen = []
        self.wid = None

    def events(self):
        try:
            with open(self.trace) as f:
                f.seek(self.read_at)
                chunk = f.read()
        except FileNotFoundError:
            return self.seen
        done = chunk.rfind("\n") + 1
        self.read_at += len(chunk[:done].encode())
        self.seen += [json.loads(line) for line in chunk[:done].splitlines() if line.strip()]
        return self.seen

    def wait_for(self, pred, what, timeout=20.0, after=0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for i, e in enumerate(self.events()[after:], after):
                if pred(e):
                    return i, e
            if self.proc.poll() is not None:
                sys.exit("farmchorus ended while waiting for " + what)
            time.sleep(0.02)
        sys.exit("no " + what + " in the trace")

    def shown(self, scene, after):
        return self.wait_for(lambda e: e.get("ev") == "scene" and e.get("phase") == "show.did" and
                             e.get("scene") == scene, scene + " shown", after=after)

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True)

    def window(self):
        for _ in range(50):  # the window may not have its name yet
            if self.wid:
                break
            found = subprocess.run(["xdotool", "search", "--name", "Farm Chorus"], env=self.env,
                                   capture_output=True, text=True).stdout.split()
            self.wid = found[0] if found else None
            time.sleep(0.1)
        if not self.wid:
            sys.exit("no Farm Chorus window")
        return self.wid

    def click(self, canvas_xy):
        self.xdo("mousemove", "--window", self.window(), *canvas_to_window(*canvas_xy, (W, H)), "click", "1")

    def swipe_left(self):
        args = ["mousemove", "--window", self.window(), *canvas_to_window(1800, 600, (W, H)), "mousedown", "1"]
        for x in range(860, 300, -40):
            args += ["mousemove", "--window", self.window(), *canvas_to_window(2 * x, 600, (W, H)), "sleep", "0.02"]
        self.xdo(*args, "mouseup", "1")

    def first_frame_ms(self):
        end = time.monotonic() + 20
        while time.monotonic() < end:
            self.log.seek(0)
            m = re.search(r"first frame after (\d+) ms", self.log.read())
            if m:
                return float(m.group(1))
            time.sleep(0.02)
        sys.exit("no first-frame line in the log")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def longest_frame(events, t0, t1):
    """The longest present-to-present gap reported by the frame lines within [t0, t1]."""
    gaps = [e["longest"] for e in events if e.get("ev") == "frames" and t0 <= e["t"] <= t1]
    return max(gaps, default=0.0)


def empty_window(binary, env, tmp):
    starts = []
    for _ in range(3):
        p = subprocess.Popen([binary, "%dx%d" % (W, H)], env=env, stdout=subprocess.PIPE, text=True)
        line = p.stdout.readline()
        m = re.search(r"after (\d+) ms", line)
        starts.append(float(m.group(1)) if m else float("nan"))
        time.sleep(2.0)
        rss, peak = memory(p.pid)
        kinds = memory_breakdown(p.pid)
        p.send_signal(signal.SIGTERM)
        p.wait(timeout=10)
    return starts, rss, peak, kinds


def startups(binary, env, tmp, n=3):
    out = []
    for i in range(n):
        app = App(binary, env, tmp, "start%d" % i)
        out.append(app.first_frame_ms())
        app.shown("page_1", 0)
        app.stop()
    return out


def tours(binary, env, tmp, count, dwell, breakdown=False):
    app = App(binary, env, tmp, "tours")
    sampler = PeakSampler(app.proc.pid) if breakdown else None
    at, _ = app.shown("page_1", 0)
    time.sleep(dwell)
    results = []
    changes = {}  # "from->to" -> longest frame per tour
    sits = []
    for tour in range(count):
        pages = 0
        for farmer, home in GENRES:
            steps = [("music", "select"), ("farmer", home)]
            for verse in range(8):
                steps.append(("swipe", None))
            seen_home = False
            prev = app.seen[at]["scene"]
            for action, target in steps:
                start = len(app.events())
                t_asked = app.seen[-1]["t"] if app.seen else 0
                if action == "music":
                    app.click(MUSIC)
                elif action == "farmer":
                    app.click(FARMERS[farmer])
                else:
                    app.swipe_left()
                pred = (lambda e: e.get("ev") == "scene" and e.get("phase") == "show.did" and
                        (target is None or e.get("scene") == target))
                at, did = app.wait_for(pred, "page change", after=start)
                time.sleep(dwell)
                app.events()
                t_did = did["t"]
                changes.setdefault("%s -> %s" % (prev, did["scene"]), []).append(
                    longest_frame(app.seen, t_asked, t_did + 1000))
                sits.append(longest_frame(app.seen, t_did + 1000, t_did + dwell * 1000))
                prev = did["scene"]
                pages += 1
                if action == "swipe" and did["scene"] == home:
                    seen_home = True
                    break
            if not seen_home:
                sys.exit("the swipes did not lead back to " + home)
        rss, peak = memory(app.proc.pid)
        results.append((pages, rss, peak))
        acc = [e for e in app.events() if e.get("ev") == "memory"]
        acc = (" ; accounted " + ", ".join("%s %.1f" % (k, acc[-1][k] / 1e6) for k in ("textures", "sounds", "layers", "text"))
               + " MB") if acc else ""
        print("  tour %d: %d pages shown, resident %.0f MB, peak %.0f MB%s" % (tour + 1, pages, rss, peak, acc),
              flush=True)
        if breakdown:
            print("    by kind: " + breakdown_line(memory_breakdown(app.proc.pid)), flush=True)
    if sampler:
        sampler.stop()
        if sampler.kinds:
            print("  at the highest resident seen (%.0f MB): %s" % (sampler.rss, breakdown_line(sampler.kinds)),
                  flush=True)
    app.stop()
    return results, changes, sits


def cpu_per_frame(app, seconds=10.0):
    """CPU ms per presented frame over about `seconds`, counted between two frame lines. Ten
    seconds take in what a page does now and then: a home's sign bounces for its first three and
    the next page is preloaded at five."""
    def mark():
        start = len(app.events())
        _, e = app.wait_for(lambda e: e.get("ev") == "frames", "frame line", after=start)
        return cpu_ms(app.proc.pid), e["n"]
    c0, n0 = mark()
    time.sleep(seconds)
    c1, n1 = mark()
    return (c1 - c0) / max(1, n1 - n0), (n1 - n0)


def cpu_figures(binary, env, tmp):
    out = {}
    app = App(binary, env, tmp, "cpu")
    app.shown("page_1", 0)
    time.sleep(1.0)
    out["page_1"] = cpu_per_frame(app)
    start = len(app.events())
    app.click(PLAY)
    app.shown("page_2", start)
    time.sleep(1.0)
    out["page_2 (verse)"] = cpu_per_frame(app)
    app.stop()
    app = App(binary, env, tmp, "colouring")
    at, _ = app.shown("page_1", 0)
    time.sleep(1.0)
    start = len(app.events())
    app.click(MORE_APPS)
    app.shown("more_apps", start)
    time.sleep(1.0)
    wid = app.window()

    def stroke(y, moves, pause=None):
        # (Canvas units: twice the pixels of a 1024 x 768 window.)
        args = ["mousemove", "--window", wid, *canvas_to_window(300, 2 * y, (W, H)), "mousedown", "1"]
        for k in range(1, moves + 1):
            args += ["mousemove", "--window", wid, *canvas_to_window(300 + (k * 14) % 1400, 2 * (y + (k % 2) * 3), (W, H))]
            if pause:
                args += ["sleep", str(pause)]
        app.xdo(*args, "mouseup", "1")

    def painting():
        # A finger painting for about 3 s (150 moves, 20 ms apart): the frames it costs.
        c0, n0 = cpu_ms(app.proc.pid), len(app.events())
        t0 = app.events()[-1]["t"] if app.events() else 0
        stroke(600, 150, 0.02)
        time.sleep(1.2)  # the next frame line
        evs = app.events()
        frames = [e for e in evs[n0:] if e.get("ev") == "frames"]
        n = (frames[-1]["n"] - frames[0]["n"]) if len(frames) > 1 else 0
        c1 = cpu_ms(app.proc.pid)
        return (c1 - c0) / max(1, n), n, longest_frame(evs, t0, evs[-1]["t"])

    stroke(150, 10)  # 10 segments
    time.sleep(1.0)
    out["more_apps painting, 10 segments"] = painting()
    for k in range(100):  # 100 strokes of 100 moves: 10,000 segments
        stroke(150 + (k % 50) * 9, 100)
    time.sleep(2.0)
    out["more_apps painting, 10,000 segments"] = painting()
    rss, peak = memory(app.proc.pid)
    out["memory"] = (rss, peak)
    app.stop()
    return out


def run(args, threads):
    xvfb, display = start_xvfb()
    tmp = tempfile.mkdtemp(prefix="desktop-cost-")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("LP_NUM_THREADS", None)
    if threads != "unset":
        env["LP_NUM_THREADS"] = threads
    if args.renderer == "software":
        env["SDL_RENDER_DRIVER"] = "software"
    try:
        print("LP_NUM_THREADS %s, %s renderer" % (threads, args.renderer), flush=True)
        e_start, e_rss, e_peak, e_kinds = empty_window(args.empty, env, tmp)
        b_start = startups(args.farmchorus, env, tmp) if not args.skip_startup else [0]
        print("  start-up to the first presented frame: book %s ms (median %.0f); empty window %s ms (median %.0f);"
              " ratio %.2f" % ([round(x) for x in b_start], statistics.median(b_start), [round(x) for x in e_start],
                               statistics.median(e_start), statistics.median(b_start) / statistics.median(e_start)),
              flush=True)
        print("  empty window: resident %.0f MB, peak %.0f MB" % (e_rss, e_peak), flush=True)
        if args.memory_breakdown:
            print("    by kind: " + breakdown_line(e_kinds), flush=True)
        results, changes, sits = tours(args.farmchorus, env, tmp, args.tours, args.dwell,
                                        args.memory_breakdown)
        peak = max(p for _, _, p in results)
        print("  book peak %.0f MB = empty window + %.0f MB; tour %d resident %.1f %% of tour 1's" %
              (peak, peak - e_peak, len(results), 100.0 * results[-1][1] / results[0][1]), flush=True)
        print("  longest frame at each page change (ms, one per tour):")
        for change, ms in changes.items():
            print("    %-22s %s" % (change, " ".join("%.0f" % x for x in ms)))
        print("  longest frame while a page sits (its preload): %.0f ms; over 33 ms at %d of %d page changes" %
              (max(sits, default=0), sum(1 for v in changes.values() for x in v if x > 33),
               sum(len(v) for v in changes.values())), flush=True)
        if not args.skip_cpu:
            cpu = cpu_figures(args.farmchorus, env, tmp)
            for k, v in cpu.items():
                if k == "memory":
                    print("  colouring run: resident %.0f MB, peak %.0f MB" % v)
                elif len(v) == 3:
                    print("  CPU per presented frame on %s: %.2f ms (%d frames, longest %.0f ms)" % (k, *v))
                else:
                    print("  CPU per presented frame on %s: %.2f ms (%d frames)" % (k, v[0], v[1]))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    global W, H
    p = argparse.ArgumentParser()
    p.add_argument("farmchorus")
    p.add_argument("empty")
    p.add_argument("--tours", type=int, default=5)
    p.add_argument("--dwell", type=float, default=6.0, help="seconds each page is shown (the preload is at 5 s)")
    p.add_argument("--threads", default="unset,1")
    p.add_argument("--renderer", default="opengl", choices=["opengl", "software"])
    p.add_argument("--skip-cpu", action="store_true")
    p.add_argument("--skip-startup", action="store_true")
    p.add_argument("--memory-breakdown", action="store_true")
    p.add_argument("--window", default="%dx%d" % (W, H), help="WxH, at most 1280x1024 (the X screen); not 4:3 frames the book")
    args = p.parse_args()
    W, H = (int(v) for v in args.window.split("x"))
    for threads in args.threads.split(","):
        run(args, threads)


if __name__ == "__main__":
    main()
