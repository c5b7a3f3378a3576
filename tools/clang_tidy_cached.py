#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs clang-tidy over translation units, skipping each whose exact input already passed once; run by ./x lint.
#   tools/clang_tidy_cached.py CLANG_TIDY BUILD_DIR CACHE_DIR JOBS HEADER_FILTER FILE...
# A unit's input is the text of every file it reads (the unit and its headers, as the preprocessor chooses them)
# with the comments (NOLINT lives there), together with its compile command, the checks' configuration, the header filter and clang-tidy's
# version: a unit is checked again whenever any of them changes. Only passes are kept, in CACHE_DIR, so a finding
# shows on every run until it is mended. The checkout's own path is left out of the input, so that clones share.
# Status 1 when a unit has a finding, 2 for a bad command line.
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

SUPPRESSED = re.compile(r"^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$")


def preprocess_command(entry):
    """The unit's compile command turned into one that writes to stdout the text of every file it reads, comments
    kept, its directives done (cheaper than a full preprocessing, which would keep the comments only slowly)."""
    arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if argument in ("-c", "-MD", "-MMD") or argument.startswith("-o"):
            continue
        out.append(argument)
    return out + ["-E", "-fdirectives-only", "-P", "-o", "-"]


def unit_key(root, fixed, entry):
    digest = hashlib.sha256(fixed)
    command = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    digest.update("\0".join(command).replace(root, "").encode())
    text = subprocess.run(preprocess_command(entry), cwd=entry["directory"], check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    digest.update(text.replace(root.encode(), b""))
    return digest.hexdigest()


def check(tidy, build_dir, header_filter, source):
    run = subprocess.run([tidy, "-p", build_dir, "--quiet", "--header-filter=" + header_filter, source],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    errors = "".join(line for line in run.stderr.splitlines(keepends=True) if not SUPPRESSED.match(line.strip()))
    return run.returncode, run.stdout + errors


def main(argv):
    if len(argv) < 6:
        print("usage: tools/clang_tidy_cached.py CLANG_TIDY BUILD_DIR CACHE_DIR JOBS HEADER_FILTER FILE...",
              file=sys.stderr)
        return 2
    tidy, build_dir, cache_dir, jobs, header_filter = argv[1:6]
    root = os.getcwd()
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = {os.path.realpath(os.path.join(e["directory"], e["file"])): e for e in json.load(f)}
    version = subprocess.run([tidy, "--version"], check=True, stdout=subprocess.PIPE).stdout
    with open(".clang-tidy", "rb") as f:
        fixed = version + b"\0" + f.read() + b"\0" + header_filter.replace(root, "").encode()
    os.makedirs(cache_dir, exist_ok=True)

    def one(source):
        entry = entries.get(os.path.realpath(source))
        key = None
        if entry is not None:
            try:
                key = unit_key(root, fixed, entry)
            except subprocess.CalledProcessError:
                key = None  # clang-tidy says what is wrong with the unit.
        if key is not None and os.path.exists(os.path.join(cache_dir, key)):
            return source, 0, "", True
        status, output = check(tidy, build_dir, header_filter, source)
        if status == 0 and key is not None:
            open(os.path.join(cache_dir, key), "w", encoding="utf-8").close()
        return source, status, output, False

    failed = kept = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(jobs)) as pool:
        for source, status, output, unchanged in pool.map(one, argv[6:]):
            sys.stdout.write(output)
            failed += status != 0
            kept += unchanged
    print(f"clang-tidy: {len(argv) - 6} files, {kept} of them unchanged since they passed ({cache_dir})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
