#!/usr/bin/env bash
# Every shipped catalogue is complete: lupdate, run over the game's sources into a copy of each
# .ts, finds no text that the catalogue lacks (it would come in unfinished) and none that the
# sources no longer have (vanished), every message is translated (Polish with its three plural
# forms, the others with two), and the translations keep the source's place markers (%1, %n).
#
#   check-catalogues.sh LUPDATE SOURCE_DIR FOLDER... -- TS_FILE...
set -euo pipefail

lupdate=$1
source_dir=$2
shift 2
folders=()
while [[ $1 != -- ]]; do
    folders+=("$source_dir/$1")
    shift
done
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for ts in "$@"; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -locations none -I "$source_dir" -extensions cpp,h "${folders[@]}" -ts "$copy"
    if ! python3 - "$copy" "$(basename "$ts")" <<'PY'; then
import re
import sys
import xml.etree.ElementTree as ET

path, name = sys.argv[1], sys.argv[2]
root = ET.parse(path).getroot()
forms = 3 if root.get("language") == "pl" else 2
problems = []
for context in root.iter("context"):
    where = context.find("name").text
    for message in context.iter("message"):
        source = message.find("source").text or ""
        translation = message.find("translation")
        kind = translation.get("type")
        texts = [f.text or "" for f in translation.findall("numerusform")]
        if message.get("numerus") != "yes":
            texts = [translation.text or ""]
        if kind in ("vanished", "obsolete"):
            problems.append(f"no longer in the sources: {where}: {source!r}")
        elif kind == "unfinished":
            problems.append(f"not translated: {where}: {source!r}")
        elif message.get("numerus") == "yes" and len(texts) != forms:
            problems.append(f"{len(texts)} plural forms, not {forms}: {where}: {source!r}")
        elif any(not t.strip() for t in texts):
            problems.append(f"empty translation: {where}: {source!r}")
        else:
            markers = sorted(set(re.findall(r"%[0-9n]", source)))
            for text in texts:
                if sorted(set(re.findall(r"%[0-9n]", text))) != markers:
                    problems.append(f"place markers differ: {where}: {source!r} -> {text!r}")
for problem in problems:
    print(f"{name}: {problem}")
sys.exit(1 if problems else 0)
PY
        failed=1
    fi
done
exit $failed
