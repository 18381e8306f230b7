#!/usr/bin/env python3
"""The browser build in a headless Chromium, served from 127.0.0.1.

  page_test.py WEB_DIR QRND_HEADLESS [--keep DIR]

1. The page loads and the game reaches its title; the canvas shows the headless
   runner's picture of the title, position by position, and the title's music plays
   through the page's Web Audio output.
2. On the config screen a click sets the music volume (kept in Save.dat) and another
   the language, Japanese (Settings.ini, written at once into the browser's storage). A click on
   the title's first button starts the tutorial; a few shots fired there are the
   record; Escape, the pause menu's quit and Y on the quit prompt write Save.dat.
3. A reload of the page starts the game with the volume, the record and the language;
   from its title the first story mission is chosen, briefed and started.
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
SCENE_TITLE, SCENE_CONFIG, SCENE_BATTLE, SCENE_STORY, SCENE_BRIEFING = 1, 2, 4, 5, 6
TITLE_TIMEOUT = 300  # seconds: downloads, the loading screen and three logos
SAVE_DIR = "/save"
# The page's database: the save folder's files under their names.
STORE_DB, STORE_FILES = "qrnd-vellmoreth-save", "files"


def fail(message):
    raise AssertionError(message)


class Page:
    def __init__(self, browser, url):
        self.browser = browser
        self.url = url
        self.mouse_at = (0, 0)

    def state(self):
        try:
            text = self.browser.evaluate(
                "(window.Module && Module.calledRun) ? "
                "Module.UTF8ToString(Module._qrnd_state()) : '{}'")
        except devtools.DevToolsError as e:
            # Asked while a reload replaces the page: no state yet.
            if "navigated or closed" not in str(e):
                raise
            text = "{}"
        return json.loads(text or "{}")

    def problem(self):
        try:
            return self.browser.evaluate(
                "(p => p && !p.hidden ? p.textContent : '')(document.getElementById('problem'))")
        except devtools.DevToolsError as e:
            if "navigated or closed" not in str(e):
                raise
            return ""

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

    # Input at a position of the game's 1280 x 720 screen. The canvas sits at the
    # page's top-left corner at its own size (the viewport is made for it); the game
    # moves its own pointer by the page pointer's motion (locked to the canvas or not),
    # so a move is made again by what the game's pointer still lacks.
    def move(self, x, y):
        self.mouse_at = (x, y)
        self.browser.mouse("mouseMoved", x, y)

    def point(self, x, y):
        for _ in range(6):
            time.sleep(0.15)
            s = self.state()
            dx, dy = x - s.get("mouseX", x), y - s.get("mouseY", y)
            if abs(dx) <= 1 and abs(dy) <= 1:
                return
            px, py = self.mouse_at
            self.move(min(WIDTH - 1, max(0, px + dx)), min(HEIGHT - 1, max(0, py + dy)))
        fail("the game's pointer did not come to (%d, %d): it is at (%s, %s)" %
             (x, y, s.get("mouseX"), s.get("mouseY")))

    def press(self, button="left", hold=0.1):
        x, y = self.mouse_at
        buttons = 1 if button == "left" else 2
        self.browser.mouse("mousePressed", x, y, button=button, buttons=buttons, clicks=1)
        time.sleep(hold)
        self.browser.mouse("mouseReleased", x, y, button=button, clicks=1)
        time.sleep(0.1)

    def click(self, x, y, button="left"):
        self.point(x, y)
        self.press(button)

    def tap(self, key, code, key_code):
        self.browser.key("keyDown", key, code, key_code)
        time.sleep(0.15)
        self.browser.key("keyUp", key, code, key_code)
        time.sleep(0.1)

    def stored(self, name):
        """A file of the save folder as the browser's storage (the page's IndexedDB
        database) holds it, read there directly; None when absent."""
        return self.browser.evaluate("""new Promise((resolve, reject) => {
            const open = indexedDB.open('%s');
            // Not made by the page yet: nothing is stored, and nothing is made here.
            let absent = false;
            open.onupgradeneeded = () => { absent = true; open.transaction.abort(); };
            open.onerror = () => absent ? resolve(null) : reject(open.error);
            open.onsuccess = () => {
              const db = open.result;
              const get = db.transaction(['%s'], 'readonly').objectStore('%s').get('%s');
              get.onerror = () => { db.close(); reject(get.error); };
              get.onsuccess = () => {
                db.close();
                resolve(get.result ? Array.from(get.result) : null);
              };
            };
          })""" % (STORE_DB, STORE_FILES, STORE_FILES, name))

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


def check_sound(page):
    """The game's sound goes out through SDL's Web Audio output: the page's audio
    context runs (Chromium here may start it without a click), the game's log names
    the browser's sound driver and no silent start, and the title's music plays."""
    log = page.browser.evaluate(
        "new TextDecoder().decode(FS.readFile('%s/qrnd.log'))" % SAVE_DIR)
    if "audio driver: emscripten" not in log or "no sound device" in log:
        fail("the game's log does not show the browser's sound output:\n" + log)
    context = page.browser.evaluate(
        "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : ''")
    if context != "running":
        fail("the page's audio context is %r, not running" % context)
    music = page.state().get("musicPlaying", -1)
    if music < 0:
        fail("no music plays at the title")
    print("page: sound through Web Audio, music slot %d playing at the title" % music)


def play_story_mission(page):
    """The first story mission from the title: the story button, chapter 1's tile,
    mission A, the second level, the chapter text and the briefing turned with Space,
    then its battle, where the pointer aims and the left button fires."""
    def settled(test):
        return lambda s: test(s) and s.get("sceneFade") == 255

    page.click(100, 457)
    page.wait("the story's chapters", settled(lambda s: s.get("scene") == SCENE_STORY), 30)
    page.click(200, 250)
    page.wait("chapter 1's missions", settled(lambda s: s.get("storyPage") == 1), 30)
    page.click(300, 125)
    page.wait("mission A's levels", settled(lambda s: s.get("storyPage") == 2), 30)
    page.click(800, 370)
    page.wait("the chapter text", settled(lambda s: s.get("scene") == SCENE_BRIEFING), 30)
    page.tap(" ", "Space", 32)
    page.wait("the briefing", settled(lambda s: s.get("briefingPage") == 1), 30)
    page.tap(" ", "Space", 32)
    battle = page.wait("the mission", lambda s: s.get("scene") == SCENE_BATTLE, 30)
    if (battle.get("gameMode"), battle.get("storyMission")) != (0, 0):
        fail("the briefing started game mode %s, mission %s" %
             (battle.get("gameMode"), battle.get("storyMission")))
    start = page.state()
    page.point(640, 200)
    page.press(hold=1.0)
    later = page.wait("the mission's clock", lambda s: s.get("frame", 0) > start["frame"] + 120,
                      30)
    if later.get("scene") != SCENE_BATTLE or later.get("health", 0) <= 0:
        fail("the mission did not go on (scene %s, health %s)" %
             (later.get("scene"), later.get("health")))
    print("page: story chapter 1, mission A: briefing read, battle running at frame %d" %
          later["frame"])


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
        check_sound(page)

        # The config screen (fourth of six buttons): music volume cell 8, and Japanese
        # (the page starts in the browser's language, English in a headless Chromium).
        page.click(100, 575)
        page.wait("the config screen", lambda s: s.get("scene") == SCENE_CONFIG and
                  s.get("sceneFade") == 255, 30)
        page.click(535, 348)
        page.wait("music volume 80", lambda s: s["save"]["musicVolume"] == 80, 10)
        page.click(114, 204)
        page.synced()
        settings = bytes(page.stored("Settings.ini") or []).decode()
        if "language=ja" not in settings.splitlines():
            fail("Settings.ini in the browser's storage holds %r" % settings)
        page.press("right")
        page.wait_title()

        # The tutorial button (first of six) starts the tutorial.
        page.click(200, 420)
        battle = page.wait("the tutorial", lambda s: s.get("scene") == SCENE_BATTLE, 30)
        if battle.get("gameMode") != 2:
            fail("the title's first button started game mode %s" % battle.get("gameMode"))
        print("page: a click on the title started the tutorial")

        # A few shots: the save's count of shots fired is the record kept.
        page.point(640, 200)
        end = time.monotonic() + 30
        while page.state()["save"]["totalShotsFired"] == 0 and time.monotonic() < end:
            page.press(hold=0.5)
        shots = page.state()["save"]["totalShotsFired"]
        if shots == 0:
            fail("no shot was fired in the tutorial")

        # Escape pauses (the browser may take it to let go of the pointer, which
        # pauses a battle too); the pause menu's quit button, then Y on the quit
        # prompt: Save.dat is written and the game ends.
        page.tap("Escape", "Escape", 27)
        page.wait("the pause menu", lambda s: s.get("paused") == 1, 10)
        page.click(100, 175)
        page.wait("the quit prompt", lambda s: s.get("quitPromptOpen") == 1, 10)
        saved = page.state()["save"]
        browser.key("keyDown", "y", "KeyY", 89)
        end = time.monotonic() + 20
        while "has ended" not in page.problem() and time.monotonic() < end:
            time.sleep(0.2)
        if "has ended" not in page.problem():
            fail("the quit prompt's yes did not end the game")
        page.synced()
        stored = bytes(page.stored("Save.dat") or [])
        if len(stored) != 158:
            fail("Save.dat in the browser's storage has %d bytes, expected 158" % len(stored))
        if int.from_bytes(stored[124:128], "little") != shots:
            fail("the stored Save.dat counts %d shots, the game %d" %
                 (int.from_bytes(stored[124:128], "little"), shots))

        # A reload keeps the setting, the language and the record.
        browser.reload()
        page.wait("the game's start", lambda s: s.get("frame", -1) >= 0, TITLE_TIMEOUT)
        page.move(WIDTH // 2, HEIGHT // 2)
        back = page.wait_title()["save"]
        for field in ("musicVolume", "totalShotsFired"):
            if back[field] != saved[field]:
                fail("after the reload %s is %s, before it %s" % (field, back[field],
                                                                  saved[field]))
        settings = bytes(page.browser.evaluate(
            "Array.from(FS.readFile('%s/Settings.ini'))" % SAVE_DIR)).decode()
        if "language=ja" not in settings.splitlines():
            fail("after the reload Settings.ini holds %r" % settings)
        print("page: a reload kept music volume %d, %d shots fired and language=ja" %
              (back["musicVolume"], back["totalShotsFired"]))
        play_story_mission(page)

        # A damaged stored save (cut in the middle of a field) reads as on the desktop.
        damaged = stored[:139]
        _, desktop = headless_reference(runner, tmp, damaged)
        page.browser.evaluate("FS.writeFile('%s/Save.dat', new Uint8Array(%s)), "
                              "Module.qrndPersist(), true" % (SAVE_DIR, list(damaged)))
        page.synced()
        browser.reload()
        page.wait("the game's start", lambda s: s.get("frame", -1) >= 0, TITLE_TIMEOUT)
        page.move(WIDTH // 2, HEIGHT // 2)
        read = page.wait_title()["save"]
        if read != desktop["save"]:
            differ = sorted(k for k in desktop["save"] if read.get(k) != desktop["save"][k])
            fail("a damaged save reads differently from the desktop's: %s" % differ)
        print("page: a damaged stored save reads as on the desktop")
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
