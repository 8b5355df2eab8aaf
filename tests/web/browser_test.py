#!/usr/bin/python3
"""The page in headless Chromium, opened from the disk: share links, typing,
the toolbar, the parameter dialog and its persistence, files, the Morse
message, keyboard use, and every command of the CLI's tables against the
built sifry-cli.

Usage: browser_test.py BUILD_WEB_DIR SIFRY_CLI SOURCE_ROOT [--screenshots DIR]
"""
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

WEB_DIR = CLI = ROOT = SCREENSHOTS = None
DOWNLOADS = tempfile.mkdtemp(prefix="sifry-web-downloads.")


def start_browser(width=1280, height=860):
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                f"--window-size={width},{height}", "--lang=cs", "--force-device-scale-factor=1"):
        options.add_argument(arg)
    options.add_experimental_option("prefs", {
        "download.default_directory": DOWNLOADS,
        "download.prompt_for_download": False,
    })
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": DOWNLOADS})
    # A phone's viewport, which a desktop window cannot shrink to.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
    return driver


def wait_ready(driver):
    """Waits until the page has laid out its commands and can take input."""
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready === '1'"))


def page_url(fragment=""):
    return Path(WEB_DIR, "index.html").resolve().as_uri() + fragment


def sifry_cli(args, text):
    run = subprocess.run([CLI, *args], input=text.encode(), capture_output=True, check=True)
    return run.stdout.decode()


def readme_rows():
    """(args, input) of every row of the README's tables that names a sifry-cli command."""
    rows, header = [], None
    for line in Path(ROOT, "README.md").read_text(encoding="utf-8").splitlines():
        if not line.startswith("|"):
            header = None
            continue
        cells = [c.strip() for c in line.split("|")[1:-1]]
        if header is None:
            header = cells
            continue
        if "`sifry-cli`" not in header or "Input" not in header:
            continue
        command, text = cells[header.index("`sifry-cli`")], cells[header.index("Input")]
        if command.startswith("`") and text.startswith("`"):
            # A cell of several lines shows each as code, with <br> between.
            rows.append((command.strip("`").split(), text[1:-1].replace("`<br>`", "\n")))
    return rows


class PageCase(unittest.TestCase):
    """One browser for the tests of a class, and the helpers that drive the page."""
    driver = None

    @classmethod
    def setUpClass(cls):
        cls.driver = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    # --- helpers -------------------------------------------------------------

    def open(self, fragment="", clear_storage=True):
        d = self.driver
        if clear_storage:
            d.get(page_url())
            d.execute_script("localStorage.clear()")
        d.get("about:blank")
        d.get(page_url(fragment))
        wait_ready(d)

    def runs(self):
        return int(self.driver.execute_script("return Number(document.body.dataset.runs || 0)"))

    def wait_runs(self, count, timeout=20):
        WebDriverWait(self.driver, timeout).until(lambda drv: self.runs() >= count)

    def value(self, element_id):
        return self.driver.find_element(By.ID, element_id).get_property("value")

    def set_input(self, text):
        self.driver.execute_script("document.getElementById('input').value = arguments[0]", text)

    def status(self):
        return self.driver.find_element(By.ID, "status").text

    def dialog_open(self):
        return self.driver.execute_script("return document.getElementById('count-dialog').open")

    def toolbar_button(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f'#toolbar button[data-command="{name}"]')

    def answer_dialog(self, count=None, skip_blanks=None, ok=True):
        d = self.driver
        WebDriverWait(d, 10).until(lambda drv: self.dialog_open())
        field = d.find_element(By.ID, "count")
        if count is not None:
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(str(count))
        box = d.find_element(By.ID, "skip-blanks")
        if skip_blanks is not None and box.is_selected() != skip_blanks:
            box.click()
        d.find_element(By.ID, "count-ok" if ok else "count-cancel").click()
        WebDriverWait(d, 10).until(lambda drv: not self.dialog_open())

    def share_link(self, mode=None):
        """Opens "Odkaz na zadání...", picks a mode, and gives the link and the dialog's note."""
        d = self.driver
        d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-upravy"]').click()
        d.find_element(By.CSS_SELECTOR, '[data-action="share"]').click()
        if mode is not None:
            d.find_element(By.CSS_SELECTOR, f'input[name="share-mode"][value="{mode}"]').click()
        link = d.execute_script("return document.getElementById('share-link').dataset.link")
        note = d.find_element(By.ID, "share-note").text
        d.find_element(By.ID, "share-close").click()
        return link, note

    def tool(self, name, panel):
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-tool="{name}"][data-panel="{panel}"]')

    def press(self, *keys):
        webdriver.ActionChains(self.driver).send_keys(*keys).perform()



class Page(PageCase):

    def test_share_link_runs_its_command(self):
        self.open("#text=Ahoj%20sv%C4%9Bte&cmd=shift&count=3")
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "DKRMVYHWH")
        self.assertEqual(self.value("input"), "Ahoj světe")

    def test_markup_in_a_share_link_is_only_text(self):
        text = '<img src=x onerror="document.title=\'hacked\'"><script>document.title="hacked"</script>&amp;'
        self.open("#text=" + urllib.parse.quote(text, safe="") + "&cmd=reverse")
        self.wait_runs(1)
        d = self.driver
        self.assertEqual(self.value("input"), text)
        self.assertEqual(self.value("output"), text[::-1])
        self.assertNotEqual(d.title, "hacked")
        self.assertEqual(d.find_elements(By.CSS_SELECTOR, 'img[src="x"]'), [])
        self.assertEqual(len(d.find_elements(By.TAG_NAME, "script")), 3)  # engine.js, handout.js, app.js
        # A broken fragment is said to be broken, not half read.
        self.open("#text=%E0%A4%A")
        self.assertEqual(self.value("input"), "")
        self.assertIn("Odkaz je poškozený", self.status())

    def test_the_page_loads_nothing_from_elsewhere_and_breaks_no_rule(self):
        d = self.driver
        d.get_log("browser")  # what earlier tests left
        self.open("#text=Ahoj&cmd=morse")
        self.wait_runs(1)
        resources = d.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
        for name in resources:
            self.assertTrue(name.startswith(("file:", "blob:", "data:")), name)
        problems = [e["message"] for e in d.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(problems, [])

    def test_every_command_of_the_tables_by_share_link(self):
        rows = readme_rows()
        self.assertGreaterEqual(len(rows), 20)
        for args, text in rows:
            if "--seed" in args or args[0] == "solve":
                continue  # random letters: the parity test compares those with a seed; the solver has its dialog
            key = None
            words = list(args)
            if "--key" in words:
                at = words.index("--key")
                key = words[at + 1]
                del words[at : at + 2]
            words = ["decode-" + words[1], *words[2:]] if words[0] == "decode" else words
            name, count = words[0], (words[1] if len(words) > 1 else None)
            with self.subTest(command=" ".join(args)):
                fragment = "#text=" + urllib.parse.quote(text, safe="") + "&cmd=" + name
                if count is not None:
                    fragment += "&count=" + count
                if key is not None:
                    fragment += "&key=" + urllib.parse.quote(key, safe="")
                self.open(fragment)
                self.wait_runs(1)
                self.assertEqual(self.value("output"), sifry_cli(args, text))

    def test_keep_blanks_and_decoder_fragments(self):
        self.open("#text=Ahoj%20sv%C4%9Bte&cmd=shift&count=3&keep-blanks")
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "DKRM VYHWH")
        self.open("#text=abc&cmd=decode-frobnicate")
        self.assertEqual(self.value("input"), "abc")
        self.assertIn("neznám", self.status())

    def test_type_run_from_toolbar_and_answer_dialog(self):
        self.open()
        d = self.driver
        area = d.find_element(By.ID, "input")
        area.click()
        area.send_keys("Ahoj světe")
        self.toolbar_button("shift").click()
        self.assertEqual(d.find_element(By.ID, "count-label").text, "Velikost posunutí (znaků):")
        self.assertEqual(d.find_element(By.ID, "count").get_attribute("max"), "25")
        self.assertTrue(d.find_element(By.ID, "skip-blanks").is_displayed())
        self.answer_dialog(count=3)
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "DKRMVYHWH")
        # The arrow moves the result up; the reversal runs on it.
        d.find_element(By.CSS_SELECTOR, '[data-action="move-up"]').click()
        self.assertEqual(self.value("input"), "DKRMVYHWH")
        self.assertEqual(self.value("output"), "")
        self.toolbar_button("reverse").click()
        self.wait_runs(2)
        self.assertEqual(self.value("output"), "HWHYVMRKD")

    def test_dialog_cancel_leaves_output_and_values_persist(self):
        self.open()
        d = self.driver
        self.set_input("Ahoj světe")
        self.toolbar_button("pad").click()
        self.assertEqual(self.value("count"), "1")
        self.answer_dialog(count=60, skip_blanks=False)
        self.wait_runs(1)
        before = self.value("output")
        self.assertEqual(len(before), len("Ahoj světe") * 61)
        # The next command shows what was left there, even above its own maximum.
        self.toolbar_button("shift").click()
        WebDriverWait(d, 10).until(lambda drv: self.dialog_open())
        self.assertEqual(self.value("count"), "60")
        self.assertFalse(d.find_element(By.ID, "skip-blanks").is_selected())
        self.answer_dialog(ok=False)
        self.assertEqual(self.value("output"), before)
        # Kept across visits.
        self.open(clear_storage=False)
        self.toolbar_button("sets").click()
        WebDriverWait(d, 10).until(lambda drv: self.dialog_open())
        self.assertEqual(self.value("count"), "60")
        self.assertFalse(d.find_element(By.ID, "skip-blanks").is_displayed())
        self.answer_dialog(ok=False)
        # OK pulls the count into the command's range, as leaving the field does.
        self.set_input("abc")
        self.toolbar_button("shift").click()
        self.answer_dialog()
        self.wait_runs(1)
        self.assertEqual(self.value("output"), sifry_cli(["--keep-blanks", "shift", "25"], "abc"))

    def test_panel_tools_and_their_hints(self):
        self.open()
        d = self.driver
        self.set_input("čaj Abc")
        tool = d.find_element(By.CSS_SELECTOR, '[data-tool="upper"][data-panel="input"]')
        self.assertEqual(tool.get_attribute("title"), "Všechna písmena malá")
        tool.click()
        self.wait_runs(1)
        self.assertEqual(self.value("input"), "čAJ ABC")
        self.set_input("Příliš žluťoučký kůň")
        d.find_element(By.CSS_SELECTOR, '[data-tool="fold"][data-panel="input"]').click()
        self.wait_runs(2)
        self.assertEqual(self.value("input"), "PRILIS ZLUTOUCKY KUN")
        d.find_element(By.CSS_SELECTOR, '[data-action="clear"][data-panel="input"]').click()
        self.assertEqual(self.value("input"), "")

    def test_toolbar_follows_the_rows(self):
        self.open()
        d = self.driver
        buttons = d.find_elements(By.CSS_SELECTOR, "#toolbar button")
        self.assertEqual(len(buttons), 16)
        self.assertEqual(len(d.find_elements(By.CSS_SELECTOR, "#toolbar .sep")), 5)
        help_text = subprocess.run([CLI, "--help"], capture_output=True, text=True).stdout
        for button in buttons:
            name = button.get_attribute("data-command")
            self.assertRegex(help_text, re.compile(r"^\s*" + re.escape(name) + r"\b.*" +
                                                   re.escape(button.get_attribute("aria-label")), re.M))
        # "Dešifrování": an item per decoder or refusal the CLI lists, in the
        # same order, then the solver.
        self.assertTrue(d.find_element(By.ID, "menu-desifrovani-wrap").is_displayed())
        names = d.execute_script(
            "return [...document.querySelectorAll('#menu-desifrovani button')].map(b => b.dataset.decoder || b.id)")
        decoders = re.findall(r"^  decode ([a-z-]+)(?: COUNT)? +\S", help_text, re.M)
        refusals = dict(re.findall(r"^\s+decode ([a-z-]+): (.*)$", help_text, re.M))
        self.assertEqual([n for n in names if n in decoders], decoders, "every decoder, in order")
        for name in set(names) - set(decoders) - {"solve-item"}:
            item = d.find_element(By.CSS_SELECTOR, f'#menu-desifrovani button[data-decoder="{name}"]')
            self.assertEqual(item.get_attribute("title"), refusals[name])
        self.assertEqual(names[-1], "solve-item")

    def test_keyboard_reaches_a_command_through_the_menu(self):
        self.open()
        d = self.driver
        self.set_input("Ahoj")
        menu = d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-sifry"]')
        menu.send_keys(Keys.ARROW_DOWN)  # opens, first item focused: "Latin -> Morse"
        focused = d.switch_to.active_element
        self.assertEqual(focused.text, "Latin -> Morse")
        focused.send_keys(Keys.ENTER)
        self.wait_runs(1)
        self.assertEqual(self.value("output"), ".-/..../---/.---/")
        self.assertTrue(d.find_element(By.ID, "menu-sifry").get_attribute("hidden") is not None)

    def test_unmatched_morse_does_not_block(self):
        self.open()
        self.set_input(".-/......../-.../" * 3)
        self.toolbar_button("unmorse").click()
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "a......../b" * 3)
        self.assertIn("Nenalezen odpovídající znak v morseovce.", self.status())
        self.assertIn("3×", self.status())
        self.assertIn("řádek 1, sloupec 4: «......../»; řádek 1, sloupec 21: «......../»", self.status())
        # Positions by line, and a group longer than ten marks as the decoder sees it.
        self.set_input("./\n.-/..--../\n------------/")
        self.toolbar_button("unmorse").click()
        self.wait_runs(2)
        self.assertEqual(self.value("output"), sifry_cli(["unmorse"], "./\n.-/..--../\n------------/"))
        self.assertIn("(2×; řádek 2, sloupec 4: «..--../»; řádek 3, sloupec 1: «----------/»)", self.status())

    def test_character_outside_the_code_page_is_named(self):
        self.open()
        self.set_input("Ahoj ☺")
        self.toolbar_button("reverse").click()
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "")
        self.assertIn("řádek 1, sloupec 6", self.status())

    def test_open_files_and_save_rtf(self):
        self.open()
        d = self.driver
        folder = Path(tempfile.mkdtemp(prefix="sifry-web-files."))
        cases = {
            "utf8.txt": ("Příliš žluťoučký kůň\r\n".encode("utf-8"), "Příliš žluťoučký kůň\n"),
            "cp1250.txt": ("Příliš žluťoučký kůň".encode("cp1250"), "Příliš žluťoučký kůň"),
            "doc.rtf": (rb"{\rtf1\ansi\ansicpg1250{\fonttbl{\f0 Arial;}}\f0 Ahoj sv\'ecte\par <b>x</b>}",
                        "Ahoj světe\n<b>x</b>"),
        }
        for name, (content, expected) in cases.items():
            with self.subTest(file=name):
                (folder / name).write_bytes(content)
                d.find_element(By.ID, "file-input").send_keys(str(folder / name))
                WebDriverWait(d, 10).until(lambda drv: self.value("input") == expected)
        # Save the output panel as RTF and open it again.
        self.set_input("Ahoj světe")
        self.toolbar_button("reverse").click()
        self.wait_runs(1)
        target = Path(DOWNLOADS, "vystup.rtf")
        if target.exists():
            target.unlink()
        d.execute_script("document.querySelector('[data-action=\"save-rtf\"][data-panel=\"output\"]').click()")
        WebDriverWait(d, 10).until(lambda drv: target.exists() and target.stat().st_size > 0)
        time.sleep(0.3)
        self.assertTrue(target.read_bytes().startswith(rb"{\rtf1\ansi\ansicpg1250"))
        d.find_element(By.ID, "file-input").send_keys(str(target))
        WebDriverWait(d, 10).until(lambda drv: self.value("input") == "etěvs johA")

    def test_share_link_dialog_carries_the_last_command(self):
        self.open()
        self.set_input("Ahoj světe")
        self.toolbar_button("shift").click()
        self.answer_dialog(count=3, skip_blanks=False)
        self.wait_runs(1)
        link, note = self.share_link("recipe")
        self.assertTrue(link.endswith("#text=Ahoj%20sv%C4%9Bte&cmd=shift&count=3&keep-blanks"), link)
        self.assertIn("postup", note)
        # After the arrow the input holds the cipher text: no command rides along.
        self.driver.find_element(By.CSS_SELECTOR, '[data-action="move-up"]').click()
        link, note = self.share_link("recipe")
        self.assertTrue(link.endswith("#text=DKRM%20VYHWH"), link)


    def test_a_keyed_cipher_asks_its_key_and_the_link_carries_it(self):
        self.open()
        d = self.driver
        self.set_input("Ahoj světe")

        def run_vigenere(key):
            d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-sifry"]').click()
            d.find_element(By.CSS_SELECTOR, '#menu-sifry button[data-cipher="vigenere"]').click()
            WebDriverWait(d, 10).until(lambda drv: self.dialog_open())
            self.assertFalse(d.find_element(By.ID, "count").is_displayed())
            field = d.find_element(By.ID, "key")
            self.assertTrue(field.is_displayed())
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(key)
            d.find_element(By.ID, "count-ok").click()

        run_vigenere("a1")
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "")
        self.assertIn("jen písmena", self.status())
        run_vigenere("klíč")
        self.wait_runs(2)
        self.assertEqual(self.value("output"), sifry_cli(["--key", "klíč", "vigenere"], "Ahoj světe"))
        link, _ = self.share_link("recipe")
        self.assertTrue(link.endswith("&cmd=vigenere&key=kl%C3%AD%C4%8D"), link)
        # The shift's dialog shows no key field.
        self.toolbar_button("shift").click()
        WebDriverWait(d, 10).until(lambda drv: self.dialog_open())
        self.assertFalse(d.find_element(By.ID, "key").is_displayed())
        self.answer_dialog(ok=False)


class Sharing(PageCase):
    """The share dialog's three modes, each link opened as its recipient opens it."""

    def enciphered(self):
        self.open()
        self.set_input("Sraz u mlýna")
        self.toolbar_button("shift").click()
        self.answer_dialog(count=3, skip_blanks=True)
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "VUDCXPOBQD")

    def open_link(self, link):
        fragment = link[link.index("#"):]
        self.open(fragment)

    def test_puzzle_only_is_the_default(self):
        self.enciphered()
        link, note = self.share_link()
        self.assertTrue(link.endswith("#text=VUDCXPOBQD"), link)
        self.assertTrue(link.startswith("file:///"), link)
        self.assertIn("jen zadání", note)
        self.assertNotIn("uvidí totéž", note)
        # From the disk the dialog says where the link works and offers the text.
        d = self.driver
        d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-upravy"]').click()
        d.find_element(By.CSS_SELECTOR, '[data-action="share"]').click()
        self.assertTrue(d.find_element(By.ID, "share-file-note").is_displayed())
        self.assertTrue(d.find_element(By.ID, "share-copy-text").is_displayed())
        d.find_element(By.ID, "share-close").click()
        # The recipient gets the cipher text and nothing run.
        self.open_link(link)
        self.assertEqual(self.value("input"), "VUDCXPOBQD")
        self.assertEqual(self.value("output"), "")
        self.assertEqual(self.runs(), 0)

    def test_with_the_recipe(self):
        self.enciphered()
        link, _ = self.share_link("recipe")
        self.assertTrue(link.endswith("#text=Sraz%20u%20ml%C3%BDna&cmd=shift&count=3"), link)
        self.open_link(link)
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "VUDCXPOBQD")

    def test_with_the_answer_hidden(self):
        self.enciphered()
        link, note = self.share_link("answer")
        self.assertIn("#text=VUDCXPOBQD&answer=", link)
        self.assertNotIn("Sraz", urllib.parse.unquote(link))
        self.assertIn("Ukázat řešení", note)
        self.open_link(link)
        d = self.driver
        self.assertEqual(self.value("input"), "VUDCXPOBQD")
        self.assertEqual(self.value("output"), "")
        d.find_element(By.ID, "answer-show").click()
        self.assertEqual(self.value("output"), "Sraz u mlýna")
        # With no command run on the input there is no answer to carry.
        self.open()
        self.set_input("Sraz")
        d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-upravy"]').click()
        d.find_element(By.CSS_SELECTOR, '[data-action="share"]').click()
        self.assertFalse(d.find_element(By.CSS_SELECTOR, 'input[value="answer"]').is_enabled())
        d.find_element(By.ID, "share-close").click()

    def test_a_link_over_the_browsers_limit_is_refused(self):
        self.open()
        d = self.driver
        d.execute_script("document.getElementById('input').value = 'ř'.repeat(400000)")
        d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-upravy"]').click()
        d.find_element(By.CSS_SELECTOR, '[data-action="share"]').click()
        error = d.find_element(By.ID, "share-error")
        self.assertTrue(error.is_displayed())
        self.assertIn("2 097 152", error.text.replace("\u00a0", " "))
        self.assertFalse(d.find_element(By.ID, "share-copy").is_displayed())
        self.assertTrue(d.find_element(By.ID, "share-copy-text").is_displayed())
        d.find_element(By.ID, "share-close").click()


class LinksReadLikeTheCli(PageCase):
    """A link's command, count and flags as sifry-cli reads them: the same
    results, and a refusal wherever sifry-cli refuses."""

    CASES = [
        # (fragment after the text, sifry-cli arguments)
        ("&cmd=shift&count=abc", ["shift", "abc"]),
        ("&cmd=shift&count=", ["shift", ""]),
        ("&cmd=shift&count=3.5", ["shift", "3.5"]),
        ("&cmd=shift&count=1e3", ["shift", "1e3"]),
        ("&cmd=shift&count=%203", ["shift", " 3"]),
        ("&cmd=shift&count=2147483648", ["shift", "2147483648"]),
        ("&cmd=shift&count=-2147483649", ["shift", "-2147483649"]),
        ("&cmd=shift&count=99999999999999999999", ["shift", "99999999999999999999"]),
        ("&cmd=reverse&count=3", ["reverse", "3"]),
        ("&cmd=decode-skip&count=2", ["decode", "skip", "2"]),
        ("&cmd=decode-unmorse", ["decode", "unmorse"]),
        ("&cmd=decode-sets&count=3", ["decode", "sets", "3"]),
        ("&cmd=--help", ["--", "--help"]),
        ("&cmd=vigenere", ["vigenere"]),
        ("&cmd=vigenere&key=a1", ["--key", "a1", "vigenere"]),
        ("&cmd=shift&count=3&key=abc", ["--key", "abc", "shift", "3"]),
        # Accepted: the same output as sifry-cli.
        ("&cmd=vigenere&key=kl%C3%AD%C4%8D", ["--key", "klíč", "vigenere"]),
        ("&cmd=decode-key-alphabet&key=zebra", ["--key", "zebra", "decode", "key-alphabet"]),
        ("&cmd=polybius", ["polybius"]),
        ("&cmd=shift&count=-1", ["shift", "-1"]),
        ("&cmd=shift&count=%2B4", ["shift", "+4"]),
        ("&cmd=shift&count=2147483647", ["shift", "2147483647"]),
        ("&cmd=shift&count=3&keep-blanks=1", ["--keep-blanks", "shift", "3"]),
        ("&cmd=shift&count=3&keep-blanks=0", ["shift", "3"]),
        ("&cmd=upper", ["upper"]),
    ]

    def test_counts_and_refusals_as_the_cli(self):
        text = "Ahoj světe"
        for fragment, args in self.CASES:
            with self.subTest(link=fragment):
                run = subprocess.run([CLI, *args], input=text.encode(), capture_output=True)
                self.open("#text=" + urllib.parse.quote(text, safe="") + fragment)
                self.wait_runs(1)
                if run.returncode == 0:
                    self.assertEqual(self.value("output"), run.stdout.decode())
                else:
                    self.assertEqual(run.returncode, 2, run.stderr)
                    self.assertEqual(self.value("output"), "")
                    self.assertEqual(self.value("input"), text)
                    self.assertIn("error", self.driver.find_element(By.ID, "status").get_attribute("class"))
                    self.assertNotEqual(self.status(), "")
        # The refusals of a cipher without a way back are sifry-cli's own sentences.
        self.open("#text=abc&cmd=decode-skip&count=2")
        self.wait_runs(1)
        refusal = subprocess.run([CLI, "decode", "skip", "2"], input=b"", capture_output=True).stderr.decode()
        self.assertEqual(self.status(), refusal.removeprefix("sifry-cli: ").strip())

    def test_a_command_without_text_says_so(self):
        self.open("#cmd=reverse")
        self.assertIn("žádný text", self.status())
        self.assertEqual(self.value("output"), "")


class NothingLost(PageCase):
    """Undo and redo of every change, and both panels kept across a reload."""

    def test_undo_and_redo_a_tool_and_the_clear_button(self):
        self.open()
        d = self.driver
        area = d.find_element(By.ID, "input")
        area.click()
        area.send_keys("Ahoj světe")
        self.tool("upper", "input").click()
        self.wait_runs(1)
        self.assertEqual(self.value("input"), "AHOJ SVěTE")
        d.find_element(By.CSS_SELECTOR, '[data-action="clear"][data-panel="input"]').click()
        self.assertEqual(self.value("input"), "")
        area.send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.value("input"), "AHOJ SVěTE")
        area.send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.value("input"), "Ahoj světe")
        area.send_keys(Keys.CONTROL, Keys.SHIFT, "z")
        self.assertEqual(self.value("input"), "AHOJ SVěTE")
        # The buttons do the same; the arrow is one step for both panels.
        self.toolbar_button("reverse").click()
        self.wait_runs(2)
        d.find_element(By.CSS_SELECTOR, '[data-action="move-up"]').click()
        self.assertEqual((self.value("input"), self.value("output")), ("ETěVS JOHA", ""))
        d.find_element(By.CSS_SELECTOR, '.history [data-action="undo"]').click()
        self.assertEqual((self.value("input"), self.value("output")), ("AHOJ SVěTE", "ETěVS JOHA"))
        d.find_element(By.CSS_SELECTOR, '.history [data-action="undo"]').click()
        self.assertEqual(self.value("output"), "")
        d.find_element(By.CSS_SELECTOR, '.history [data-action="redo"]').click()
        self.assertEqual(self.value("output"), "ETěVS JOHA")

    def test_a_reload_keeps_both_panels_until_they_are_forgotten(self):
        self.open()
        d = self.driver
        area = d.find_element(By.ID, "input")
        area.click()
        area.send_keys("Sraz u mlýna")
        self.toolbar_button("reverse").click()
        self.wait_runs(1)
        d.refresh()
        wait_ready(d)
        self.assertEqual((self.value("input"), self.value("output")), ("Sraz u mlýna", "anýlm u zarS"))
        # A link fills the input; Ctrl+Z brings the kept panels back.
        d.get("about:blank")
        d.get(page_url("#text=abc"))
        wait_ready(d)
        self.assertEqual(self.value("input"), "abc")
        d.find_element(By.ID, "input").send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.value("input"), "Sraz u mlýna")
        d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-upravy"]').click()
        d.find_element(By.CSS_SELECTOR, '[data-action="forget"]').click()
        self.assertEqual((self.value("input"), self.value("output")), ("", ""))
        d.get(page_url())
        wait_ready(d)
        self.assertEqual((self.value("input"), self.value("output")), ("", ""))


class NeverFrozen(PageCase):
    """A result of megabytes shows its beginning at once; the page keeps answering."""

    def test_a_10_mb_result_with_the_input_still_answering(self):
        self.open()
        d = self.driver
        d.execute_script("document.getElementById('input').value = 'Sraz u mlýna. '.repeat(7200)")
        self.toolbar_button("pad").click()
        self.answer_dialog(count=99, skip_blanks=False)
        # The beginning shows before the whole is done, and the page takes typing meanwhile.
        WebDriverWait(d, 60).until(lambda drv: self.value("output") != "")
        area = d.find_element(By.ID, "input")
        area.send_keys(Keys.CONTROL, Keys.END)
        area.send_keys("abc")
        self.wait_runs(1, timeout=60)
        self.assertTrue(self.value("input").endswith("abc"))
        note = d.find_element(By.ID, "output-more-note").text.replace("\u00a0", " ")
        self.assertIn("10 080 000 znaků", note)
        self.assertTrue(d.find_element(By.ID, "output-download").is_displayed())
        self.assertLess(len(self.value("output")), 100000)
        shown = self.value("output")
        self.assertEqual(shown[0:301:100], "Sraz")  # each character, then its 99 random letters
        # The whole result goes on: the arrow moves all of it up, where it shows as it did.
        d.find_element(By.CSS_SELECTOR, '[data-action="move-up"]').click()
        self.assertEqual(self.value("input"), shown)
        self.assertIn("10 080 000 znaků", d.find_element(By.ID, "input-more-note").text.replace("\u00a0", " "))
        self.assertEqual(self.value("output"), "")
        self.assertFalse(d.find_element(By.ID, "output-more").is_displayed())
        # A tool works on the whole text; ✕ and Ctrl+Z take it away and back.
        self.tool("strip-blanks", "input").click()
        self.wait_runs(2, timeout=60)
        stripped = "10 058 400 znaků"  # without the 21 600 spaces of the text
        self.assertIn(stripped, d.find_element(By.ID, "input-more-note").text.replace("\u00a0", " "))
        d.find_element(By.CSS_SELECTOR, '[data-action="clear"][data-panel="input"]').click()
        self.assertFalse(d.find_element(By.ID, "input-more").is_displayed())
        d.find_element(By.ID, "input").send_keys(Keys.CONTROL, "z")
        self.assertIn(stripped, d.find_element(By.ID, "input-more-note").text.replace("\u00a0", " "))


class Keyboard(PageCase):
    """The web's own conventions: Enter and Escape in dialogs, the focus back
    where it was, a toolbar as one stop of Tab."""

    def test_enter_submits_escape_cancels_and_the_focus_returns(self):
        self.open()
        d = self.driver
        self.set_input("abc")
        button = self.toolbar_button("shift")
        button.click()
        WebDriverWait(d, 10).until(lambda drv: self.dialog_open())
        d.switch_to.active_element.send_keys(Keys.CONTROL, "a")
        d.switch_to.active_element.send_keys("2", Keys.ENTER)
        self.wait_runs(1)
        self.assertEqual(self.value("output"), sifry_cli(["shift", "2"], "abc"))
        self.assertEqual(d.switch_to.active_element, button)
        button.send_keys(Keys.ENTER)
        WebDriverWait(d, 10).until(lambda drv: self.dialog_open())
        d.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertFalse(self.dialog_open())
        self.assertEqual(d.switch_to.active_element, button)
        # From a menu item the focus goes back to its menu.
        menu = d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-sifry"]')
        menu.click()
        d.find_element(By.CSS_SELECTOR, "#menu-sifry button[title]:nth-of-type(5)").click()
        WebDriverWait(d, 10).until(lambda drv: self.dialog_open())
        d.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertEqual(d.switch_to.active_element, menu)

    def test_the_toolbar_is_one_tab_stop(self):
        self.open()
        d = self.driver
        first = d.find_elements(By.CSS_SELECTOR, "#toolbar button")[0]
        first.click()
        first.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(d.switch_to.active_element.get_attribute("data-command"), "unmorse")
        presses = 0
        while d.switch_to.active_element.get_attribute("id") != "output" and presses < 40:
            self.press(Keys.TAB)
            presses += 1
        self.assertLessEqual(presses, 4)
        self.assertEqual(d.execute_script("return document.getElementById('toolbar').getAttribute('role')"), "toolbar")


class FirstUseAndFiles(PageCase):

    def test_first_use_runs_the_example(self):
        self.open()
        d = self.driver
        self.assertIn("například", d.find_element(By.ID, "input").get_attribute("placeholder"))
        d.find_element(By.ID, "first-use-run").click()
        self.wait_runs(1)
        self.assertEqual(self.value("output"), sifry_cli(["shift", "3"], self.value("input")))
        self.assertFalse(d.find_element(By.ID, "first-use").is_displayed())

    def test_utf16_is_text_and_documents_are_refused(self):
        self.open()
        d = self.driver
        folder = Path(tempfile.mkdtemp(prefix="sifry-web-files."))
        (folder / "utf16.txt").write_bytes("\ufeffPříliš žluťoučký".encode("utf-16-le"))
        d.find_element(By.ID, "file-input").send_keys(str(folder / "utf16.txt"))
        WebDriverWait(d, 10).until(lambda drv: self.value("input") == "Příliš žluťoučký")
        (folder / "dopis.docx").write_bytes(b"PK\x03\x04" + bytes(200))
        d.find_element(By.ID, "file-input").send_keys(str(folder / "dopis.docx"))
        WebDriverWait(d, 10).until(lambda drv: "dopis.docx" in self.status())
        self.assertIn("není to text", self.status())
        self.assertEqual(self.value("input"), "Příliš žluťoučký")


class ElsewhereThanTheDisk(unittest.TestCase):
    """The same page from a static web server, and without workers."""

    def run_link(self, url, before_load=None, engine="worker"):
        driver = start_browser()
        try:
            if before_load:
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
            driver.get(url)
            WebDriverWait(driver, 20).until(
                lambda drv: drv.execute_script("return Number(document.body.dataset.runs || 0) > 0"))
            self.assertEqual(driver.execute_script("return document.body.dataset.engine"), engine)
            return driver.find_element(By.ID, "output").get_property("value")
        finally:
            driver.quit()

    def test_from_a_static_server(self):
        import functools
        import http.server
        import threading
        handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=WEB_DIR)
        handler.log_message = lambda *args: None
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            url = f"http://127.0.0.1:{server.server_address[1]}/index.html#text=Ahoj%20sv%C4%9Bte&cmd=shift&count=3"
            self.assertEqual(self.run_link(url), "DKRMVYHWH")
        finally:
            server.shutdown()
            server.server_close()

    def test_the_single_file_alone(self):
        folder = Path(tempfile.mkdtemp(prefix="sifry-web-alone."))
        single = folder / "sifry.html"
        single.write_bytes(Path(WEB_DIR, "sifry.html").read_bytes())
        self.assertLess(single.stat().st_size, 1200 * 1000)
        driver = start_browser()
        try:
            driver.get(single.as_uri() + "#text=Ahoj%20sv%C4%9Bte&cmd=shift&count=3")
            WebDriverWait(driver, 20).until(
                lambda drv: drv.execute_script("return Number(document.body.dataset.runs || 0) > 0"))
            self.assertEqual(driver.find_element(By.ID, "output").get_property("value"), "DKRMVYHWH")
            # Styled, with its icons, and nothing the page's rules forbid.
            self.assertEqual(driver.execute_script(
                "return [...document.images].filter(i => !i.complete || !i.naturalWidth).length"), 0)
            self.assertNotEqual(driver.execute_script(
                "return getComputedStyle(document.querySelector('.bar')).backgroundColor"), "rgba(0, 0, 0, 0)")
            problems = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
            self.assertEqual(problems, [])
        finally:
            driver.quit()

    def test_index_html_without_its_folder_says_what_is_missing(self):
        folder = Path(tempfile.mkdtemp(prefix="sifry-web-alone."))
        (folder / "index.html").write_bytes(Path(WEB_DIR, "index.html").read_bytes())
        driver = start_browser()
        try:
            driver.get((folder / "index.html").as_uri())
            missing = driver.find_element(By.ID, "missing")
            self.assertTrue(missing.is_displayed())
            self.assertIn("sifry.html", missing.text)
        finally:
            driver.quit()

    def test_without_workers_the_page_runs_the_library_itself(self):
        no_worker = "window.Worker = function () { throw new Error('no workers here'); };"
        self.assertEqual(self.run_link(page_url("#text=Ahoj%20sv%C4%9Bte&cmd=shift&count=3"), no_worker, "page"), "DKRMVYHWH")


def run_recipe(recipe, text):
    """The output of a recipe ("decode reverse | decode shift 3") as sifry-cli's pipe gives it."""
    data = text.encode()
    for stage in recipe.split(" | "):
        data = subprocess.run([CLI, *stage.split()], input=data, capture_output=True, check=True).stdout
    return data.decode()


class Decoding(PageCase):
    """The "Dešifrování" menu and the solver's dialog against sifry-cli."""

    def open_decoders(self):
        d = self.driver
        d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-desifrovani"]').click()
        return d.find_element(By.ID, "menu-desifrovani")

    def decoder_item(self, name):
        return self.open_decoders().find_element(By.CSS_SELECTOR, f'button[data-decoder="{name}"]')

    def test_a_decoder_from_the_menu_asks_its_count(self):
        self.open()
        d = self.driver
        cipher = sifry_cli(["shift", "3"], "Ahoj světe")
        self.set_input(cipher)
        item = self.decoder_item("shift")
        self.assertEqual(item.text, "Přečíst posun znaků...")
        item.click()
        WebDriverWait(d, 10).until(lambda drv: self.dialog_open())
        # The cipher's label and maximum; no decoder reads the check box.
        self.assertEqual(d.find_element(By.ID, "count-label").text, "Velikost posunutí (znaků):")
        self.assertEqual(d.find_element(By.ID, "count").get_attribute("max"), "25")
        self.assertFalse(d.find_element(By.ID, "skip-blanks").is_displayed())
        self.answer_dialog(count=3)
        self.wait_runs(1)
        self.assertEqual(self.value("output"), sifry_cli(["decode", "shift", "3"], cipher))
        self.assertEqual(self.value("output"), "AHOJSVETE")
        # One without a count, by the keyboard.
        self.set_input(sifry_cli(["reverse"], "Ahoj\nsvěte"))
        menu = d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-desifrovani"]')
        menu.send_keys(Keys.ARROW_DOWN)
        focused = d.switch_to.active_element
        while focused.get_attribute("data-decoder") != "reverse":
            focused.send_keys(Keys.ARROW_DOWN)
            focused = d.switch_to.active_element
        focused.send_keys(Keys.ENTER)
        self.wait_runs(2)
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.value("output"), "Ahoj\nsvěte")

    def test_a_text_that_does_not_decode_names_its_place(self):
        self.open()
        self.set_input("ZB ZBAD")
        self.value("output")
        self.decoder_item("neighbours").click()
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "")
        run = subprocess.run([CLI, "decode", "neighbours"], input=b"ZB ZBAD", capture_output=True)
        reason = run.stderr.decode().split(": ", 2)[2].strip()
        self.assertEqual(run.stderr.decode().split(": ", 2)[1], "line 1, column 6")
        self.assertEqual(self.status(), "Text se nepodařilo dešifrovat. Řádek 1, sloupec 6: " + reason)

    def test_letter_sets_only_say_why(self):
        self.open()
        d = self.driver
        self.set_input("Ahoj světe")
        refusal = subprocess.run([CLI, "decode", "sets"], input=b"", capture_output=True).stderr.decode()
        self.assertTrue(refusal.startswith("sifry-cli: "))
        self.decoder_item("sets").click()
        self.wait_runs(1)
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.status(), refusal[len("sifry-cli: "):].strip())
        self.assertEqual(self.value("output"), "")
        # The same from a link.
        self.open("#text=abc&cmd=decode-sets&count=3")
        self.wait_runs(1)
        self.assertEqual(self.status(), refusal[len("sifry-cli: "):].strip())
        self.assertEqual(self.value("output"), "")

    def test_a_decoder_share_link(self):
        self.open("#text=DKRMVYHWH&cmd=decode-shift&count=3")
        self.wait_runs(1)
        self.assertEqual(self.value("output"), "AHOJSVETE")
        self.assertEqual(self.value("input"), "DKRMVYHWH")
        # The link with its recipe carries the decoder on; the puzzle alone is the cipher text.
        self.assertTrue(self.share_link("recipe")[0].endswith("#text=DKRMVYHWH&cmd=decode-shift&count=3"))
        self.assertTrue(self.share_link("puzzle")[0].endswith("#text=DKRMVYHWH"))

    def solve_dialog_open(self):
        return self.driver.execute_script("return document.getElementById('solve-dialog').open")

    def open_solver(self):
        d = self.driver
        self.open_decoders().find_element(By.ID, "solve-item").click()
        WebDriverWait(d, 30).until(
            lambda drv: drv.execute_script("return document.querySelectorAll('#solve-list li').length > 0"))
        return d.find_elements(By.CSS_SELECTOR, "#solve-list li")

    def test_the_solver_lists_and_chooses(self):
        self.open()
        d = self.driver
        cipher = sifry_cli(["shift", "7"], "Příliš žluťoučký kůň úpěl ďábelské ódy")
        self.set_input(cipher)
        items = self.open_solver()
        # The candidates as "solve --top" ranks them: score, recipe, preview.
        lines = sifry_cli(["solve", "--top", "50"], cipher).splitlines()
        self.assertEqual(len(items), len(lines))
        for item, line in zip(items, lines):
            score = item.get_attribute("data-score")
            recipe = item.get_attribute("title").removeprefix("sifry-cli ")
            preview = item.find_element(By.CLASS_NAME, "preview").get_property("textContent")
            self.assertEqual("\t".join([score, recipe, preview]), line)
        self.assertEqual(items[0].get_attribute("title"), "sifry-cli decode shift 7")
        # A person reads the score as a share of the best one's, and the whole reading below.
        self.assertEqual(items[0].find_element(By.CLASS_NAME, "score").get_property("textContent"), "100 %")
        self.assertEqual(d.find_element(By.ID, "solve-reading").get_property("textContent"),
                         sifry_cli(["solve", "--best"], cipher))
        self.assertEqual(items[0].find_element(By.CLASS_NAME, "recipe").text, "Přečíst posun znaků (7)")
        self.assertEqual(d.switch_to.active_element.get_attribute("id"), "solve-list")
        self.assertEqual(items[0].get_attribute("aria-selected"), "true")
        # Escape closes and leaves the output panel as it was.
        d.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertFalse(self.solve_dialog_open())
        self.assertEqual(self.value("output"), "")
        # The arrows move the choice; Enter puts the chosen text into the output panel.
        self.open_solver()
        listbox = d.switch_to.active_element
        listbox.send_keys(Keys.ARROW_DOWN)
        listbox.send_keys(Keys.ARROW_DOWN)
        listbox.send_keys(Keys.ARROW_UP)
        self.assertEqual(d.execute_script("return document.getElementById('solve-list').getAttribute('aria-activedescendant')"),
                         "candidate-1")
        listbox.send_keys(Keys.ARROW_UP)
        listbox.send_keys(Keys.ENTER)
        self.assertFalse(self.solve_dialog_open())
        self.assertEqual(self.value("output"), "PRILISZLUTOUCKYKUNUPELDABELSKEODY")
        self.assertEqual(self.value("output"), sifry_cli(["solve", "--best"], cipher))
        # A click chooses, "Použít" uses.
        self.open_solver()
        d.find_elements(By.CSS_SELECTOR, "#solve-list li")[2].click()
        d.find_element(By.ID, "solve-use").click()
        self.assertEqual(self.value("output"), run_recipe(lines[2].split("\t")[1], cipher))

    def test_nothing_to_solve(self):
        self.open()
        self.set_input("   ")
        self.open_decoders().find_element(By.ID, "solve-item").click()
        WebDriverWait(self.driver, 20).until(
            lambda drv: self.driver.find_element(By.ID, "solve-note").text != "Luštím…")
        self.assertEqual(self.driver.find_element(By.ID, "solve-note").text, "Žádné dešifrování tento text nepřečetlo.")


class Handout(PageCase):
    """"Zadání k tisku": the sheet the library lays out, then its print view."""

    def test_handout_dialog_and_its_print_view(self):
        d = self.driver
        text = "Sraz u starého mlýna"
        self.open("#text=" + urllib.parse.quote(text, safe="") + "&cmd=columns")
        self.wait_runs(1)
        d.find_element(By.CSS_SELECTOR, '[aria-controls="menu-soubor"]').click()
        d.find_element(By.CSS_SELECTOR, '[data-action="handout"]').click()
        WebDriverWait(d, 20).until(lambda drv: drv.execute_script(
            "return document.getElementById('handout-dialog').open"
            " && document.querySelectorAll('#handout-sheets svg').length === 1"))
        self.assertEqual(d.find_element(By.ID, "handout-title").get_property("value"), "Sloupce shora dolu")
        # One boxed cell per place of the grid that sifry-cli writes.
        rows = sifry_cli(["columns"], text).splitlines()
        cells = d.execute_script("return document.querySelectorAll('#handout-sheets rect[fill=\"none\"]').length")
        self.assertEqual(cells, len(rows) * max(len(row) for row in rows))
        if SCREENSHOTS:
            d.save_screenshot(str(Path(SCREENSHOTS) / "web-handout.png"))
        # The answer key on a second page, then the print view of both pages.
        d.execute_script("const key = document.getElementById('handout-key'); key.value = '1';"
                         " key.dispatchEvent(new Event('change'))")
        WebDriverWait(d, 20).until(lambda drv: drv.execute_script(
            "return document.getElementById('handout-dialog').dataset.pages") == "2")
        d.execute_script("window.print = () => { document.body.dataset.printed = '1'; }")
        d.find_element(By.ID, "handout-print").click()
        self.assertEqual(d.execute_script("return document.body.dataset.printed"), "1")
        d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            shown = d.execute_script(
                "return [getComputedStyle(document.getElementById('handout-print-area')).display,"
                " getComputedStyle(document.querySelector('main')).display,"
                " document.querySelectorAll('#handout-print-area svg').length]")
            self.assertEqual(shown, ["block", "none", 2])
        finally:
            d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


class Screenshots(unittest.TestCase):
    """A phone-sized and a desktop-sized picture of the page with a result."""

    def test_screenshots(self):
        folder = Path(SCREENSHOTS) if SCREENSHOTS else Path(tempfile.mkdtemp(prefix="sifry-web-shots."))
        folder.mkdir(parents=True, exist_ok=True)
        text = "Sraz u mlýna v sobotu v devět. Vezměte si baterku a provaz!"
        fragment = "#text=" + urllib.parse.quote(text, safe="") + "&cmd=spiral"
        for name, (width, height) in {"web-phone.png": (360, 740), "web-desktop.png": (1280, 800)}.items():
            driver = start_browser(width, height)
            try:
                driver.get(page_url(fragment))
                WebDriverWait(driver, 20).until(
                    lambda drv: drv.execute_script("return Number(document.body.dataset.runs || 0) > 0"))
                driver.execute_script("document.activeElement.blur()")
                time.sleep(0.3)
                driver.save_screenshot(str(folder / name))
            finally:
                driver.quit()
            self.assertGreater((folder / name).stat().st_size, 5000)
        # The solver's dialog over a shifted sentence.
        cipher = sifry_cli(["shift", "7"], "Sraz u starého mlýna v pět hodin, heslo je kapradí")
        driver = start_browser(1280, 800)
        try:
            driver.get(page_url("#text=" + urllib.parse.quote(cipher, safe="")))
            wait_ready(driver)
            driver.find_element(By.CSS_SELECTOR, '[aria-controls="menu-desifrovani"]').click()
            driver.find_element(By.ID, "solve-item").click()
            WebDriverWait(driver, 30).until(
                lambda drv: drv.execute_script("return document.querySelectorAll('#solve-list li').length > 0"))
            time.sleep(0.3)
            driver.save_screenshot(str(folder / "web-solver.png"))
        finally:
            driver.quit()
        self.assertGreater((folder / "web-solver.png").stat().st_size, 5000)


if __name__ == "__main__":
    args = sys.argv[1:]
    if "--screenshots" in args:
        at = args.index("--screenshots")
        SCREENSHOTS = args[at + 1]
        del args[at:at + 2]
    WEB_DIR, CLI, ROOT = args[:3]
    unittest.main(argv=[sys.argv[0], *args[3:]], verbosity=2)
