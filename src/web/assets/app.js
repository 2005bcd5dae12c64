// The live preview: asks /api/sheet for the chosen sheet as the choices
// change and shows its problems and answers as MathML. The form works
// without this script; with it, the downloads fetch exactly the previewed
// sheet, the sheet number drawn for it is kept while only choices that
// leave its problems as they are change, and Print prints its PDF.
"use strict";

(function () {
  const form = document.getElementById("sheet-form");
  const catalog = JSON.parse(document.getElementById("kind-catalog").textContent);
  const kindSelect = document.getElementById("kind");
  const rootsSelect = document.getElementById("roots");
  const levelSelect = document.getElementById("level");
  const placesSelect = document.getElementById("places");
  const placesField = document.getElementById("places-field");
  const preview = document.getElementById("preview");
  const status = document.getElementById("status");
  const newSheet = document.getElementById("new-sheet");
  const printButton = document.getElementById("print");
  const moreFiles = document.getElementById("more-files");
  const printerStream = document.querySelector("button[data-file='sheet_prn']");
  // The choices that make a sheet's problems, as the server names them.
  const problemChoices = form.dataset.problemChoices.split(" ");
  let current = null;
  let currentQuery = "";
  let pending = 0;
  let timer = 0;
  // The sheet number the page drew, and the problem choices it was drawn
  // for: asked for again until one of them changes.
  let drawn = null;
  let printFrame = null;

  function kindNamed(name) {
    return catalog.find((kind) => kind.name === name) || catalog[0];
  }

  function option(value, text, selected) {
    const element = document.createElement("option");
    element.value = value;
    element.textContent = text;
    element.selected = selected;
    return element;
  }

  // Offers only the root types, levels (with their meanings), places and
  // looks the chosen kind has: a kind the classic page does not print takes
  // the typeset look only.
  function fitChoicesToKind() {
    const kind = kindNamed(kindSelect.value);
    const root = rootsSelect.value;
    rootsSelect.replaceChildren(
      ...kind.root_types.map((r) => option(r.name, r.words, r.name === root)));
    const level = Math.min(Number(levelSelect.value) || 1, kind.levels.length);
    levelSelect.replaceChildren(...kind.levels.map((l) =>
      option(String(l.level), l.level + " \u2014 " + l.meaning, l.level === level)));
    // The classic page is English with decimal points: a sheet in another
    // language, or with decimal commas, is typeset.
    const classicWords = form.elements.language.value === "en" &&
      form.elements.decimal_mark.value !== "comma";
    const takes = (look) => kind.looks.includes(look) && (look !== "classic" || classicWords);
    let unchecked = false;
    for (const radio of form.elements.look) {
      radio.disabled = !takes(radio.value);
      if (radio.disabled && radio.checked) {
        radio.checked = false;
        unchecked = true;
      }
    }
    if (unchecked) form.elements.look.value = kind.looks.find(takes);
    // Why a look is not offered, beside the looks.
    const lookWhy = document.getElementById("why-look");
    lookWhy.textContent = kind.looks.length === 1 ? "(" + kind.words + ": " + kind.looks[0] + " only)"
      : !classicWords ? "(the classic page is English, with decimal points)" : "";
    lookWhy.hidden = lookWhy.textContent === "";
    printerStream.hidden = !kind.classic_page || !classicWords;
    fitChoicesToLook();
    const chosen = kind.root_types.find((r) => r.name === rootsSelect.value) || kind.root_types[0];
    const places = placesSelect.value;
    if (chosen.places.length > 0) {
      placesSelect.replaceChildren(
        ...chosen.places.map((p) => option(String(p), String(p), String(p) === places || (!places && p === chosen.places[0]))));
      placesField.hidden = false;
    } else {
      placesSelect.replaceChildren(option("", "none", true));
      placesField.hidden = true;
    }
  }

  // A choice the chosen look cannot make is disabled (and not sent), with
  // the reason the server wrote beside it.
  function fitChoicesToLook() {
    const look = form.elements.look.value;
    for (const why of form.querySelectorAll("[data-needs-look]")) {
      const control = form.elements[why.id.replace(/^why-/, "")];
      if (control) control.disabled = look !== why.dataset.needsLook;
    }
    // The bubble grid is a multiple-choice sheet's; typed answers are the
    // other way of asking for expressions; the printer stream has no room
    // for choices.
    const choices = !form.elements.choices.disabled && form.elements.choices.value !== "";
    form.elements.grid.disabled = !choices;
    form.elements.typed.disabled = choices;
    printerStream.hidden = !kindNamed(kindSelect.value).classic_page || choices;
  }

  function problemKey(parameters) {
    return problemChoices.map((name) => name + "=" + (parameters.get(name) || "")).join("&");
  }

  // The query of the chosen sheet: the sheet number typed in, or else the
  // one drawn before while the problem choices are the same (none: a new
  // sheet is drawn).
  function queryParameters() {
    const parameters = new URLSearchParams();
    for (const [name, value] of new FormData(form)) {
      if ((name === "sheet" || name === "places") && value === "") continue;
      parameters.append(name, value);
    }
    if (!parameters.has("sheet") && drawn && drawn.key === problemKey(parameters)) {
      parameters.set("sheet", drawn.sheet);
    }
    return parameters;
  }

  function query() {
    return queryParameters().toString();
  }

  function clearErrors() {
    for (const element of form.querySelectorAll(".error")) element.textContent = "";
    for (const element of form.querySelectorAll("[aria-invalid]")) element.removeAttribute("aria-invalid");
  }

  function controlsNamed(name) {
    const control = form.elements[name];
    if (!control) return [];
    return control instanceof RadioNodeList ? [...control] : [control];
  }

  // A refusal is shown in words by its field ("Number of problems: an even
  // number from 2 to 100"), which is marked invalid and described by it; the
  // status line, the one live region, announces it. The command line's
  // message is the API's too.
  function showError(error) {
    const words = error.words || error.message;
    const message = document.getElementById("error-" + error.parameter);
    if (message) {
      message.textContent = words;
      for (const control of controlsNamed(error.parameter)) control.setAttribute("aria-invalid", "true");
    }
    say("Not made: " + words, true);
  }

  // The status line is the page's one live region: what it takes is
  // announced, so it is changed only when there is something new to say.
  function say(text, failed) {
    if (status.textContent !== text) status.textContent = text;
    status.classList.toggle("failed", failed);
  }

  function mathItem(number, markup) {
    const item = document.createElement("li");
    item.value = number;
    const formula = document.createElement("span");
    formula.className = "formula";
    // The markup is the server's own MathML, every text in it escaped.
    formula.innerHTML = markup;
    item.append(formula);
    return item;
  }

  // The columns of a list are as wide as its widest formula, so that none
  // runs into the next; a formula wider than the whole page (a narrow
  // screen, a large zoom) scrolls within its line, which the keyboard can
  // then reach.
  function fitFormulas() {
    for (const list of [document.getElementById("problems"), document.getElementById("answers")]) {
      const formulas = list.querySelectorAll(".formula");
      let widest = 0;
      for (const formula of formulas) widest = Math.max(widest, formula.scrollWidth);
      list.style.setProperty("--widest", widest + "px");
      for (const formula of formulas) {
        const wide = formula.scrollWidth > formula.clientWidth + 1;
        formula.classList.toggle("scrolls", wide);
        if (wide) {
          formula.tabIndex = 0;
        } else {
          formula.removeAttribute("tabindex");
        }
      }
    }
  }

  function show(sheet) {
    current = sheet;
    const kind = kindNamed(sheet.settings.kind);
    document.getElementById("sheet-heading").textContent = sheet.settings.heading;
    // The sheet speaks its own language; the page around it English.
    for (const id of ["sheet-page", "key-page"]) document.getElementById(id).lang = sheet.lang;
    document.getElementById("sheet-title").textContent = sheet.title;
    document.getElementById("sheet-directions").textContent = sheet.directions || "";
    const numbers = sheet.sheets.length > 1 ? " (versions " + sheet.sheets.join(", ") + ")" : "";
    document.getElementById("sheet-number").textContent = sheet.sheet_line + numbers;
    const problems = [];
    const answers = [];
    for (const problem of sheet.problems) {
      const perPage = kind.classic_page && sheet.settings.look === "classic"
        ? kind.classic_page.problems_per_page : 0;
      if (perPage > 0 && problem.number > 1 && (problem.number - 1) % perPage === 0) {
        const rule = document.createElement("li");
        rule.className = "page-break";
        rule.setAttribute("aria-hidden", "true");
        rule.textContent = "page " + (1 + (problem.number - 1) / perPage);
        problems.push(rule);
      }
      const item = mathItem(problem.number, problem.mathml);
      const answer = mathItem(problem.number, problem.answer.mathml);
      if (problem.choices) {
        // The lettered choices under the problem, the right letter in the key.
        const list = document.createElement("ol");
        list.type = "A";
        list.className = "choices";
        for (const choice of problem.choices) list.append(mathItem(0, choice.mathml));
        for (const choice of list.children) choice.removeAttribute("value");
        item.append(list);
        const right = problem.choices.find((choice) => choice.right);
        if (right) answer.prepend(right.label + ". ");
      }
      problems.push(item);
      answers.push(answer);
    }
    document.getElementById("problems").replaceChildren(...problems);
    document.getElementById("answers").replaceChildren(...answers);
    fitFormulas();
    document.getElementById("key-title").textContent = sheet.key_line;
    say("Sheet # " + sheet.sheet + ": " + sheet.problems.length + " problems", false);
  }

  async function refresh() {
    const ticket = ++pending;
    const typed = form.elements.sheet.value !== "";
    const parameters = queryParameters();
    const asked = parameters.toString();
    // The preview is being remade: a screen reader waits for it.
    preview.setAttribute("aria-busy", "true");
    try {
      const response = await fetch("/api/sheet?" + asked);
      const body = await response.json();
      if (ticket !== pending) return;
      clearErrors();
      if (response.ok) {
        // A number typed in is the teacher's own; one the page asked for or
        // had drawn is kept for the same problem choices.
        drawn = typed ? null : {sheet: String(body.sheet), key: problemKey(parameters)};
        currentQuery = asked;
        show(body);
      } else {
        current = null;
        showError(body.error);
      }
    } catch (failure) {
      if (ticket !== pending) return;
      current = null;
      say("The server did not answer: " + failure.message, true);
    } finally {
      if (ticket === pending) preview.removeAttribute("aria-busy");
    }
  }

  function refreshSoon() {
    clearTimeout(timer);
    timer = setTimeout(refresh, 150);
  }

  // A choice made (a list, a box, a field left) shows at once; typing is
  // waited out for a moment so that each keystroke does not ask anew.
  form.addEventListener("change", (event) => {
    if (event.target === kindSelect || event.target === rootsSelect ||
        event.target.name === "language" || event.target.name === "decimal_mark") {
      fitChoicesToKind();
    }
    if (event.target.name === "look" || event.target.name === "choices") fitChoicesToLook();
    clearTimeout(timer);
    refresh();
  });
  form.addEventListener("input", (event) => {
    if (event.target.tagName !== "SELECT") refreshSoon();
  });
  // The sheet the preview shows, asked for again first if the choices
  // changed since; null when they are refused.
  async function previewedSheet() {
    if (!current || currentQuery !== query()) {
      clearTimeout(timer);
      await refresh();
    }
    return current;
  }

  // The downloads fetch the very sheet the preview shows.
  form.addEventListener("submit", (event) => {
    const which = event.submitter && event.submitter.dataset.file;
    if (!which) return;
    event.preventDefault();
    if (moreFiles.contains(event.submitter)) closeMoreFiles();
    previewedSheet().then((sheet) => {
      if (sheet) window.location.href = sheet.files[which].href;
    });
  });
  newSheet.hidden = false;
  newSheet.addEventListener("click", () => {
    form.elements.sheet.value = "";
    drawn = null;
    clearTimeout(timer);
    refresh();
  });

  // Print: the worksheet PDF, fetched and shown in a hidden frame of its
  // own, printed from there by the browser's PDF viewer.
  let printing = false;
  async function printSheet() {
    if (printing) return;
    printing = true;
    printButton.setAttribute("aria-disabled", "true");
    try {
      const sheet = await previewedSheet();
      if (!sheet) return;
      const response = await fetch(sheet.files.sheet_pdf.href);
      if (!response.ok) {
        const refusal = await response.json().catch(() => null);
        throw new Error(refusal && refusal.error ? refusal.error.message
          : "the server answered " + response.status);
      }
      const pdf = new Blob([await response.blob()], {type: "application/pdf"});
      if (printFrame) {
        URL.revokeObjectURL(printFrame.src);
        printFrame.remove();
      }
      printFrame = document.createElement("iframe");
      printFrame.className = "print-frame";
      printFrame.title = "The worksheet PDF, for printing";
      printFrame.tabIndex = -1;
      const frame = printFrame;
      // The focus stays on Print: the frame is never shown.
      frame.addEventListener("load", () => frame.contentWindow.print());
      frame.src = URL.createObjectURL(pdf);
      document.body.append(frame);
    } catch (failure) {
      say("Not printed: " + failure.message, true);
    } finally {
      printing = false;
      printButton.removeAttribute("aria-disabled");
    }
  }
  printButton.hidden = false;
  printButton.addEventListener("click", printSheet);

  // The menu of the other files closes on Escape, on a click elsewhere and
  // once a file is chosen.
  function closeMoreFiles() {
    if (!moreFiles.open) return;
    moreFiles.open = false;
    moreFiles.querySelector("summary").focus();
  }
  moreFiles.addEventListener("keydown", (event) => {
    if (event.key === "Escape") closeMoreFiles();
  });
  document.addEventListener("click", (event) => {
    if (moreFiles.open && !moreFiles.contains(event.target)) moreFiles.open = false;
  });

  // Choices given in the page's address (a bookmark) fill the form.
  function fillFromAddress() {
    const given = new URLSearchParams(window.location.search);
    const set = (name) => {
      const control = form.elements[name];
      if (!given.has(name) || !control) return;
      if (control instanceof RadioNodeList) {
        for (const radio of control) radio.checked = radio.value === given.get(name);
      } else if (control.type === "checkbox") {
        control.checked = ["on", "1", "true"].includes(given.get(name));
      } else {
        control.value = given.get(name);
      }
    };
    set("kind");
    fitChoicesToKind();
    set("roots");
    fitChoicesToKind();
    for (const name of ["level", "places", "count", "versions", "heading", "sheet", "look", "paper", "language", "decimal_mark", "distinct", "steps", "choices", "grid", "typed", "key"]) {
      set(name);
    }
    fitChoicesToLook();
  }

  window.addEventListener("resize", fitFormulas);

  fillFromAddress();
  fitChoicesToKind();
  say("Making the preview…", false);
  refresh();
})();
