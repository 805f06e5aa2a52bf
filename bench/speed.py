#!/usr/bin/env python3
"""The game's speed, row by row, each as a ratio against a reference measured
in the same run on the same machine, in real windows under Xvfb:

  start        process start to first presented frame / the blank SDL2 window:
               as a player's second start (the game's first frame and the
               Compose table kept), at another step than the last start,
               with nothing kept, and (run by root) as root; a bench run by
               root runs both programs as "nobody"
  redraw       a still crossword (step 16, mid-game) painted whole, and a frame
               in which its hint changed (also after a still second, which
               let the kept opening items go) / copying one 414 x 896 frame
  drag         processor use while the map (100 steps open) is dragged / the
               blank window repainting on every motion, dragged the same way
  still        processor use of the still map / the blank window's idle loop
  launch       tap on a step to the puzzle's first frame / the 3 s start effect
  store        a store write (one key, as a coin earned) / the same write through
               SQLite alone at the same durability (a write-ahead log synced at
               each commit), run in turn, the median of seven
  screens      processor use of every still screen (the menu, the map at step 1
               and with 100 open, a step of each of the six types, the dialogs
               a player opens by hand) / the blank window's idle loop, each
               paired with its own run of the loop; and each screen's resident
               memory, with what it is made of (the process's own, files',
               the window's shared with the X server)
  catalogue    start (to the menu and to the map), the still map and a drag on
               it, with a generated catalogue of 1,000 steps / the same with
               the shipped 100, in paired runs (medians): a longer catalogue
               must cost nothing where nothing on screen grows. Both run from
               temporary copies of content/ (--content-dir); the long one
               repeats the shipped records under new numbers, and the game
               still plays its 100 steps

Run after a build:  bench/speed.py [build-dir [row ...]]
where a row is start, redraw, map (drag and still), launch, store, screens or catalogue;
all but catalogue by default.
Timings, not pass or fail: the goal column says which side of it a row is.
"""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
ROWS = set(sys.argv[2:]) or {"start", "redraw", "map", "launch", "store", "screens"}
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
LUMO = os.path.join(BUILD, "app", "lumo")
BLANK = os.path.join(BUILD, "bench", "blank_window")
FRAMES = os.path.join(BUILD, "bench", "speed_bench")
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
STEADY = re.compile(r"first presented \(steady clock ([0-9.]+) ms\)|first frame presented.*steady clock ([0-9.]+) ms")


def free_display():
    for n in range(120, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    raise SystemExit("no free X display number")


def cpu_seconds(pid):
    """Processor time of every thread of the process, from the scheduler's own count (ns)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total / 1e9


class Program:
    """A program with a window, its log read as it runs."""

    def __init__(self, argv, log, player=None):
        """player: a Player to run it as (its user and home), else as the bench runs."""
        self.log_path = log
        self.log = open(log, "w")
        env, user = ENV, {}
        if player:
            env = dict(ENV, HOME=player.home)
            env.pop("XDG_CACHE_HOME", None)
            user = {"user": player.user, "group": player.group, "extra_groups": []}
        self.started = time.monotonic() * 1000
        self.proc = subprocess.Popen(argv, stdout=self.log, stderr=subprocess.STDOUT, env=env, **user)

    def wait_for(self, pattern, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            with open(self.log_path) as f:
                m = re.search(pattern, f.read())
            if m:
                return m
            time.sleep(0.005)
        with open(self.log_path) as f:
            tail = f.read()[-2000:]
        raise SystemExit(f"not in the log of {self.proc.args[0]}: {pattern}\n{tail}")

    def window(self):
        for _ in range(200):
            out = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid)], capture_output=True, text=True)
            ids = out.stdout.split()
            if ids:
                return ids[-1]
            time.sleep(0.02)
        raise SystemExit("no window")

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.log.close()


class Player:
    """Someone who plays: not root. Xlib keeps a user's compiled Compose table
    (the game names a folder for it) but none for root, so a bench run by root
    starts both programs as "nobody", with a home of its own in `work`."""

    def __init__(self, work):
        import pwd
        entry = pwd.getpwnam("nobody")
        self.user, self.group = entry.pw_uid, entry.pw_gid
        self.home = os.path.join(work, "player")
        os.makedirs(self.home, exist_ok=True)
        os.chmod(work, 0o755)
        os.chown(self.home, self.user, self.group)
        # The build must be where "nobody" can run it (not under /root, say).
        ran = subprocess.run([LUMO, "--version"], capture_output=True, text=True, user=self.user, group=self.group,
                             extra_groups=[])
        if ran.returncode != 0:
            raise SystemExit(f'"nobody" cannot run {LUMO} ({ran.stderr.strip()}): build where it can, '
                             "or run the bench as a user")


def first_frame_ms(program):
    m = program.wait_for(r"first frame presented.*steady clock ([0-9.]+) ms")
    return float(m.group(1)) - program.started


def prepare(data, script):
    subprocess.run([LUMO, "--headless", "--fresh", "--data-dir", data, "--script", script], env=ENV,
                   capture_output=True, check=True)


def node_centre(data, path):
    """A node's centre in window pixels at 414 x 896, from the headless tree dump."""
    with tempfile.NamedTemporaryFile("w", suffix=".lumo", delete=False) as f:
        f.write("scene Map\nframes 3\ndump tree\n")
    out = subprocess.run([LUMO, "--headless", "--data-dir", data, "--script", f.name], env=ENV,
                         capture_output=True, text=True).stdout
    os.unlink(f.name)
    i = out.index(f'"path": "{path}"')
    x, y, w, h = (float(v) for v in re.search(r'"rect": \[\s*([-0-9.]+),\s*([-0-9.]+),\s*([-0-9.]+),\s*([-0-9.]+)',
                                              out[i:]).groups())
    return int(x + w / 2 + 207), int(448 - (y + h / 2))


def drag(window, seconds):
    """A finger held on the middle of the window, moved up and down at 60 moves a second."""
    args = ["xdotool", "mousemove", "--window", window, "207", "450", "mousedown", "1"]
    for i in range(int(seconds * 60)):
        args += ["mousemove_relative", "--", "0", "4" if (i // 40) % 2 else "-4", "sleep", "0.0166"]
    args += ["mouseup", "1"]
    subprocess.run(args, check=True)


def busy_share(program, seconds, action=None):
    pid = program.proc.pid
    c0, t0 = cpu_seconds(pid), time.monotonic()
    if action:
        action()
    else:
        time.sleep(seconds)
    return (cpu_seconds(pid) - c0) / (time.monotonic() - t0) * 100


def redraw_rows(work):
    """The frames, measured in one process without a window."""
    rows = []
    # The fastest of five runs: other work on a shared machine only ever adds time.
    out = subprocess.run([FRAMES, "--benchmark_format=json", "--benchmark_min_time=0.3",
                          "--benchmark_repetitions=5"], env=ENV, capture_output=True, text=True, check=True).stdout
    ms = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            name = b["run_name"]
            ms[name] = min(ms.get(name, float("inf")), b["real_time"] / 1000)

    copy = ms["BM_CopyFrame"]
    whole, hint, after_rest = ms["BM_CrosswordRepaint"], ms["BM_CrosswordHintFrame"], ms["BM_CrosswordHintAfterRest"]
    scratch = ms["BM_CrosswordPaintAll"]
    rows.append(("redraw of a still Game1, step 16 mid-game, whole", f"{whole:.2f} ms",
                 f"copying a 414 x 896 frame: {copy:.2f} ms", f"{whole / copy:.1f}x", "under 4 ms", whole < 4))
    rows.append(("the same, painted from nothing (nothing kept)", f"{scratch:.2f} ms",
                 f"copying a frame: {copy:.2f} ms", f"{scratch / copy:.1f}x", "under 4 ms", scratch < 4))
    rows.append(("a Game1 frame whose hint changed", f"{hint:.2f} ms", f"copying a frame: {copy:.2f} ms",
                 f"{hint / copy:.1f}x", "under 4 ms, aim 2", hint < 4))
    # A still screen lets its kept opening items go; the change makes them anew.
    rows.append(("the same after a still second, with the frame after it", f"{after_rest:.2f} ms",
                 f"copying a frame: {copy:.2f} ms", f"{after_rest / copy:.1f}x", "under 4 ms", after_rest < 4))
    return rows


def store_rows(work):
    """The store's write and SQLite's own, interleaved so that neither gets a quieter disk."""
    out = subprocess.run([FRAMES, "--benchmark_format=json", "--benchmark_filter=Store|Sqlite",
                          "--benchmark_repetitions=7", "--benchmark_enable_random_interleaving=true"],
                         env=ENV, capture_output=True, text=True, check=True).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            runs.setdefault(b["run_name"].split("/")[0], []).append(b["real_time"] / 1000)
    ms = {name: statistics.median(times) for name, times in runs.items()}
    game, raw, each = ms["BM_StoreWrite"], ms["BM_RawSqliteWrite"], ms["BM_StoreWriteCheckpointedEach"]
    return [("a store write (checkpointed when idle)", f"{game:.2f} ms",
             f"raw SQLite, WAL, synchronous FULL: {raw:.2f} ms", f"{game / raw:.2f}x", "within 1.2x", game / raw <= 1.2),
            ("the same, checkpointed after every write", f"{each:.2f} ms", f"raw SQLite: {raw:.2f} ms",
             f"{each / raw:.2f}x", "(what it was)", each / raw <= 1.2)]


def start_rows(work):
    """Start: the two programs alternate, so that neither gets a warmer machine.
    Each starts once before the pairs, as a player's program has started
    before: the game then finds its first frame and the Compose table kept
    in its data folder's cache. The second row empties that cache before
    every start of the game (the first start after an install; after an
    update the first frame is painted, the Compose table still kept)."""
    def pairs(player, data, keep=True, steps=False):
        game, blank = [], []
        for i in range(8):
            if not keep:
                subprocess.run(["rm", "-rf", os.path.join(data, "cache")], check=True)
            fresh = ["--fresh"]
            if steps:
                # Another step than at the last start, as after a game won: the
                # menu's first frame differs (the coins it shows only later).
                script = os.path.join(work, f"step{i}.lumo")
                with open(script, "w") as f:
                    f.write(f"set store step {3 + 4 * i}\nset store coins {100 + 7 * i}\n")
                os.chmod(script, 0o644)
                user = {"user": player.user, "group": player.group, "extra_groups": []} if player else {}
                subprocess.run([LUMO, "--headless", "--data-dir", data, "--script", script], env=ENV,
                               capture_output=True, check=True, **user)
                fresh = []
            p = Program([LUMO, *fresh, "--data-dir", data, "--size", "414x896"], os.path.join(work, "g.log"), player)
            game.append(first_frame_ms(p))
            p.stop()
            p = Program([BLANK, "idle"], os.path.join(work, "b.log"), player)
            blank.append(first_frame_ms(p))
            p.stop()
        return statistics.median(game[1:]), statistics.median(blank[1:])

    rows = []
    root = os.geteuid() == 0
    player = Player(work) if root else None
    data = os.path.join(player.home if player else work, "start")
    g, b = pairs(player, data)
    rows.append(("process start to first presented frame" + (" (as a player, not root)" if root else ""),
                 f"{g:.0f} ms", f"blank SDL2 window: {b:.0f} ms", f"{g / b:.2f}x", "within 1.2x", g / b <= 1.2))
    g, b = pairs(player, data, steps=True)
    rows.append(("the same at another step than the last start", f"{g:.0f} ms",
                 f"blank SDL2 window: {b:.0f} ms", f"{g / b:.2f}x", "(for comparison)", g / b <= 1.2))
    g, b = pairs(player, data, keep=False)
    rows.append(("the same with nothing kept (the first start after an install)", f"{g:.0f} ms",
                 f"blank SDL2 window: {b:.0f} ms", f"{g / b:.2f}x", "(for comparison)", g / b <= 1.2))
    if root:
        g, b = pairs(None, os.path.join(work, "start-root"))
        rows.append(("the same as root (Xlib keeps no Compose table for root)", f"{g:.0f} ms",
                     f"blank SDL2 window: {b:.0f} ms", f"{g / b:.2f}x", "(for comparison)", g / b <= 1.2))
    return rows


def map_rows(work):
    """The map with a hundred steps open: dragged, then still."""
    rows = []
    script = os.path.join(work, "map.lumo")
    with open(script, "w") as f:
        f.write("set store step 100\nscene Main\n")
    data = os.path.join(work, "map")
    prepare(data, script)
    p = Program([LUMO, "--data-dir", data, "--scene", "Map", "--size", "414x896"], os.path.join(work, "m.log"))
    first_frame_ms(p)
    win = p.window()
    time.sleep(2)
    game_drag = busy_share(p, 0, lambda: drag(win, 6))
    time.sleep(2)  # the scroll settles and the loop goes idle
    game_still = busy_share(p, 15)
    p.stop()
    p = Program([BLANK, "motion"], os.path.join(work, "b.log"))
    first_frame_ms(p)
    win = p.window()
    time.sleep(1)
    blank_drag = busy_share(p, 0, lambda: drag(win, 6))
    blank_still = busy_share(p, 15)
    p.stop()
    rows.append(("drag on the map with 100 steps open", f"{game_drag:.1f} % of a core",
                 f"repaint on motion only: {blank_drag:.1f} %", f"{game_drag / max(blank_drag, 1e-3):.1f}x",
                 "under 5 %", game_drag < 5))
    rows.append(("still map with 100 steps open", f"{game_still:.2f} % of a core",
                 f"an idle SDL loop: {blank_still:.2f} %", f"{game_still / max(blank_still, 1e-3):.1f}x",
                 "under 0.5 %", game_still < 0.5))
    return rows


def launch_rows(work):
    """A tap on the frontier step to the puzzle's first frame."""
    rows = []
    script = os.path.join(work, "launch.lumo")
    with open(script, "w") as f:
        f.write("set store step 16\nscene Main\n")
    data = os.path.join(work, "launch")
    prepare(data, script)
    x, y = node_centre(data, "Map/Scroll/parent_btns/btn16")
    beyond = []
    for i in range(3):
        p = Program([LUMO, "--data-dir", data, "--scene", "Map", "--size", "414x896"], os.path.join(work, "l.log"))
        first_frame_ms(p)
        win = p.window()
        time.sleep(1.5)
        subprocess.run(["xdotool", "mousemove", "--window", win, str(x), str(y)], check=True)
        # One xdotool already running, fed the click: its start is not counted.
        tool = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, text=True)
        time.sleep(0.3)
        tapped = time.monotonic() * 1000
        tool.stdin.write("click 1\n")
        tool.stdin.flush()
        m = p.wait_for(r"scene Game1 first presented \(steady clock ([0-9.]+) ms\)")
        beyond.append(float(m.group(1)) - tapped - 3000)
        tool.stdin.close()
        tool.wait()
        p.stop()
    late = statistics.median(beyond)
    rows.append(("tap on a step to the puzzle's first frame, beyond the 3 s effect", f"+{late:.0f} ms",
                 "the 3 s effect", f"{(3000 + late) / 3000:.3f}x", "under +50 ms", late < 50))
    return rows


def memory_mib(pid):
    """Resident memory now and at its peak, from the kernel's count, and what
    the resident memory is made of: the process's own (heap, pictures, the
    sound mixer's voices), pages of files (the libraries' code, the fonts) and
    memory shared with the X server (the window's frame)."""
    with open(f"/proc/{pid}/status") as f:
        fields = dict(line.split(":", 1) for line in f if ":" in line)
    mib = lambda name: int(fields[name].split()[0]) / 1024
    return mib("VmRSS"), mib("VmHWM"), mib("RssAnon"), mib("RssFile"), mib("RssShmem")


# Each still screen: what it is, the step stored, the scene the game starts in,
# and what the player does in the window to get there. A step of each type is
# reached as a player does, by a tap on its button on the map.
STILL_SCREENS = [
    ("the menu", 1, "Main", []),
    ("the map at step 1", 1, "Map", []),
    ("the map with 100 steps open", 100, "Map", []),
    # Step 1 is the crossword's tutorial, whose pointer pulses: not a still screen.
    ("a crossword (step 16)", 16, "Map", [("tap", "Map/Scroll/parent_btns/btn16"), ("sleep", 4.5)]),
    ("four pictures (step 3)", 3, "Map", [("tap", "Map/Scroll/parent_btns/btn3"), ("sleep", 4.5)]),
    ("scattered letters (step 5)", 5, "Map", [("tap", "Map/Scroll/parent_btns/btn5"), ("sleep", 4.5)]),
    ("sorting (step 7)", 7, "Map", [("tap", "Map/Scroll/parent_btns/btn7"), ("sleep", 4.5)]),
    ("question segments (step 9)", 9, "Map", [("tap", "Map/Scroll/parent_btns/btn9"), ("sleep", 4.5)]),
    ("ordering (step 19)", 19, "Map", [("tap", "Map/Scroll/parent_btns/btn19"), ("sleep", 4.5)]),
    ("the buy-coins dialog over the map", 1, "Map", [("tap", "CoinsManger/Counter/Buy"), ("sleep", 1.5)]),
    ("the quit dialog over a crossword", 16, "Map",
     [("tap", "Map/Scroll/parent_btns/btn16"), ("sleep", 4.5), ("key", "Escape"), ("sleep", 1.5)]),
]


def screen_rows(work):
    """Every still screen, each paired with a run of the blank window's idle loop."""
    rows, memory = [], []
    for i, (name, step, scene, actions) in enumerate(STILL_SCREENS):
        script = os.path.join(work, f"still{i}.lumo")
        with open(script, "w") as f:
            f.write(f"set store step {step}\nscene Main\n")
        data = os.path.join(work, f"still{i}")
        prepare(data, script)
        taps = {a[1]: node_centre(data, a[1]) for a in actions if a[0] == "tap"}
        p = Program([LUMO, "--data-dir", data, "--scene", scene, "--size", "414x896"], os.path.join(work, "s.log"))
        first_frame_ms(p)
        win = p.window()
        time.sleep(1.5)
        for what, arg in actions:
            if what == "tap":
                x, y = taps[arg]
                subprocess.run(["xdotool", "mousemove", "--window", win, str(x), str(y), "click", "1"], check=True)
            elif what == "key":
                subprocess.run(["xdotool", "key", "--window", win, arg], check=True)
            else:
                time.sleep(arg)
        time.sleep(2)  # the screen settles and the loop goes idle
        game = busy_share(p, 8)
        memory.append((name, *memory_mib(p.proc.pid)))
        p.stop()
        b = Program([BLANK, "idle"], os.path.join(work, "b.log"))
        first_frame_ms(b)
        time.sleep(1)
        blank = busy_share(b, 8)
        b.stop()
        ratio = game / max(blank, 1e-3)
        rows.append((f"still: {name}", f"{game:.2f} % of a core", f"an idle SDL loop: {blank:.2f} %",
                     f"{ratio:.1f}x", "within 1.5x", ratio <= 1.5))
    return rows, memory


def long_catalogue_content(work, steps):
    """Two copies of content/: one as shipped, one whose catalogue holds `steps`
    records, the shipped ones again and again under new numbers."""
    import shutil
    shipped = os.path.join(work, "content-shipped")
    longer = os.path.join(work, f"content-{steps}")
    for folder in (shipped, longer):
        shutil.copytree(CONTENT, folder)
    catalogue = os.path.join(longer, "steps", "catalogue.json")
    with open(catalogue) as f:
        records = json.load(f)
    with open(catalogue, "w") as f:
        json.dump([records[i % len(records)] for i in range(steps)], f, ensure_ascii=False, indent=1)
    return shipped, longer


def catalogue_rows(work, steps=1000, pairs=8):
    """Each figure with the long catalogue against the same with the shipped one,
    the two run in turn (which goes first alternates), medians of the pairs."""
    shipped, longer = long_catalogue_content(work, steps)
    contents = {100: shipped, steps: longer}
    script = os.path.join(work, "catalogue.lumo")
    with open(script, "w") as f:
        f.write("set store step 100\nscene Main\n")
    data = os.path.join(work, "catalogue")
    prepare(data, script)
    figures = {name: {100: [], steps: []} for name in ("start", "start on the map", "still", "drag")}
    for i in range(pairs):
        for count in ((100, steps) if i % 2 == 0 else (steps, 100)):
            content = ["--content-dir", contents[count], "--size", "414x896"]
            p = Program([LUMO, "--fresh", "--data-dir", os.path.join(work, "catalogue-start")] + content,
                        os.path.join(work, "c.log"))
            figures["start"][count].append(first_frame_ms(p))
            p.stop()
            p = Program([LUMO, "--data-dir", data, "--scene", "Map"] + content, os.path.join(work, "c.log"))
            figures["start on the map"][count].append(first_frame_ms(p))
            win = p.window()
            time.sleep(2)
            figures["drag"][count].append(busy_share(p, 0, lambda: drag(win, 6)))
            time.sleep(2)  # the scroll settles and the loop goes idle
            figures["still"][count].append(busy_share(p, 10))
            p.stop()
    rows = []
    for name, what, unit in (("start", "process start to the menu's first frame", "ms"),
                             ("start on the map", "process start to the map's first frame (its build)", "ms"),
                             ("still", "still map with 100 steps open", "% of a core"),
                             ("drag", "drag on the map with 100 steps open", "% of a core")):
        many, few = statistics.median(figures[name][steps]), statistics.median(figures[name][100])
        ratio = many / max(few, 1e-3)
        shown = (lambda v: f"{v:.0f} {unit}") if unit == "ms" else (lambda v: f"{v:.3f} {unit}")
        rows.append((f"{what}, {steps:,} steps in the catalogue", shown(many), f"with 100 steps: {shown(few)}",
                     f"{ratio:.2f}x", "within 1.1x", ratio <= 1.1))
    return rows


def main():
    for p in (LUMO, BLANK, FRAMES):
        if not os.path.exists(p):
            raise SystemExit(f"{p} is missing: build first")
    work = tempfile.mkdtemp(prefix="lumo-speed-")
    display = free_display()
    # -noreset: as on a desktop, the server stays up between clients. Without
    # it Xvfb resets each time its last client leaves and the next program
    # waits for that, so each start would pay for whatever ran before it.
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ENV["DISPLAY"] = display
    os.environ["DISPLAY"] = display
    for _ in range(100):
        if subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True).returncode == 0:
            break
        time.sleep(0.05)
    rows, memory = [], []
    try:
        for name, measure in (("redraw", redraw_rows), ("store", store_rows), ("start", start_rows),
                              ("map", map_rows), ("launch", launch_rows)):
            if name in ROWS:
                rows += measure(work)
        if "screens" in ROWS:
            still, memory = screen_rows(work)
            rows += still
        if "catalogue" in ROWS:
            rows += catalogue_rows(work)
    finally:
        xvfb.terminate()
        import shutil
        shutil.rmtree(work, ignore_errors=True)

    print("| measure | Lumo | reference in the same run | ratio | goal | met |")
    print("|---|---|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r[:5]) + " | " + ("yes" if r[5] else "no") + " |")
    if memory:
        print()
        print("| still screen | resident memory | peak so far | its own | files (libraries, fonts) | shared (the window) | goal |")
        print("|---|---|---|---|---|---|---|")
        for name, rss, peak, own, files, shared in memory:
            print(f"| {name} | {rss:.1f} MiB | {peak:.1f} MiB | {own:.1f} MiB | {files:.1f} MiB | {shared:.1f} MiB "
                  f"| {'aim under 35 MiB' if 'map' in name else ''} |")


if __name__ == "__main__":
    main()
