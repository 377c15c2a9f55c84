#!/usr/bin/env python3
"""Sends one pointer move through XTest and times what the user sees.

Usage: x11-close-timer.py WATCHER_PID X Y

Started before the move (its own start stays out of the figures): it watches the
root window's children, moves the pointer, and prints the milliseconds from the
move to the show's window leaving the screen (unmapped or destroyed), to the
show's process ending and to the watcher's ending.
"""
import ctypes
import os
import select
import sys
import time

UNMAP_NOTIFY, DESTROY_NOTIFY = 18, 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(word) for word in f.read().split()]
    except OSError:
        return []


def wait_exit(pid_fd, start):
    if pid_fd is None:
        return -1
    select.select([pid_fd], [], [], 30)
    return (time.monotonic() - start) * 1000


def main():
    watcher, x, y = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    shows = children(watcher)
    show_fd = os.pidfd_open(shows[0]) if shows else None
    watcher_fd = os.pidfd_open(watcher)
    display = x11.XOpenDisplay(None)
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    event = ctypes.create_string_buffer(192)
    start = time.monotonic()
    xtst.XTestFakeMotionEvent(display, 0, x, y, 0)
    x11.XFlush(display)
    gone = -1
    while gone < 0 and time.monotonic() - start < 30:
        if x11.XPending(display) == 0:
            select.select([x11.XConnectionNumber(display)], [], [], 1)
            continue
        x11.XNextEvent(display, event)
        if ctypes.c_int.from_buffer(event).value in (UNMAP_NOTIFY, DESTROY_NOTIFY):
            gone = (time.monotonic() - start) * 1000
    show_ended = wait_exit(show_fd, start)
    watcher_ended = wait_exit(watcher_fd, start)
    print(f"{gone:.0f} {show_ended:.0f} {watcher_ended:.0f}")


main()
