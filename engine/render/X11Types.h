#pragma once

// Xlib's handle types, declared exactly as <X11/Xlib.h> and <X11/X.h> declare
// them, so that a header can name a connection, a window or a graphics context
// without pulling in Xlib and its macros (None, Bool, Status, True...). Either
// Xlib header may still be included after this one: a typedef may be declared
// again for the same type.

struct _XDisplay;
using Display = _XDisplay;

struct _XGC;
using GC = _XGC*;

union _XEvent;
using XEvent = _XEvent;

// Resource ids are XIDs, unsigned long on every client build.
using Window = unsigned long;
using Atom = unsigned long;
