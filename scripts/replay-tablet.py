#!/usr/bin/env python3
"""Plays a recorded tablet trace into Traceboard without a tablet.

A pseudo-terminal stands for the tablet: its device is mapped as the port
(COM2 by default, the stock profile's) in SysData/ports.ini of the program
folder, then, once the program has opened the port, every record of the
trace is sent as the tablet sends it, ended by a carriage return. The
terminal stays open until the program closes the port (or the wait for it
runs out), and ports.ini is put back as it was.

The trace is text: one record a line, exactly as the selected profile's
template lays it out ("XXXXX,YYYYY,A" for the stock text tablet); blank
lines and lines starting with '#' are skipped.

    scripts/replay-tablet.py samples/rectangle.trace
    scripts/replay-tablet.py --folder build/release/bin --port 2 \\
        --delay 0.2 samples/rectangle.trace

Start the script first, then Traceboard (or pick the profile again in its
digitizer settings, which reopens the port).
"""

import argparse
import os
import pathlib
import select
import sys
import time

SECTION = "[Ports]"


def read_records(trace):
    records = []
    for line in pathlib.Path(trace).read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        records.append(line.rstrip("\r\n"))
    return records


def map_port(ini, name, device):
    """The ports.ini text with name mapped to device; other entries kept."""
    lines = ini.splitlines() if ini else []
    out, in_section, done = [], False, False
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("["):
            if in_section and not done:
                out.append(f"{name}={device}")
                done = True
            in_section = stripped.lower() == SECTION.lower()
        elif in_section and stripped.split("=", 1)[0].strip().upper() == name:
            if not done:
                out.append(f"{name}={device}")
                done = True
            continue
        out.append(line)
    if not done:
        if not in_section:
            out.append(SECTION)
        out.append(f"{name}={device}")
    return "\n".join(out) + "\n"


def slave_open(master):
    # Linux reports a hang-up on the master while no one holds the slave.
    ready = select.poll()
    ready.register(master, select.POLLHUP)
    return not any(event & select.POLLHUP for _, event in ready.poll(0))


def wait_until(condition, seconds):
    end = None if seconds is None else time.monotonic() + seconds
    while not condition():
        if end is not None and time.monotonic() > end:
            return False
        time.sleep(0.05)
    return True


def write_all(master, data):
    while data:
        written = os.write(master, data)
        data = data[written:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trace", help="the recorded trace")
    parser.add_argument("--folder", default="build/release/bin",
                        help="the program folder (holding SysData)")
    parser.add_argument("--port", type=int, default=2, help="the port number, 2 for COM2")
    parser.add_argument("--delay", type=float, default=0.2,
                        help="seconds between records")
    parser.add_argument("--wait", type=float, default=None,
                        help="seconds to wait for the program to open and close the port")
    args = parser.parse_args()

    records = read_records(args.trace)
    sysdata = pathlib.Path(args.folder) / "SysData"
    sysdata.mkdir(parents=True, exist_ok=True)
    ini = sysdata / "ports.ini"
    before = ini.read_text(encoding="utf-8") if ini.exists() else None

    master, slave = os.openpty()
    device = os.ttyname(slave)
    # Only the program may hold the slave: its open is what the script waits for.
    os.close(slave)
    name = f"COM{args.port}"
    try:
        ini.write_text(map_port(before, name, device), encoding="utf-8")
        print(f"{name} -> {device}", flush=True)
        if not wait_until(lambda: slave_open(master), args.wait):
            print("the port was not opened", file=sys.stderr)
            return 1
        # The program sets the line up right after it opens the port.
        time.sleep(0.3)
        for record in records:
            write_all(master, record.encode("ascii") + b"\r")
            time.sleep(args.delay)
        print(f"{len(records)} records sent", flush=True)
        # Closing the terminal now would look like a cable pulled out.
        wait_until(lambda: not slave_open(master), args.wait)
        return 0
    finally:
        os.close(master)
        if before is None:
            ini.unlink(missing_ok=True)
        else:
            ini.write_text(before, encoding="utf-8")


if __name__ == "__main__":
    sys.exit(main())
