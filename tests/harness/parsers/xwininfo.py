"""xwininfo's description of one window (`xwininfo -id WINDOW`, `-name NAME` or `-root`)."""

import re
from dataclasses import dataclass

_WINDOW_ID = re.compile(r'^xwininfo: Window id: (0x[0-9a-f]+)(?: (?:"((?:[^"\\]|\\.)*)"|(.*)))?$')
_FIELD = re.compile(r"^\s+([A-Za-z][A-Za-z -]*[A-Za-z]):\s+(.*)$")


@dataclass(frozen=True)
class WindowInfo:
    id: int
    name: str  # None when the window has no name
    x: int  # absolute upper-left corner, on the screen
    y: int
    width: int
    height: int
    border: int
    map_state: str
    fields: dict


def parse(text):
    """The window of one xwininfo report. Raises ValueError on text that is none."""
    window_id = name = None
    fields = {}
    for line in text.splitlines():
        found = _WINDOW_ID.match(line)
        if found:
            window_id = int(found.group(1), 16)
            name = found.group(2)
            if name is not None:
                name = re.sub(r"\\(.)", r"\1", name)
            continue
        found = _FIELD.match(line)
        if found:
            fields[found.group(1)] = found.group(2).strip()
    if window_id is None:
        raise ValueError("no xwininfo report: no window id")
    try:
        return WindowInfo(window_id, name, int(fields["Absolute upper-left X"]),
                          int(fields["Absolute upper-left Y"]), int(fields["Width"]),
                          int(fields["Height"]), int(fields["Border width"]), fields["Map State"],
                          fields)
    except KeyError as missing:
        raise ValueError(f"no xwininfo report: no field {missing}") from None
