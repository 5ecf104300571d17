#!/usr/bin/python3
"""The panel as a screen reader meets it: on an X server, a session bus and an accessibility bus of the test's own,
the panel is a notification with a name, and each new message is announced (its description changes with it).

    panel_accessibility_test.py PANEL_PREVIEW
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"
SKIP = 77  # the test's SKIP_RETURN_CODE


def skip(reason):
    print("SKIPPED: " + reason)
    sys.exit(SKIP)


def start_x_server():
    """An X server on a display of its own that this process can reach, and its name; None if none started.

    A display number free by its lock file may still be taken by a server in another network namespace (the abstract
    socket): such a server is passed over for the next number."""
    for number in range(100 + os.getpid() % 400, 600):
        if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
            continue
        display = ":%d" % number
        server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if wait_for_display(display, server):
            return server, display
        server.terminate()
        server.wait()
    return None, None


def wait_for_display(display, server):
    """Whether the X server takes a connection, within ten seconds."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and server.poll() is None:
        if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return True
        time.sleep(0.05)
    return False


def wait_for_name(address, name):
    """Whether the name is owned on the bus at the address, within ten seconds."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        answer = subprocess.run(["dbus-send", "--bus=" + address, "--dest=org.freedesktop.DBus",
                                 "--print-reply=literal", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                 "string:" + name], capture_output=True, text=True, timeout=5)
        if answer.returncode == 0 and "true" in answer.stdout:
            return True
        time.sleep(0.05)
    return False


def wait_for_accessibility_bus():
    """The accessibility bus's address once its launcher answers on the session bus, for at most ten seconds."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        answer = subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply=literal",
                                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                capture_output=True, text=True, timeout=5)
        if answer.returncode == 0 and answer.stdout.strip():
            return answer.stdout.strip()
        time.sleep(0.05)
    return None


def main():
    import faulthandler
    faulthandler.dump_traceback_later(30, exit=True)
    preview = sys.argv[1]
    for program in ("Xvfb", "xdpyinfo", "dbus-daemon", "dbus-send"):
        if shutil.which(program) is None:
            skip("needs " + program)
    if not os.access(LAUNCHER, os.X_OK) or not os.access(REGISTRY, os.X_OK):
        skip("needs at-spi2-core")
    try:
        import gi  # noqa: F401  (pyatspi needs it; imported for real once the buses are up)
    except ImportError:
        skip("needs python3-gi")

    children = []
    runtime = tempfile.mkdtemp(prefix="lunvik-a11y-")
    try:
        server, display = start_x_server()
        if server is None:
            print("FAILED: no X server started")
            sys.exit(1)
        children.append(server)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        children.append(bus)
        address = bus.stdout.readline().decode().strip()
        # The buses of the test only: nothing of the session that runs the tests.
        for name in ("AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)
        os.environ.update({"DISPLAY": display, "DBUS_SESSION_BUS_ADDRESS": address, "XDG_RUNTIME_DIR": runtime,
                           "NO_AT_BRIDGE": "0"})
        launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        children.append(launcher)
        # The panel finds the bus through the launcher, the test by its address: not through the X server.
        accessibility = wait_for_accessibility_bus()
        if not accessibility:
            print("FAILED: the accessibility bus did not start")
            sys.exit(1)
        # The registry started by the test rather than on the first call, so that it is known to answer before any
        # client asks it.
        registry = subprocess.Popen([REGISTRY], env=dict(os.environ, AT_SPI_BUS_ADDRESS=accessibility),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        children.append(registry)
        if not wait_for_name(accessibility, "org.a11y.atspi.Registry"):
            print("FAILED: the accessibility registry did not start")
            sys.exit(1)
        panel_env = dict(os.environ)

        try:
            import pyatspi
            from gi.repository import GLib
        except ImportError:
            skip("needs python3-pyatspi")

        said = []

        def on_description(event):
            try:
                if event.source.getApplication().name == "lunvik_notify_panel_preview":
                    said.append((event.source.getRole(), event.source.description))
            except Exception:  # an object gone meanwhile
                pass

        pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
        agent_env = dict(panel_env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                         QT_ACCESSIBILITY="1", LANGUAGE="en", LANG="en_US.UTF-8")
        panel = subprocess.Popen([preview, "Download error", "Could not download A.DSS",
                                  "The download folder is read-only.", "--no-progress",
                                  "--then", "Download finished", "3 new", "--quit-after", "20000"],
                                 env=agent_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        children.append(panel)

        deadline = time.monotonic() + 15
        context = GLib.MainContext.default()
        while time.monotonic() < deadline and not any("3 new" in text for _, text in said):
            context.iteration(False)
            time.sleep(0.01)

        notification = None
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "lunvik_notify_panel_preview":
                notification = pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_NOTIFICATION)
                if notification is None:
                    for window in app:
                        if window is not None and window.getRole() == pyatspi.ROLE_NOTIFICATION:
                            notification = window
        failures = []
        if notification is None:
            failures.append("no object of the notification role in the panel's application")
        else:
            if notification.name != "Lunvik downloads":
                failures.append("the panel is named %r" % notification.name)
            if "3 new" not in notification.description:
                failures.append("the panel describes %r, not the message on screen" % notification.description)
            labels = [child.name for child in pyatspi.findAllDescendants(
                notification, lambda o: o.getRole() == pyatspi.ROLE_LABEL)]
            if "Download finished" not in labels:
                failures.append("no label names the title: %r" % labels)
        announced = [text for role, text in said if role == pyatspi.ROLE_NOTIFICATION]
        if not any("Download finished: 3 new" in text for text in announced):
            failures.append("the new message was not announced: %r" % said)
        print("announced: %r" % announced)
        for failure in failures:
            print("FAILED: " + failure)
        sys.exit(1 if failures else 0)
    finally:
        for child in reversed(children):
            child.terminate()
        for child in reversed(children):
            try:
                child.wait(timeout=5)
            except subprocess.TimeoutExpired:
                child.kill()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    main()
