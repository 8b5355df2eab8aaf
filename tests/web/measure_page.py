#!/usr/bin/python3
"""Figures for the web page, printed, never asserted: its size, its first
paint opened from the disk, each command on 1 MiB of Czech prose and each
decoder on its cipher's output for that prose from the click to the output
shown, with the longest stretch the page could not answer meanwhile (the
longest gap between two painted frames), and the solver on a 200-character
text from the click to its candidates listed.

With --goals, only the page's goals: the longest input delay while a 10 MB
result is prepared and shown, a 1 MB Morse click to the first part shown,
sifry.html alone and its size, and the Tab presses from the toolbar to the
output panel.

Usage: measure_page.py [BUILD_WEB_DIR] [--runs N] [--cli SIFRY_CLI] [--goals]
"""
import os
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import browser_test  # noqa: E402  (its browser set-up)

MIB = 1024 * 1024


def czech_prose(size):
    """size characters of Czech prose: the fortunes-cs texts when installed."""
    folder = Path("/usr/share/games/fortunes/cs")
    text = ""
    if folder.is_dir():
        for f in sorted(folder.iterdir()):
            if f.suffix or f.is_symlink():
                continue
            raw = f.read_bytes().decode("utf-8", "ignore")
            lines = [line for line in raw.splitlines() if line.strip() != "%"]
            text += "\n".join(lines).encode("cp1250", "ignore").decode("cp1250") + "\n"
    if not text:
        text = "Příliš žluťoučký kůň úpěl ďábelské ódy. Sraz u mlýna v sobotu v devět.\n"
    return (text * (size // len(text) + 1))[:size]


# What every timed script starts with: `done` (WebDriver's callback),
# `whenShown(then, each)` that calls `then` once the page has counted one more
# finished run and painted the frame after it (`each` on every look before),
# and `longest`, the longest gap between two painted frames until `watching`
# is cleared: how long the page could not answer.
TIMED = """
const done = arguments[arguments.length - 1];
const runsBefore = Number(document.body.dataset.runs || 0);
function whenShown(then, each = () => {}) {
  (function wait() {
    each();
    if (Number(document.body.dataset.runs || 0) > runsBefore) requestAnimationFrame(() => setTimeout(then, 0));
    else setTimeout(wait, 1);
  })();
}
let longest = 0, last = performance.now(), watching = true;
(function frame(now) {
  longest = Math.max(longest, now - last);
  last = now;
  if (watching) requestAnimationFrame(frame);
})(last);
"""

MEASURE_RUN = TIMED + """
const start = performance.now();
document.querySelector(arguments[0]).click();
const dialog = document.getElementById("count-dialog");
if (dialog.open) document.getElementById("count-ok").click();
whenShown(() => {
  watching = false;
  done({
    ms: performance.now() - start, longest,
    // A decoder that cannot read the text says so and leaves the output panel.
    failed: document.getElementById("status").textContent.startsWith("Text se nepodařilo"),
  });
});
"""


def command(name):
    return f'#toolbar button[data-command="{name}"]'


MEASURE_SOLVE = TIMED + """
const start = performance.now();
document.getElementById("solve-item").click();
whenShown(() => {
  watching = false;
  const ms = performance.now() - start;
  const count = document.querySelectorAll("#solve-list li").length;
  document.getElementById("solve-close").click();
  done({ ms, count });
});
"""

# The click to the first frame painted with text in the output panel, and to
# the frame after the whole result.
FIRST_PART_SHOWN = TIMED + """
const output = document.getElementById("output");
const start = performance.now();
let first = null;
document.querySelector(arguments[0]).click();
const look = () => {
  if (first === null && output.value) requestAnimationFrame(() => { if (first === null) first = performance.now() - start; });
};
whenShown(() => {
  watching = false;
  const whole = performance.now() - start;
  done({ first: first ?? whole, whole, longest });
}, look);
"""


# Input delays as the browser's Event Timing sees them (from the key press to
# its handler running), and the longest gap between painted frames.
WATCH_INPUT = """
window.inputDelays = [];
new PerformanceObserver((list) => {
  for (const e of list.getEntries()) window.inputDelays.push({ delay: e.processingStart - e.startTime, duration: e.duration });
}).observe({ type: "event", buffered: false, durationThreshold: 16 });
window.longestGap = 0;
let last = performance.now();
(function frame(now) {
  window.longestGap = Math.max(window.longestGap, now - last);
  last = now;
  requestAnimationFrame(frame);
})(last);
"""


def print_load():
    """The machine's load, which the figures depend on."""
    print("load average over 1, 5 and 15 minutes: " + ", ".join(f"{x:.2f}" for x in os.getloadavg()))


def reopen(driver):
    driver.get("about:blank")
    driver.get(browser_test.page_url())
    browser_test.wait_ready(driver)


def put_input(driver, text):
    """The input panel's text, taken as a pasted text is (a long one shown in
    part), after ✕ has emptied the panel of a longer one."""
    driver.execute_script("document.querySelector('[data-action=\"clear\"][data-panel=\"input\"]').click();"
                          "const area = document.getElementById('input'); area.value = arguments[0];"
                          "area.dispatchEvent(new Event('input'))", text)


def panel_length(driver, panel):
    """The whole text's length: the shown part's, or the one its note names."""
    return driver.execute_script(
        "const note = document.getElementById(arguments[0] + '-more-note').textContent;"
        "const size = /má ([\\d\\s]+) znaků/.exec(note);"
        "return size ? Number(size[1].replace(/\\s/g, '')) : document.getElementById(arguments[0]).value.length",
        panel)


def cipher_text_to_input(driver, selector):
    """Runs the command on the input panel and moves its whole result up;
    gives the moved text's length."""
    driver.execute_async_script(MEASURE_RUN, selector)
    driver.find_element("css selector", '[data-action="move-up"]').click()
    return panel_length(driver, "input")


def timed_runs(driver, selector, runs):
    """The median time from the click to the output shown and the median
    longest frame gap, the output's length and whether the last run failed."""
    results = [driver.execute_async_script(MEASURE_RUN, selector) for _ in range(runs)]
    return (statistics.median(r["ms"] for r in results), statistics.median(r["longest"] for r in results),
            panel_length(driver, "output"), results[-1]["failed"])


def goals(web_dir, runs):
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver import ActionChains
    single = web_dir / "sifry.html"
    print(f"sifry.html: {single.stat().st_size} bytes")
    driver = browser_test.start_browser(1280, 800)
    try:
        # sifry.html copied alone into an empty folder, opened with a link.
        import shutil
        import tempfile
        alone = Path(tempfile.mkdtemp(prefix="sifry-alone.")) / "sifry.html"
        shutil.copy(single, alone)
        driver.get(alone.as_uri() + "#text=Ahoj%20sv%C4%9Bte&cmd=shift&count=3")
        browser_test.WebDriverWait(driver, 30).until(
            lambda d: d.execute_script("return Number(document.body.dataset.runs || 0) > 0"))
        print("sifry.html alone, link #text=Ahoj světe&cmd=shift&count=3 gives: "
              + driver.find_element(By.ID, "output").get_property("value"))

        driver.get(browser_test.page_url())
        driver.execute_script("localStorage.clear()")
        reopen(driver)
        first = driver.find_elements(By.CSS_SELECTOR, "#toolbar button")[0]
        first.click()
        presses = 0
        while driver.switch_to.active_element.get_attribute("id") != "output" and presses < 60:
            ActionChains(driver).send_keys(Keys.TAB).perform()
            presses += 1
        print(f"Tab presses from the toolbar's first button to the output panel: {presses}")

        # 1 MiB of prose to Morse: the click to the first part shown.
        prose = czech_prose(MIB)
        shown = []
        for _ in range(runs):
            driver.execute_script("document.getElementById('input').value = arguments[0];"
                                  "document.getElementById('output').value = ''", prose)
            # The text laid out first, as a text pasted a moment before the click is.
            driver.execute_async_script("const done = arguments[0];"
                                        "requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)))")
            result = driver.execute_async_script(FIRST_PART_SHOWN, command("morse"))
            shown.append(result)
        print(f"1 MiB Morse, click to the first part shown: median {statistics.median(r['first'] for r in shown):.0f} ms, "
              f"to the whole result: median {statistics.median(r['whole'] for r in shown):.0f} ms, "
              f"longest frame gap {max(r['longest'] for r in shown):.0f} ms (runs: "
              + ", ".join(f"{r['first']:.0f}/{r['whole']:.0f}" for r in shown) + ")")

        # A 10 MB result, from a 100 KB input (pad 99) and from a 2.5 MB one
        # (pad 3): typing into the input panel while it is prepared and shown.
        for repeat, count in ((7200, 99), (180000, 3)):
            reopen(driver)
            driver.execute_script(WATCH_INPUT)
            driver.execute_script("document.getElementById('input').value = 'Sraz u mlýna. '.repeat(arguments[0]);"
                                  "document.getElementById('input').dispatchEvent(new Event('input'))", repeat)
            runs_before = driver.execute_script("return Number(document.body.dataset.runs || 0)")
            driver.execute_script("document.querySelector(arguments[0]).click();"
                                  "document.getElementById('count').value = arguments[1];"
                                  "document.getElementById('skip-blanks').checked = false;"
                                  "document.getElementById('count-ok').click()", command("pad"), count)
            driver.execute_script("const area = document.getElementById('input'); area.focus();"
                                  "area.setSelectionRange(area.value.length, area.value.length)")
            typed = 0
            while driver.execute_script("return Number(document.body.dataset.runs || 0)") == runs_before:
                ActionChains(driver).send_keys("x").perform()
                typed += 1
            for _ in range(20):
                ActionChains(driver).send_keys("y").perform()
            delays = driver.execute_script("return window.inputDelays")
            size = driver.execute_script("return document.getElementById('output-more-note').textContent")
            worst_delay = max((d["delay"] for d in delays), default=0)
            worst = max((d["duration"] for d in delays), default=0)
            editable = not driver.execute_script("return document.getElementById('input').readOnly")
            print(f"10 MB result from {14 * repeat} characters{'' if editable else ' (input shown in part, read-only)'}, pad {count} ({size.split(';')[0]}): "
                  f"{typed} keys typed while it was prepared, 20 after; longest input delay {worst_delay:.0f} ms, "
                  f"longest key to paint {worst:.0f} ms (events over 16 ms: {len(delays)}), longest frame gap "
                  f"{driver.execute_script('return window.longestGap'):.0f} ms")
    finally:
        driver.quit()


def main():
    args = sys.argv[1:]
    runs = 5
    if "--runs" in args:
        at = args.index("--runs")
        runs = int(args[at + 1])
        del args[at:at + 2]
    if "--cli" in args:
        at = args.index("--cli")
        browser_test.CLI = args[at + 1]
        del args[at:at + 2]
    only_goals = "--goals" in args
    if only_goals:
        args.remove("--goals")
    web_dir = Path(args[0] if args else Path(__file__).resolve().parents[2] / "build-web")
    browser_test.WEB_DIR = str(web_dir)
    print_load()
    try:
        if only_goals:
            goals(web_dir, runs)
        else:
            everything(web_dir, runs)
    finally:
        print_load()


def everything(web_dir, runs):
    # The folder build; sifry.html, the same page in one file, is apart.
    files = [p for p in web_dir.rglob("*") if p.is_file() and p.name != "sifry.html"]
    total = sum(p.stat().st_size for p in files)
    print(f"page size: {total} bytes in {len(files)} files "
          f"({1_000_000 - total} bytes left under 1 MB); engine.js {(web_dir / 'engine.js').stat().st_size}; "
          f"sifry.html {(web_dir / 'sifry.html').stat().st_size}")

    driver = browser_test.start_browser(1280, 800)
    try:
        paints, ready = [], []
        for _ in range(max(runs, 5)):
            reopen(driver)
            paint = driver.execute_script(
                "const e = performance.getEntriesByName('first-contentful-paint')[0] ||"
                " performance.getEntriesByName('first-paint')[0]; return e ? e.startTime : null")
            paints.append(paint)
            ready.append(driver.execute_script(
                "return performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd"))
        print(f"first paint from the disk: median {statistics.median(paints):.0f} ms "
              f"(runs: {', '.join(f'{p:.0f}' for p in paints)})")

        prose = czech_prose(MIB)
        rows = driver.execute_script(
            "return [...document.querySelectorAll('#toolbar button')].map(b => b.dataset.command)")
        print(f"each command on 1 MiB of Czech prose, click to output shown, median of {runs}:")
        print(f"  {'command':<12} {'median ms':>10} {'longest frame gap ms':>21} {'output chars':>13}")
        for name in rows:
            put_input(driver, prose)
            if name == "unmorse":
                cipher_text_to_input(driver, command("morse"))
            ms, longest, length, _ = timed_runs(driver, command(name), runs)
            print(f"  {name:<12} {ms:>10.0f} {longest:>21.0f} {length:>13}")

        # Each decoder on what its cipher wrote for the prose (count 3 where
        # the dialog asks), from the click on its item to the output shown.
        driver.execute_script("localStorage.setItem('sifry.count', '3'); localStorage.setItem('sifry.skipBlanks', '1')")
        reopen(driver)
        decoders = driver.execute_script(
            "return [...document.querySelectorAll('#menu-desifrovani button[data-decoder]')]"
            ".filter(b => !b.title).map(b => b.dataset.decoder)")
        print(f"each decoder on its cipher's output for 1 MiB of Czech prose, click to output shown, median of {runs}:")
        print(f"  {'decoder':<12} {'median ms':>10} {'longest frame gap ms':>21} {'input chars':>12} {'output chars':>13}")
        for name in decoders:
            put_input(driver, prose)
            size = cipher_text_to_input(driver, command(name))
            ms, longest, length, failed = timed_runs(driver, f'#menu-desifrovani button[data-decoder="{name}"]', runs)
            note = "  (does not decode)" if failed else ""
            print(f"  {name:<12} {ms:>10.0f} {longest:>21.0f} {size:>12} {length:>13}{note}")

        # The solver on a 200-character text: a shifted sentence of the prose.
        plain = " ".join(prose.split())[:200]
        shifted = browser_test.sifry_cli(["--keep-blanks", "shift", "7"], plain) if browser_test.CLI else None
        text = shifted if shifted is not None else plain
        put_input(driver, text)
        times, count = [], 0
        for _ in range(runs):
            result = driver.execute_async_script(MEASURE_SOLVE)
            times.append(result["ms"])
            count = result["count"]
        print(f"solver on {len(text)} characters{' (shifted by 7)' if shifted is not None else ''}, click to "
              f"candidates listed: median {statistics.median(times):.0f} ms of {runs} "
              f"(runs: {', '.join(f'{t:.0f}' for t in times)}); {count} candidates")
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
