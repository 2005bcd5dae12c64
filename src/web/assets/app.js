// The live preview: asks /api/sheet for the chosen sheet as the choices
// change and shows its problems and answers as MathML. The form works
// without this script; with it, the downloads fetch exactly the previewed
// sheet.
"use strict";

(function () {
  const form = document.getElementById("sheet-form");
  const catalog = JSON.parse(document.getElementById("kind-catalog").textContent);
  const kindSelect = document.getElementById("kind");
  const rootsSelect = document.getElementById("roots");
  const levelSelect = document.getElementById("level");
  const placesSelect = document.getElementById("places");
  const placesField = document.getElementById("places-field");
  const status = document.getElementById("status");
  const newSheet = document.getElementById("new-sheet");
  const printerStream = document.querySelector("button[data-file='sheet_prn']");
  let current = null;
  let currentQuery = "";
  let pending = 0;
  let timer = 0;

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
    for (const radio of form.elements.look) {
      const takes = kind.looks.includes(radio.value);
      radio.disabled = !takes;
      if (!takes && radio.checked) {
        radio.checked = false;
        form.elements.look.value = kind.looks[0];
      }
    }
    printerStream.hidden = !kind.classic_page;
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

  function query() {
    const parameters = new URLSearchParams();
    for (const [name, value] of new FormData(form)) {
      if ((name === "sheet" || name === "places") && value === "") continue;
      parameters.append(name, value);
    }
    return parameters.toString();
  }

  function clearErrors() {
    for (const element of form.querySelectorAll(".error")) element.textContent = "";
    for (const element of form.querySelectorAll("[aria-invalid]")) element.removeAttribute("aria-invalid");
  }

  // A refusal is shown in words by its field ("Number of problems: an even
  // number from 2 to 100"); the command line's message is the API's too.
  function showError(error) {
    const words = error.words || error.message;
    const message = document.getElementById("error-" + error.parameter);
    if (message) {
      message.textContent = words;
      const control = form.elements[error.parameter];
      if (control && control.setAttribute) control.setAttribute("aria-invalid", "true");
    }
    status.textContent = "Not made: " + words;
    status.classList.add("failed");
  }

  function mathItem(number, markup) {
    const item = document.createElement("li");
    item.value = number;
    // The markup is the server's own MathML, every text in it escaped.
    item.innerHTML = markup;
    return item;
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
      problems.push(mathItem(problem.number, problem.mathml));
      answers.push(mathItem(problem.number, problem.answer.mathml));
    }
    document.getElementById("problems").replaceChildren(...problems);
    document.getElementById("answers").replaceChildren(...answers);
    document.getElementById("key-title").textContent = sheet.key_line;
    status.textContent = "Sheet # " + sheet.sheet + ": " + sheet.problems.length + " problems.";
    status.classList.remove("failed");
  }

  async function refresh() {
    const ticket = ++pending;
    const asked = query();
    try {
      const response = await fetch("/api/sheet?" + asked);
      const body = await response.json();
      if (ticket !== pending) return;
      clearErrors();
      if (response.ok) {
        currentQuery = asked;
        show(body);
      } else {
        current = null;
        showError(body.error);
      }
    } catch (failure) {
      if (ticket !== pending) return;
      current = null;
      status.textContent = "The server did not answer: " + failure.message;
      status.classList.add("failed");
    }
  }

  function refreshSoon() {
    clearTimeout(timer);
    timer = setTimeout(refresh, 150);
  }

  // A choice made (a list, a box, a field left) shows at once; typing is
  // waited out for a moment so that each keystroke does not ask anew.
  // The classic page is English with decimal points: a sheet in another
  // language, or with decimal commas, is typeset.
  function fitLookToLanguage() {
    const classic = form.elements.language.value === "en" && form.elements.decimal_mark.value !== "comma";
    if (!classic) form.querySelector("input[name=look][value=typeset]").checked = true;
    form.querySelector("input[name=look][value=classic]").disabled = !classic;
  }

  form.addEventListener("change", (event) => {
    if (event.target === kindSelect || event.target === rootsSelect) fitChoicesToKind();
    if (event.target.name === "language" || event.target.name === "decimal_mark") fitLookToLanguage();
    clearTimeout(timer);
    refresh();
  });
  form.addEventListener("input", (event) => {
    if (event.target.tagName !== "SELECT") refreshSoon();
  });
  // The downloads fetch the very sheet the preview shows.
  form.addEventListener("submit", (event) => {
    const which = event.submitter && event.submitter.dataset.file;
    if (!which) return;
    event.preventDefault();
    const download = () => {
      if (current) window.location.href = current.files[which].href;
    };
    if (current && currentQuery === query()) {
      download();
    } else {
      clearTimeout(timer);
      refresh().then(download);
    }
  });
  newSheet.hidden = false;
  newSheet.addEventListener("click", () => {
    form.elements.sheet.value = "";
    refresh();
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
    for (const name of ["level", "places", "count", "versions", "heading", "sheet", "look", "paper", "language", "decimal_mark", "distinct", "steps", "key"]) {
      set(name);
    }
    fitLookToLanguage();
  }

  fillFromAddress();
  fitChoicesToKind();
  status.textContent = "Making the preview…";
  refresh();
})();
