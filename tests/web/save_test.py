#!/usr/bin/env python3
"""The page keeps the player's progress safe, in a headless Chromium on 127.0.0.1.

  save_test.py WEB_DIR [--keep DIR]

1. Two tabs: the second says the game is open in another tab and does not start; its
   "play here instead" takes the game over, the first tab says so and is held, and
   what the first then writes (as the game does when quitting) does not reach the
   stored folder; "play here instead" in the first tab takes it back with the second's
   progress. The same again without Web Locks (a page served over plain http), where
   the tabs find each other on their BroadcastChannel.
2. Closing a tab while a store is under way is held off (the browser asks); a tab
   closed with changes not yet stored stores them on its way out.
3. Storage that fails (IndexedDB refused, the site's quota full) is said on the page,
   the game still runs, and its end no longer says the progress is kept.
4. Saves an earlier page kept in emscripten's "/save" database are carried over into
   the game's own database and read by the game.
5. Export then import gives back the same 158 bytes of Save.dat (and Settings.ini);
   imports that are not a save of this game are refused with a message and change
   nothing.

Each part starts a browser of its own (a fresh profile, so fresh storage).
"""

import os
import struct
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import devtools  # noqa: E402
from page_test import (CONTROLS, HEIGHT, SAVE_DIR, STORE_DB, STORE_FILES,  # noqa: E402
                       TITLE_TIMEOUT, WIDTH, Page, fail)

SAVE_BYTES = 158


def save_bytes(shots, music=70):
    """A Save.dat of the fixed layout: every mission cleared, no free map record, the
    given shots fired and music volume; little-endian fields at their offsets."""
    data = bytearray(SAVE_BYTES)
    for i in range(6):
        struct.pack_into("<i", data, 66 + 4 * i, 5)  # no Rank on the free maps
    struct.pack_into("<i", data, 124, shots)
    struct.pack_into("<f", data, 133, 1.0)           # mouse sensitivity
    struct.pack_into("<iii", data, 137, music, 80, 100)
    struct.pack_into("<ii", data, 150, 1, 32)        # in a window, 32-bit colour
    return bytes(data)


def started(page, what):
    return page.wait(what, lambda s: s.get("frame", -1) >= 0, TITLE_TIMEOUT)


def write_folder(page, files, persist=True):
    """Files put in the game's folder, then stored as the game's own safe writes ask
    (Module.qrndPersist) unless persist is False."""
    script = "".join("FS.writeFile('%s/%s', new Uint8Array(%s));" % (SAVE_DIR, name, list(data))
                     for name, data in files.items())
    page.browser.evaluate(script + ("Module.qrndPersist();" if persist else "") + "true")


def element_text(page, selector):
    """The text of an element when it shows, else ''."""
    try:
        return page.browser.evaluate(
            "(e => e && !e.hidden && e.offsetParent !== null ? e.textContent : '')"
            "(document.querySelector('%s'))" % selector)
    except devtools.DevToolsError as e:
        if "navigated or closed" not in str(e):
            raise
        return ""


def wait_text(page, selector, words, timeout):
    end = time.monotonic() + timeout
    text = ""
    while time.monotonic() < end:
        text = element_text(page, selector)
        if all(w in text for w in words):
            return text
        time.sleep(0.25)
    fail("%s does not say %s within %d s: %r" % (selector, words, timeout, text))


def expect_stored(page, name, data, what):
    got = page.stored(name)
    got = None if got is None else bytes(got)
    if got != data:
        def show(b):
            if b is None:
                return "absent"
            if name == "Save.dat" and len(b) == SAVE_BYTES:
                return "158 bytes, %d shots" % struct.unpack_from("<i", b, 124)
            return "%d bytes %r" % (len(b), b[:40])
        fail("%s: the stored %s is %s, expected %s" % (what, name, show(got), show(data)))


def running(page):
    return page.browser.evaluate("!!(window.Module && Module.calledRun)")


class Session:
    """A browser of its own with its first page on the game."""

    def __init__(self, server, tmp, name):
        self.server = server
        self.browser = devtools.Browser(WIDTH, HEIGHT + CONTROLS,
                                        os.path.join(tmp, "chromium-%s.log" % name))
        self.url = server.url("index.html")
        self.page = Page(self.browser, self.url)

    def tab(self, url=None, script=None):
        tab = self.browser.open_tab(WIDTH, HEIGHT + CONTROLS)
        if script:
            tab.add_script(script)
        page = Page(tab, url or self.url)
        tab.navigate(page.url)
        return page

    def close(self):
        self.browser.close()


# A page served over plain http from another machine has no Web Locks: the tabs then
# find each other on their BroadcastChannel alone.
NO_LOCKS = "Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });"


def two_tabs(server, tmp):
    for how, script in (("with Web Locks", None), ("without Web Locks", NO_LOCKS)):
        print("save: two tabs, %s" % how)
        two_tabs_with(server, tmp, script)


def two_tabs_with(server, tmp, script):
    s = Session(server, tmp, "tabs")
    try:
        first = s.page
        if script:
            s.browser.add_script(script)
        s.browser.navigate(first.url)
        started(first, "the first tab's game")
        older = save_bytes(111)
        write_folder(first, {"Save.dat": older})
        first.synced()

        second = s.tab(script=script)
        wait_text(second, "#notice", ["open in another tab", "Play here instead"], 60)
        time.sleep(2)
        if running(second):
            fail("the second tab started the game while the first plays it")
        expect_stored(second, "Save.dat", older, "with a second tab open")
        print("save: a second tab says the game is open in another tab and does not start")

        second.browser.click_element("#take-over")
        started(second, "the game taken over in the second tab")
        wait_text(first, "#notice", ["played in another tab"], 30)
        if second.state()["save"]["totalShotsFired"] != 111:
            fail("the second tab did not read the first tab's progress")
        newer = save_bytes(222)
        settings = b"language=ja\n"
        write_folder(second, {"Save.dat": newer, "Settings.ini": settings})
        second.synced()

        # The first tab is held, and what it writes (its whole folder, without the
        # second tab's Settings.ini) is kept from the browser's storage.
        frame = first.state().get("frame")
        time.sleep(1.5)
        if first.state().get("frame") != frame:
            fail("the first tab's game went on after the second took it over")
        first.browser.evaluate("FS.writeFile('%s/Save.dat', new Uint8Array(%s)); "
                               "try { FS.unlink('%s/Settings.ini'); } catch (e) {} "
                               "Module.qrndPersist(); true" %
                               (SAVE_DIR, list(save_bytes(999)), SAVE_DIR))
        time.sleep(1.5)
        expect_stored(second, "Save.dat", newer, "after the older tab wrote")
        expect_stored(second, "Settings.ini", settings, "after the older tab wrote")
        print("save: taken over, the first tab is held and its writes do not reach storage")

        first.browser.click_element("#take-over")
        back = started(first, "the game taken back in the first tab")
        if back["save"]["totalShotsFired"] != 222:
            fail("the first tab took the game back with %s shots, not the second's 222" %
                 back["save"]["totalShotsFired"])
        wait_text(second, "#notice", ["played in another tab"], 30)
        print("save: taken back, the first tab plays on from the second's progress")
    finally:
        s.close()


HOLD_STORE = """new Promise((resolve, reject) => {
  // A readwrite transaction on the page's store, kept alive until window.hold is
  // false: the page's own stores wait behind it.
  const open = indexedDB.open('%s');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const files = open.result.transaction(['%s'], 'readwrite').objectStore('%s');
    window.hold = true;
    const spin = () => { if (window.hold) files.get('Save.dat').onsuccess = spin; };
    spin();
    resolve(true);
  };
})""" % (STORE_DB, STORE_FILES, STORE_FILES)


def closing(server, tmp):
    s = Session(server, tmp, "closing")
    try:
        # The game plays in a tab of its own; the browser's first page, on a file of
        # the same site, holds up the storage and reads it.
        s.browser.navigate(server.url("files.json"))
        game = s.tab()
        started(game, "the game")
        write_folder(game, {"Save.dat": save_bytes(1)})
        game.synced()
        s.browser.evaluate(HOLD_STORE)
        pending = save_bytes(2)
        write_folder(game, {"Save.dat": pending})
        time.sleep(1)
        if game.browser.evaluate("Module.qrndSyncIdle()"):
            fail("the store did not wait for the held storage")
        # The player has used the page (a browser asks before leaving only then).
        game.browser.click_element("#hint")
        game.browser.page_call("Page.close")
        dialog = game.browser.wait_event("Page.javascriptDialogOpening", 15)
        if not dialog or dialog["params"].get("type") != "beforeunload":
            fail("closing the tab while a store was under way was not held off (%s)" %
                 (dialog and dialog["params"]))
        game.browser.page_call("Page.handleJavaScriptDialog", accept=False)
        s.browser.evaluate("window.hold = false, true")
        game.synced()
        expect_stored(game, "Save.dat", pending, "once the held storage was let go")
        print("save: closing the tab waits for a store under way (the browser asks)")

        # Changed without a store, then the tab closes: it stores on its way out.
        settings = b"language=en\n"
        write_folder(game, {"Settings.ini": settings}, persist=False)
        game.browser.page_call("Page.close")
        end = time.monotonic() + 15
        while time.monotonic() < end:
            got = s.page.stored("Settings.ini")
            if got is not None and bytes(got) == settings:
                break
            time.sleep(0.25)
        expect_stored(s.page, "Settings.ini", settings, "after the tab was closed")
        print("save: a closed tab stored what changed since its last store")
    finally:
        s.close()


REFUSE_IDB = """IDBFactory.prototype.open = function () {
  throw new DOMException('The user denied permission to access the database.',
                         'SecurityError');
};"""


def failing(server, tmp):
    origin = server.url("").rstrip("/")
    # (what, script run before the page's own, the site's quota in bytes, words shown)
    cases = [
        ("IndexedDB refused", REFUSE_IDB, None, ["can\u2019t be kept", "Export save"]),
        ("the site's quota full", None, 1, ["storage for this site is full", "Export save"]),
    ]
    for what, script, quota, words in cases:
        s = Session(server, tmp, "failing")
        try:
            page = s.page
            if script:
                s.browser.add_script(script)
            if quota is not None:
                # Set on the site before it stores anything (Chromium counts from there).
                s.browser.navigate(server.url("files.json"))
                s.browser.page_call("Storage.overrideQuotaForOrigin", origin=origin,
                                    quotaSize=quota)
            s.browser.navigate(page.url)
            started(page, "the game (%s)" % what)
            write_folder(page, {"Save.dat": save_bytes(5)})
            page.synced()
            text = wait_text(page, "#save-state", words, 15)
            print("save: %s: the page says %r" % (what, text))
            if quota is not None:
                # Room again: the next store goes through and the page says so.
                s.browser.page_call("Storage.overrideQuotaForOrigin", origin=origin)
                write_folder(page, {"Save.dat": save_bytes(6)})
                page.synced()
                wait_text(page, "#save-state", ["Progress is kept"], 15)
                expect_stored(page, "Save.dat", save_bytes(6), "once there was room again")
                continue
            page.state()  # the game still runs (the page shows no problem)
            page.browser.evaluate("Module.qrndEnded(), true")
            end = wait_text(page, "#problem", ["has ended"], 10)
            if "progress is kept" in end:
                fail("%s: the game's end says %r" % (what, end))
        finally:
            s.close()


OLD_DATABASE = """new Promise((resolve, reject) => {
  // As emscripten's IDBFS kept a folder mounted at /save: its own database, paths as
  // keys, the time, mode and contents of each file.
  const open = indexedDB.open('/save', 21);
  open.onupgradeneeded = () => {
    open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
  };
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const tx = db.transaction(['FILE_DATA'], 'readwrite');
    const files = tx.objectStore('FILE_DATA');
    const now = new Date();
    files.put({ timestamp: now, mode: 16877 }, '/save');
    files.put({ timestamp: now, mode: 33206, contents: new Uint8Array(%s) }, '/save/Save.dat');
    files.put({ timestamp: now, mode: 33206, contents: new Uint8Array(%s) },
              '/save/Settings.ini');
    tx.oncomplete = () => { db.close(); resolve(true); };
    tx.onabort = () => reject(tx.error);
  };
})"""


def old_saves(server, tmp):
    s = Session(server, tmp, "old")
    try:
        old = save_bytes(77, music=30)
        settings = b"language=ja\n"
        s.browser.navigate(server.url("files.json"))
        time.sleep(1)
        s.browser.evaluate(OLD_DATABASE % (list(old), list(settings)))
        s.browser.navigate(s.url)
        state = started(s.page, "the game over an earlier page's saves")
        got = (state["save"]["totalShotsFired"], state["save"]["musicVolume"])
        if got != (77, 30):
            fail("the game read shots and music volume %s, the earlier save holds (77, 30)" %
                 (got,))
        expect_stored(s.page, "Save.dat", old, "carried over from /save")
        expect_stored(s.page, "Settings.ini", settings, "carried over from /save")
        print("save: an earlier page's saves in /save are carried over and read")
    finally:
        s.close()


def export_import(server, tmp):
    s = Session(server, tmp, "export")
    downloads = os.path.join(tmp, "downloads")
    os.makedirs(downloads, exist_ok=True)
    try:
        page = s.page
        s.browser.call("Browser.setDownloadBehavior", session=None, behavior="allow",
                       downloadPath=downloads)
        s.browser.navigate(page.url)
        started(page, "the game")
        kept = save_bytes(333, music=40)
        settings = b"language=ja\nfullscreen=0\n"
        write_folder(page, {"Save.dat": kept, "Settings.ini": settings})
        page.synced()

        s.browser.click_element("#export")
        archive = os.path.join(downloads, "qrnd-vellmoreth-save.zip")
        end = time.monotonic() + 20
        while not os.path.exists(archive) and time.monotonic() < end:
            time.sleep(0.25)
        if not os.path.exists(archive):
            fail("no archive was downloaded: %s" % os.listdir(downloads))
        with zipfile.ZipFile(archive) as z:
            if z.testzip() is not None:
                fail("the exported archive is damaged")
            files = {name: z.read(name) for name in z.namelist()}
        if files != {"Save.dat": kept, "Settings.ini": settings}:
            fail("the exported archive holds %s" % {k: len(v) for k, v in files.items()})
        print("save: exported %s: Save.dat (%d bytes) and Settings.ini" %
              (os.path.basename(archive), len(files["Save.dat"])))

        later = save_bytes(444)
        write_folder(page, {"Save.dat": later})
        page.synced()
        s.browser.evaluate("window.notReloaded = true")

        # Not a save of this game: refused with a message, nothing changed.
        short = os.path.join(tmp, "Save.dat")
        with open(short, "wb") as f:
            f.write(kept[:-1])
        settings_only = os.path.join(tmp, "settings-only.zip")
        with zipfile.ZipFile(settings_only, "w") as z:
            z.writestr("Settings.ini", settings)
        damaged = os.path.join(tmp, "damaged.zip")
        with open(archive, "rb") as f:
            data = bytearray(f.read())
        data[data.index(kept) + 10] ^= 0xFF
        with open(damaged, "wb") as f:
            f.write(data)
        for path, words in ((short, ["157 bytes", "158"]), (settings_only, ["No Save.dat"]),
                            (damaged, ["damaged"])):
            s.browser.choose_files("#import-file", [path])
            wait_text(page, "#save-state", ["Import failed"] + words, 15)
            if not s.browser.evaluate("window.notReloaded === true"):
                fail("a refused import (%s) reloaded the game" % os.path.basename(path))
            expect_stored(page, "Save.dat", later, "after a refused import")
        print("save: a short Save.dat, an archive without one and a damaged one are refused")

        s.browser.choose_files("#import-file", [archive])
        end = time.monotonic() + 30
        while time.monotonic() < end:
            try:
                if s.browser.evaluate("window.notReloaded !== true"):
                    break
            except devtools.DevToolsError:
                pass
            time.sleep(0.25)
        state = started(page, "the game after the import")
        expect_stored(page, "Save.dat", kept, "after the import")
        expect_stored(page, "Settings.ini", settings, "after the import")
        if state["save"]["totalShotsFired"] != 333 or state["save"]["musicVolume"] != 40:
            fail("after the import the game reads %s shots, music %s" %
                 (state["save"]["totalShotsFired"], state["save"]["musicVolume"]))
        print("save: the export imported gives back the same 158 bytes, read by the game")
    finally:
        s.close()


def main():
    args = sys.argv[1:]
    keep = None
    if "--keep" in args:
        i = args.index("--keep")
        keep = args[i + 1]
        del args[i:i + 2]
    web_dir = args[0]
    only = args[1:]
    if not devtools.find_chromium():
        print("save: chromium is missing (scripts/setup.sh test installs it)")
        return 1
    tmp = keep or tempfile.mkdtemp(prefix="qrnd-web-save-")
    os.makedirs(tmp, exist_ok=True)
    server = devtools.Server(web_dir)
    status = 0
    try:
        for part in (two_tabs, closing, failing, old_saves, export_import):
            if only and part.__name__ not in only:
                continue
            try:
                part(server, tmp)
            except (AssertionError, devtools.DevToolsError) as e:
                print("save: FAIL (%s): %s" % (part.__name__, e))
                status = 1
    finally:
        server.close()
    if status == 0:
        print("save: ok")
    return status


if __name__ == "__main__":
    sys.exit(main())
