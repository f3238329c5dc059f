"""The one wait with a deadline that every check uses."""

import time

from . import Failure


def wait_until(predicate, timeout, what, *, alive=None, interval=0.05):
    """Returns predicate's first true value. Raises Failure naming what when timeout seconds have
    passed, or at once when alive (a callable, if given) says that what is waited on can no
    longer come, such as the program having ended; alive may also raise its own Failure."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if alive is not None and not alive():
            raise Failure(f"gave up waiting for {what}")
        if time.monotonic() >= end:
            raise Failure(f"waited {timeout:g} s in vain for {what}")
        time.sleep(interval)
