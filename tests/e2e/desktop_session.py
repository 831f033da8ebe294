#!/usr/bin/env python3
"""One session with the real desktop program under a virtual X server, driven as a user would:
the keyboard and the window manager only (Xvfb, openbox, xdotool).

It opens a workbook with the file dialog, picks its sheet, presses 変換 with Enter (twice: the
focus must come back to it), looks at the preview, changes a layer name, ends with END, starts
again and closes with the close box. It checks the script, what AutoCAD was started with (a
fake wine records it), settings.dat and window.ini.

  desktop_session.py GRIDWRIGHT_PROGRAM FIXTURES_DIR

Exits 77 (skipped) when Xvfb, openbox, xdotool or xprop is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
TIMEOUT = 30.0
RETRY_AFTER = 8.0  # a step whose outcome has not shown by then is taken again


SCREEN = {}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    if "log" in SCREEN and os.path.exists(SCREEN["log"]):
        print(open(SCREEN["log"], errors="replace").read()[-4000:], file=sys.stderr)
    # A picture of the screen as it was, for whoever looks into the failure.
    picture = os.environ.get("GRIDWRIGHT_E2E_SCREEN")
    if picture and shutil.which("import") and "env" in SCREEN:
        subprocess.run(["import", "-window", "root", picture], env=SCREEN["env"], capture_output=True)
    sys.exit(1)


def exit_code(process, what):
    try:
        return process.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        fail(what)


def wait_until(what, condition, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    if timeout == RETRY_AFTER:
        return None
    fail("timed out waiting for " + what)


class Session:
    def __init__(self, program, sandbox):
        self.program = program
        self.sandbox = sandbox
        self.env = dict(os.environ)
        self.env.update({
            "XDG_CONFIG_HOME": os.path.join(sandbox, "config"),
            "XDG_RUNTIME_DIR": sandbox,
            "WINEPREFIX": os.path.join(sandbox, "wine"),
            "PATH": os.path.join(sandbox, "bin") + os.pathsep + os.environ.get("PATH", ""),
            "LANG": "ja_JP.UTF-8",
            "LC_ALL": "ja_JP.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
        })
        self.env.pop("QT_SCALE_FACTOR", None)
        # libxkbcommon-x11 copies X's length-counted names with strndup, which AddressSanitizer's
        # strict string checks take for a read past the buffer: not a fault of the program.
        if "ASAN_OPTIONS" in self.env:
            self.env["ASAN_OPTIONS"] += ":strict_string_checks=0"
        self.log = os.path.join(sandbox, "program.log")
        self.processes = []

    def start_display(self):
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self.processes.append(xvfb)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                fail("Xvfb did not start")
            number += chunk
        os.close(read)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        SCREEN["env"] = self.env
        SCREEN["log"] = self.log
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        self.processes.append(wm)
        # openbox is ready once the root window names it as the screen's manager.
        wait_until("openbox", lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True, text=True).stdout)

    def xdotool(self, *arguments, check=True):
        result = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True)
        if result.returncode != 0:
            if check:
                fail("xdotool " + " ".join(arguments) + ": " + result.stderr.strip())
            return None
        return result.stdout.strip()

    def windows(self, name):
        """The visible windows of the program whose title contains `name` (xdotool's own search
        does not match full-width titles); None when the program's windows could not be listed
        (none visible, or one vanished while they were read, as a completion popup does)."""
        ids = (self.xdotool("search", "--onlyvisible", "--class", "gridwright", check=False) or "").split()
        names = [self.xdotool("getwindowname", i, check=False) for i in ids]
        if not ids or None in names:
            return None
        return [i for i, title in zip(ids, names) if name in title]

    def window(self, name):
        """The id of a visible window whose title contains `name`, once there is one."""
        return wait_until("a window named " + name, lambda: (self.windows(name) or [None])[-1])

    def gone(self, name):
        """Waits until two listings in a row show no window of that name."""
        quiet = []
        def closed():
            listed = self.windows(name)
            quiet.append(listed is not None and not listed)
            return quiet[-2:] == [True, True]
        wait_until("the window " + name + " to close", closed)

    def active(self, window):
        """Waits until the window manager has made the window active, then gives it the keyboard
        focus itself: the manager's word can come before the X server's focus moves, and keys
        typed in between would be lost."""
        wait_until("window " + window + " to be active", lambda: self.xdotool("getactivewindow", check=False) == window)
        self.xdotool("windowfocus", "--sync", window)
        # The program hears of its activation a moment after the X server: a short pause (not a
        # wait for anything in particular) keeps the first keys from overtaking it.
        time.sleep(0.25)

    def keys(self, *keys):
        # One call, so that no modifier of one key is restored onto the next.
        self.xdotool("key", "--delay", "20", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "5", text)

    def start_program(self):
        with open(self.log, "ab") as log:
            program = subprocess.Popen([self.program], env=self.env, stdout=subprocess.DEVNULL, stderr=log)
        self.processes.append(program)
        return program

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, fixtures = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "openbox", "xdotool", "xprop"):
        if shutil.which(tool) is None:
            print("skipped: " + tool + " is not installed")
            return SKIPPED

    sandbox = tempfile.mkdtemp(prefix="gridwright-e2e-")
    session = Session(program, sandbox)
    try:
        return run(session, sandbox, fixtures)
    finally:
        session.stop()
        shutil.rmtree(sandbox, ignore_errors=True)


def choose_workbook(session, main_window, workbook):
    """ファイル › 開く… with its shortcut; the file dialog takes the typed path. As a user would,
    this looks at what happened and types again when the dialog's completion got in the way
    (under a heavy load it may complete a name while it is typed)."""
    session.active(main_window)
    session.keys("ctrl+o")
    dialog_title = "変換したいEXCELファイルを選択"
    dialog = session.window(dialog_title)
    for attempt in range(3):
        session.active(dialog)
        session.keys("ctrl+a")
        session.type(workbook)
        session.keys("Return")
        outcome = wait_until("the file dialog to close or complain", lambda: (
            "closed" if session.windows(dialog_title) == [] else
            "complained" if len(session.windows(dialog_title) or []) > 1 else None), timeout=RETRY_AFTER)
        if outcome == "closed":
            break
        print("the file dialog did not take the workbook; typing it again")
        if outcome == "complained":
            session.keys("Return")  # the dialog's own message box: OK
            wait_until("the message to close", lambda: len(session.windows(dialog_title) or [0, 0]) == 1)
    else:
        fail("the file dialog did not take the workbook")
    session.gone(dialog_title)
    session.active(main_window)


def run(session, sandbox, fixtures):
    config = os.path.join(sandbox, "config", "gridwright")
    os.makedirs(config)
    # An AutoCAD 2006 at its standard place, and a wine that records how it was asked to start it.
    acad = os.path.join(sandbox, "wine", "drive_c", "Program Files", "AutoCAD 2006", "acad.exe")
    os.makedirs(os.path.dirname(acad))
    open(acad, "w").close()
    os.makedirs(os.path.join(sandbox, "bin"))
    started = os.path.join(sandbox, "started.txt")
    wine = os.path.join(sandbox, "bin", "wine")
    with open(wine, "w") as script:
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + started + "'\n")
    os.chmod(wine, 0o755)
    books = os.path.join(sandbox, "books")
    os.makedirs(books)
    workbook = os.path.join(books, "form_borders.xls")
    shutil.copy(os.path.join(fixtures, "xls", "form_borders.xls"), workbook)

    session.start_display()
    first = session.start_program()
    main_window = session.window("Ｇｒｉｄｗｒｉｇｈｔ")
    session.active(main_window)

    script = os.path.join(config, "scriptC.scr")
    choose_workbook(session, main_window, workbook)
    # The focus is on the sheet list now: its first sheet, then back to 変換 and Enter. Should
    # the choice not have arrived, the run says so ("SHEET を選択して下さい。"): OK, and again;
    # should the keys have gone astray, whatever they opened is closed and the workbook chosen
    # again, which puts the focus back on the list.
    for attempt in range(3):
        session.keys("Home", "space")
        session.keys(*["shift+Tab"] * 6)
        session.keys("Return")
        outcome = wait_until("the script or a message", lambda: (
            "written" if os.path.exists(script) and open(script, "rb").read().endswith(b"_ZOOM E\r\n") else
            "message" if session.windows("確認") else None), timeout=RETRY_AFTER)
        if outcome == "written":
            break
        print("no sheet was chosen; choosing it again")
        for stray in [w for w in (session.windows("") or []) if w != main_window]:
            session.xdotool("windowactivate", "--sync", stray, check=False)
            session.keys("alt+F4")
        session.gone("確認")
        session.active(main_window)
        choose_workbook(session, main_window, workbook)
    else:
        fail("no sheet could be chosen")
    wait_until("AutoCAD to be started", lambda: os.path.exists(started) and open(started).read().count("/b") == 1)
    lines = open(started).read().split("\n")
    if lines[0] != "C:\\Program Files\\AutoCAD 2006\\acad.exe" or lines[1] != "/b" or not lines[2].endswith("scriptC.scr"):
        fail("AutoCAD was started with " + repr(lines))
    # Enter again: the focus came back to 変換, so this is a second run.
    first_run = os.stat(script).st_mtime_ns
    session.keys("KP_Enter")
    wait_until("a second run", lambda: open(started).read().count("/b") == 2)
    if os.stat(script).st_mtime_ns == first_run and open(script, "rb").read()[-9:] != b"_ZOOM E\r\n":
        fail("the second run wrote no script")

    # 表示 › プレビュー, then Esc closes it.
    session.keys("F5")
    preview = session.window("プレビュー")
    session.active(preview)
    session.keys("plus", "0", "Escape")
    session.gone("プレビュー")
    session.active(main_window)

    # From 変換 back to 【罫線】, a new layer name, forward to END.
    session.keys(*["shift+Tab"] * 4)
    session.keys("ctrl+a")
    session.type("E2E_LINES")
    session.keys(*["Tab"] * 8)
    session.keys("Return")
    if exit_code(first, "END did not end the program") != 0:
        fail("the program ended with an error")
    record = open(os.path.join(config, "settings.dat"), "rb").read()
    if len(record) != 497 or record[345:395].rstrip(b" ") != b"E2E_LINES":
        fail("settings.dat holds " + repr(record[345:395]))
    ini = open(os.path.join(config, "window.ini"), encoding="utf-8").read()
    if workbook not in ini:
        fail("window.ini does not list the workbook:\n" + ini)

    # A second start shows the saved layer name; the close box ends it without saving.
    second = session.start_program()
    main_window = session.window("Ｇｒｉｄｗｒｉｇｈｔ")
    session.active(main_window)
    session.keys("alt+F4")
    if exit_code(second, "the close box did not end the program") != 0:
        fail("the program ended with an error")
    if open(os.path.join(config, "settings.dat"), "rb").read() != record:
        fail("the close box changed settings.dat")
    print("desktop session: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
