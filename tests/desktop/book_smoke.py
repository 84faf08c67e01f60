#!/usr/bin/env python3
"""The book itself (farmchorus) in a real window on Xvfb, driven with real X input (xdotool).

Run 1: the first page is drawn, a drag long enough to swipe turns to "page_2", Escape opens the
exit dialog, and a click on its YES button ends the process with code 0 within a second.
Run 2: on SDL's disk audio driver the first page's loop is mixed into the output file; PLAY leads
to "page_2", where a tap on the cow plays its call, whose completion reaches the page.
Run 3: with a Spanish system locale, PLAY leads to "page_2", whose first words are the Spanish
ones, and the exit dialog asks in Spanish; its "SÍ" ends the process with code 0.
Run 4: with an English locale and a store of its own, the hip hop home and swipes back lead to
the options page, a click on
the German plank makes the book German (the next page, the exit dialog), and the book started
again with that store is German though the locale is English. FARM_DESKTOP_SHOTS=DIR keeps the
window's picture of the options page after the choice.
Run 5: in a wide window (1200 x 600) the picture keeps its 4:3 shape, centred in the frame colour,
and a click on PLAY where it shows leads to "page_2".
"""
import array
import os
import signal
import subprocess
import time

import smoke
from smoke import canvas_to_window, drawn_colours, exit_by_yes, fail, find_window, launch, shown, wait_for, xdo


def window_run(env, tmp):
    trace = os.path.join(tmp, "book1.jsonl")
    app = launch(env, trace, {"SDL_AUDIODRIVER": "dummy"})
    wait_for(trace, shown("page_1"), "first page shown")
    wid = find_window(env)
    colours = drawn_colours(env, wid, os.path.join(tmp, "page_1.png"), 100)

    swipe_left(env, wid)
    wait_for(trace, lambda e: e.get("ev") == "goto" and e.get("scene") == "page_2", "swipe to page_2")
    wait_for(trace, shown("page_2"), "page_2 shown")

    took = exit_by_yes(env, wid, trace, app)
    print("book window run: page_1 drawn (%d colours), swiped to page_2, exit dialog, YES -> exit 0 in %.2f s"
          % (colours, took))


def swipe_left(env, wid, xs=range(860, 300, -40)):
    xdo(env, "mousemove", "--window", wid, str(xs[0] + xs.step * -1), "300", "mousedown", "1")
    for x in xs:
        xdo(env, "mousemove", "--window", wid, str(x), "300")
        time.sleep(0.02)
    xdo(env, "mouseup", "1")


def swipe_right(env, wid):
    swipe_left(env, wid, range(160, 720, 40))


def disk_audio_run(env, tmp):
    trace = os.path.join(tmp, "book2.jsonl")
    out = os.path.join(tmp, "mix.raw")
    app = launch(env, trace, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": out})
    wait_for(trace, lambda e: e.get("ev") == "audio" and e.get("op") == "play" and e.get("ch") == 3, "the loop")
    wid = find_window(env)
    time.sleep(1.5)  # the loop runs into the file
    xdo(env, "mousemove", "--window", wid, *canvas_to_window(1533, 1451), "click", "1")  # PLAY
    wait_for(trace, shown("page_2"), "page_2 shown")
    xdo(env, "mousemove", "--window", wid, *canvas_to_window(560, 1120), "click", "1")  # the cow
    wait_for(trace, lambda e: e.get("ev") == "audio" and e.get("op") == "complete" and e.get("ch") == 2,
             "completion of the cow's call")
    app.send_signal(signal.SIGTERM)
    if app.wait(timeout=5) != 0:
        fail("closing did not exit with 0")
    samples = array.array("h")
    with open(out, "rb") as f:
        samples.frombytes(f.read())
    loud = max((abs(s) for s in samples), default=0)
    if len(samples) < 44100 or loud < 2000:
        fail("the mix is silent (%d samples, peak %d)" % (len(samples), loud))
    print("book disk audio run: %d samples mixed, peak %d; the call's completion delivered" % (len(samples), loud))


def spanish_run(env, tmp):
    trace = os.path.join(tmp, "book3.jsonl")
    app = launch(env, trace, {"SDL_AUDIODRIVER": "dummy", "LC_ALL": "", "LC_MESSAGES": "", "LANG": "es_ES.UTF-8"})
    wait_for(trace, shown("page_1"), "first page shown")
    wid = find_window(env)
    xdo(env, "mousemove", "--window", wid, *canvas_to_window(1533, 1451), "click", "1")  # PLAY
    wait_for(trace, shown("page_2"), "page_2 shown")
    words = [wait_for(trace, lambda e, n=n: e.get("ev") == "word" and e.get("n") == n, "word %d" % n)["text"]
             for n in (1, 2)]
    if words != ["¡Canta,", "coro"]:
        fail("page_2 sings %s" % words)
    took = exit_by_yes(env, wid, trace, app, ("SALIR", "¿ESTÁS SEGURO?", "SÍ"))
    print("book Spanish run: page_2 sings %s, SALIR dialog, SÍ -> exit 0 in %.2f s" % (" ".join(words), took))


def language_choice_run(env, tmp):
    english = {"SDL_AUDIODRIVER": "dummy", "LC_ALL": "", "LC_MESSAGES": "", "LANG": "en_GB.UTF-8"}
    store = ["--documents", os.path.join(tmp, "documents4")]
    trace = os.path.join(tmp, "book4.jsonl")
    app = launch(env, trace, english, store)
    wait_for(trace, shown("page_1"), "first page shown")
    wid = find_window(env)
    xdo(env, "mousemove", "--window", wid, *canvas_to_window(1307, 1454), "click", "1")  # music_icon
    wait_for(trace, shown("select"), "select shown")
    xdo(env, "mousemove", "--window", wid, *canvas_to_window(1679, 498), "click", "1")  # Select_Genre_HH
    wait_for(trace, shown("page_20"), "page_20 shown")
    for scene in ("page_19", "page_18"):
        swipe_right(env, wid)
        wait_for(trace, shown(scene), scene + " shown")
    xdo(env, "mousemove", "--window", wid, *canvas_to_window(795, 624), "click", "1")  # Language_de
    chosen = wait_for(trace, lambda e: e.get("ev") == "language" and e.get("language") == "de", "German chosen")
    shots = os.environ.get("FARM_DESKTOP_SHOTS")
    if shots:
        time.sleep(0.5)
        subprocess.run(["import", "-window", wid, os.path.join(shots, "desktop_options_de.png")], env=env, check=True)
    swipe_left(env, wid)
    wait_for(trace, lambda e: shown("page_19")(e) and e["t"] > chosen["t"], "page_19 shown again")
    exit_by_yes(env, wid, trace, app, ("BEENDEN", "BIST DU SICHER?", "JA"))

    trace = os.path.join(tmp, "book5.jsonl")
    app = launch(env, trace, english, store)
    wait_for(trace, shown("page_1"), "first page shown again")
    took = exit_by_yes(env, find_window(env), trace, app, ("BEENDEN", "BIST DU SICHER?", "JA"))
    print("book language run: swiped to page_18, German chosen; page_19, the dialog and the next start are German; "
          "JA -> exit 0 in %.2f s" % took)


def wide_window_run(env, tmp):
    trace = os.path.join(tmp, "book6.jsonl")
    size = (1200, 600)
    app = launch(env, trace, {"SDL_AUDIODRIVER": "dummy"}, size=size)
    wait_for(trace, shown("page_1"), "first page shown")
    wid = find_window(env)
    shot = os.path.join(tmp, "wide.png")
    drawn_colours(env, wid, shot, 100)
    # The box of what is not the frame colour (render/tree/canvas_fit.h): page_1 shows no art beyond the canvas.
    box = subprocess.run(["convert", shot, "-fuzz", "1%", "-fill", "black", "-opaque", "rgb(62,92,58)", "-fill", "white",
                          "+opaque", "black", "-format", "%@", "info:"], env=env, check=True, capture_output=True,
                         text=True).stdout.strip()
    w, rest = box.split("x")
    h, x, _y = rest.split("+")
    w, h, x = int(w), int(h), int(x)
    if abs(w / h / (4 / 3) - 1) > 0.01 or abs(x - (size[0] - w) / 2) > 2:
        fail("the picture in a %dx%d window is %s, not 4:3 and centred" % (size[0], size[1], box))
    xdo(env, "mousemove", "--window", wid, *canvas_to_window(1533, 1451, size), "click", "1")  # PLAY
    wait_for(trace, shown("page_2"), "page_2 shown after PLAY in the wide window")
    app.send_signal(signal.SIGTERM)
    if app.wait(timeout=5) != 0:
        fail("closing did not exit with 0")
    print("book wide window run: the picture is %s in %dx%d, PLAY hit -> page_2" % (box, size[0], size[1]))


if __name__ == "__main__":
    smoke.run_on_xvfb(window_run, disk_audio_run, spanish_run, language_choice_run, wide_window_run)
