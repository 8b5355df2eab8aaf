// Šifry in the browser. The commands, their captions, hints, icons and
// dialog settings come from the cipher library's rows (see binding.cpp);
// this script only lays them out and carries text between the panels and
// the library, which runs in a worker so that the page never freezes.
// User text is only ever put into the page as text (value, textContent).
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  const input = $("input");
  const output = $("output");
  const statusLine = $("status");
  const panels = { input, output };

  // A panel's new text. A text this long is wrapped at any character: the
  // browser then lays out a long line without spaces (random letters, a
  // stripped text) in a fraction of the time, so the page answers sooner.
  const LONG_TEXT = 256 * 1024;
  function setPanel(area, text) {
    area.classList.toggle("long", text.length > LONG_TEXT);
    area.value = text;
  }

  // A file bigger than the window's panels open is refused without reading.
  const MAX_FILE_BYTES = 16 * 1024 * 1024;

  // --- the engine -----------------------------------------------------------

  // The library in a worker started from a blob, since a page opened from the
  // disk may not start one from a file; calls answer through promises. Where
  // no worker can start, the library runs in the page itself.
  function startEngine() {
    const url = URL.createObjectURL(new Blob([SIFRY_ENGINE_SOURCE], { type: "text/javascript" }));
    let worker;
    try {
      worker = new Worker(url);
    } catch {
      document.body.dataset.engine = "page";
      return startEngineInPage(url);
    }
    document.body.dataset.engine = "worker";
    const waiting = new Map();
    let next = 1;
    worker.onmessage = (event) => {
      const { id, result, error } = event.data;
      const promise = waiting.get(id);
      waiting.delete(id);
      if (error !== undefined) promise.reject(new Error(error));
      else promise.resolve(result);
    };
    worker.onerror = (event) => {
      for (const promise of waiting.values()) promise.reject(new Error(event.message || "worker"));
      waiting.clear();
    };
    return {
      call(name, ...args) {
        return new Promise((resolve, reject) => {
          const id = next++;
          waiting.set(id, { resolve, reject });
          worker.postMessage({ id, call: name, args });
        });
      },
    };
  }

  function startEngineInPage(url) {
    const library = new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = url;
      script.onload = () => SifryModule().then(resolve, reject);
      script.onerror = () => reject(new Error("engine.js"));
      document.head.append(script);
    });
    return {
      call: (name, ...args) => library.then((lib) => lib[name](...args)),
    };
  }

  const engine = startEngine();

  // --- messages -------------------------------------------------------------

  function say(text, isError = false) {
    statusLine.textContent = text;
    statusLine.classList.toggle("error", isError);
  }

  // The library's conversion errors are "line L, column C: character U+XXXX
  // has no code-page-1250 form" or "line L, column C: invalid UTF-8".
  function czechError(error) {
    const match = /^line (\d+), column (\d+): (?:character U\+([0-9A-F]+))?/.exec(error);
    if (!match) return "Chyba: " + error;
    const where = `řádek ${match[1]}, sloupec ${match[2]}`;
    if (match[3]) {
      const ch = String.fromCodePoint(parseInt(match[3], 16));
      return `Znak „${ch}“ (U+${match[3]}) na místě ${where} nelze zapsat v kódové stránce 1250; nahraďte ho, prosím.`;
    }
    return `Text není platné UTF-8 (${where}).`;
  }

  // --- settings kept across visits (the dialog's count and check box) ------

  const storage = {
    get(key) {
      try {
        return window.localStorage.getItem("sifry." + key);
      } catch {
        return null;
      }
    },
    set(key, value) {
      try {
        window.localStorage.setItem("sifry." + key, String(value));
      } catch {
        // Storage may be off (private mode); the values then last for the visit.
      }
    },
  };

  // Like the window's count field: a whole number, 1 when it is none.
  function readCount(text) {
    const value = Number.parseInt(String(text).trim(), 10);
    return Number.isFinite(value) && /^[+-]?\d+$/.test(String(text).trim()) ? value : 1;
  }

  const dialogState = {
    count: Math.min(Math.max(readCount(storage.get("count") ?? "1"), 1), 100),
    skipBlanks: storage.get("skipBlanks") !== "0",
  };

  // --- modal dialogs --------------------------------------------------------

  // A dialog shown over a cover that takes the clicks, with the focus kept
  // inside it. The browser's own modal dialogs make the whole page inert and
  // back, which costs a long pause while a panel holds megabytes of text.
  const cover = document.createElement("div");
  cover.className = "cover";
  cover.hidden = true;
  document.body.append(cover);
  let modal = null;
  let focusBefore = null;

  function focusable(dialog) {
    return [...dialog.querySelectorAll("button, input, textarea, select, [tabindex=\"0\"]")].filter(
      (el) => !el.disabled && el.offsetParent !== null,
    );
  }

  function openModal(dialog) {
    focusBefore = document.activeElement;
    modal = dialog;
    cover.hidden = false;
    dialog.show();
  }

  function closeModal(dialog) {
    dialog.close();
    if (modal !== dialog) return;
    modal = null;
    cover.hidden = true;
    if (focusBefore && document.contains(focusBefore)) focusBefore.focus();
  }

  document.addEventListener("keydown", (event) => {
    if (!modal || event.key !== "Tab") return;
    const items = focusable(modal);
    if (!items.length) return;
    const at = items.indexOf(document.activeElement);
    const next = event.shiftKey ? (at <= 0 ? items.length - 1 : at - 1) : (at + 1) % items.length;
    event.preventDefault();
    items[next].focus();
  });
  document.addEventListener("focusin", (event) => {
    if (modal && !modal.contains(event.target)) focusable(modal)[0]?.focus();
  });

  // --- the parameter dialog -------------------------------------------------

  const countDialog = $("count-dialog");
  const countField = $("count");
  const skipBlanksBox = $("skip-blanks");
  let answerDialog = null;

  function clampCountField() {
    const max = Number(countField.max);
    countField.value = String(Math.min(Math.max(readCount(countField.value), 1), max));
  }
  // Leaving the field pulls it into range, as the window's spin edit does.
  countField.addEventListener("blur", clampCountField);

  // Shows the dialog as the command's row sets it up; resolves with
  // {count, skipBlanks} on "OK" or null on "Zrušit".
  function askParameters(settings) {
    $("count-label").textContent = settings.label;
    countField.max = String(settings.maxValue);
    countField.value = String(dialogState.count);
    skipBlanksBox.checked = dialogState.skipBlanks;
    $("skip-blanks-row").hidden = !settings.checkBoxShown;
    return new Promise((resolve) => {
      answerDialog = resolve;
      openModal(countDialog);
      countField.focus();
      countField.select();
    });
  }

  function closeCountDialog(ok) {
    if (!countDialog.open) return;
    if (ok) {
      clampCountField();
      dialogState.count = readCount(countField.value);
      dialogState.skipBlanks = skipBlanksBox.checked;
      storage.set("count", dialogState.count);
      storage.set("skipBlanks", dialogState.skipBlanks ? 1 : 0);
    }
    closeModal(countDialog);
    const resolve = answerDialog;
    answerDialog = null;
    if (resolve) resolve(ok ? { count: dialogState.count, skipBlanks: dialogState.skipBlanks } : null);
  }

  $("count-ok").addEventListener("click", () => closeCountDialog(true));
  $("count-cancel").addEventListener("click", () => closeCountDialog(false));
  // As in the window, Enter and Escape press neither button.
  $("count-form").addEventListener("submit", (event) => event.preventDefault());
  countDialog.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && event.target.tagName === "INPUT") event.preventDefault();
  });

  // --- running commands -----------------------------------------------------

  let busy = 0;
  let lastCommand = null; // {name, count, skipBlanks, dialog} for the share link

  function setBusy(delta) {
    busy += delta;
    document.body.toggleAttribute("aria-busy", busy > 0);
  }

  // Finished commands, counted on the page so that a test can wait for one.
  function countRun() {
    document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  }

  function randomSeed() {
    const words = new Uint32Array(2);
    crypto.getRandomValues(words);
    return [words[0], words[1]];
  }

  function showUnmatched(result) {
    if (!result.unmatched) return false;
    // The window shows its message once per group; the page names how many
    // and where the first ones stand, and stays usable.
    const at = result.unmatchedAt || [];
    const groups = result.unmatchedGroups.map((group, i) =>
      at[i] ? `řádek ${at[i].line}, sloupec ${at[i].column}: «${group}»` : `«${group}»`,
    );
    const more = result.unmatched > groups.length ? "; …" : "";
    say(`${unmatchedMessage} (${result.unmatched}×; ${groups.join("; ")}${more})`, true);
    return true;
  }

  // Why a decoder could not read the input panel's text, as the window says it.
  function decodeFailed(result) {
    if (result.refused) return result.error;
    if (result.reason === undefined) return czechError(result.error);
    const where = result.line ? `Řádek ${result.line}, sloupec ${result.column}: ` : "";
    return `Text se nepodařilo dešifrovat. ${where}${result.reason}`;
  }

  // Runs a "Šifry" command (or a decoder) by its row, asking for its count
  // first when it has a dialog; `given` skips the dialog (a share link). A
  // decoder of a cipher without a way back only says why.
  async function runRow(row, { decoder = false, given = null } = {}) {
    if (decoder && row.decoder.refusal !== undefined) {
      say(row.decoder.refusal, true);
      countRun();
      return;
    }
    const dialog = decoder ? row.decoder.dialog : row.dialog;
    let params = { count: 1, skipBlanks: true };
    if (dialog) {
      params = given ?? (await askParameters(dialog));
      if (!params) return;
    }
    const text = input.value;
    setBusy(1);
    say(text.length > 200000 ? "Pracuji…" : "");
    const started = performance.now();
    try {
      const result = decoder
        ? await engine.call("runDecoder", row.name, text, params.count)
        : await engine.call("runCommand", row.name, text, params.count, params.skipBlanks, ...randomSeed());
      if (!result.ok) {
        say(decoder ? decodeFailed(result) : czechError(result.error), true);
        return;
      }
      setPanel(output, result.text);
      lastCommand = { name: (decoder ? "decode-" : "") + row.name, dialog, ...params };
      if (!showUnmatched(result)) say("");
      document.body.dataset.lastRunMs = String(Math.round(performance.now() - started));
    } catch (error) {
      say("Chyba: " + error.message, true);
    } finally {
      setBusy(-1);
      countRun();
    }
  }

  // A panel tool rewrites its panel; from a share link it writes into
  // `target`, the output panel, as sifry-cli does.
  async function runTool(name, panel, target = panels[panel]) {
    const area = panels[panel];
    setBusy(1);
    try {
      const result = await engine.call("runCommand", name, area.value, 1, true, 0, 0);
      if (!result.ok) say(czechError(result.error), true);
      else {
        setPanel(target, result.text);
        say("");
      }
    } finally {
      setBusy(-1);
      countRun();
    }
  }

  // --- menus and the toolbar ------------------------------------------------

  let unmatchedMessage = "";
  let rows = [];
  let toolNames = new Set();

  function icon(file) {
    const img = document.createElement("img");
    img.src = "icons/" + file;
    img.alt = "";
    return img;
  }

  function menuItem(caption, hint, onChoose, iconFile) {
    const item = document.createElement("button");
    item.type = "button";
    item.setAttribute("role", "menuitem");
    if (iconFile) item.append(icon(iconFile));
    item.append(document.createTextNode(caption));
    if (hint) item.title = hint;
    item.addEventListener("click", () => {
      closeMenus();
      onChoose();
    });
    return item;
  }

  function separator(list) {
    list.append(document.createElement("hr"));
  }

  const iconOf = (row) => `cipher-${String(row.imageIndex).padStart(2, "0")}.svg`;

  function buildCommands() {
    const menu = $("menu-sifry");
    const toolbar = $("toolbar");
    for (const row of rows) {
      menu.append(menuItem(row.caption, row.hint, () => runRow(row), iconOf(row)));
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.command = row.name;
      button.title = row.hint;
      button.setAttribute("aria-label", row.caption);
      button.append(icon(iconOf(row)));
      button.addEventListener("click", () => runRow(row));
      toolbar.append(button);
      if (row.separatorAfter) {
        separator(menu);
        const sep = document.createElement("span");
        sep.className = "sep";
        sep.setAttribute("role", "separator");
        toolbar.append(sep);
      }
    }
  }

  // "Dešifrování": an item per row that has one, in the "Šifry" order with
  // its separators, and "Rozluštit..." when the solver is there; hidden
  // while there is neither.
  function buildDecoders(solverAvailable) {
    const menu = $("menu-desifrovani");
    let pendingSeparator = false;
    for (const row of rows) {
      if (row.decoder) {
        if (pendingSeparator && menu.childElementCount) separator(menu);
        pendingSeparator = false;
        const item = menuItem(row.decoder.caption, row.decoder.refusal ?? "", () => runRow(row, { decoder: true }), iconOf(row));
        item.dataset.decoder = row.name;
        menu.append(item);
      }
      pendingSeparator = pendingSeparator || row.separatorAfter;
    }
    if (solverAvailable) {
      if (menu.childElementCount) separator(menu);
      const item = menuItem("Rozluštit...", "", () => solve());
      item.id = "solve-item";
      menu.append(item);
    }
    $("menu-desifrovani-wrap").hidden = menu.childElementCount === 0;
  }

  function closeMenus(except) {
    for (const button of document.querySelectorAll(".menu-button")) {
      if (button === except) continue;
      button.setAttribute("aria-expanded", "false");
      $(button.getAttribute("aria-controls")).hidden = true;
    }
  }

  function menuItems(list) {
    return [...list.querySelectorAll("button")];
  }

  function openMenu(button, focusLast = false) {
    closeMenus(button);
    const list = $(button.getAttribute("aria-controls"));
    button.setAttribute("aria-expanded", "true");
    list.hidden = false;
    const items = menuItems(list);
    if (items.length) (focusLast ? items[items.length - 1] : items[0]).focus();
  }

  const menuButtons = () => [...document.querySelectorAll(".menu:not([hidden]) .menu-button")];

  for (const button of document.querySelectorAll(".menu-button")) {
    button.addEventListener("click", () => {
      if (button.getAttribute("aria-expanded") === "true") closeMenus();
      else openMenu(button);
    });
    button.addEventListener("keydown", (event) => {
      if (event.key === "ArrowDown") {
        event.preventDefault();
        openMenu(button);
      } else if (event.key === "ArrowUp") {
        event.preventDefault();
        openMenu(button, true);
      }
    });
    const list = $(button.getAttribute("aria-controls"));
    list.addEventListener("keydown", (event) => {
      const items = menuItems(list);
      const at = items.indexOf(document.activeElement);
      const move = { ArrowDown: 1, ArrowUp: -1 }[event.key];
      if (move) {
        event.preventDefault();
        items[(at + move + items.length) % items.length].focus();
      } else if (event.key === "Home" || event.key === "End") {
        event.preventDefault();
        items[event.key === "Home" ? 0 : items.length - 1].focus();
      } else if (event.key === "Escape") {
        event.preventDefault();
        closeMenus();
        button.focus();
      } else if (event.key === "ArrowLeft" || event.key === "ArrowRight") {
        event.preventDefault();
        const all = menuButtons();
        const next = all[(all.indexOf(button) + (event.key === "ArrowRight" ? 1 : -1) + all.length) % all.length];
        next.focus();
        openMenu(next);
      } else if (event.key === "Tab") {
        closeMenus();
      }
    });
  }
  document.addEventListener("click", (event) => {
    if (!event.target.closest(".menu")) closeMenus();
  });

  // --- panel tools ----------------------------------------------------------

  function setUpTools(toolRows) {
    const hints = new Map(toolRows.map((tool) => [tool.name, tool.hint]));
    for (const button of document.querySelectorAll("[data-tool]")) {
      const hint = hints.get(button.dataset.tool);
      if (hint === undefined) {
        button.hidden = true;
        continue;
      }
      button.title = hint;
      button.setAttribute("aria-label", hint);
      button.addEventListener("click", () => runTool(button.dataset.tool, button.dataset.panel));
    }
  }

  const actions = {
    clear(panel) {
      setPanel(panels[panel], "");
    },
    "move-up"() {
      setPanel(input, output.value);
      setPanel(output, "");
    },
    open() {
      $("file-input").value = "";
      $("file-input").click();
    },
    async "save-rtf"(panel) {
      const result = await engine.call("writeRtf", panels[panel].value);
      if (!result.ok) return say(czechError(result.error), true);
      download(result.bytes, panel === "input" ? "vstup.rtf" : "vystup.rtf", "application/rtf");
    },
    "save-text"(panel) {
      download(panels[panel].value, panel === "input" ? "vstup.txt" : "vystup.txt", "text/plain;charset=utf-8");
    },
    async copy(panel) {
      const text = panels[panel].value;
      try {
        await navigator.clipboard.writeText(text);
      } catch {
        panels[panel].select();
        document.execCommand("copy");
      }
      say(panel === "input" ? "Vstupní text zkopírován do schránky." : "Výstupní text zkopírován do schránky.");
    },
    print(panel) {
      $("print-area").textContent = panels[panel].value;
      window.print();
    },
    share() {
      showShareLink();
    },
  };

  for (const element of document.querySelectorAll("[data-action]")) {
    element.addEventListener("click", () => {
      closeMenus();
      actions[element.dataset.action](element.dataset.panel);
    });
  }

  function download(content, name, type) {
    const url = URL.createObjectURL(new Blob([content], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // --- opening a file -------------------------------------------------------

  $("file-input").addEventListener("change", async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    if (file.size > MAX_FILE_BYTES) {
      const size = (file.size / 1048576).toLocaleString("cs-CZ", { maximumFractionDigits: 1, minimumFractionDigits: 1 });
      say(`Soubor "${file.name}" nelze otevřít: je příliš velký (${size} MB). Do panelu lze otevřít soubor o velikosti nejvýše 16 MB.`, true);
      return;
    }
    setBusy(1);
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const result = await engine.call("readDocument", bytes);
      if (!result.ok) return say(`Soubor "${file.name}" nelze otevřít: ${czechError(result.error)}`, true);
      setPanel(input, result.text);
      say(`Otevřeno: ${file.name}`);
    } catch (error) {
      say(`Soubor "${file.name}" nelze otevřít: ${error.message}`, true);
    } finally {
      setBusy(-1);
    }
  });

  // --- the share link: #text=…&cmd=NAME&count=N&keep-blanks -----------------

  function shareFragment() {
    let fragment = "text=" + encodeURIComponent(input.value);
    if (lastCommand) {
      fragment += "&cmd=" + encodeURIComponent(lastCommand.name);
      if (lastCommand.dialog) {
        fragment += "&count=" + lastCommand.count;
        if (lastCommand.dialog.checkBoxShown && !lastCommand.skipBlanks) fragment += "&keep-blanks";
      }
    }
    return fragment;
  }

  function showShareLink() {
    const base = location.href.split("#")[0];
    $("share-link").value = base + "#" + shareFragment();
    $("share-command-note").textContent = lastCommand ? " a poslední příkaz" : "";
    openModal($("share-dialog"));
    $("share-link").select();
  }
  $("share-copy").addEventListener("click", async () => {
    try {
      await navigator.clipboard.writeText($("share-link").value);
    } catch {
      $("share-link").select();
      document.execCommand("copy");
    }
  });
  $("share-close").addEventListener("click", () => closeModal($("share-dialog")));
  $("share-dialog").addEventListener("keydown", (event) => {
    if (event.key === "Escape") closeModal($("share-dialog"));
  });

  function parseFragment(hash) {
    const fields = new Map();
    for (const part of hash.replace(/^#/, "").split("&")) {
      if (!part) continue;
      const eq = part.indexOf("=");
      const key = eq < 0 ? part : part.slice(0, eq);
      let value = eq < 0 ? "" : part.slice(eq + 1);
      try {
        value = decodeURIComponent(value.replace(/\+/g, "%20"));
      } catch {
        return null;
      }
      fields.set(key, value);
    }
    return fields;
  }

  // Fills the input panel from the link and runs its command, if any.
  function openFragment() {
    const fields = parseFragment(location.hash);
    if (!fields || !fields.has("text")) {
      if (fields === null) say("Odkaz je poškozený: text v něm není správně zakódovaný.", true);
      return;
    }
    setPanel(input, fields.get("text"));
    setPanel(output, "");
    say("");
    const name = fields.get("cmd");
    if (!name) return;
    if (toolNames.has(name)) {
      runTool(name, "input", output);
      return;
    }
    const decoder = name.startsWith("decode-");
    const row = rows.find((r) => r.name === (decoder ? name.slice(7) : name));
    if (!row || (decoder && !row.decoder)) {
      say(`Příkaz „${name}“ z odkazu neznám; text je ve vstupním panelu.`, true);
      return;
    }
    const given = {
      count: fields.has("count") ? readCount(fields.get("count")) : 1,
      skipBlanks: !fields.has("keep-blanks"),
    };
    runRow(row, { decoder, given });
  }
  window.addEventListener("hashchange", openFragment);

  // --- the solver -----------------------------------------------------------

  // The candidates, best first, as a list box: arrows, Home, End and the
  // page keys move the choice, Enter or a double click uses it, Escape
  // closes. The chosen reading goes into the output panel.
  const solveDialog = $("solve-dialog");
  const solveList = $("solve-list");
  let solveCandidates = [];
  let solveChoice = -1;
  let solveRun = 0;

  function chooseCandidate(index) {
    const items = solveList.children;
    if (!items.length) return;
    index = Math.min(Math.max(index, 0), items.length - 1);
    if (solveChoice >= 0 && items[solveChoice]) items[solveChoice].setAttribute("aria-selected", "false");
    solveChoice = index;
    items[index].setAttribute("aria-selected", "true");
    solveList.setAttribute("aria-activedescendant", items[index].id);
    items[index].scrollIntoView({ block: "nearest" });
  }

  function useCandidate() {
    const candidate = solveCandidates[solveChoice];
    if (!candidate) return;
    closeModal(solveDialog);
    setPanel(output, candidate.text);
    lastCommand = null;
    say(`Rozluštěno: ${candidate.caption} (sifry-cli ${candidate.recipe})`);
  }

  function cell(className, text) {
    const span = document.createElement("span");
    span.className = className;
    span.textContent = text;
    return span;
  }

  async function solve() {
    const run = ++solveRun;
    solveList.replaceChildren();
    solveList.removeAttribute("aria-activedescendant");
    solveCandidates = [];
    solveChoice = -1;
    $("solve-use").disabled = true;
    $("solve-note").textContent = "Luštím…";
    openModal(solveDialog);
    solveList.focus();
    setBusy(1);
    let result;
    try {
      result = await engine.call("solve", input.value, 0);
    } catch (error) {
      result = { available: true, ok: false, error: error.message };
    } finally {
      setBusy(-1);
      countRun();
    }
    if (run !== solveRun || !solveDialog.open) return;
    if (!result.ok) {
      $("solve-note").textContent = czechError(result.error);
      return;
    }
    if (!result.candidates.length) {
      $("solve-note").textContent = "Žádné dešifrování tento text nepřečetlo.";
      return;
    }
    $("solve-note").textContent = "Možná čtení vstupního textu, nejlepší nahoře:";
    solveCandidates = result.candidates;
    solveCandidates.forEach((candidate, i) => {
      const item = document.createElement("li");
      item.id = `candidate-${i}`;
      item.setAttribute("role", "option");
      item.setAttribute("aria-selected", "false");
      item.title = `sifry-cli ${candidate.recipe}`;
      item.append(cell("recipe", candidate.caption), cell("score", candidate.score), cell("preview", candidate.preview));
      item.addEventListener("click", () => chooseCandidate(i));
      item.addEventListener("dblclick", () => {
        chooseCandidate(i);
        useCandidate();
      });
      solveList.append(item);
    });
    $("solve-use").disabled = false;
    chooseCandidate(0);
  }

  solveList.addEventListener("keydown", (event) => {
    const page = Math.max(1, Math.floor(solveList.clientHeight / (solveList.firstElementChild?.offsetHeight || 24)) - 1);
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    if (event.key in moves) chooseCandidate(solveChoice + moves[event.key]);
    else if (event.key === "Home") chooseCandidate(0);
    else if (event.key === "End") chooseCandidate(solveCandidates.length - 1);
    else if (event.key === "Enter") useCandidate();
    else return;
    event.preventDefault();
  });
  $("solve-use").addEventListener("click", useCandidate);
  $("solve-close").addEventListener("click", () => closeModal(solveDialog));
  solveDialog.addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      event.preventDefault();
      closeModal(solveDialog);
    }
  });

  // --- start ----------------------------------------------------------------

  Promise.all([
    engine.call("commandRows"),
    engine.call("panelToolRows"),
    engine.call("unmatchedMorseMessage"),
    engine.call("solve", "", 1),
  ])
    .then(([commandRows, toolRows, message, solver]) => {
      rows = commandRows;
      unmatchedMessage = message;
      buildCommands();
      buildDecoders(solver.available);
      setUpTools(toolRows);
      toolNames = new Set(toolRows.map((tool) => tool.name));
      document.body.dataset.ready = "1";
      if (location.hash) openFragment();
    })
    .catch((error) => say("Knihovnu šifer se nepodařilo spustit: " + error.message, true));
})();
