#!/usr/bin/env python3
"""Builds the campaign from its design table and tunes it by bot play.

    tools/campaign/campaign.py tune   [--levels 1-171] [--runs 1000] ...
    tools/campaign/campaign.py chart

`tune` reads content/design.txt, lays every level out, plays it with `match3 sim` and sets its
moves or seconds, its goal counts and its star thresholds so that the greedy bot's win rate sits
in the level's band; it writes content/world.json, content/campaign-results.json, the chart and
the level table of docs/campaign.md. The same table and seed give the same world file: layouts
come from a random source seeded by the seed and the level number, and every play by its own
seed. Plays are cached by what was played (build/campaign-cache), so a second run after a change
to a few rows replays only those rows. docs/campaign.md says how to re-tune.
"""

import argparse
import hashlib
import json
import math
import os
import random
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLE = ROOT / "content" / "design.txt"
WORLD = ROOT / "content" / "world.json"
RESULTS = ROOT / "content" / "campaign-results.json"
CHART = ROOT / "docs" / "pictures" / "campaign-curve.svg"
DOC = ROOT / "docs" / "campaign.md"
CACHE = ROOT / "build" / "campaign-cache"

COLOURS = ["Red", "Blue", "Green", "Yellow", "Purple", "Orange", "Teal"]
TILE_TAG = {"breakable": "Breakable", "lock": "Lock", "concrete": "Concrete", "slime": "Slime"}
LEVELS = 171
REACHABLE = 153  # play unlocks up to level 153; the rest wait for saves that have them
# Moves or seconds a level may be given, and the generous limit a tuning play runs under.
RANGE = {"moves": (6, 45), "time": (20, 200)}
GENEROUS = {"moves": 90, "time": 300}
BAND = 5.0
ROUNDS = 12  # tuning rounds: goals rescaled or a colour added between them
TOLERANCE = 1.0  # points: how close the tuning plays must bring a level to its target
GAIN = 1.3  # goals move by the wanted change in moves to this power (a play's fixed cost)
TUNING_BLOCKS = 2  # blocks of --runs tuning plays a level gets, each on its own seeds
REPAIRS = 2  # rounds of more tuning plays for a level whose check falls out of its band
SEED_STRIDE = 10_000_000  # seed blocks for more tuning plays or checks start this far apart
STAR_PERCENTILES = (50, 90)  # thresholds 2 and 3: these percentiles of the planner's wins
MANY_MOVES_LIMIT = 0.1  # shuffles for 41 or more possible moves, per move
SIM_VERSION = 3  # bump when the game's rules or the bots change: the cache is then stale


# ------------------------------------------------------------------------------ the curve


def target(level):
    """The greedy bot's target win rate for a level, in per cent."""
    if level <= 10:
        return 95.0
    trend = 95.0 - 55.0 * (min(level, REACHABLE) - 10) / (REACHABLE - 10)
    if level % 10 == 0:
        trend -= 15.0
    elif level % 10 == 1:
        trend += 10.0
    return max(10.0, min(97.0, trend))


# ------------------------------------------------------------------------------ the table


def read_table(path=TABLE):
    rows = {}
    for line in path.read_text().splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = line.split(None, 8)
        if len(parts) < 8:
            sys.exit(f"{path.name}: too few columns in: {line}")
        level = int(parts[0])
        width, height = (int(v) for v in parts[1].split("x"))
        if width > 9:
            sys.exit(f"{path.name}: level {level}: {width} columns do not fit a phone")
        rows[level] = {
            "level": level,
            "width": width,
            "height": height,
            "shape": parts[2],
            "colours": int(parts[3]),
            "counter": parts[4],
            "obstacles": [] if parts[5] == "-" else [o.split(":") for o in parts[5].split("+")],
            "goals": parts[6].split(","),
            "target": target(level) if parts[7] == "-" else float(parts[7]),
            "note": parts[8] if len(parts) > 8 else "",
        }
    missing = [n for n in range(1, LEVELS + 1) if n not in rows]
    if missing:
        sys.exit(f"{path.name}: no row for levels {missing[:10]}")
    return rows


# ------------------------------------------------------------------------------ layouts


def holes(shape, w, h):
    cells = set()
    if shape == "full":
        pass
    elif shape == "corners":
        for x, y in [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)]:
            cells.add((x, y))
        if w >= 8 and h >= 8:
            cells |= {(1, 0), (0, 1), (w - 2, 0), (w - 1, 1), (1, h - 1), (0, h - 2),
                      (w - 2, h - 1), (w - 1, h - 2)}
    elif shape == "diamond":
        k = 2 if min(w, h) < 9 else 3
        for x in range(w):
            for y in range(h):
                if min(x, w - 1 - x) + min(y, h - 1 - y) < k:
                    cells.add((x, y))
    elif shape == "plus":
        bw, bh = max(1, w // 4), max(1, h // 4)
        for x in range(w):
            for y in range(h):
                if (x < bw or x >= w - bw) and (y < bh or y >= h - bh):
                    cells.add((x, y))
    elif shape == "hourglass":
        for y in (h // 2 - 1, h // 2):
            cells |= {(0, y), (w - 1, y)}
            if w >= 8:
                cells |= {(1, y), (w - 2, y)}
    elif shape == "notch":
        middle = [w // 2] if w % 2 else [w // 2 - 1, w // 2]
        for x in middle:
            cells |= {(x, 0), (x, h - 1)}
    elif shape == "pillars":
        for x in (2, w - 3):
            cells |= {(x, h // 2 - 1), (x, h // 2)}
    elif shape == "ring":
        xs = [w // 2] if w % 2 else [w // 2 - 1, w // 2]
        ys = [h // 2] if h % 2 else [h // 2 - 1, h // 2]
        cells |= {(x, y) for x in xs for y in ys}
    elif shape == "split":
        for y in range(h - 3):
            cells.add((w // 2, y))
    elif shape == "stairs":
        for x in range(w):
            for y in range(h):
                if x + y < 2 or (w - 1 - x) + (h - 1 - y) < 2:
                    cells.add((x, y))
    else:
        sys.exit(f"unknown shape {shape}")
    return cells


def obstacle_cells(kind, pattern, w, h, free, rng):
    """Cells for one obstacle pattern, chosen among `free` (a sorted list)."""
    mid = h // 2
    if pattern == "band":
        row = [(x, mid) for x in range(w)]
        cells = row if kind != "lock" else row[::2]
    elif pattern == "rows":
        cells = [(x, y) for y in (h // 3, (2 * h) // 3) for x in range(w)]
    elif pattern == "centre":
        x0, y0 = w // 2 - 1, h // 2 - 1
        cells = [(x, y) for x in range(x0, x0 + 3) for y in range(y0, y0 + 3)]
    elif pattern == "scatter":
        count = max(4, len(free) // 7)
        cells = rng.sample(free, min(count, len(free)))
    elif pattern == "frame":
        cells = [(x, y) for x in range(w) for y in range(h) if x in (0, w - 1) or y in (0, h - 1)]
    elif pattern == "wall":
        gaps = {w // 2 - 1, w // 2} if w % 2 == 0 else {w // 2}
        cells = [(x, mid) for x in range(w) if x not in gaps]
    elif pattern == "blocks":
        cells = [(x, y) for x0 in (1, w - 3) for x in (x0, x0 + 1) for y in (mid - 1, mid)]
    elif pattern == "corner":
        cells = [(x, y) for x in (w - 2, w - 1) for y in (h - 2, h - 1)]
    elif pattern == "seed":
        cells = rng.sample(free, min(2, len(free)))
    elif pattern == "edge":
        cells = [(x, 0) for x in range(w // 2 - 1, w // 2 + 2)]
    else:
        sys.exit(f"unknown pattern {pattern}")
    allowed = set(free)
    if kind == "lock" and pattern == "centre":
        # Locked pieces next to each other leave a board the deadlock test counts as playable
        # while no swap is allowed: keep every lock beside free pieces.
        cells = [(cx, cy) for cx, cy in cells if (cx + cy) % 2 == 0]
    return sorted(set(c for c in cells if c in allowed))


def layout(row, seed):
    """Holes and obstacles of a level: (boardLayout entries, counts by kind, playable cells)."""
    w, h = row["width"], row["height"]
    rng = random.Random(f"{seed}:{row['level']}")
    blank = holes(row["shape"], w, h)
    taken = set(blank)
    entries = [{"x": x, "y": y, "tileKind": "Blank"} for x, y in sorted(blank)]
    counts = {}
    blocked = 0
    for kind, pattern in row["obstacles"]:
        free = sorted((x, y) for x in range(w) for y in range(h) if (x, y) not in taken)
        cells = obstacle_cells(kind, pattern, w, h, free, rng)
        taken |= set(cells)
        counts[kind] = len(cells)
        if kind in ("concrete", "slime"):
            blocked += len(cells)
        entries += [{"x": x, "y": y, "tileKind": TILE_TAG[kind]} for x, y in cells]
    playable = w * h - len(blank) - blocked
    return entries, counts, playable


def colour_count(row, playable):
    if row["colours"]:
        return row["colours"]
    if playable <= 30:
        return 4
    if playable <= 42:
        return 5
    if playable <= 58:
        return 6
    return 7


def build_level(row, seed, tune):
    """A level record from its row and the tuned values `tune` (counter, scale, colours)."""
    entries, counts, playable = layout(row, seed)
    k = tune.get("colours") or colour_count(row, playable)
    start = (row["level"] - 1) % len(COLOURS)
    dealt = [COLOURS[(start + i) % len(COLOURS)] for i in range(k)]
    goals = []
    colour_goals = tune.get("extra", 0)
    scale = tune.get("scale", 1.0)
    for goal in row["goals"]:
        name, _, amount = goal.partition(":")
        if name == "colours":
            colour_goals += int(amount or 1)
        elif name == "bombs":
            goals.append({"numberNeeded": int(amount or 1), "matchValue": "Color Bomb",
                          "goalSprite": "marker:color"})
        elif counts.get(name, 0) > 0:
            # Obstacles cannot be asked for beyond what the board holds (slime may grow, but
            # need not).
            needed = max(1, round(counts[name] * min(1.0, scale)))
            goals.append({"numberNeeded": needed, "matchValue": TILE_TAG[name],
                          "goalSprite": f"tile:{TILE_TAG[name]}"})
    if not goals and not colour_goals:
        colour_goals = 1
    each = max(5, round(scale * playable * 0.9 / max(1, colour_goals) / k * 2))
    for colour in dealt[:colour_goals]:
        goals.insert(0, {"numberNeeded": each, "matchValue": colour,
                         "goalSprite": f"piece:{colour}"})
    goals.sort(key=lambda g: 0 if g["goalSprite"].startswith("piece:") else 1)
    return {
        "width": row["width"],
        "height": row["height"],
        "dots": dealt,
        "boardLayout": entries,
        "scoreGoals": tune.get("thresholds", [1000, 2000, 3000]),
        "endGameRequirements": {
            "gameType": "Time" if row["counter"] == "time" else "Moves",
            "counterValue": tune.get("counter") or GENEROUS[row["counter"]],
        },
        "levelGoals": goals,
    }


# ------------------------------------------------------------------------------ playing


class Sim:
    def __init__(self, binary, jobs, think, playouts, cache=CACHE):
        self.binary, self.jobs, self.think, self.playouts = binary, jobs, think, playouts
        self.cache = Path(cache)
        self.cache.mkdir(parents=True, exist_ok=True)

    def key(self, level, bot, runs, seed):
        text = json.dumps([SIM_VERSION, level, bot, runs, seed, self.think, self.playouts],
                          sort_keys=True)
        return hashlib.sha256(text.encode()).hexdigest()[:24]

    def play(self, batch, bot, runs, seed):
        """Plays each (number, level record) of `batch`; answers {number: sim line}."""
        answers, todo = {}, []
        for number, level in batch:
            cached = self.cache / f"{self.key(level, bot, runs, seed)}.json"
            if cached.exists():
                answers[number] = json.loads(cached.read_text())
            else:
                todo.append((number, level, cached))
        if not todo:
            return answers
        world = {"levels": [None] * max(n for n, _, _ in todo)}
        for number, level, _ in todo:
            world["levels"][number - 1] = level
        draft = self.cache / f"draft-{os.getpid()}.json"
        draft.write_text(json.dumps(world))
        print(f"  {bot}: {len(todo)} levels x {runs} runs", file=sys.stderr, flush=True)
        command = [self.binary, "sim", "--world", str(draft), "--all", "--runs", str(runs),
                   "--seed", str(seed), "--bot", bot, "--jobs", str(self.jobs), "--think",
                   str(self.think), "--playouts", str(self.playouts), "--each"]
        # Each level's line is cached as it arrives, so an interrupted run keeps what it played.
        cached_at = {number: cached for number, _, cached in todo}
        with subprocess.Popen(command, stdout=subprocess.PIPE, text=True) as sim:
            for text in sim.stdout:
                line = json.loads(text)
                answers[line["level"]] = line
                cached_at[line["level"]].write_text(json.dumps(line))
        if sim.returncode != 0:
            sys.exit(f"match3 sim failed with status {sim.returncode}")
        draft.unlink()
        return answers


def win_rate_at(line, counter, timed):
    """The share of plays that would have been won with `counter` moves or seconds."""
    plays = line["plays"]
    won = sum(1 for w, _, used, _ in plays if w and (used < counter if timed else used <= counter))
    return won / len(plays)


def counter_for(line, goal, timed, low, high):
    """The counter whose win rate comes closest to `goal` (a share), within [low, high]."""
    best = None
    for counter in range(low, high + 1):
        rate = win_rate_at(line, counter, timed)
        if best is None or abs(rate - goal) < abs(best[1] - goal) - 1e-9:
            best = (counter, rate)
    return best


def percentile(values, p):
    values = sorted(values)
    rank = max(1, math.ceil(p / 100 * len(values)))
    return values[min(rank, len(values)) - 1]


def wilson(wins, runs):
    if runs == 0:
        return 0.0, 1.0
    z = 1.959964
    p = wins / runs
    centre = (p + z * z / (2 * runs)) / (1 + z * z / runs)
    half = z * math.sqrt(p * (1 - p) / runs + z * z / (4 * runs * runs)) / (1 + z * z / runs)
    return max(0.0, centre - half), min(1.0, centre + half)


# ------------------------------------------------------------------------------ tuning


def counter_range(row):
    low, high = RANGE[row["counter"]]
    if any(g.startswith("bombs") for g in row["goals"]):
        high = int(high * 1.6)  # a colour bomb must be made before it is cleared
    return low, min(high, GENEROUS[row["counter"]])


def goal_key(level):
    """What a tuning play depends on apart from the counter."""
    return json.dumps({k: v for k, v in level.items() if k != "endGameRequirements"},
                      sort_keys=True)


def has_colour_goal(level):
    return any(g["goalSprite"].startswith("piece:") for g in level["levelGoals"])


def target_quantile(line, share, timed):
    """The counter (a real number) at which `share` of the plays would be won, or None when
    not even the generous counter wins that often. A play needs k moves when it wins after
    using k, k + 1 seconds when it wins after k (a timed level is lost when the time is up);
    the plays needing one whole count are spread evenly over the step below it."""
    plays = line["plays"]
    needs = sorted(used + (1 if timed else 0) for won, _, used, _ in plays if won)
    wanted = share * len(plays)
    if len(needs) < wanted or not needs:
        return None
    value = needs[max(0, math.ceil(wanted) - 1)]
    below = sum(1 for v in needs if v < value)
    at = sum(1 for v in needs if v == value)
    return value - 1 + max(0.0, wanted - below) / at


def wanted_factors(row, line):
    """How much more (above 1) or less each play should need, best first, for the target to
    fall on a whole counter in range."""
    timed = row["counter"] == "time"
    low, high = counter_range(row)
    q = target_quantile(line, row["target"] / 100, timed)
    if q is None:
        return [0.7]  # too hard even with a generous counter
    if q < low:
        return [low / q]
    if q > high:
        return [high / q]
    near = {c for c in (math.floor(q) - 1, math.floor(q), math.ceil(q), math.ceil(q) + 1)
            if low <= c <= high}
    factors = [c / q for c in sorted(near, key=lambda c: abs(math.log(c / q)))]
    return [f if abs(f - 1) >= 0.02 else (1.02 if f >= 1 else 0.98) for f in factors]


def rescale(row, line, level, state, seed, tried):
    """Moves the goals so that the level's target falls on a whole counter in range: goals
    asking for more make every play need more moves, in about the same proportion. Goals
    already `tried` are passed over. Answers False when the goals cannot move to new ones."""
    for factor in wanted_factors(row, line):
        if factor > 1 and not has_colour_goal(level) and state["scale"] >= 1:
            if not state.get("extra"):
                state["extra"] = 1  # obstacles alone go too quickly: a colour goal joins them
                return True
            continue
        # A play's fixed cost (the first cascades, the last line) does not grow with the goals.
        step = factor**GAIN
        moved = dict(state)
        for _ in range(30):
            moved["scale"] *= step
            key = goal_key(build_level(row, seed, dict(moved, counter=None)))
            if key != goal_key(level) and key not in tried:
                state.update(moved)
                return True
    return False


def merged(lines):
    """One sim line from batches of the same level on different seeds."""
    if len(lines) == 1:
        return lines[0]
    runs = sum(line["runs"] for line in lines)
    wins = sum(line["wins"] for line in lines)
    moves = [line["movesPerPlay"] * line["runs"] for line in lines]
    shuffles = {cause: sum(m * line["shufflesPerMove"][cause] for m, line in zip(moves, lines))
                / max(1e-9, sum(moves)) for cause in lines[0]["shufflesPerMove"]}
    low, high = wilson(wins, runs)
    return {"level": lines[0]["level"], "runs": runs, "wins": wins,
            "winRate95": [round(low, 4), round(high, 4)], "shufflesPerMove": shuffles,
            "movesPerPlay": sum(moves) / runs, "capped": sum(line["capped"] for line in lines),
            "plays": [play for line in lines for play in line["plays"]]}


def play_blocks(sim, batch, bot, runs, seeds):
    """Plays `batch` on each seed block and joins the plays of a level."""
    answers = [sim.play(batch, bot, runs, seed) for seed in seeds]
    return {n: merged([a[n] for a in answers]) for n, _ in batch}


def search(rows, numbers, state, sim, args, blocks):
    """Tunes the levels `numbers` in place by greedy plays under a generous counter on `blocks`
    seed blocks: a play that wins after using k moves is won by every counter of k or more, so
    one batch gives the win rate of every counter at once. Between rounds the goals move so
    that the target falls on a whole counter, a colour is added where the boards offer too
    many moves; the closest of all tried goals is kept."""
    seeds = [args.seed + b * SEED_STRIDE for b in range(blocks)]
    tried = {n: [] for n in numbers}
    pending = list(numbers)
    for round_ in range(ROUNDS):
        if not pending:
            break
        print(f"round {round_ + 1}: {len(pending)} levels", file=sys.stderr, flush=True)
        batch = [(n, build_level(rows[n], args.seed, dict(state[n], counter=None)))
                 for n in pending]
        lines = play_blocks(sim, batch, "greedy", args.runs, seeds)
        retry = []
        for n, level in batch:
            row, line = rows[n], lines[n]
            timed = row["counter"] == "time"
            counter, rate = counter_for(line, row["target"] / 100, timed, *counter_range(row))
            state[n].update(counter=counter, predicted=rate, colours=len(level["dots"]))
            error = abs(rate * 100 - row["target"])
            many = line["shufflesPerMove"]["manyMoves"]
            free_colours = row["colours"] == 0  # a count the table gives is kept
            if many > MANY_MOVES_LIMIT and free_colours and state[n]["colours"] < len(COLOURS):
                state[n]["colours"] += 1
                tried[n] = []  # fewer colours offer too many moves: none of those will do
                retry.append(n)
                continue
            tried[n].append((error, goal_key(level), dict(state[n])))
            keys = {key for _, key, _ in tried[n]}
            if error > TOLERANCE and rescale(row, line, level, state[n], args.seed, keys):
                retry.append(n)
        pending = retry
    for n in numbers:
        if tried[n]:
            state[n] = dict(min(tried[n], key=lambda entry: entry[0])[2])


def out_of_band(row, line):
    return abs(100 * line["wins"] / line["runs"] - row["target"]) > BAND


def tune(args):
    started = time.monotonic()
    rows = read_table()
    first, _, last = args.levels.partition("-")
    numbers = list(range(int(first), int(last or first) + 1))
    sim = Sim(args.binary, args.jobs, args.think, args.playouts, args.cache)
    previous = json.loads(RESULTS.read_text()) if RESULTS.exists() else {}
    state = {n: {"scale": 1.0} for n in numbers}

    # 1. Tuning plays; 2. greedy again at the chosen counters on seeds the tuning never saw: the
    #    figures shown. A level whose check falls out of its band is tuned again with more plays
    #    and checked on more fresh seeds; its figures then join all the checks it had.
    search(rows, numbers, state, sim, args, TUNING_BLOCKS)
    checks = [args.check_seed + b * SEED_STRIDE for b in range(REPAIRS + 1)]
    batch = [(n, build_level(rows[n], args.seed, state[n])) for n in numbers]
    check = play_blocks(sim, batch, "greedy", args.check_runs, checks[:1])
    repaired = {}
    for attempt in range(1, REPAIRS + 1):
        failing = [n for n in numbers if out_of_band(rows[n], check[n])]
        if not failing:
            break
        print(f"repair {attempt}: levels {failing}", file=sys.stderr, flush=True)
        search(rows, failing, state, sim, args, TUNING_BLOCKS + attempt)
        again = [(n, build_level(rows[n], args.seed, state[n])) for n in failing]
        check.update(play_blocks(sim, again, "greedy", args.check_runs, checks[:attempt + 1]))
        repaired.update({n: attempt for n in failing})

    # 3. The planner at the chosen counters: its winning scores set stars 2 and 3.
    batch = [(n, build_level(rows[n], args.seed, state[n])) for n in numbers]
    planner = sim.play(batch, "planner", args.planner_runs, args.seed)

    results = dict(previous)
    for n, level in batch:
        row, g, p = rows[n], check[n], planner[n]
        greedy_wins = [score for won, score, _, _ in g["plays"] if won]
        planner_wins = [score for won, score, _, _ in p["plays"] if won] or greedy_wins or [3]
        t1 = (min(greedy_wins) - 1) if greedy_wins else 1
        t2 = max(t1 + 1, percentile(planner_wins, STAR_PERCENTILES[0]))
        t3 = max(t2 + 1, percentile(planner_wins, STAR_PERCENTILES[1]))
        state[n]["thresholds"] = [t1, t2, t3]
        results[str(n)] = {
            "level": n,
            "target": row["target"],
            "counter": level["endGameRequirements"]["counterValue"],
            "gameType": level["endGameRequirements"]["gameType"],
            "size": f"{row['width']}x{row['height']}",
            "shape": row["shape"],
            "colours": len(level["dots"]),
            "obstacles": "+".join(f"{k}:{p_}" for k, p_ in row["obstacles"]) or "-",
            "goals": [f"{x['numberNeeded']} {x['matchValue']}" for x in level["levelGoals"]],
            "thresholds": [t1, t2, t3],
            "predicted": round(state[n]["predicted"], 4),
            "greedy": {"runs": g["runs"], "wins": g["wins"], "interval": g["winRate95"]},
            "planner": {"runs": p["runs"], "wins": p["wins"], "interval": p["winRate95"]},
            "manyMovesPerMove": round(g["shufflesPerMove"]["manyMoves"], 4),
            "shufflesPerMove": round(g["shufflesPerMove"]["all"], 4),
            "shufflesByCause": {k: round(v, 4) for k, v in g["shufflesPerMove"].items()},
            "checks": repaired.get(n, 0) + 1,
            "capped": g["capped"] + p["capped"],
            "note": row["note"],
        }
        if p["wins"] / p["runs"] < g["wins"] / g["runs"]:
            print(f"level {n}: the planner wins less often than greedy", file=sys.stderr)
        if out_of_band(row, g):
            print(f"level {n}: out of its band", file=sys.stderr)
    write_world(rows, args.seed, state, results)
    RESULTS.write_text(json.dumps({k: results[k] for k in sorted(results, key=int)}, indent=1)
                       + "\n")
    draw(results)
    print(f"tuned {len(numbers)} levels in {time.monotonic() - started:.0f} s", file=sys.stderr)


def write_world(rows, seed, state, results):
    """Every level of the table: the ones tuned now, the others as the results file left them."""
    levels = []
    for n in range(1, LEVELS + 1):
        if n in state:
            tuned = state[n]
        elif str(n) in results:
            r = results[str(n)]
            tuned = {"counter": r["counter"], "colours": r["colours"],
                     "thresholds": r["thresholds"], "scale": r.get("scale", 1.0),
                     "extra": r.get("extra", 0)}
        else:
            tuned = {}
        if n in state:
            results[str(n)]["scale"] = round(state[n]["scale"], 4)
            results[str(n)]["extra"] = state[n].get("extra", 0)
        levels.append(build_level(rows[n], seed, tuned))
    lines = ["{", '  "levels": [']
    for i, level in enumerate(levels):
        text = json.dumps(level, separators=(", ", ": "))
        lines.append("    " + text + ("," if i + 1 < len(levels) else ""))
    lines += ["  ]", "}"]
    WORLD.write_text("\n".join(lines) + "\n")


# ------------------------------------------------------------------------------ the chart


def draw(results):
    width, height, left, right, top, bottom = 1200, 440, 50, 20, 20, 40
    span_x = width - left - right
    span_y = height - top - bottom

    def x(level):
        return left + (level - 0.5) / LEVELS * span_x

    def y(rate):
        return top + (1 - rate / 100) * span_y

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="white"/>']
    for rate in range(0, 101, 20):
        out.append(f'<line x1="{left}" x2="{width - right}" y1="{y(rate):.1f}" '
                   f'y2="{y(rate):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{left - 6}" y="{y(rate) + 4:.1f}" text-anchor="end">{rate}%</text>')
    for level in range(10, LEVELS + 1, 10):
        out.append(f'<text x="{x(level):.1f}" y="{height - bottom + 16}" '
                   f'text-anchor="middle">{level}</text>')
    upper = " ".join(f"{x(n):.1f},{y(min(100, target(n) + BAND)):.1f}"
                     for n in range(1, LEVELS + 1))
    lower = " ".join(f"{x(n):.1f},{y(max(0, target(n) - BAND)):.1f}"
                     for n in range(LEVELS, 0, -1))
    out.append(f'<polygon points="{upper} {lower}" fill="#cfe3ff" stroke="none"/>')
    out.append(f'<line x1="{x(REACHABLE + 0.5):.1f}" x2="{x(REACHABLE + 0.5):.1f}" y1="{top}" '
               f'y2="{height - bottom}" stroke="#999" stroke-dasharray="4 3"/>')
    for bot, colour, shift in (("planner", "#2a9d3a", 0.2), ("greedy", "#d1495b", -0.2)):
        for key, r in results.items():
            n = int(key)
            runs, wins = r[bot]["runs"], r[bot]["wins"]
            low, high = r[bot]["interval"]
            cx = x(n + shift)
            out.append(f'<line x1="{cx:.1f}" x2="{cx:.1f}" y1="{y(high * 100):.1f}" '
                       f'y2="{y(low * 100):.1f}" stroke="{colour}" stroke-opacity="0.5"/>')
            out.append(f'<circle cx="{cx:.1f}" cy="{y(100 * wins / runs):.1f}" r="2" '
                       f'fill="{colour}"/>')
    legend = [("#cfe3ff", "band: target \u00b1 5"), ("#d1495b", "greedy, 95 % interval"),
              ("#2a9d3a", "planner, 95 % interval")]
    for i, (colour, label) in enumerate(legend):
        lx = left + 20 + i * 220
        out.append(f'<rect x="{lx}" y="{height - 14}" width="12" height="10" fill="{colour}"/>')
        out.append(f'<text x="{lx + 18}" y="{height - 5}">{label}</text>')
    out.append(f'<text x="{x(REACHABLE + 1):.1f}" y="{top + 12}">not reached by play</text>')
    out.append("</svg>")
    CHART.parent.mkdir(parents=True, exist_ok=True)
    CHART.write_text("\n".join(out) + "\n")
    write_table(results)


def rate_text(bot):
    """A bot's win rate with its 95 % interval, in per cent."""
    low, high = bot["interval"]
    return f"{100 * bot['wins'] / bot['runs']:.1f} % ({100 * low:.1f}\u2013{100 * high:.1f})"


def write_table(results):
    head = ("| level | target | greedy (95 %) | planner (95 %) | counter | size | shape | colours | "
            "obstacles | goals | stars above | shuffles/move: 41+, all |\n"
            "|---|---|---|---|---|---|---|---|---|---|---|---|\n")
    lines = []
    for key in sorted(results, key=int):
        r = results[key]
        g, p = r["greedy"], r["planner"]
        unit = "s" if r["gameType"] == "Time" else " moves"
        lines.append(
            f"| {r['level']} | {r['target']:.0f} % | {rate_text(g)} | {rate_text(p)} | "
            f"{r['counter']}{unit} | {r['size']} | {r['shape']} | {r['colours']} | "
            f"{r['obstacles']} | {', '.join(r['goals'])} | "
            f"{' / '.join(str(t) for t in r['thresholds'])} | "
            f"{r['manyMovesPerMove']:.3f}, {r['shufflesPerMove']:.2f} |")
    text = DOC.read_text() if DOC.exists() else "<!-- level table -->\n<!-- end of level table -->\n"
    start, end = "<!-- level table -->", "<!-- end of level table -->"
    before, _, rest = text.partition(start)
    _, _, after = rest.partition(end)
    DOC.write_text(before + start + "\n" + head + "\n".join(lines) + "\n" + end + after)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    t = sub.add_parser("tune", help="lay out, play and tune levels; write the world")
    t.add_argument("--levels", default=f"1-{LEVELS}", help="a number or a range such as 20-40")
    t.add_argument("--runs", type=int, default=2000, help="greedy plays per level and round")
    t.add_argument("--check-runs", type=int, default=1000, help="greedy plays of the check")
    t.add_argument("--planner-runs", type=int, default=300)
    t.add_argument("--seed", type=int, default=1)
    t.add_argument("--check-seed", type=int, default=1000001)
    t.add_argument("--jobs", type=int, default=6)
    t.add_argument("--think", type=float, default=1.5)
    t.add_argument("--playouts", type=int, default=120)
    t.add_argument("--cache", default=str(CACHE), help="where plays are kept between runs")
    t.add_argument("--binary", default=str(ROOT / "build" / "test" / "app" / "match3"))
    sub.add_parser("chart", help="redraw the chart and table from the results file")
    args = parser.parse_args()
    if args.command == "tune":
        tune(args)
    else:
        draw(json.loads(RESULTS.read_text()))


if __name__ == "__main__":
    main()
