#!/usr/bin/env python3
"""The word processor's text, measured from outside: keys after long lines,
and documents at the size limit.

Usage: bench/office/measure_text.py BUILD_DIR [KEYS] [PARTS]
(a build with -DORLIN_BENCH=ON; PARTS is keys, documents or both, the default)

Everything runs on its own Xvfb display, vestra and the bare editor driven
by xdotool and by bench_screentime (keys sent straight to the X server);
times are taken from outside, memory from /proc.

- keys: a line of 1,000,000 characters (Latin and Hebrew words by turns,
  with combining marks) goes into the word processor by each way: Open of
  document.txt, Shift+Insert, the text box's context menu, a middle click,
  and drag and drop (from another program, e2e_textsource). After each,
  KEYS keys (default 7): from the key to the first drawing on the screen,
  median and worst, and the program's CPU time for the key (/proc); and
  Ctrl+A, from the key to the About box mapped.
- documents: each document.txt of 32 MiB (line ends, two-character lines,
  one line, combining marks, right-to-left text with tabs, plain prose
  lines): Ctrl+O to the "Document loaded" box mapped, Ctrl+End to the
  first drawing, and resident memory above the empty word processor after
  Open, at its peak while opening (VmHWM), and at its peak once the user
  has scrolled everywhere (page
  by page at both ends, and jumps along the scroll bar); beside it the same
  prose in a bare QPlainTextEdit (bench_bare_editor), from its start.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bench")
KEYS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
PARTS = sys.argv[3].split(",") if len(sys.argv) > 3 else ["keys", "documents"]
binary = os.path.join(build, "bin")
screentime = os.path.join(binary, "bench_screentime")
textsource = os.path.join(binary, "e2e_textsource")
MIB = 1024 * 1024
WORDS = "shalom \u05e9\u05b8\u05c1\u05dc\u05d5\u05b9\u05dd cafe\u0301 \u05e2\u05d5\u05b9\u05dc\u05b8\u05dd "


def start_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    os.environ["DISPLAY"] = ":" + os.read(read, 16).decode().strip()
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
        os.environ.pop(name, None)
    return xvfb


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def wait_window(title, seconds=120):
    for _ in range(seconds * 20):
        found = xdotool("search", "--onlyvisible", "--name", f"^{title}$").split()
        if found:
            return found[0]
        time.sleep(0.05)
    raise RuntimeError(f"no window {title}")


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_mb(pid, field):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(field + ":"):
            return int(line.split()[1]) / 1024
    return 0.0


def settle(pid, limit=300):
    """Waits until the program has used under 20 ms of CPU in half a second."""
    end = time.time() + limit
    last = cpu_seconds(pid)
    while time.time() < end:
        time.sleep(0.5)
        now = cpu_seconds(pid)
        if now - last < 0.02:
            return
        last = now


def key(keys, wait_map=False):
    out = subprocess.run([screentime, "key", keys] + (["map"] if wait_map else []),
                         capture_output=True, text=True, timeout=120).stdout.split()
    return float(out[0]) if out else float("nan")


def open_word(folder):
    program = subprocess.Popen([os.path.join(binary, "vestra")], cwd=folder,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop = wait_window("Orlin Vestra")
    time.sleep(0.5)
    xdotool("mousemove", "--window", desktop, "556", "314", "click", "1")
    launcher = wait_window("Orlin Office")
    xdotool("mousemove", "--window", launcher, "160", "164", "click", "1")
    word = wait_window("OrlinWord")
    settle(program.pid)
    return program, desktop, word


def offer(path):
    source = subprocess.Popen([textsource, "offer", path], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    return source, wait_window("Text source")


def enter(way, window, path, pid):
    """Puts the line into the box in `window` by one way; the time it took."""
    xdotool("windowfocus", "--sync", window)
    started = time.time()
    if way == "Open":
        key("ctrl+o", wait_map=True)
        settle(pid)
        xdotool("key", "Return")
        settle(pid)
        return time.time() - started
    source, source_window = offer(path)
    xdotool("windowfocus", "--sync", window)
    started = time.time()
    if way == "Shift+Insert":
        xdotool("key", "shift+Insert")
    elif way == "context menu Paste":
        xdotool("mousemove", "--window", window, "220", "250", "click", "3")
        time.sleep(1)
        xdotool("key", "p")
    elif way == "middle click":
        xdotool("mousemove", "--window", window, "220", "250", "click", "2")
    else:
        xdotool("mousemove", "--window", source_window, "100", "50", "mousedown", "1")
        for step in range(1, 6):
            xdotool("mousemove", "--window", source_window, str(100 + step * 10), "50")
            time.sleep(0.1)
        xdotool("mousemove", "--window", window, "200", "240")
        time.sleep(0.3)
        xdotool("mousemove", "--window", window, "220", "250")
        time.sleep(0.5)
        xdotool("mouseup", "1")
    settle(pid)
    taken = time.time() - started
    source.terminate()
    source.wait()
    return taken


def keys_after(window, pid):
    xdotool("windowfocus", "--sync", window)
    times, cpus = [], []
    for _ in range(KEYS):
        before = cpu_seconds(pid)
        times.append(key("x"))
        settle(pid)
        cpus.append((cpu_seconds(pid) - before) * 1000)
    line = (f"key_ms median={statistics.median(times):.1f} worst={max(times):.1f} "
            f"cpu_ms median={statistics.median(cpus):.0f}")
    line += f" ctrl+a_to_about_ms={key('ctrl+a', wait_map=True):.1f}"
    settle(pid)
    xdotool("key", "Return")
    settle(pid)
    return line


def measure_keys(work):
    line = (WORDS * (1000000 // len(WORDS) + 1))[:1000000]
    path = os.path.join(work, "line.txt")
    with open(path, "w", encoding="utf-8") as out:
        out.write(line)
    shutil.copy(path, os.path.join(work, "document.txt"))
    program, _, word = open_word(work)
    for way in ["Open", "Shift+Insert", "context menu Paste", "middle click", "drag and drop"]:
        xdotool("windowfocus", "--sync", word)
        xdotool("key", "ctrl+n")
        settle(program.pid)
        taken = enter(way, word, path, program.pid)
        print(f"word processor, {way}: in_s={taken:.2f} "
              f"{keys_after(word, program.pid)}", flush=True)
    program.terminate()
    program.wait()


def documents():
    prose = ("The quick brown fox jumps over the lazy dog; " + WORDS).encode()
    rtl = "\u05d0\u05d1\u05d2\t\u05d3\u05d4\u05d5\t\u05d6\u05d7 \u05d8\u05d9\t42\n".encode()

    def fill(piece):
        return (piece * (32 * MIB // len(piece) + 1))[:32 * MIB]
    return [
        ("line ends", b"\n" * (32 * MIB)),
        ("two-character lines", fill(b"ab\n")),
        ("one line", fill(prose)),
        ("combining marks", b"e" + fill("\u0301".encode())[:32 * MIB - 1]),
        ("right-to-left text with tabs", fill(rtl)),
        ("prose lines", fill(prose[:68] + b"\n")),
    ]


def scroll_everywhere(window):
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "ctrl+Home")
    xdotool("key", "--delay", "20", *["Next"] * 40)
    xdotool("key", "ctrl+End")
    xdotool("key", "--delay", "20", *["Prior"] * 40)
    for step in range(21):
        # The vertical scroll bar's track; a middle click jumps there.
        xdotool("mousemove", "--window", window, "427", str(60 + step * 20), "click", "2")
        time.sleep(0.2)


def measure_documents(work):
    for name, data in documents():
        folder = tempfile.mkdtemp(dir=work)
        with open(os.path.join(folder, "document.txt"), "wb") as out:
            out.write(data)
        program, _, word = open_word(folder)
        empty = memory_mb(program.pid, "VmRSS")
        xdotool("windowfocus", "--sync", word)
        opened = key("ctrl+o", wait_map=True)
        settle(program.pid)
        xdotool("key", "Return")
        settle(program.pid)
        after_open = memory_mb(program.pid, "VmRSS") - empty
        xdotool("windowfocus", "--sync", word)
        end = key("ctrl+End")
        settle(program.pid)
        opening_peak = memory_mb(program.pid, "VmHWM") - empty
        scroll_everywhere(word)
        settle(program.pid)
        peak = memory_mb(program.pid, "VmHWM") - empty
        print(f"word processor, {name}: bytes={len(data)} open_ms={opened:.0f} ctrl+end_ms={end:.0f} "
              f"rss_after_open_mb={after_open:.0f} peak_opening_mb={opening_peak:.0f} "
              f"peak_after_scrolling_mb={peak:.0f} "
              f"peak_per_byte={peak * MIB / len(data):.1f}", flush=True)
        program.terminate()
        program.wait()
        if name == "prose lines":
            path = os.path.join(folder, "document.txt")
            out = subprocess.run([screentime, "start", os.path.join(binary, "bench_bare_editor"), path],
                                 capture_output=True, text=True, timeout=300).stdout.split()
            bare = subprocess.Popen([os.path.join(binary, "bench_bare_editor"), path])
            window = wait_window("Bare editor")
            settle(bare.pid)
            base = memory_mb(bare.pid, "VmRSS")
            end = key("ctrl+End")
            settle(bare.pid)
            scroll_everywhere(window)
            settle(bare.pid)
            print(f"bare QPlainTextEdit, {name}: start_to_drawn_ms={float(out[1]):.0f} "
                  f"ctrl+end_ms={end:.0f} rss_shown_mb={base:.0f} "
                  f"peak_after_scrolling_mb={memory_mb(bare.pid, 'VmHWM'):.0f}", flush=True)
            bare.terminate()
            bare.wait()
        shutil.rmtree(folder)


def main():
    xvfb = start_display()
    work = tempfile.mkdtemp()
    try:
        if "keys" in PARTS:
            measure_keys(work)
        if "documents" in PARTS:
            measure_documents(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        xvfb.terminate()


main()
