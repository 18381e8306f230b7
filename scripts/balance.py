#!/usr/bin/python3
"""Balance chart: the automatic player on every free map at every level, SEEDS seeds each,
with one character. Writes docs/balance.md (table) and docs/balance.png (chart).

    scripts/balance.py [--seeds N] [--character C] [--jobs J] [--headless EXE] [--data DIR]
    scripts/balance.py --from-log LOG   (the table and chart of the battles a cut-short
                                         run printed; cells it did not reach stay empty)

A battle counts as completed when it reaches the results screen (the player survived);
the score is the results' final score (0 after a death).
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

LINE = re.compile(r"^autoplay: (\S+) seed (\d+) (results|death|none) frame (\d+) score (-?\d+) "
                  r"finalScore (-?\d+) kills (\d+)/(\d+)")
MAPS, LEVELS = 6, 4


def play(exe, data, missions, seed):
    """Plays the missions back to back in one run of the game (loading the game costs
    ten times a battle); returns one result per mission, in order."""
    with tempfile.TemporaryDirectory() as work:
        cmd = [exe, "--autoplay", "--mission", ",".join(missions), "--unlock-all",
               "--seed", str(seed), "--data", data, "--workdir", work,
               "--failure-script", os.path.join(work, "failure.script")]
        out = subprocess.run(cmd, capture_output=True, text=True).stdout
    found = []
    for line in out.splitlines():
        m = LINE.match(line)
        if m:
            found.append({"outcome": m.group(3), "final": int(m.group(6)),
                          "kills": int(m.group(7)), "budget": int(m.group(8))})
    none = {"outcome": "none", "final": 0, "kills": 0, "budget": 0}
    return found + [none] * (len(missions) - len(found))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--character", type=int, default=0)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--headless", default=os.path.join(root, "build", "qrnd-headless"))
    ap.add_argument("--data", default=os.path.join(root, "build"))
    ap.add_argument("--out", default=os.path.join(root, "docs"))
    ap.add_argument("--from-log")
    a = ap.parse_args()
    if a.from_log:
        render(a, from_log(a.from_log))
        return 0

    # One run of the game per seed plays every map at every level in turn, so a cell's
    # battle also depends on the battles before it in that run: still the same for the
    # same seed.
    cells = [(m, l) for m in range(MAPS) for l in range(LEVELS)]
    missions = [f"free:{m}:{a.character}:{l}" for m, l in cells]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        futures = {pool.submit(play, a.headless, a.data, missions, s): s
                   for s in range(1, a.seeds + 1)}
        for f in concurrent.futures.as_completed(futures):
            s = futures[f]
            for (m, l), r in zip(cells, f.result()):
                results[(m, l, s)] = r
                print(f"map {m} level {l} seed {s}: {r['outcome']} {r['final']} "
                      f"{r['kills']}/{r['budget']}", flush=True)
    render(a, results)
    return 0


def render(a, results):
    nan = float("nan")
    rate = [[nan] * LEVELS for _ in range(MAPS)]
    mean = [[nan] * LEVELS for _ in range(MAPS)]
    kills = [[nan] * LEVELS for _ in range(MAPS)]
    count = [[0] * LEVELS for _ in range(MAPS)]
    for m in range(MAPS):
        for l in range(LEVELS):
            cell = [r for (mm, ll, _), r in results.items() if mm == m and ll == l]
            count[m][l] = len(cell)
            if not cell:
                continue
            rate[m][l] = 100.0 * sum(r["outcome"] == "results" for r in cell) / len(cell)
            mean[m][l] = sum(r["final"] for r in cell) / len(cell)
            kills[m][l] = 100.0 * sum(r["kills"] / r["budget"] if r["budget"] else 0
                                      for r in cell) / len(cell)

    os.makedirs(a.out, exist_ok=True)
    cmd = f"scripts/balance.py --seeds {a.seeds} --character {a.character} --jobs {a.jobs}"
    with open(os.path.join(a.out, "balance.md"), "w") as f:
        f.write("# Balance chart: the automatic player on the free maps\n\n")
        f.write(f"Made with `{cmd}` (character {a.character}, {a.seeds} seed(s) per cell, "
                "seeds 1..N; one run of the game per seed plays the maps and levels in "
                "turn). Completed: the results screen was reached (the player "
                "survived); score: mean final score of the results (0 after a death); "
                "kills: mean share of the enemy budget killed.\n\n")
        if a.from_log and min(min(row) for row in count) < a.seeds:
            f.write("This run was cut short: the table and chart are `scripts/balance.py "
                    "--from-log LOG` over the battles it finished (column battles); cells "
                    "it did not reach say so.\n\n")
        f.write("| map | level | battles | completed | mean final score | kills |\n")
        f.write("|---|---|---|---|---|---|\n")
        for m in range(MAPS):
            for l in range(LEVELS):
                if not count[m][l]:
                    f.write(f"| {m} | {l} | 0 | not run | not run | not run |\n")
                    continue
                f.write(f"| {m} | {l} | {count[m][l]} | {rate[m][l]:.0f}% | "
                        f"{mean[m][l]:.0f} | {kills[m][l]:.0f}% |\n")
        f.write("\n![completion rate and mean final score per map and level](balance.png)\n")

    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("matplotlib missing: no chart", file=sys.stderr)
        return
    fig, axes = plt.subplots(1, 2, figsize=(11, 4.2))
    for ax, grid, title, fmt in ((axes[0], rate, "completion rate (%)", "{:.0f}"),
                                 (axes[1], mean, "mean final score", "{:.0f}")):
        im = ax.imshow(grid, cmap="RdYlGn", aspect="auto",
                       vmin=0, vmax=100 if grid is rate else None)
        ax.set_xticks(range(LEVELS), [f"level {l}" for l in range(LEVELS)])
        ax.set_yticks(range(MAPS), [f"map {m}" for m in range(MAPS)])
        ax.set_title(title)
        for m in range(MAPS):
            for l in range(LEVELS):
                text = "-" if count[m][l] == 0 else fmt.format(grid[m][l])
                ax.text(l, m, text, ha="center", va="center", fontsize=9)
        fig.colorbar(im, ax=ax)
    most = max(max(row) for row in count)
    fig.suptitle(f"Automatic player on the free maps, character {a.character}, "
                 f"up to {most} seed(s) per cell ('-': not run)")
    fig.tight_layout()
    fig.savefig(os.path.join(a.out, "balance.png"), dpi=90)


def from_log(path):
    line = re.compile(r"^map (\d+) level (\d+) seed (\d+): (\w+) (-?\d+)(?: (\d+)/(\d+))?")
    results = {}
    for text in open(path):
        m = line.match(text)
        if m:
            results[(int(m.group(1)), int(m.group(2)), int(m.group(3)))] = {
                "outcome": m.group(4), "final": int(m.group(5)),
                "kills": int(m.group(6) or 0), "budget": int(m.group(7) or 0)}
    return results


if __name__ == "__main__":
    sys.exit(main())
