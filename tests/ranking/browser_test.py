#!/usr/bin/env python3
"""The ranking in a real browser: headless Chromium (Debian's chromium and chromium-driver, driven
by Selenium) against orbolith-ranking on a free loopback port. Pastes a code made by the game's
code maker into the form, sends it, finds the entry on the leaders page, sees a refused code's
reason, checks that the leaders page fits a phone's width, and saves a screenshot of it; then
pastes a code wrapped and in lower case, and sees the form's focus and the name box's limit."""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.support.ui import WebDriverWait


def make_code(make_codes, score, level, pieces):
    return subprocess.run([make_codes, str(score), str(level), str(pieces)], check=True,
                          capture_output=True, text=True).stdout.strip()


def post_json(base, code, name):
    request = urllib.request.Request(base + "api/v1/codes",
                                     data=json.dumps({"code": code, "name": name}).encode(),
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as reply:
        return reply.status


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--disable-dev-shm-usage", "--user-data-dir=" + profile,
                "--window-size=1000,900", "--lang=en-US"):
        options.add_argument(arg)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def run(args, folder):
    server = subprocess.Popen(
        [args.server, "--listen", "127.0.0.1:0", "--database", "sqlite:" + os.path.join(folder, "r.db"),
         "--title", "Orbolith all-time ranking"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    browser = None
    try:
        first = server.stdout.readline().strip()
        check(first.startswith("listening on http://127.0.0.1:"), "first line: " + first)
        base = first[len("listening on "):]

        # Others already in the ranking, so the new entry has a rank to find.
        for score, level, pieces, name in ((41250, 14, 3, "Mirela"), (39900, 13, 0, "Tomasz"),
                                           (35120, 12, 7, "Ines"), (18000, 8, 2, "Kwame")):
            check(post_json(base, make_code(args.make_codes, score, level, pieces), name) == 201,
                  "seeding " + name)

        browser = start_browser(os.path.join(folder, "profile"))
        # A look-up made while a submitted form's answer replaces the page can be aborted by
        # that navigation ("aborted by navigation"); the wait tries again rather than failing.
        wait = WebDriverWait(browser, 20, ignored_exceptions=(WebDriverException,))
        code = make_code(args.make_codes, 37000, 12, 4)

        browser.get(base + "submit")
        browser.find_element(By.ID, "code").send_keys(code)
        browser.find_element(By.ID, "name").send_keys("Ada <3")
        browser.find_element(By.ID, "send").click()
        accepted = wait.until(ready.presence_of_element_located((By.ID, "accepted"))).text
        check("Ada <3 is at rank 3." in accepted, "accepted page says: " + accepted)
        check("cannot prove" in browser.find_element(By.ID, "proof").text,
              "the accepted page does not say what a code cannot prove")

        browser.find_element(By.ID, "see-entry").click()
        row = wait.until(ready.presence_of_element_located((By.CSS_SELECTOR, "tr:target")))
        cells = [cell.text for cell in row.find_elements(By.TAG_NAME, "td")]
        check(cells[:5] == ["3", "Ada <3", "37000", "12", "4"], "leaders row: %r" % cells)
        check(browser.current_url.startswith(base + "unverified?page=1#entry-"), browser.current_url)

        # The leaders page fits a phone's width without sideways scrolling.
        browser.set_window_size(390, 844)
        browser.get(base)
        overflow = browser.execute_script(
            "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
        check(overflow <= 0, "the leaders page is %d px too wide for a phone" % overflow)
        browser.set_window_size(1000, 900)

        # A code changed by hand: its score digit no longer matches the letters.
        forged = code[:2] + ("9" if code[2] != "9" else "8") + code[3:]
        browser.get(base + "submit?code=" + forged)
        check(browser.find_element(By.ID, "code").get_attribute("value") == forged,
              "the form was not filled from the address")
        focused = browser.switch_to.active_element.get_attribute("id")
        check(focused == "name", "with the code filled in, the focus is on %r" % focused)
        browser.find_element(By.ID, "name").send_keys("Mallory")
        browser.find_element(By.ID, "send").click()
        problem = wait.until(ready.presence_of_element_located((By.ID, "problem"))).text
        check("not a validation code made by the game" in problem, "refusal says: " + problem)
        check("check letter" in problem, "refusal gives no reason: " + problem)

        browser.set_window_size(900, 480)
        browser.get(base + "unverified")
        names = [cell.text for cell in browser.find_elements(By.CSS_SELECTOR, "td.name")]
        check(names == ["Mirela", "Tomasz", "Ada <3", "Ines", "Kwame"], "leaders: %r" % names)
        check(browser.find_element(By.ID, "proof").is_displayed(),
              "the leaders page does not say what a code cannot prove")
        browser.save_screenshot(args.screenshot)
        print("leaders page saved to", args.screenshot)

        # A code pasted wrapped over two lines and in lower case is taken as the game wrote it;
        # the name box stops at the 16 characters the server takes.
        browser.get(base + "submit")
        focused = browser.switch_to.active_element.get_attribute("id")
        check(focused == "code", "on the empty form, the focus is on %r" % focused)
        pasted = make_code(args.make_codes, 12345, 7, 1)
        browser.find_element(By.ID, "code").send_keys(pasted[:60].lower() + "\n" +
                                                      pasted[60:].lower())
        name = browser.find_element(By.ID, "name")
        name.send_keys("Abcdefghijklmnopqrstuvwxyz1")
        check(name.get_attribute("value") == "Abcdefghijklmnop",
              "the name box holds %r" % name.get_attribute("value"))
        browser.find_element(By.ID, "send").click()
        accepted = wait.until(ready.presence_of_element_located((By.ID, "accepted"))).text
        check("Abcdefghijklmnop is at rank" in accepted, "accepted page says: " + accepted)

        # A replay uploaded as a file through the form: the server plays it again, and its game
        # page steps through the moves with links, the board drawn anew at each.
        replay = subprocess.run([args.make_replays, "11"], check=True, capture_output=True,
                                text=True).stdout.strip()
        replay_file = os.path.join(folder, "game.orbolith-replay")
        with open(replay_file, "w") as out:
            out.write(replay + "\n")
        browser.get(base + "submit")
        browser.find_element(By.ID, "replayfile").send_keys(replay_file)
        browser.find_element(By.ID, "replay-name").send_keys("Grace")
        browser.find_element(By.ID, "send-replay").click()
        accepted = wait.until(ready.presence_of_element_located((By.ID, "accepted"))).text
        check("played your game again" in accepted and "Grace is at rank 1." in accepted,
              "accepted page says: " + accepted)
        browser.find_element(By.ID, "see-game").click()
        wait.until(ready.presence_of_element_located((By.ID, "board")))
        check(browser.find_element(By.ID, "replay").get_attribute("value") == replay,
              "the game page does not hold the replay")
        browser.find_element(By.ID, "first").click()
        check(wait.until(ready.presence_of_element_located((By.ID, "move-number"))).text.startswith("Move 0 of"),
              "the first link does not lead to move 0")
        check(not browser.find_elements(By.CSS_SELECTOR, "#board circle"),
              "the board before the first move is not empty")
        boards = []
        for step in range(3):
            browser.find_element(By.ID, "next").click()
            number = wait.until(ready.presence_of_element_located((By.ID, "move-number"))).text
            check(number.startswith("Move %d of" % (step + 1)), "after next: " + number)
            board = browser.find_element(By.ID, "board").get_attribute("outerHTML")
            check(len(browser.find_elements(By.CSS_SELECTOR, "#board circle.placed")) == 4,
                  "move %d does not ring the piece placed" % (step + 1))
            check("the piece placed" in browser.find_element(By.ID, "move-text").text,
                  "move %d is not described" % (step + 1))
            boards.append(board)
        check(len(set(boards)) == 3, "the board did not change from move to move")
        browser.find_element(By.ID, "previous").click()
        check(browser.find_element(By.ID, "board").get_attribute("outerHTML") == boards[1],
              "previous does not show the board of the move before")
        browser.get(base)
        row = browser.find_element(By.CSS_SELECTOR, "td.name a")
        check(row.text == "Grace", "the verified leaders show %r" % row.text)
    finally:
        if browser is not None:
            browser.quit()
        server.send_signal(signal.SIGTERM)
        check(server.wait(timeout=10) == 0, "the server did not stop cleanly")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--make-codes", required=True)
    parser.add_argument("--make-replays", required=True)
    parser.add_argument("--screenshot", required=True)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="ranking-browser-")
    try:
        run(args, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
