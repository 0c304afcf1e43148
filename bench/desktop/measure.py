#!/usr/bin/env python3
"""Start-up, idle cost and memory of vestra's desktop against a baseline.

Usage: bench/desktop/measure.py BUILD_DIR   (a build configured with -DORLIN_BENCH=ON)

Runs everything on its own Xvfb display:
- start-up: process start to the first paint of the first window, vestra's
  splash against a one-label Qt Widgets program, taken in turns, median;
- idle: CPU time of vestra showing the desktop over 30 s, against the
  baseline and `xclock -update 1`;
- memory: resident memory of vestra showing the desktop against the baseline;
- clock: how late the desktop's clock shows each new second.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bench")
binary = os.path.join(build, "bin")
RUNS = 15
IDLE_SECONDS = 30
TICK = os.sysconf("SC_CLK_TCK")


def start_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.environ["DISPLAY"] = ":" + number
    os.environ.pop("QT_QPA_PLATFORM", None)
    return xvfb


def first_paint_ms(program):
    env = dict(os.environ, ORLIN_BENCH_FIRST_PAINT="1")
    started = time.time_ns()
    out = subprocess.run([program], env=env, capture_output=True, text=True, timeout=30).stdout
    return (int(out.split()[0]) - started) / 1e6


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def idle(command, settle):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(settle)
    memory = rss_mb(process.pid)
    before = cpu_seconds(process.pid)
    time.sleep(IDLE_SECONDS)
    used = cpu_seconds(process.pid) - before
    process.kill()
    process.wait()
    return 100.0 * used / IDLE_SECONDS, memory


def main():
    xvfb = start_display()
    try:
        vestra = os.path.join(binary, "vestra")
        baseline = os.path.join(binary, "bench_baseline")
        first_paint_ms(vestra), first_paint_ms(baseline)  # warm the caches
        times = {"vestra": [], "baseline": []}
        for _ in range(RUNS):
            times["vestra"].append(first_paint_ms(vestra))
            times["baseline"].append(first_paint_ms(baseline))
        v, b = statistics.median(times["vestra"]), statistics.median(times["baseline"])
        print(f"start-up to first paint, median of {RUNS}: vestra {v:.1f} ms, baseline {b:.1f} ms, "
              f"ratio {v / b:.2f} (goal <= 1.25)")

        vestra_cpu, vestra_rss = idle([vestra], settle=6)
        base_cpu, base_rss = idle([baseline], settle=2)
        xclock = "not installed (apt-get install x11-apps)"
        if shutil.which("xclock"):
            xclock = f"{idle(['xclock', '-update', '1'], settle=2)[0]:.2f}%"
        print(f"idle over {IDLE_SECONDS} s: vestra desktop {vestra_cpu:.2f}% of a core, "
              f"baseline {base_cpu:.2f}%, xclock -update 1 {xclock} (goal <= 0.5%)")
        print(f"resident memory: vestra desktop {vestra_rss:.1f} MB, baseline {base_rss:.1f} MB, "
              f"difference {vestra_rss - base_rss:.1f} MB (goal <= 20 MB)")

        clock = subprocess.run([os.path.join(binary, "bench_clock_lateness"), "30"],
                               capture_output=True, text=True, timeout=120).stdout.strip()
        print(f"clock: {clock} (goal: max <= 50 ms)")
    finally:
        xvfb.kill()


if __name__ == "__main__":
    main()
