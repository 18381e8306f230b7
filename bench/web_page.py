#!/usr/bin/env python3
"""Measures the browser build in a headless Chromium on this machine (a benchmark, not
a test): the page's download size, the time from opening the page to the title, and
frames per second at the title and through the tutorial (its busiest stretch is the
lowest figure).

  bench/web_page.py WEB_DIR [TUTORIAL_SECONDS [QUERY]]

QUERY is added to the page's address: "draw=gpu" or "draw=software" picks the drawing
(by default the page draws in software when the browser's WebGL is drawn in software,
as headless Chromium's is).

Frames are counted by the game itself (the frame number of its state), over windows
of a few seconds of wall-clock time.
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import devtools  # noqa: E402
import page_test  # noqa: E402

WINDOW_S = 5.0


def frames_per_second(page, seconds):
    a = page.state()
    t0 = time.monotonic()
    time.sleep(seconds)
    b = page.state()
    return (b["frame"] - a["frame"]) / (time.monotonic() - t0), b


def main():
    web_dir = sys.argv[1]
    tutorial_s = float(sys.argv[2]) if len(sys.argv) > 2 else 90.0
    query = "?" + sys.argv[3] if len(sys.argv) > 3 else ""
    size = sum(os.path.getsize(os.path.join(root, f))
               for root, _, files in os.walk(web_dir) for f in files)
    print("web: the page's files total %.2f MB (%.1f MiB)" % (size / 1e6, size / 1048576))

    server = devtools.Server(web_dir)
    browser = devtools.Browser(page_test.WIDTH, page_test.HEIGHT + page_test.CONTROLS)
    page = page_test.Page(browser, server.url("index.html" + query))
    try:
        started = time.monotonic()
        browser.navigate(page.url)
        page.wait("the game's start", lambda s: s.get("frame", -1) >= 0, 300)
        page.move(page_test.WIDTH // 2, page_test.HEIGHT // 2)
        page.wait_title()
        print("web: time to the title %.1f s (downloads, loading screen, three logos)" %
              (time.monotonic() - started))
        fps, _ = frames_per_second(page, 2 * WINDOW_S)
        print("web: title %.1f frames per second" % fps)

        page.click(200, 420)
        page.wait("the tutorial", lambda s: s.get("scene") == page_test.SCENE_BATTLE, 30)
        windows = []
        end = time.monotonic() + tutorial_s
        while time.monotonic() < end:
            fps, s = frames_per_second(page, WINDOW_S)
            windows.append((fps, s.get("tutorialClock"), len(s.get("enemyTable", []))))
            if s.get("outcomePhase") not in (None, "playing"):
                break
        for fps, clock, enemies in windows:
            print("web: tutorial clock %5s, %2d enemies: %.1f frames per second" %
                  (clock, enemies, fps))
        worst = min(windows)
        print("web: tutorial lowest %.1f frames per second (clock %s, %d enemies)" % worst)
    finally:
        browser.close()
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
