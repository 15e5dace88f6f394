#!/usr/bin/env python3
"""Usage: selection-owner.py SELECTION

Exits 0 when the X selection (for example _NET_SYSTEM_TRAY_S0, the system tray) has an
owner on $DISPLAY, 1 when it has none, 2 when no X server answers. Xlib through ctypes,
so nothing needs building."""
import ctypes
import sys


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        return 2
    try:
        selection = xlib.XInternAtom(display, sys.argv[1].encode(), 0)
        return 0 if xlib.XGetSelectionOwner(display, selection) else 1
    finally:
        xlib.XCloseDisplay(display)


if __name__ == "__main__":
    sys.exit(main())
