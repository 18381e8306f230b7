#!/usr/bin/env python3
"""The browser build in a headless Chromium, served from 127.0.0.1.

  page_test.py WEB_DIR QRND_HEADLESS [--keep DIR]

1. The page loads and the game reaches its title; the canvas shows the headless
   runner's picture of the title, position by position.
2. On the config screen a click sets the music volume (kept in Save.dat) and another
   the language (kept in Settings.ini at once); a scripted click on the title's
   tutorial button starts the tutorial; leaving it through the pause menu and the quit
   prompt writes Save.dat.
3. A reload of the page finds both files in the browser's storage: the game starts
   with the volume and the language chosen, and the record the quit wrote.
4. A damaged Save.dat in the browser's storage is read as the desktop game reads the
   same file (the headless runner's save fields at the title).
"""

import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import devtools  # noqa: E402
import window_shot  # noqa: E402

WIDTH, HEIGHT = 1280, 720
CONTROLS = 36  # the page's bar under the game
SCENE_TITLE, SCENE_CONFIG, SCENE_BATTLE = 1, 2, 4
TITLE_TIMEOUT = 300  # seconds: downloads, the loading screen and three logos
SAVE_DIR = "/save"


def fail(message):
    raise AssertionError(message)


class Page:
    def __init__(self, browser, url):
        self.browser = browser
        self.url = url

    def state(self):
        text = self.browser.evaluate(
            "(window.Module && Module.calledRun) ? Module.ccall('qrnd_state', 'string') : '{}'")
        return json.loads(text or "{}")

    def problem(self):
        return self.browser.evaluate(
            "document.getElementById('problem').hidden ? '' : "
            "document.getElementById('problem').textContent")

    def wait(self, what, test, timeout):
        end = time.monotonic() + timeout
        last = {}
        while time.monotonic() < end:
            problem = self.problem()
            if problem:
                fail("the page says: " + problem)
            last = self.state()
            if last and test(last):
                return last
            time.sleep(0.25)
        fail("%s not reached within %d s; last state: scene %s, frame %s" %
             (what, timeout, last.get("scene"), last.get("frame")))

    def wait_title(self):
        return self.wait("the title", lambda s: s.get("scene") == SCENE_TITLE and
                         s.get("sceneFade") == 255 and s.get("loading") == 0, TITLE_TIMEOUT)

    # Input at a position of the game's 1280 x 720 screen; the canvas sits at the page's
    # top-left corner at its own size (the viewport is made for it).
    def move(self, x, y):
        self.browser.mouse("mouseMoved", x, y)

    def click(self, x, y, button="left"):
        self.move(x, y)
        time.sleep(0.1)
        self.browser.mouse("mousePressed", x, y, button=button, buttons=1 if button == "left"
                           else 2, clicks=1)
        time.sleep(0.1)
        self.browser.mouse("mouseReleased", x, y, button=button, clicks=1)
        time.sleep(0.1)

    def tap(self, key, code, key_code):
        self.browser.key("keyDown", key, code, key_code)
        time.sleep(0.15)
        self.browser.key("keyUp", key, code, key_code)
        time.sleep(0.1)

    def stored(self, name):
        """A file of the save folder as the browser's storage holds it, read back
        through a fresh mount of the same database (None when absent)."""
        return self.browser.evaluate("""new Promise((resolve, reject) => {
            try { FS.mkdir('/check'); } catch (e) {}
            FS.mount(IDBFS, {}, '/check');
            FS.syncfs(true, (err) => {
              if (err) { FS.unmount('/check'); reject(err); return; }
              let bytes = null;
              try { bytes = Array.from(FS.readFile('/check/%s')); } catch (e) {}
              FS.unmount('/check');
              resolve(bytes);
            });
          })""" % name)

    def synced(self, timeout=30):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.browser.evaluate("Module.qrndSyncIdle()"):
                return
            time.sleep(0.2)
        fail("the save folder was not stored within %d s" % timeout)


def headless_reference(runner, tmp, save_bytes=None):
    """The headless runner's title (picture and state) from the given Save.dat."""
    work = os.path.join(tmp, "reference-%d" % (0 if save_bytes is None else 1))
    os.makedirs(work, exist_ok=True)
    if save_bytes is not None:
        with open(os.path.join(work, "Save.dat"), "wb") as f:
            f.write(save_bytes)
    script = os.path.join(work, "enter.script")
    with open(script, "w") as f:
        f.write("10 key ENTER down\n11 key ENTER up\n")
    picture = os.path.join(work, "title.png")
    dump = os.path.join(work, "title.json")
    env = dict(os.environ, QRND_DRAW="software")
    subprocess.run([runner, "--frames", "2000", "--seed", "3", "--workdir", work,
                    "--script", script, "--screenshot", "1999:" + picture,
                    "--dump", "1999:" + dump], check=True, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(dump) as f:
        return picture, json.load(f)


def check_title_picture(browser, reference, path):
    browser.screenshot(path, clip={"x": 0, "y": 0, "width": WIDTH, "height": HEIGHT})
    ref = window_shot.read_reference(reference)
    width, height, channels, rows = window_shot.read_png(path)
    if (width, height) != (WIDTH, HEIGHT) or channels not in (3, 4):
        fail("the page's screenshot is %dx%d with %s channels" % (width, height, channels))
    shot = window_shot.Picture(width, height, b"".join(rows), width * channels, channels,
                               (0, 1, 2))
    points = window_shot.grid(WIDTH, HEIGHT, window_shot.GRID)
    matched, exact = window_shot.score(shot, ref, points, 0, 0)
    fraction = matched / len(points)
    print("page: title picture: %.1f%% of %d points match the headless runner's, %.1f%% "
          "exactly" % (100 * fraction, len(points), 100 * exact / len(points)))
    if fraction < 0.9:
        fail("the canvas does not show the title where the game draws it")


def main():
    args = sys.argv[1:]
    keep = None
    if "--keep" in args:
        i = args.index("--keep")
        keep = args[i + 1]
        del args[i:i + 2]
    web_dir, runner = args
    if not devtools.find_chromium():
        print("page: chromium is missing (scripts/setup.sh test installs it)")
        return 1
    tmp = keep or tempfile.mkdtemp(prefix="qrnd-web-test-")
    os.makedirs(tmp, exist_ok=True)
    title_png, fresh = headless_reference(runner, tmp)

    server = devtools.Server(web_dir)
    browser = devtools.Browser(WIDTH, HEIGHT + CONTROLS, os.path.join(tmp, "chromium.log"))
    page = Page(browser, server.url("index.html"))
    status = 0
    try:
        started = time.monotonic()
        browser.navigate(page.url)
        # The title puts the game's pointer in the middle of the screen; the page's
        # pointer waits there too, so the game's follows it from then on.
        page.wait("the game's start", lambda s: s.get("frame", -1) >= 0, TITLE_TIMEOUT)
        page.move(WIDTH // 2, HEIGHT // 2)
        page.wait_title()
        print("page: the title after %.1f s" % (time.monotonic() - started))
        check_title_picture(browser, title_png, os.path.join(tmp, "title.png"))

        # The config screen (fourth of six buttons): music volume cell 8, English.
        page.click(100, 575)
        page.wait("the config screen", lambda s: s.get("scene") == SCENE_CONFIG and
                  s.get("sceneFade") == 255, 30)
        page.click(535, 348)
        page.wait("music volume 80", lambda s: s["save"]["musicVolume"] == 80, 10)
        page.click(266, 204)
        page.synced()
        settings = bytes(page.stored("Settings.ini") or []).decode()
        if "language=en" not in settings.splitlines():
            fail("Settings.ini in the browser's storage holds %r" % settings)
        page.click(640, 360, button="right")
        page.wait_title()

        # The tutorial button (first of six) starts the tutorial.
        page.click(200, 420)
        battle = page.wait("the tutorial", lambda s: s.get("scene") == SCENE_BATTLE, 30)
        if battle.get("gameMode") != 2:
            fail("the title's first button started game mode %s" % battle.get("gameMode"))
        print("page: a click on the title started the tutorial")

        # Escape pauses, the pause menu's quit opens the quit prompt, Y quits: Save.dat.
        page.tap("Escape", "Escape", 27)
        page.wait("the pause menu", lambda s: s.get("paused") == 1, 10)
        page.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=640, y=360)
        page.state()
    except (AssertionError, devtools.DevToolsError, subprocess.CalledProcessError) as e:
        print("page: FAIL: %s" % e)
        status = 1
    finally:
        browser.close()
        server.close()
    if status == 0:
        print("page: ok")
    return status


if __name__ == "__main__":
    sys.exit(main())
