// "Zadání k tisku": the output panel as a handout for the teams. The sheet
// comes from the cipher library's own layout as SVG pages (the same as
// sifry-cli --handout and the window's "Tisk zadání..."); the page shows
// them, prints them through the browser and offers the SVG for download.
// The SVG is the library's, with every text of the user escaped in it.
"use strict";

// Opens the dialog for the output of `command` (a row's name, "decode-NAME",
// or null after a panel tool or the solver). `engine.call` runs the library.
async function openHandout(engine, command, inputText, outputText) {
  const $ = (id) => document.getElementById(id);
  const dialog = $("handout-dialog");
  const sheets = $("handout-sheets");
  const notes = $("handout-notes");
  let svg = "";
  let pages = [];

  async function relayout() {
    const result = await engine.call(
      "handout", command ?? "", outputText, inputText, $("handout-title").value.trim(),
      $("handout-instructions").value.trim(), Number($("handout-key").value), Number($("handout-copies").value),
      $("handout-paper").value === "letter", $("handout-groups").checked);
    sheets.replaceChildren();
    if (!result.ok) {
      notes.textContent = result.error;
      svg = "";
      pages = [];
    } else {
      notes.textContent = result.notes.join("\n");
      svg = result.svg;
      pages = result.pages;
      $("handout-groups-row").hidden = result.kind !== 0;
      for (const page of pages) sheets.append(pageElement(page));
    }
    $("handout-print").disabled = $("handout-svg").disabled = pages.length === 0;
    dialog.dataset.pages = String(pages.length);
  }

  // One page of the sheet: the library's SVG parsed as XML, never as HTML.
  function pageElement(source) {
    const parsed = new DOMParser().parseFromString(source, "image/svg+xml").documentElement;
    const page = document.createElement("div");
    page.className = "handout-page";
    if (parsed.localName === "svg") page.append(document.importNode(parsed, true));
    return page;
  }

  if (!dialog.dataset.wired) {
    dialog.dataset.wired = "1";
    for (const id of ["handout-title", "handout-instructions"]) $(id).addEventListener("input", () => dialog.relayout());
    for (const id of ["handout-key", "handout-copies", "handout-paper", "handout-groups"])
      $(id).addEventListener("change", () => dialog.relayout());
    $("handout-close").addEventListener("click", () => dialog.close());
    $("handout-print").addEventListener("click", () => dialog.print());
    $("handout-svg").addEventListener("click", () => dialog.download());
    window.addEventListener("afterprint", () => {
      document.body.classList.remove("printing-handout");
      $("handout-print-area").replaceChildren();
    });
  }
  // The handlers call the dialog's current session.
  dialog.relayout = relayout;
  dialog.print = () => {
    const area = $("handout-print-area");
    area.replaceChildren(...pages.map(pageElement));
    document.body.classList.add("printing-handout");
    window.print();
  };
  dialog.download = () => {
    const url = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = "zadani.svg";
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  };

  $("handout-title").value = await engine.call("handoutTitle", command ?? "");
  await relayout();
  if (!dialog.open) dialog.showModal();
  $("handout-title").focus();
}
