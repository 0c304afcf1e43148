#!/usr/bin/env python3
"""Start-up, browser opening and idle cost of the programs, measured from outside.

Usage: bench/measure.py BUILD_DIR [PAIRS] [PARTS] [EARLIER_BUILD_DIR]
(builds with -DORLIN_BENCH=ON)

PARTS is a comma-separated choice of startup, browser and idle (all three
when left out). With EARLIER_BUILD_DIR, start-up also runs each program of
that build in the same turns, so two versions are compared under the same
load.

Everything runs on its own Xvfb display without a window manager, and every
time is taken from outside, as a person sees it, by bench_screentime: until
the X server maps the window (MapNotify on the root window), and until the
window is drawn whole: the last drawing anywhere on the screen (X DAMAGE on
the root window) before 300 ms without any, rectangles at most 3 px wide
(text carets) left aside.

- start-up: process start to the first top-level window mapped and drawn
  whole, each program in turns with the bare program (one QLabel at
  506 x 258), PAIRS pairs (default 11); medians, and the median of the
  ratios of each pair; beside them the CPU time and page faults of a start
  that ends after its first frame (ORLIN_BENCH_FIRST_PAINT), medians of
  PAIRS starts, which the machine's load hardly changes;
- browser: vestra's desktop, a click on its browser button (sent straight
  to the X server) to the browser window mapped and drawn whole; the first
  open (module and engine start included), then later opens after closing
  the window each time; beside it the last drawing inside the browser
  window, since the desktop's clock, beside the window, redraws each second;
- idle: CPU time over 60 s of vestra showing its desktop, once its text
  caret has come to rest, and of `xclock -update 1` (package x11-apps)
  beside it, in one run: the whole minute and the median and range of its
  ten-second slices; and how late the desktop's clock shows each new second;
- memory: resident memory of vestra showing its desktop against the bare
  program.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bench")
PAIRS = int(sys.argv[2]) if len(sys.argv) > 2 else 11
PARTS = sys.argv[3].split(",") if len(sys.argv) > 3 else ["startup", "browser", "idle"]
earlier = os.path.join(os.path.abspath(sys.argv[4]), "bin") if len(sys.argv) > 4 else None
binary = os.path.join(build, "bin")
screentime = os.path.join(binary, "bench_screentime")
PROGRAMS = ["vestra", "settara", "corvale", "rigview", "diskwright"]
BROWSER_OPENS = 8
IDLE_SECONDS = 60
# The desktop gives its text box the focus; the caret rests 10 s after the
# last input (CaretRest), the idle figure counts from then.
CARET_REST_SECONDS = 12
IDLE_SLICE = 10


def start_display():
    # -noreset: the server would otherwise start afresh (and refuse
    # connections for a moment) whenever its last client leaves.
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.environ["DISPLAY"] = ":" + number
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
        os.environ.pop(name, None)
    return xvfb


def screen_ms(program):
    """ms from the start to the first window mapped, and to it drawn whole."""
    out = subprocess.run([screentime, "start", program], capture_output=True, text=True,
                         timeout=60).stdout.split()
    if len(out) < 2:
        raise RuntimeError(f"{program} showed no window")
    return float(out[0]), float(out[1])


def start_cost(program):
    """CPU ms and page faults of a start that ends after the first frame.

    Unlike the times on screen, these hardly change with the machine's load,
    so they tell two versions apart on a busy machine too."""
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, ORLIN_BENCH_FIRST_PAINT="1"))
    _, _, usage = os.wait4(process.pid, 0)
    return 1000.0 * (usage.ru_utime + usage.ru_stime), usage.ru_minflt


def run(command, timeout=30):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout).stdout


def find_window(title, process, seconds=40):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if process.poll() is not None:
            process.log.seek(0)
            raise RuntimeError(f"{process.args[0]} ended with {process.returncode}: "
                               f"{process.log.read().decode(errors='replace')}")
        found = run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"]).split()
        if found:
            return found[0]
        time.sleep(0.05)
    raise RuntimeError(f"no window {title!r}")


def startup():
    bare = os.path.join(binary, "bench_baseline")
    print(f"start-up: process start to the first window mapped and drawn whole, {PAIRS} turns "
          f"with the bare program; medians, ratio = median of the ratios of each turn "
          f"(goal: map <= 1.05, drawn <= 1.10)")
    print(f"  {'program':<22}{'map ms':>8}{'bare':>7}{'ratio':>7}"
          f"   {'drawn ms':>8}{'bare':>7}{'ratio':>7}   drawn range   {'cpu ms':>6} faults")
    for name in PROGRAMS:
        programs = {"": os.path.join(binary, name)}
        if earlier:
            programs[" (earlier)"] = os.path.join(earlier, name)
        if not all(os.path.exists(program) for program in programs.values()):
            continue
        for program in (*programs.values(), bare):  # warm the caches
            screen_ms(program)
        turns = [({label: screen_ms(program) for label, program in programs.items()},
                  screen_ms(bare)) for _ in range(PAIRS)]
        bares = [b for _, b in turns]
        costs = {label: [start_cost(program) for _ in range(PAIRS)]
                 for label, program in programs.items()}
        for label in programs:
            times = [t[label] for t, _ in turns]
            drawn = [d for _, d in times]
            print(f"  {name + label:<22}{statistics.median(m for m, _ in times):>8.1f}"
                  f"{statistics.median(b[0] for b in bares):>7.1f}"
                  f"{statistics.median(t[0] / b[0] for t, b in zip(times, bares)):>7.2f}"
                  f"   {statistics.median(drawn):>8.1f}"
                  f"{statistics.median(b[1] for b in bares):>7.1f}"
                  f"{statistics.median(t[1] / b[1] for t, b in zip(times, bares)):>7.2f}"
                  f"   {min(drawn):>4.0f}-{max(drawn):<4.0f}"
                  f"   {statistics.median(c for c, _ in costs[label]):>6.1f}"
                  f" {statistics.median(f for _, f in costs[label]):>6.0f}", flush=True)


def cpu_seconds(pid):
    """CPU time of all the process's threads, to the nanosecond (the clock
    ticks of /proc/PID/stat are 10 ms: a third of the idle goal)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        except OSError:
            pass  # the thread ended
    return total / 1e9


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def start_desktop():
    log = tempfile.TemporaryFile()
    vestra = subprocess.Popen([os.path.join(binary, "vestra")], stdout=subprocess.DEVNULL,
                              stderr=log)
    vestra.log = log
    desktop = find_window("Orlin Vestra", vestra)
    return vestra, desktop


def browser():
    vestra, desktop = start_desktop()
    try:
        # The desktop's "Orlin Browser" button, in client pixels below the menu bar.
        run(["xdotool", "mousemove", "--window", desktop, "556", str(348 + 22)])
        time.sleep(0.5)
        opens = []
        for _ in range(BROWSER_OPENS):
            out = run([screentime, "click"], timeout=60).split()
            if not out:
                raise RuntimeError("the browser window did not appear")
            opens.append((float(out[0]), float(out[1]), float(out[3])))
            subprocess.run([screentime, "close", out[2]], check=True, timeout=30)
            time.sleep(0.5)
        later = opens[1:]
        print(f"browser: a click on the desktop's button to the window mapped and drawn whole "
              f"(goal drawn: first <= 500 ms, later <= 100 ms)")
        print(f"  first: mapped {opens[0][0]:.0f} ms, drawn {opens[0][1]:.0f} ms, "
              f"inside the window {opens[0][2]:.0f} ms")
        for what, index in (("mapped", 0), ("drawn", 1), ("drawn inside the window", 2)):
            times = [o[index] for o in later]
            print(f"  later {what}: median {statistics.median(times):.0f} ms "
                  f"(min {min(times):.0f}, max {max(times):.0f}, {len(times)} opens)")
    finally:
        vestra.terminate()
        vestra.wait()


def idle():
    vestra, _ = start_desktop()
    bare = subprocess.Popen([os.path.join(binary, "bench_baseline")], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    xclock = None
    if shutil.which("xclock"):
        xclock = subprocess.Popen(["xclock", "-update", "1"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
    try:
        time.sleep(CARET_REST_SECONDS)
        memory = rss_mb(vestra.pid), rss_mb(bare.pid)
        load = os.getloadavg()[0]
        before = cpu_seconds(vestra.pid), xclock and cpu_seconds(xclock.pid)
        slices, last = [], before[0]
        for _ in range(IDLE_SECONDS // IDLE_SLICE):
            time.sleep(IDLE_SLICE)
            now = cpu_seconds(vestra.pid)
            slices.append(100.0 * (now - last) / IDLE_SLICE)
            last = now
        v = 100.0 * (last - before[0]) / IDLE_SECONDS
        x = f"{100.0 * (cpu_seconds(xclock.pid) - before[1]) / IDLE_SECONDS:.3f}%" if xclock \
            else "not installed (x11-apps)"
    finally:
        for process in (vestra, bare, xclock):
            if process:
                process.terminate()
                process.wait()
    clock = run([os.path.join(binary, "bench_clock_lateness"), "20"], timeout=120).strip()
    print(f"idle over {IDLE_SECONDS} s once the caret rests, one run, load {load:.2f} "
          f"(goal: vestra <= 0.05% of a core)")
    print(f"  vestra desktop {v:.3f}% (slices of {IDLE_SLICE} s: median "
          f"{statistics.median(slices):.3f}%, {min(slices):.3f}-{max(slices):.3f}%)   "
          f"xclock -update 1 {x}")
    print(f"  desktop clock lateness: {clock} (goal: max <= 20 ms)")
    print(f"memory: vestra desktop {memory[0]:.1f} MB resident, bare program {memory[1]:.1f} MB "
          f"(goal: at most 6 MB more)")


def main():
    xvfb = start_display()
    try:
        print(f"machine load at start: {os.getloadavg()[0]:.2f}")
        for part in PARTS:
            {"startup": startup, "browser": browser, "idle": idle}[part]()
    finally:
        xvfb.kill()


if __name__ == "__main__":
    main()
