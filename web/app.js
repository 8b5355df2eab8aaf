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

  // The page's own files are there; without them index.html says what is missing.
  if (typeof SIFRY_ENGINE_SOURCE === "undefined") {
    $("missing")?.classList.add("shown");
    return;
  }
  $("missing")?.remove();

  // --- the panels -----------------------------------------------------------

  // A text this long is wrapped at any character: the browser then lays out
  // a long line without spaces (random letters, a stripped text) in a
  // fraction of the time, so the page answers sooner.
  const LONG_TEXT = 256 * 1024;
  // A text longer than this (a result, a moved or pasted text, a file) shows
  // only its beginning, with its size and a download of the whole: laying out
  // or editing megabytes in a text area would freeze the page for seconds.
  const SHOWN_IN_FULL = 1024 * 1024;
  const SHOWN_BEGINNING = 64 * 1024;
  // The whole text of a panel that shows only its beginning; null where the
  // text area holds the whole text.
  const held = { input: null, output: null };

  function text(panel) {
    return held[panel] ?? panels[panel].value;
  }

  function sizeText(chars) {
    return chars.toLocaleString("cs-CZ");
  }

  // Shows a text in a panel; nothing else (no undo step, no saving).
  function show(panel, value) {
    const area = panels[panel];
    const partial = value.length > SHOWN_IN_FULL;
    let shown = value;
    if (partial) {
      let end = SHOWN_BEGINNING;
      const code = value.charCodeAt(end - 1);
      if (code >= 0xd800 && code < 0xdc00) end -= 1; // not half a character
      shown = value.slice(0, end);
    }
    held[panel] = partial ? value : null;
    area.classList.toggle("long", shown.length > LONG_TEXT);
    area.readOnly = partial;
    area.value = shown;
    $(panel + "-more").hidden = !partial;
    $(panel + "-more-note").textContent = !partial
      ? ""
      : `${panel === "output" ? "Výsledek" : "Vstupní text"} má ${sizeText(value.length)} znaků; ukázán je jeho ` +
        `začátek (${sizeText(shown.length)} znaků), který tu nejde upravovat. ` +
        "Kopírování, ukládání, šifry i nástroje pracují s celým textem.";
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

  function say(message, isError = false) {
    statusLine.textContent = message;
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

  // --- settings and panels kept across visits -------------------------------

  const storage = {
    get(key) {
      try {
        return window.localStorage.getItem("sifry." + key);
      } catch {
        return null;
      }
    },
    // False where the browser keeps nothing (private mode, storage full).
    set(key, value) {
      try {
        window.localStorage.setItem("sifry." + key, String(value));
        return true;
      } catch {
        return false;
      }
    },
    remove(key) {
      try {
        window.localStorage.removeItem("sifry." + key);
      } catch {
        // Nothing was kept, so nothing is to forget.
      }
    },
  };

  // Like the window's count field: a whole number, 1 when it is none.
  function readCount(value) {
    const parsed = Number.parseInt(String(value).trim(), 10);
    return Number.isFinite(parsed) && /^[+-]?\d+$/.test(String(value).trim()) ? parsed : 1;
  }

  const dialogState = {
    count: Math.min(Math.max(readCount(storage.get("count") ?? "1"), 1), 100),
    skipBlanks: storage.get("skipBlanks") !== "0",
    key: storage.get("key") ?? "",
  };

  // Both panels are kept in the browser's storage a moment after each change
  // and when the page is left, and come back at the next visit. Texts too
  // long for the browser's storage are not kept, and the page says so.
  const STORED_CHARS = 2 * 1000 * 1000;
  let unsaved = false;
  let saveTimer = 0;

  function savePanels() {
    clearTimeout(saveTimer);
    if (!unsaved) return;
    unsaved = false;
    const kept = [text("input"), text("output")];
    const fits = kept[0].length + kept[1].length <= STORED_CHARS;
    if (fits && storage.set("input", kept[0]) && storage.set("output", kept[1])) return;
    storage.remove("input");
    storage.remove("output");
    if (kept[0] || kept[1]) {
      say("Texty jsou na úschovu v prohlížeči příliš dlouhé: po zavření stránky se neobnoví. Uložte si je do souboru (Soubor).");
    }
  }

  function restorePanels() {
    show("input", storage.get("input") ?? "");
    show("output", storage.get("output") ?? "");
  }
  window.addEventListener("pagehide", savePanels);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") savePanels();
  });

  // --- undo and redo --------------------------------------------------------

  // Every change of the panels is a step back: a command's result, a tool,
  // ✕, the arrow, an opened file or link, and a run of typing. A step holds
  // both panels, so one Ctrl+Z undoes what one action did to either.
  const HISTORY_STEPS = 200;
  const HISTORY_CHARS = 64 * 1024 * 1024;
  const undoSteps = [];
  const redoSteps = [];
  let typing = false;
  let typingTimer = 0;

  function snapshot() {
    return { input: text("input"), output: text("output") };
  }

  function size(step) {
    return step.input.length + step.output.length;
  }

  function endTyping() {
    typing = false;
    clearTimeout(typingTimer);
  }

  function pushStep(steps, step) {
    steps.push(step);
    let total = steps.reduce((sum, s) => sum + size(s), 0);
    while (steps.length > 1 && (steps.length > HISTORY_STEPS || total > HISTORY_CHARS)) total -= size(steps.shift());
  }

  // Remembers the panels as they are (or were: `before`) as the step to go back to.
  function remember(before = snapshot()) {
    endTyping();
    const last = undoSteps[undoSteps.length - 1];
    if (last && last.input === before.input && last.output === before.output) return;
    pushStep(undoSteps, before);
    redoSteps.length = 0;
  }

  function panelsChanged() {
    unsaved = true;
    clearTimeout(saveTimer);
    saveTimer = setTimeout(savePanels, 400);
    for (const button of document.querySelectorAll('[data-action="undo"]')) button.disabled = !undoSteps.length;
    for (const button of document.querySelectorAll('[data-action="redo"]')) button.disabled = !redoSteps.length;
    $("first-use").hidden = !(document.body.dataset.ready === "1" && !text("input") && !text("output"));
  }

  // Sets a panel's text as one step that Ctrl+Z takes back.
  function setPanel(panel, value) {
    remember();
    show(panel, value);
    panelsChanged();
  }

  function restore(step) {
    show("input", step.input);
    show("output", step.output);
    panelsChanged();
  }

  function undo() {
    endTyping();
    if (!undoSteps.length) return;
    pushStep(redoSteps, snapshot());
    restore(undoSteps.pop());
  }

  function redo() {
    endTyping();
    if (!redoSteps.length) return;
    pushStep(undoSteps, snapshot());
    restore(redoSteps.pop());
  }

  for (const area of [input, output]) {
    area.addEventListener("beforeinput", (event) => {
      if (event.inputType === "historyUndo" || event.inputType === "historyRedo") {
        event.preventDefault();
        if (event.inputType === "historyUndo") undo();
        else redo();
        return;
      }
      // A run of typing is one step; a pause of a second starts the next.
      if (!typing) remember();
      typing = true;
      clearTimeout(typingTimer);
      typingTimer = setTimeout(endTyping, 1000);
    });
    area.addEventListener("input", () => {
      // A pasted text of megabytes is shown as any such text is.
      if (area.value.length > SHOWN_IN_FULL) show(area.id, area.value);
      panelsChanged();
    });
  }

  document.addEventListener("keydown", (event) => {
    if (modal || !(event.ctrlKey || event.metaKey) || event.altKey) return;
    if (event.target.tagName === "INPUT") return;
    const key = event.key.toLowerCase();
    if (key === "z" && !event.shiftKey) undo();
    else if ((key === "z" && event.shiftKey) || key === "y") redo();
    else return;
    event.preventDefault();
  });

  // --- modal dialogs --------------------------------------------------------

  // A dialog shown over a cover that takes the clicks, with the focus kept
  // inside it. The browser's own modal dialogs make the whole page inert and
  // back, which costs a long pause while a panel holds megabytes of text.
  // When it closes, the focus goes back to what opened it.
  const cover = document.createElement("div");
  cover.className = "cover";
  cover.hidden = true;
  document.body.append(cover);
  let modal = null;
  let focusBefore = null;
  // What the focus returns to when a menu item opened the dialog: the menu's button.
  let opener = null;

  function focusable(dialog) {
    return [...dialog.querySelectorAll("button, input, textarea, select, [tabindex=\"0\"]")].filter(
      (el) => !el.disabled && el.offsetParent !== null,
    );
  }

  function openModal(dialog) {
    focusBefore = opener ?? document.activeElement;
    modal = dialog;
    cover.hidden = false;
    dialog.show();
  }

  function closeModal(dialog) {
    dialog.close();
    if (modal !== dialog) return;
    modal = null;
    cover.hidden = true;
    const back = focusBefore && document.contains(focusBefore) && focusBefore.offsetParent !== null ? focusBefore : input;
    back.focus();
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

  const keyField = $("key");

  // Shows the dialog as the command's row sets it up: the count where it has
  // settings, the key word where it takes one; resolves with {count,
  // skipBlanks, key} on "OK" or null on "Zrušit".
  function askParameters(settings, keyWord) {
    $("count-row").hidden = !settings;
    if (settings) {
      $("count-label").textContent = settings.label;
      countField.max = String(settings.maxValue);
    }
    countField.value = String(dialogState.count);
    skipBlanksBox.checked = dialogState.skipBlanks;
    $("skip-blanks-row").hidden = !settings || !settings.checkBoxShown;
    $("key-row").hidden = keyWord === "none";
    keyField.value = dialogState.key;
    const first = settings ? countField : keyField;
    return new Promise((resolve) => {
      answerDialog = resolve;
      openModal(countDialog);
      first.focus();
      first.select();
    });
  }

  function closeCountDialog(ok) {
    if (!countDialog.open) return;
    if (ok) {
      clampCountField();
      dialogState.count = readCount(countField.value);
      dialogState.skipBlanks = skipBlanksBox.checked;
      if (!$("key-row").hidden) {
        dialogState.key = keyField.value;
        storage.set("key", dialogState.key);
      }
      storage.set("count", dialogState.count);
      storage.set("skipBlanks", dialogState.skipBlanks ? 1 : 0);
    }
    closeModal(countDialog);
    const resolve = answerDialog;
    answerDialog = null;
    if (resolve) resolve(ok ? { count: dialogState.count, skipBlanks: dialogState.skipBlanks, key: dialogState.key } : null);
  }

  $("count-ok").addEventListener("click", () => closeCountDialog(true));
  $("count-cancel").addEventListener("click", () => closeCountDialog(false));
  // As on the web: Enter in a field presses "OK", Escape "Zrušit".
  $("count-form").addEventListener("submit", (event) => event.preventDefault());
  countDialog.addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      event.preventDefault();
      closeCountDialog(false);
    } else if (event.key === "Enter" && event.target.tagName === "INPUT") {
      event.preventDefault();
      closeCountDialog(true);
    }
  });

  // --- running commands -----------------------------------------------------

  let busy = 0;
  // The last command with the input panel's text it ran on, for the share
  // link: {name, decoder, dialog, count, skipBlanks, ranOn}.
  let lastCommand = null;
  // Each run's number: a result that a later run has overtaken is not shown.
  let latestRun = 0;
  // A bytewise command on a long text first runs on the text's beginning,
  // whose result is the result's beginning, and shows it while the rest is done.
  const FIRST_PART = 32 * 1024;

  function setBusy(delta) {
    busy += delta;
    document.body.toggleAttribute("aria-busy", busy > 0);
  }

  // Finished commands, counted on the page so that a test can wait for one.
  function countRun() {
    document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  }

  // The last command, while the input panel still holds the text it ran on.
  function currentCommand() {
    return lastCommand && lastCommand.ranOn === text("input") ? lastCommand : null;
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
    if (result.refused || result.keyError) return result.error;
    if (result.reason === undefined) return czechError(result.error);
    const where = result.line ? `Řádek ${result.line}, sloupec ${result.column}: ` : "";
    return `Text se nepodařilo dešifrovat. ${where}${result.reason}`;
  }

  function beginningOf(value, length) {
    let end = length;
    const code = value.charCodeAt(end - 1);
    if (code >= 0xd800 && code < 0xdc00) end -= 1;
    return value.slice(0, end);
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
    let params = { count: 1, skipBlanks: true, key: "" };
    if (dialog || row.keyWord !== "none" || given) {
      params = given ?? (await askParameters(dialog, row.keyWord));
      if (!params) return;
    }
    const run = ++latestRun;
    const source = text("input");
    const before = snapshot();
    const seed = randomSeed();
    const call = (value) =>
      decoder
        ? engine.call("runDecoder", row.name, value, params.count, params.key ?? "")
        : engine.call("runCommand", row.name, value, params.count, params.skipBlanks, params.key ?? "", ...seed);
    setBusy(1);
    say(source.length > 200000 ? "Pracuji…" : "");
    const started = performance.now();
    try {
      if (!decoder && row.bytewise && source.length > 4 * FIRST_PART) {
        const first = await call(beginningOf(source, FIRST_PART));
        if (first.ok && run === latestRun) {
          show("output", first.text);
          document.body.dataset.firstPartMs = String(Math.round(performance.now() - started));
        }
      }
      const result = await call(source);
      if (run !== latestRun) return;
      if (!result.ok) {
        show("output", before.output);
        say(decoder || result.keyError ? decodeFailed(result) : czechError(result.error), true);
        return;
      }
      remember(before);
      show("output", result.text);
      panelsChanged();
      lastCommand = {
        name: (decoder ? "decode-" : "") + row.name,
        decoder,
        dialog,
        keyWord: row.keyWord,
        ...params,
        ranOn: source,
      };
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
  async function runTool(name, panel, target = panel) {
    setBusy(1);
    try {
      const result = await engine.call("runCommand", name, text(panel), 1, true, "", 0, 0);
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

  // --- menus and the toolbars -----------------------------------------------

  let unmatchedMessage = "";
  let rows = [];

  // The icons are files beside the page, or data inside it (sifry.html).
  function iconSource(file) {
    return (typeof SIFRY_ICONS !== "undefined" && SIFRY_ICONS[file]) || "icons/" + file;
  }

  function icon(file) {
    const img = document.createElement("img");
    img.src = iconSource(file);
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
    item.addEventListener("click", () => choose(item, onChoose));
    return item;
  }

  // A menu item's action, with the focus going back to the menu's button
  // (the item itself is hidden with its menu).
  function choose(item, action) {
    const button = item.closest(".menu")?.querySelector(".menu-button") ?? null;
    closeMenus();
    opener = button;
    try {
      action();
    } finally {
      opener = null;
    }
    if (!modal && button) button.focus();
  }

  function separator(list) {
    list.append(document.createElement("hr"));
  }

  // Where a submenu's ciphers begin: a separator and the submenu's name (the
  // window's "Další šifry"), which the arrows pass over.
  function startSubmenu(list, title) {
    if (list.childElementCount && list.lastElementChild.tagName !== "HR") separator(list);
    const heading = document.createElement("div");
    heading.className = "menu-heading";
    heading.setAttribute("role", "presentation");
    heading.textContent = title;
    list.append(heading);
  }

  const iconOf = (row) => `cipher-${String(row.imageIndex).padStart(2, "0")}.svg`;

  function buildCommands() {
    const menu = $("menu-sifry");
    const toolbar = $("toolbar");
    let submenu = null;
    for (const row of rows) {
      if (row.submenu && row.submenu !== submenu) startSubmenu(menu, row.submenu);
      submenu = row.submenu;
      const item = menuItem(row.caption, row.hint, () => runRow(row), iconOf(row));
      item.dataset.cipher = row.name;
      menu.append(item);
      // The ciphers of a submenu have no tool button, as in the window.
      if (row.submenu) continue;
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.command = row.name;
      button.title = row.hint;
      button.setAttribute("aria-label", row.caption);
      button.dataset.caption = row.caption;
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
  // while there is neither. A cipher without a way back has its item
  // disabled, with the reason as its hint.
  function buildDecoders(solverAvailable) {
    const menu = $("menu-desifrovani");
    let pendingSeparator = false;
    let submenu = null;
    for (const row of rows) {
      if (row.decoder && row.submenu && row.submenu !== submenu) {
        startSubmenu(menu, row.submenu);
        submenu = row.submenu;
        pendingSeparator = false;
      }
      if (row.decoder) {
        if (pendingSeparator && menu.childElementCount) separator(menu);
        pendingSeparator = false;
        const item = menuItem(row.decoder.caption, row.decoder.refusal ?? "", () => runRow(row, { decoder: true }), iconOf(row));
        item.dataset.decoder = row.name;
        if (row.decoder.refusal !== undefined) item.setAttribute("aria-disabled", "true");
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

  // A toolbar is one stop of Tab; the arrows, Home and End move within it
  // (the ARIA toolbar pattern). It remembers the button last used.
  function rovingToolbar(bar) {
    const items = () => [...bar.querySelectorAll("button")].filter((b) => !b.hidden);
    const current = (button) => {
      for (const b of items()) b.tabIndex = b === button ? 0 : -1;
    };
    current(items()[0]);
    bar.addEventListener("focusin", (event) => {
      if (event.target.tagName === "BUTTON") current(event.target);
    });
    bar.addEventListener("keydown", (event) => {
      const all = items();
      const at = all.indexOf(document.activeElement);
      const moves = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1, Home: 0, End: all.length - 1 };
      if (at < 0 || !(event.key in moves)) return;
      event.preventDefault();
      all[(moves[event.key] + all.length) % all.length].focus();
    });
  }

  // On a touch screen there is no hint under the pointer: holding a finger
  // on a button names it in the line under the toolbar.
  function touchHints() {
    const hintLine = $("touch-hint");
    document.addEventListener("contextmenu", (event) => {
      const button = event.target.closest("#toolbar button, .tool");
      if (!button) return;
      event.preventDefault();
      const caption = button.dataset.caption;
      hintLine.textContent = caption ? `${caption}: ${button.title}` : button.title;
    });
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
      setPanel(panel, "");
    },
    "move-up"() {
      remember();
      show("input", text("output"));
      show("output", "");
      panelsChanged();
    },
    undo,
    redo,
    forget() {
      remember();
      show("input", "");
      show("output", "");
      panelsChanged();
      savePanels();
      storage.remove("input");
      storage.remove("output");
      say("Oba panely jsou prázdné a prohlížeč si z nich nic nepamatuje (Ctrl+Z je ještě vrátí).");
    },
    open() {
      $("file-input").value = "";
      $("file-input").click();
    },
    async "save-rtf"(panel) {
      const result = await engine.call("writeRtf", text(panel));
      if (!result.ok) return say(czechError(result.error), true);
      download(result.bytes, panel === "input" ? "vstup.rtf" : "vystup.rtf", "application/rtf");
    },
    "save-text"(panel) {
      download(text(panel), panel === "input" ? "vstup.txt" : "vystup.txt", "text/plain;charset=utf-8");
    },
    async copy(panel) {
      await copyText(text(panel), panels[panel]);
      say(panel === "input" ? "Vstupní text zkopírován do schránky." : "Výstupní text zkopírován do schránky.");
    },
    print(panel) {
      $("print-area").textContent = text(panel);
      window.print();
    },
    share() {
      showShareDialog();
    },
    handout() {
      openHandout(engine, lastCommand?.name ?? null, input.value, output.value).catch((error) =>
        say("Chyba: " + error.message, true),
      );
    },
  };

  for (const element of document.querySelectorAll("[data-action]")) {
    element.addEventListener("click", () => {
      const action = () => actions[element.dataset.action](element.dataset.panel);
      if (element.closest(".menu-list")) choose(element, action);
      else action();
    });
  }

  async function copyText(value, fallbackArea) {
    try {
      await navigator.clipboard.writeText(value);
    } catch {
      fallbackArea.select();
      document.execCommand("copy");
    }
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

  for (const panel of ["input", "output"]) {
    $(panel + "-download").addEventListener("click", () =>
      download(text(panel), panel === "input" ? "vstup.txt" : "vystup.txt", "text/plain;charset=utf-8"),
    );
  }

  // --- first use ------------------------------------------------------------

  const EXAMPLE = "Sraz u mlýna v sobotu v devět.";
  $("first-use-run").addEventListener("click", () => {
    const shift = rows.find((row) => row.name === "shift");
    setPanel("input", EXAMPLE);
    if (shift) runRow(shift, { given: { count: 3, skipBlanks: true } });
  });

  // --- opening a file -------------------------------------------------------

  $("file-input").addEventListener("change", async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    if (file.size > MAX_FILE_BYTES) {
      const mb = (file.size / 1048576).toLocaleString("cs-CZ", { maximumFractionDigits: 1, minimumFractionDigits: 1 });
      say(`Soubor "${file.name}" nelze otevřít: je příliš velký (${mb} MB). Do panelu lze otevřít soubor o velikosti nejvýše 16 MB.`, true);
      return;
    }
    setBusy(1);
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const result = await engine.call("readDocument", bytes);
      if (result.notText) return say(`Soubor "${file.name}" nelze otevřít: ${result.error}`, true);
      if (!result.ok) return say(`Soubor "${file.name}" nelze otevřít: ${czechError(result.error)}`, true);
      setPanel("input", result.text);
      say(`Otevřeno: ${file.name}`);
    } catch (error) {
      say(`Soubor "${file.name}" nelze otevřít: ${error.message}`, true);
    } finally {
      setBusy(-1);
    }
  });

  // --- the share link: #text=…&cmd=NAME&count=N&keep-blanks&answer=… -------

  // Browsers take a link of at most 2 MiB (Chromium's limit); a longer one
  // is dropped before the page sees it.
  const MAX_LINK = 2 * 1024 * 1024;
  // Longer links are copied by the button, not shown whole.
  const SHOWN_LINK = 64 * 1024;

  // The answer rides in the link as base64url of its UTF-8, so that it is
  // not read at a glance; it is hidden, not secret.
  function hideAnswer(value) {
    const bytes = new TextEncoder().encode(value);
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function revealAnswer(value) {
    const binary = atob(value.replace(/-/g, "+").replace(/_/g, "/"));
    return new TextDecoder("utf-8", { fatal: true }).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
  }

  // The texts a link can carry: the puzzle (the cipher text: the last
  // cipher's result, or the input panel), and the answer (the text the last
  // command ran on, or a decoder's result), with the command itself.
  function shareTexts() {
    const command = currentCommand();
    const inText = text("input");
    const outText = text("output");
    if (command && outText) {
      return command.decoder
        ? { command, source: inText, puzzle: inText, answer: outText }
        : { command, source: inText, puzzle: outText, answer: inText };
    }
    return { command, source: inText, puzzle: inText, answer: null };
  }

  function preview(value) {
    const line = value.replace(/\s+/g, " ").trim();
    return line.length > 60 ? line.slice(0, 60) + "…" : line;
  }

  function commandFragment(command) {
    let fragment = "&cmd=" + encodeURIComponent(command.name);
    if (command.dialog) {
      fragment += "&count=" + command.count;
      if (command.dialog.checkBoxShown && !command.skipBlanks) fragment += "&keep-blanks";
    }
    if (command.keyWord !== "none" && command.key) fragment += "&key=" + encodeURIComponent(command.key);
    return fragment;
  }

  // The link of a mode, with the sentence that says truly what it carries.
  function shareLink(mode, texts) {
    const base = location.href.split("#")[0];
    if (mode === "recipe") {
      const fragment = "text=" + encodeURIComponent(texts.source) + (texts.command ? commandFragment(texts.command) : "");
      const note = texts.command
        ? `Odkaz nese vstupní text a postup (${texts.command.name}${texts.command.dialog ? " " + texts.command.count : ""}): ` +
          "kdo ho otevře, uvidí oba panely jako vy, a tedy i postup, kterým se text šifruje."
        : "Vstupní text se od posledního příkazu změnil (nebo žádný nebyl): odkaz nese jen vstupní text.";
      return { link: base + "#" + fragment, note };
    }
    if (mode === "answer" && texts.answer !== null) {
      const fragment = "text=" + encodeURIComponent(texts.puzzle) + "&answer=" + hideAnswer(texts.answer);
      const note =
        `Odkaz nese zadání „${preview(texts.puzzle)}“ a řešení, které se ukáže až na tlačítko „Ukázat řešení“. ` +
        "Řešení je v odkazu zakódované, ne utajené.";
      return { link: base + "#" + fragment, note };
    }
    const note =
      `Odkaz nese jen zadání „${preview(texts.puzzle)}“: kdo ho otevře, uvidí ho ve vstupním panelu ` +
      "a nic se nespustí; postup ani řešení v odkazu nejsou.";
    return { link: base + "#text=" + encodeURIComponent(texts.puzzle), note };
  }

  let sharedTexts = null;

  function updateShareDialog() {
    const mode = document.querySelector('input[name="share-mode"]:checked').value;
    const { link, note } = shareLink(mode, sharedTexts);
    const tooLong = link.length > MAX_LINK;
    $("share-note").textContent = note;
    $("share-error").hidden = !tooLong;
    $("share-error").textContent = tooLong
      ? `Odkaz by měl ${sizeText(link.length)} znaků, víc než ${sizeText(MAX_LINK)}, které prohlížeč z odkazu přečte; ` +
        "takový odkaz by nefungoval. Pošlete raději text (Kopírovat text) nebo soubor (Soubor, Uložit)."
      : "";
    const area = $("share-link");
    area.hidden = tooLong;
    $("share-copy").hidden = tooLong;
    area.dataset.link = tooLong ? "" : link;
    area.value = tooLong ? "" : link.length > SHOWN_LINK ? "" : link;
    area.placeholder = link.length > SHOWN_LINK ? `Odkaz má ${sizeText(link.length)} znaků; zkopírujte ho tlačítkem.` : "";
    if (!tooLong && link.length <= SHOWN_LINK) area.select();
  }

  function showShareDialog() {
    sharedTexts = shareTexts();
    const answerMode = document.querySelector('input[name="share-mode"][value="answer"]');
    answerMode.disabled = sharedTexts.answer === null;
    answerMode.parentElement.title = answerMode.disabled
      ? "Řešení odkaz ponese, když výstupní panel drží výsledek šifry spuštěné na vstupní text."
      : "";
    if (answerMode.disabled && answerMode.checked) document.querySelector('input[name="share-mode"][value="puzzle"]').checked = true;
    $("share-file-note").hidden = location.protocol !== "file:";
    openModal($("share-dialog"));
    updateShareDialog();
    document.querySelector('input[name="share-mode"]:checked').focus();
  }

  for (const radio of document.querySelectorAll('input[name="share-mode"]')) radio.addEventListener("change", updateShareDialog);
  $("share-copy").addEventListener("click", async () => {
    await copyText($("share-link").dataset.link, $("share-link"));
    say("Odkaz zkopírován do schránky.");
  });
  $("share-copy-text").addEventListener("click", async () => {
    await copyText(sharedTexts.puzzle, $("share-link"));
    say("Text zadání zkopírován do schránky.");
  });
  $("share-close").addEventListener("click", () => closeModal($("share-dialog")));
  $("share-dialog").addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      event.preventDefault();
      closeModal($("share-dialog"));
    } else if (event.key === "Enter" && event.target.tagName === "INPUT") {
      event.preventDefault();
      $("share-copy").hidden ? $("share-copy-text").click() : $("share-copy").click();
    }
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

  // The link's count and flag as the parts the library reads: "keep-blanks"
  // alone or "=1" clears the check box, "=0" leaves it ticked; null for
  // another value.
  function argumentParts(fields) {
    const parts = fields.has("count") ? ["count=" + fields.get("count")] : [];
    if (fields.has("key")) parts.push("key=" + fields.get("key"));
    if (!fields.has("keep-blanks")) return parts;
    const value = fields.get("keep-blanks");
    if (value === "" || value === "1") return [...parts, "keep-blanks"];
    return value === "0" ? parts : null;
  }

  let hiddenAnswer = null;
  $("answer-show").addEventListener("click", () => {
    if (hiddenAnswer === null) return;
    setPanel("output", hiddenAnswer);
    $("answer-bar").hidden = true;
    say("Řešení je ve výstupním panelu.");
  });

  // Fills the input panel from the link and runs its command, if any, as
  // sifry-cli would run it: the same names, counts and refusals.
  async function openFragment() {
    const fields = parseFragment(location.hash);
    hiddenAnswer = null;
    $("answer-bar").hidden = true;
    if (fields === null) {
      say("Odkaz je poškozený: text v něm není správně zakódovaný.", true);
      return;
    }
    const name = fields.get("cmd");
    if (!fields.has("text")) {
      if (name !== undefined) say(`Odkaz nese příkaz „${name}“, ale žádný text (text=…); panely zůstaly, jak byly.`, true);
      return;
    }
    let answer = null;
    if (fields.has("answer")) {
      try {
        answer = revealAnswer(fields.get("answer"));
      } catch {
        say("Odkaz je poškozený: skryté řešení v něm nejde přečíst.", true);
      }
    }
    remember();
    show("input", fields.get("text"));
    show("output", "");
    panelsChanged();
    if (answer === null || name !== undefined) say("");
    if (answer !== null) {
      hiddenAnswer = answer;
      $("answer-bar").hidden = false;
      say("Zadání z odkazu je ve vstupním panelu.");
    }
    if (name === undefined) return;
    const parts = argumentParts(fields);
    if (parts === null) {
      say(`Hodnota „keep-blanks=${fields.get("keep-blanks")}“ v odkazu má být 1 nebo 0; text je ve vstupním panelu.`, true);
      countRun();
      return;
    }
    const parsed = await engine.call("parseLinkCommand", name, parts);
    if (!parsed.ok) {
      say(parsed.error, true);
      countRun();
      return;
    }
    if (parsed.tool) {
      runTool(parsed.name, "input", "output");
      return;
    }
    const row = rows.find((r) => r.name === parsed.name);
    runRow(row, {
      decoder: parsed.decode,
      given: { count: parsed.count, skipBlanks: parsed.skipBlanks, key: parsed.key },
    });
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
    $("solve-reading").textContent = solveCandidates[index] ? solveCandidates[index].text : "";
  }

  function useCandidate() {
    const candidate = solveCandidates[solveChoice];
    if (!candidate) return;
    closeModal(solveDialog);
    setPanel("output", candidate.text);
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
    $("solve-verdict").hidden = true;
    $("solve-reading").textContent = "";
    $("solve-note").textContent = "Luštím…";
    openModal(solveDialog);
    solveList.focus();
    setBusy(1);
    let result;
    try {
      result = await engine.call("solve", text("input"), 0);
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
    // What the solver found, as a sentence above the readings.
    $("solve-verdict").textContent = result.verdict.join("\n");
    $("solve-verdict").hidden = !result.verdict.length;
    $("solve-note").textContent = "Možná čtení vstupního textu, nejlepší nahoře:";
    solveCandidates = result.candidates;
    solveCandidates.forEach((candidate, i) => {
      const item = document.createElement("li");
      item.id = `candidate-${i}`;
      item.setAttribute("role", "option");
      item.setAttribute("aria-selected", "false");
      item.title = `sifry-cli ${candidate.recipe}`;
      // The score as a person reads it: a bar and the share of the best one's.
      const score = cell("score", `${candidate.percent} %`);
      score.style.setProperty("--percent", candidate.percent);
      item.dataset.score = candidate.score;
      item.append(cell("recipe", candidate.caption), score, cell("preview", candidate.preview));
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

  restorePanels();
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
      for (const bar of document.querySelectorAll('[role="toolbar"]')) rovingToolbar(bar);
      touchHints();
      document.body.dataset.ready = "1";
      panelsChanged();
      unsaved = false;
      if (location.hash) openFragment();
    })
    .catch((error) => say("Knihovnu šifer se nepodařilo spustit: " + error.message, true));
})();
