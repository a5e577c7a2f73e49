#!/usr/bin/python3
"""Runs zirf on mutated copies of the example decks and sorts out how each run ends.

Usage:
  scripts/mutate_decks.py --zirf build-san/zirf [--count 300] [--seed 1] [--jobs 4]
                          [--timeout 60] [--keep DIR] [--examples examples]

Each deck is an example deck with one to three mutations: a number replaced (by
0, -1, a large count, 1E999, nan, inf, a hexadecimal float, or one digit
changed), a field blanked, a line removed or cut, the file cut short, a count
field of a card changed, or the line ends changed (CRLF, CR alone, no end at the
last line, a tab). Half the decks are made check-only (restart card IREST 0).

Every fourth deck is run a second time in the same folder with the same three
answers, as a user reruns it: that run must stop at the graphics question
(status 2) with every file as the first run left it.

Every run ends in one of these classes:
  ok        exit status 0, 1 or 2, and no NaN or Infinity in the files of a
            run that ended with status 0
  signal    the program was ended by a signal (a crash)
  sanitizer a sanitizer report (the script sets their exit statuses to 86/87)
  status    any other exit status
  placeless exit status 2 (bad input) without the line of the card it refuses
  timeout   still running after --timeout seconds (a hang), times the load
            per core when the machine is busier than one process a core
  nan       status 0 with NaN or Infinity in a file the run wrote
  lost      the deck changed, or the rerun changed a file or did not stop
            with status 2
The script prints the count of each class, keeps the deck and the console of
every run that is not ok in --keep (default mutate-findings/), and exits with 1
when any run was not ok.
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

NUMBER = re.compile(r"[-+]?(\d+\.?\d*|\.\d+)([EeDd][-+]?\d+)?")
REPLACEMENTS = ["0", "-1", "1", "2", "99999", "1E999", "-1D400", "nan", "inf", "0x1p3",
                "1.5E30", "-3", "100000000"]


def numbers(line):
    return list(NUMBER.finditer(line))


def replace_number(lines, rng):
    candidates = [i for i, l in enumerate(lines) if numbers(l) and not is_comment(l)]
    if not candidates:
        return "number: none"
    i = rng.choice(candidates)
    m = rng.choice(numbers(lines[i]))
    text = m.group(0)
    if rng.random() < 0.3 and any(c.isdigit() for c in text):
        digits = [k for k, c in enumerate(text) if c.isdigit()]
        k = rng.choice(digits)
        new = text[:k] + str(rng.randrange(10)) + text[k + 1:]
    else:
        new = rng.choice(REPLACEMENTS)
    # A fixed-width field keeps its width where the new text fits in it.
    if len(new) < len(text):
        new = new.rjust(len(text))
    lines[i] = lines[i][:m.start()] + new + lines[i][m.end():]
    return f"number: line {i + 1} {text!r} -> {new!r}"


def blank_field(lines, rng):
    candidates = [i for i, l in enumerate(lines) if l.strip() and not is_comment(l)]
    if not candidates:
        return "blank: none"
    i = rng.choice(candidates)
    line = lines[i]
    start = rng.randrange(max(1, len(line)))
    width = rng.choice([1, 5, 10])
    lines[i] = line[:start] + " " * min(width, len(line) - start) + line[start + width:]
    return f"blank: line {i + 1} columns {start + 1}-{start + width}"


def cut_line(lines, rng):
    i = rng.randrange(len(lines))
    if rng.random() < 0.5:
        del lines[i]
        return f"remove: line {i + 1}"
    lines[i] = lines[i][:rng.randrange(len(lines[i]) + 1)]
    return f"cut: line {i + 1}"


def truncate(lines, rng):
    keep = rng.randrange(1, len(lines) + 1)
    del lines[keep:]
    return f"truncate: {keep} lines kept"


def change_count(lines, rng):
    # The count cards are the fixed-width integer cards (no decimal point).
    candidates = [i for i, l in enumerate(lines)
                  if not is_comment(l) and l.strip() and "." not in l and numbers(l)]
    if not candidates:
        return "count: none"
    i = rng.choice(candidates)
    m = rng.choice(numbers(lines[i]))
    value = int(float(m.group(0).replace("D", "E").replace("d", "e")))
    new = str(rng.choice([0, value + 1, value - 1, 2 * value, -value]))
    new = new.rjust(len(m.group(0)))
    lines[i] = lines[i][:m.start()] + new + lines[i][m.end():]
    return f"count: line {i + 1} {m.group(0).strip()} -> {new.strip()}"


def line_ends(lines, rng):
    kind = rng.choice(["crlf", "cr", "tab", "noend"])
    if kind == "crlf":
        lines[:] = [l + "\r" for l in lines]
    elif kind == "cr":
        i = rng.randrange(len(lines))
        lines[i] = lines[i] + "\r" + lines[i]
    elif kind == "tab":
        i = rng.randrange(len(lines))
        lines[i] = lines[i].replace(" ", "\t", 1)
    return f"line ends: {kind}"


MUTATIONS = [replace_number, replace_number, replace_number, blank_field, cut_line, truncate,
             change_count, change_count, line_ends]


def is_comment(line):
    return len(line) >= 2 and line[0] == "C" and line[1] in " *-"


def restart_line(lines):
    """Index of the restart card: the third card that is not a comment after the heading."""
    seen = 0
    for i, l in enumerate(lines):
        if is_comment(l):
            continue
        seen += 1
        if seen == 5:  # heading, format, basic data, second basic data, restart
            return i
    return None


def mutate(text, rng):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    notes = []
    if rng.random() < 0.5:
        r = restart_line(lines)
        if r is not None:
            lines[r] = "    0" + lines[r][5:]
            notes.append("check-only")
    for _ in range(rng.randint(1, 3)):
        if not lines:
            break
        notes.append(rng.choice(MUTATIONS)(lines, rng))
    end = "" if "line ends: noend" in notes else "\n"
    return "\n".join(lines) + end, notes


BAD_VALUE = re.compile(rb"\b(nan|NaN|NAN|-?inf|-?Inf|Infinity|INF)\b")
# Where a refused deck went wrong: the file and line of the card, as every
# refusal of a deck's input names them.
PLACE = re.compile(rb"\blines? \d+")


def hang_guard(args):
    """Seconds after which a run counts as hung: --timeout on an idle machine,
    stretched by the load per core on a busy one, where a sound run takes
    that much longer."""
    load = os.getloadavg()[0] / (os.cpu_count() or 1)
    return args.timeout * max(1.0, load)


def run_zirf(args, folder):
    """Status (None after the hang guard) and console of one run with three Enter answers."""
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "exitcode=86:detect_leaks=1:abort_on_error=0"
    env["UBSAN_OPTIONS"] = "halt_on_error=1:exitcode=87:print_stacktrace=1"
    try:
        p = subprocess.run([os.path.abspath(args.zirf)], cwd=folder, input=b"\n\n\n",
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=hang_guard(args), env=env)
        return p.returncode, p.stdout
    except subprocess.TimeoutExpired as e:
        return None, e.stdout or b""


def folder_files(folder):
    """Every file of FOLDER with its bytes."""
    files = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                files[name] = f.read()
    return files


def lost_files(args, folder, number, text):
    """What the run and, for every fourth deck, a rerun lost: a list of notes."""
    with open(os.path.join(folder, "zirf.dat"), newline="") as f:
        if f.read() != text:
            return ["the run changed its deck"]
    if number % 4 != 0:
        return []
    before = folder_files(folder)
    status, console = run_zirf(args, folder)
    after = folder_files(folder)
    notes = [f"rerun: {name} changed" for name in sorted(set(before) | set(after))
             if before.get(name) != after.get(name)]
    if status != 2:
        notes.append(f"rerun: status {status}, not 2: {console[-300:]!r}")
    return notes


def run_one(args, number, deck_name, text, notes):
    folder = tempfile.mkdtemp(prefix=f"zirf_mutant_{number}_")
    try:
        with open(os.path.join(folder, "zirf.dat"), "w", newline="") as f:
            f.write(text)
        status, console = run_zirf(args, folder)
        if status is None:
            cls = "timeout"
        elif status < 0:
            cls = "signal"
        elif status in (86, 87) or b"Sanitizer" in console or b"runtime error:" in console:
            cls = "sanitizer"
        elif status not in (0, 1, 2):
            cls = "status"
        elif status == 2 and not PLACE.search(console):
            cls = "placeless"
        else:
            cls = "ok"
            if status == 0:
                for name in os.listdir(folder):
                    # The deck, the lock and the binary triplet file hold no text.
                    if name in ("zirf.dat", "zirf.lock") or name.endswith(".bin"):
                        continue
                    path = os.path.join(folder, name)
                    if os.path.isfile(path):
                        with open(path, "rb") as f:
                            if BAD_VALUE.search(f.read()):
                                cls = "nan"
                                notes = notes + [f"NaN in {name}"]
                                break
            if cls == "ok":
                lost = lost_files(args, folder, number, text)
                if lost:
                    cls = "lost"
                    notes = notes + lost
        if cls != "ok":
            keep = os.path.join(args.keep, f"{cls}_{number:05d}_{deck_name}")
            os.makedirs(keep, exist_ok=True)
            with open(os.path.join(keep, "zirf.dat"), "w", newline="") as f:
                f.write(text)
            with open(os.path.join(keep, "console.txt"), "wb") as f:
                f.write(console[-20000:])
            with open(os.path.join(keep, "mutations.txt"), "w") as f:
                f.write(f"{deck_name}: status {status}\n" + "\n".join(notes) + "\n")
        return cls, number, deck_name, status, notes
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--zirf", required=True)
    ap.add_argument("--examples", default=os.path.join(os.path.dirname(__file__), "..", "examples"))
    ap.add_argument("--count", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--timeout", type=float, default=60.0)
    ap.add_argument("--keep", default="mutate-findings")
    args = ap.parse_args()

    decks = {}
    for name in sorted(os.listdir(args.examples)):
        path = os.path.join(args.examples, name, "zirf.dat")
        if os.path.isfile(path):
            with open(path, newline="") as f:
                decks[name] = f.read()
    if not decks:
        sys.exit(f"no example decks under {args.examples}")
    rng = random.Random(args.seed)
    jobs = []
    for number in range(args.count):
        name = rng.choice(sorted(decks))
        text, notes = mutate(decks[name], rng)
        jobs.append((number, name, text, notes))

    counts = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_one, args, *job) for job in jobs]
        for fut in concurrent.futures.as_completed(futures):
            cls, number, name, status, notes = fut.result()
            counts[cls] = counts.get(cls, 0) + 1
            if cls != "ok":
                print(f"{cls}: deck {number} from {name}, status {status}: {'; '.join(notes)}")
    print("mutated decks:", args.count, " ".join(f"{k} {v}" for k, v in sorted(counts.items())))
    sys.exit(0 if set(counts) <= {"ok"} else 1)


if __name__ == "__main__":
    main()
