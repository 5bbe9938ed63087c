#!/usr/bin/env python3
"""Writes the layout table of Orbolith's validation code: validation/validation-layout.txt.

This was run ONCE and its output committed. The build never runs it. Do not run it again over
the committed table: every code the game has already handed out would stop verifying. It is
kept to show how the table came about and to make tables for tests or a separate ranking.

The table fixes, for each of the 101 letter positions 24-124 of a code, whether the letter there
is a check letter (and from which digits it is computed), a filler letter or a marker letter:

  * 72 check letters: 18 from one digit (one for each of the 18 digits, each with its own
    multiplier coprime with 26, so that the letter changes whenever that digit does), and 18
    each from groups of two, three and four distinct digits. Every digit is in 2 pairs,
    3 triples and 4 quadruples, so it feeds 10 check letters in all.
  * 19 filler letters, drawn from the game's generator when a code is made.
  * 10 marker letters, each a fixed letter.

The common addend keeps every raised digit (digit + addend, digit 0-9) off the multiples of 13,
so no product of raised digits is ever 0 modulo 13 and a single-digit check stays one-to-one.

Usage: tools/make_validation_layout.py [output path]   (default: standard output)
Standard library only.
"""

import math
import random
import sys

SEED = 20060206
DIGIT_COUNT = 18
FIRST_POSITION = 24
LETTER_COUNT = 101
GROUP_SIZES = (2, 3, 4)
GROUPS_PER_SIZE = 18
FILLER_COUNT = 19
MARKER_COUNT = 10

HEADER = """\
# Orbolith validation code: layout of the letters at positions 24-124.
#
# Generated once by tools/make_validation_layout.py (seed {seed}) and committed. The game and
# orbolith-verify both compile this file in. Never edit or regenerate it: every code made with
# the old table would stop verifying.
#
# A code is 124 characters; positions count from 1. Positions 1-23 hold the digits:
#   "SSSSSSSxLLLLxPPPPxU.THx" (score, level, pieces left, version units.tenths hundredths).
# The 18 digits are numbered 0-17:
#   0-6 score (most significant first), 7-10 level, 11-14 pieces left,
#   15 version units, 16 version tenths, 17 version hundredths.
#
# Format: one entry per line, fields separated by spaces; "#" starts a comment, blank lines
# are ignored. First the addend, then every position from 24 to 124 in increasing order.
#   addend <a>                         the common addend, 0-25
#   <pos> check <i> * <m>              'A' + ((digit i + a) * m) mod 26; m coprime with 26
#   <pos> check <i> <j> [<k> [<l>]]    'A' + (product of (digit + a) over the group) mod 26
#   <pos> filler                       'A' + a draw below 26 from the game's generator,
#                                      drawn in increasing position order
#   <pos> marker <L>                   always the letter L
"""


def balanced_groups(rng, size):
    """18 groups of `size` distinct digits in which every digit occurs `size` times, no two
    groups alike."""
    while True:
        pool = [digit for digit in range(DIGIT_COUNT) for _ in range(size)]
        rng.shuffle(pool)
        groups = [tuple(sorted(pool[i:i + size])) for i in range(0, len(pool), size)]
        if all(len(set(g)) == size for g in groups) and len(set(groups)) == len(groups):
            return groups


def make_layout(rng):
    addend = rng.choice([a for a in range(26) if all((d + a) % 13 != 0 for d in range(10))])
    multipliers = [m for m in range(2, 26) if math.gcd(m, 26) == 1]

    checks = [("check", (digit,), rng.choice(multipliers)) for digit in range(DIGIT_COUNT)]
    for size in GROUP_SIZES:
        checks += [("check", group, None) for group in balanced_groups(rng, size)]
    rng.shuffle(checks)

    kinds = ["check"] * len(checks) + ["filler"] * FILLER_COUNT + ["marker"] * MARKER_COUNT
    assert len(kinds) == LETTER_COUNT
    rng.shuffle(kinds)

    entries = []
    pending_checks = iter(checks)
    for offset, kind in enumerate(kinds):
        position = FIRST_POSITION + offset
        if kind == "check":
            _, digits, multiplier = next(pending_checks)
            fields = " ".join(str(d) for d in digits)
            if multiplier is not None:
                fields += f" * {multiplier}"
            entries.append(f"{position} check {fields}")
        elif kind == "filler":
            entries.append(f"{position} filler")
        else:
            entries.append(f"{position} marker {chr(ord('A') + rng.randrange(26))}")
    return addend, entries


def main():
    rng = random.Random(SEED)
    addend, entries = make_layout(rng)
    text = HEADER.format(seed=SEED) + f"\naddend {addend}\n\n" + "\n".join(entries) + "\n"
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w", encoding="ascii", newline="\n") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
