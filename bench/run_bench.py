#!/usr/bin/env python3
"""Measures the program the way its users feel it, each figure beside a baseline measured in the
same run, and prints one table: median [min-max] over repeated runs and the ratio of the
medians. Runs everything on an Xvfb of its own.

    run_bench.py BUILD_DIR [--runs N] [--startup-runs N]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="the build folder holding quenwick-valve and bench/")
    parser.add_argument("--runs", type=int, default=3,
                        help="runs of each measurement but start-up (default 3)")
    parser.add_argument("--startup-runs", type=int, default=20,
                        help="runs of each program in each start-up case (default 20)")
    parser.add_argument("--seconds", type=float, default=5.0,
                        help="length of each tick, CPU and repaint measurement (default 5)")
    return parser.parse_args()


ARGS = parse_args()
BUILD = os.path.abspath(ARGS.build)
PROGRAM = os.path.join(BUILD, "quenwick-valve")
os.environ.setdefault("QUENWICK_EXE", PROGRAM)
os.environ.setdefault("QUENWICK_FRAMES", os.path.join(ROOT, "resources", "frames"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import xsession  # noqa: E402  (needs the two variables above)


def tool(name):
    return os.path.join(BUILD, "bench", name)


def key_values(line):
    return {k: v for k, v in (field.split("=", 1) for field in line.split())}


def progress(text):
    print(text, file=sys.stderr, flush=True)


ALL_CORES = sorted(os.sched_getaffinity(0))
TWO_CORES = ALL_CORES[:2]
# All cores, and two of them where there are more.
CORE_SETS = [ALL_CORES] + ([TWO_CORES] if len(ALL_CORES) > 2 else [])


def pin(pid, cores):
    """Moves every thread of `pid` to `cores`."""
    subprocess.run(["taskset", "-a", "-p", "-c", ",".join(map(str, cores)), str(pid)],
                   check=True, stdout=subprocess.DEVNULL)


# ---- start-up --------------------------------------------------------------------------------

STARTUP_PROGRAMS = (("program", PROGRAM), ("bare window", tool("bare_window")),
                    ("serial floor", tool("floor_start")))


class SessionBus:
    """A session D-Bus of its own, as a desktop has one."""

    def __enter__(self):
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon did not start")
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def startup(server, bus, home, runs):
    """Exec-to-mapped and exec-to-first-drawn times in ms of each start-up program, in each case
    (all cores or two, with the session bus or with none), alternated run by run and case by case
    so that all see the same machine; the order of the programs turns from run to run, and one
    unmeasured round first warms the caches. {(cores, bus): {name: ([mapped], [drawn])}}"""
    cases = [(cores, with_bus) for cores in CORE_SETS for with_bus in (True, False)]
    times = {(len(cores), with_bus): {name: ([], []) for name, _ in STARTUP_PROGRAMS}
             for cores, with_bus in cases}
    base_env = {k: v for k, v in server.env().items() if k != "DBUS_SESSION_BUS_ADDRESS"}
    base_env["HOME"] = home
    try:
        for run in range(runs + 1):
            for cores, with_bus in cases:
                pin(server.process.pid, cores)
                pin(bus.process.pid, cores)
                env = dict(base_env)
                if with_bus:
                    env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
                turn = run % len(STARTUP_PROGRAMS)
                for name, exe in STARTUP_PROGRAMS[turn:] + STARTUP_PROGRAMS[:turn]:
                    out = subprocess.run(
                        ["taskset", "-c", ",".join(map(str, cores)), tool("map_timer"), exe],
                        env=env, check=True, stdout=subprocess.PIPE,
                        stderr=subprocess.DEVNULL).stdout.split()
                    if run > 0:
                        for series, value in zip(times[(len(cores), with_bus)][name], out):
                            series.append(int(value) / 1000.0)
                    time.sleep(0.05)
    finally:
        pin(server.process.pid, ALL_CORES)
        pin(bus.process.pid, ALL_CORES)
    return times


# ---- tick pacing -----------------------------------------------------------------------------

def park_pointer(server):
    """Keeps the pointer off the windows, so that no movement changes a period."""
    server.run("xdotool", "mousemove", "1279", "1023")


def probe(server, *args):
    park_pointer(server)
    out = server.run(tool("runtime_probe"), *map(str, args))
    return key_values(out.strip().splitlines()[-1])


def first_ticks(server, runs):
    program, plain = [[] for _ in range(4)], [[] for _ in range(4)]
    for _ in range(runs):
        figures = probe(server, "first-ticks")
        for k, (a, b) in enumerate(zip(figures["program_ms"].split(","),
                                       figures["plain_ms"].split(","))):
            program[k].append(float(a))
            plain[k].append(float(b))
    return program, plain


def pacing(server, period, runs, seconds):
    program, plain = [], []
    for _ in range(runs):
        figures = probe(server, "pacing", period, seconds)
        program.append(100.0 * float(figures["program_share"]))
        plain.append(100.0 * float(figures["plain_share"]))
    return program, plain


# ---- load at the 1 ms period, peak memory ----------------------------------------------------

def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15; the list starts at field 3.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    raise RuntimeError("no VmHWM")


def find_window(server, pid, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = server.run("xdotool", "search", "--onlyvisible", "--pid", str(pid),
                           check=False).split()
        if found:
            return found[0]
        time.sleep(0.02)
    raise RuntimeError("no window from pid %d" % pid)


def load(server, command, seconds, point_at_window):
    """Runs `command` on the server; once its window is up (and, for the program, the pointer
    has moved over the picture, which sets the 1 ms period) and one second has passed, the CPU
    % of one core of it and of the X server over `seconds`, its peak resident memory then, and
    the line it printed, if any."""
    park_pointer(server)
    process = subprocess.Popen(command, env=server.env(), stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    try:
        window = find_window(server, process.pid)
        if point_at_window:
            server.run("xdotool", "mousemove", "--window", window, "400", "300")
        time.sleep(1.0)
        xserver = server.process.pid
        t0, own0, x0 = time.monotonic(), cpu_seconds(process.pid), cpu_seconds(xserver)
        time.sleep(seconds)
        t1, own1, x1 = time.monotonic(), cpu_seconds(process.pid), cpu_seconds(xserver)
        peak = peak_rss_mib(process.pid)
        return (100.0 * (own1 - own0) / (t1 - t0), 100.0 * (x1 - x0) / (t1 - t0), peak,
                process)
    except BaseException:
        process.kill()
        process.wait()
        raise


def load_runs(server, runs, seconds):
    figures = {key: ([], []) for key in ("cpu", "xcpu", "rss", "repaints")}
    for _ in range(runs):
        cpu, xcpu, rss, process = load(server, [PROGRAM], seconds, True)
        process.kill()
        process.wait()
        for key, value in (("cpu", cpu), ("xcpu", xcpu), ("rss", rss)):
            figures[key][0].append(value)

        cpu, xcpu, rss, process = load(server, [tool("plain_repaint"), str(seconds)], seconds,
                                       False)
        line = process.stdout.readline()
        process.kill()
        process.wait()
        for key, value in (("cpu", cpu), ("xcpu", xcpu), ("rss", rss)):
            figures[key][1].append(value)
        figures["repaints"][1].append(float(key_values(line)["repaints_per_s"]))

        measured = probe(server, "load", seconds)
        if measured["period_ms"] != "1":
            raise RuntimeError("the pointer did not set the 1 ms period: %s" % measured)
        figures["repaints"][0].append(float(measured["repaints_per_s"]))
    return figures


# ---- handlers --------------------------------------------------------------------------------

def handlers(runs):
    out = subprocess.run([tool("handlers_bench"), "--benchmark_format=json",
                          "--benchmark_repetitions=%d" % max(runs, 5),
                          "--benchmark_min_time=0.2"],
                         check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    times = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("run_type") == "iteration":
            assert entry["time_unit"] == "ns"
            times.setdefault(entry["run_name"], []).append(entry["cpu_time"])
    return times


# ---- the table -------------------------------------------------------------------------------

def spread(values, unit, digits=1):
    return "%.*f [%.*f–%.*f] %s" % (digits, statistics.median(values), digits, min(values),
                                    digits, max(values), unit)


def main():
    rows = []

    def row(measure, program, baseline_name, baseline, unit, goal, digits=1):
        ratio = statistics.median(program) / statistics.median(baseline)
        rows.append((measure, spread(program, unit, digits), baseline_name,
                     spread(baseline, unit, digits), "%.2f" % ratio, goal))

    with xsession.XServer() as server:
        progress("start-up, %s cores, with a session bus and without ..."
                 % " and ".join(str(len(cores)) for cores in CORE_SETS))
        with SessionBus() as bus, tempfile.TemporaryDirectory() as home:
            times = startup(server, bus, home, ARGS.startup_runs)
        for count in [len(cores) for cores in CORE_SETS]:
            for with_bus in (True, False):
                case = "%d cores, %s" % (count, "session bus" if with_bus else "no bus")
                figures = times[(count, with_bus)]
                row("start-up, exec to first drawn, " + case, figures["program"][1],
                    "bare window", figures["bare window"][1], "ms",
                    "≤ 1.15" if count > 2 else "≤ 1.2")
                row("start-up, exec to mapped, " + case, figures["program"][0],
                    "bare window", figures["bare window"][0], "ms", "")
                row("start-up, exec to first drawn, " + case, figures["program"][1],
                    "serial floor", figures["serial floor"][1], "ms",
                    "≤ 0.5" if count > 2 else "≤ 0.7")

        progress("tick pacing ...")
        for period in (1, 2, 10):
            program, plain = pacing(server, period, ARGS.runs, ARGS.seconds)
            row("ticks delivered of those due, %d ms period, %g s" % (period, ARGS.seconds),
                program, "QTimer", plain, "%", "≥ 99 %")
        program, plain = first_ticks(server, max(ARGS.runs, 5))
        for k in range(4):
            due = 500.0 * (k + 1)
            row("tick %d instant after window creation, of %d ms due" % (k + 1, due),
                [100.0 * t / due for t in program[k]], "QTimer",
                [100.0 * t / due for t in plain[k]], "%",
                "98–102 % (500 ± 10 ms)" if k == 0 else "", 2)

        progress("load at 1 ms, peak memory ...")
        figures = load_runs(server, ARGS.runs, ARGS.seconds)
        row("CPU, program at 1 ms period", figures["cpu"][0], "repaint every tick",
            figures["cpu"][1], "% core", "≤ 10 %")
        row("CPU, X server at 1 ms period", figures["xcpu"][0], "repaint every tick",
            figures["xcpu"][1], "% core", "")
        row("repaints per second at 1 ms period", figures["repaints"][0], "repaint every tick",
            figures["repaints"][1], "/s", "≤ 60")
        row("peak resident memory (VmHWM)", figures["rss"][0], "repaint every tick",
            figures["rss"][1], "MiB", "≤ 70 MiB")

    progress("handlers ...")
    times = handlers(ARGS.runs)
    row("OnTimerTick, running (null runtime)", times["BM_OnTimerTick_Running"],
        "SetPicture1Picture call", times["BM_Floor_SetPicture1Picture"], "ns", "≤ 50 ns", 2)
    row("OnPictureMouseMove, speed mode", times["BM_OnPictureMouseMove_Speed"],
        "SetTimer1Interval call", times["BM_Floor_SetTimer1Interval"], "ns", "", 2)
    row("OnPictureMouseMove, step mode", times["BM_OnPictureMouseMove_Step"],
        "SetTimer1Interval call", times["BM_Floor_SetTimer1Interval"], "ns", "", 2)

    model = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    print("quenwick-valve benchmarks: %d cores (%s), Xvfb 1280x1024x24, no window manager"
          % (len(ALL_CORES), model))
    print("median [min–max]; start-up over %d runs, handlers over %d repetitions, the rest over "
          "%d runs; ratio = median / baseline median" % (ARGS.startup_runs, max(ARGS.runs, 5),
                                                         ARGS.runs))
    header = ("measure", "program", "baseline", "", "ratio", "goal")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    for r in [header] + rows:
        print("  ".join(cell.ljust(w) if i != 4 else cell.rjust(w)
                        for i, (cell, w) in enumerate(zip(r, widths))).rstrip())


if __name__ == "__main__":
    main()
