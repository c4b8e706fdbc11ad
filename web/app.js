// SPDX-License-Identifier: GPL-3.0-or-later
// The page: builds the designed window from the core's layout and binds
// each control to the core's handlers.  It keeps no state of its own: after
// every event it shows what the core's state says.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);

  // The decimal separator of the regional settings: the browser's language,
  // or ?separator=C where the two differ.
  function decimalSeparator() {
    const asked = params.get('separator');
    if (asked && asked.length === 1) return asked;
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const decimal = parts.find((p) => p.type === 'decimal');
    return decimal ? decimal.value : '.';
  }

  const windowElement = document.getElementById('window');
  const errorBox = document.getElementById('errorBox');
  const errorMessage = errorBox.querySelector('[data-message]');
  const elements = new Map();

  function place(element, box) {
    element.style.left = box[0] + 'px';
    element.style.top = box[1] + 'px';
    element.style.width = box[2] + 'px';
    element.style.height = box[3] + 'px';
  }

  // Where each control stands in the one column of a narrow screen: the
  // grid row and column, from what it is.
  function narrowCell(name) {
    const n = Number(name.replace(/^\D+/, ''));
    if (name === 'edInput1') return [1, '4 / span 2'];
    if (name.startsWith('edInput')) return n <= 8 ? [3 + n - 1, 2] : [3 + n - 8, 3];
    if (name.startsWith('edOutput')) {
      if (n <= 21) return [13 + n, 2];
      if (n <= 42) return [13 + n - 21, 3];
      if (n === 43) return [35, 2];
      if (n <= 64) return [13 + n - 43, 4];
      if (n <= 85) return [13 + n - 64, 5];
      if (n === 86) return [35, 4];
      if (n === 87) return [36, '4 / span 2'];
      return [37 + n - 87, 2];
    }
    return null;
  }

  const narrowLabels = {
    Label1: [1, '1 / span 3'], Label2: [2, '1 / -1'], Label3: [3, 2], Label4: [3, 3], Label10: [12, '1 / -1'],
    Label11: [13, 2], Label13: [13, 3], Label12: [13, 4], Label14: [13, 5], Label15: [35, 1], Label16: [35, 3],
    Label17: [36, '1 / span 3'], Label18: [37, '1 / -1'],
  };
  const measurementRowLabels = [5, 6, 7, 20, 21, 22, 23];
  const efficiencyRowLabels = [27, 28, 29, 30, 31, 32, 33];
  const pairRowLabels = [24, 25, 26].concat(Array.from({ length: 18 }, (_, i) => 34 + i));

  function narrowLabelCell(number) {
    const name = 'Label' + number;
    if (narrowLabels[name]) return narrowLabels[name];
    let j = measurementRowLabels.indexOf(number);
    if (j >= 0) return [4 + j, 1];
    j = efficiencyRowLabels.indexOf(number);
    if (j >= 0) return [38 + j, 1];
    j = pairRowLabels.indexOf(number);
    if (j >= 0) return [14 + j, 1];
    return null;  // the resistance pair rows' numbers: those of the EMF stand for them
  }

  // Which row of the count a control belongs to, for a narrow screen to
  // show only the rows in use: ["reading", k], ["pair", p] or none.
  function rowOfField(name) {
    const n = Number(name.replace(/^\D+/, ''));
    if (name.startsWith('edInput')) return n === 1 ? null : ['reading', n <= 8 ? n - 1 : n - 8];
    if (n <= 21) return ['pair', n];
    if (n <= 42) return ['pair', n - 21];
    if (n >= 44 && n <= 64) return ['pair', n - 43];
    if (n >= 65 && n <= 85) return ['pair', n - 64];
    if (n >= 88) return ['reading', n - 87];
    return null;
  }

  function rowOfLabel(number) {
    let j = measurementRowLabels.indexOf(number);
    if (j >= 0) return ['reading', j + 1];
    j = efficiencyRowLabels.indexOf(number);
    if (j >= 0) return ['reading', j + 1];
    j = pairRowLabels.indexOf(number);
    if (j >= 0) return ['pair', j + 1];
    return null;
  }

  function tagRow(element, row) {
    if (!row) return;
    element.dataset.rowKind = row[0];
    element.dataset.row = String(row[1]);
  }

  function placeInColumn(element, cell) {
    if (!cell) {
      element.classList.add('wide-only');
      return;
    }
    element.style.gridRow = String(cell[0]);
    element.style.gridColumn = String(cell[1]);
  }

  // A field in a form of its own, which lays out as if it were not there:
  // after each keystroke the browser's autofill looks over every field of
  // the form it is in, or of the page where it is in none (5 ms a key with
  // the window's 150 fields).  Enter in it submits nothing.
  function alone(field) {
    const form = document.createElement('form');
    form.className = 'field-form';
    form.addEventListener('submit', (event) => event.preventDefault());
    form.appendChild(field);
    return form;
  }

  let tabOrder = [];
  const narrowCaptions = [];  // [element, the designed caption, the one a narrow column breaks]

  // A narrow screen's captions, swapped as the width crosses 900 px.
  function showCaptionsFor(narrow) {
    for (const [element, caption, broken] of narrowCaptions) element.textContent = narrow ? broken : caption;
  }

  // On a narrow screen, only the rows the count uses and those that hold
  // text: "Пуск" stays near the last reading.
  function showRowsInUse(inUse) {
    const rows = new Map();  // "kind:row" → whether a field of it holds text
    for (const element of windowElement.querySelectorAll('input[data-row]')) {
      const key = element.dataset.rowKind + ':' + element.dataset.row;
      rows.set(key, rows.get(key) || element.value !== '');
    }
    for (const element of windowElement.querySelectorAll('[data-row]')) {
      const row = Number(element.dataset.row);
      const used = row <= (element.dataset.rowKind === 'pair' ? inUse.pairs : inUse.readings) ||
        rows.get(element.dataset.rowKind + ':' + element.dataset.row);
      element.classList.toggle('row-unused', !used);
    }
  }

  function build(layout) {
    windowElement.style.width = layout.width + 'px';
    windowElement.style.height = layout.height + 'px';
    document.documentElement.style.setProperty(
      '--background', 'rgb(' + layout.background.join(',') + ')');
    // A caption of its own font in its designed box.
    const captioned = (tag, className, item) => {
      const element = document.createElement(tag);
      element.className = className;
      element.id = item.name;
      element.textContent = item.caption;
      element.dataset.font = String(item.font);
      place(element, item.box);
      return element;
    };
    for (const label of layout.labels) {
      const element = captioned('span', 'label', label);
      placeInColumn(element, narrowLabelCell(Number(label.name.slice(5))));
      tagRow(element, rowOfLabel(Number(label.name.slice(5))));
      if (label.narrow !== label.caption) narrowCaptions.push([element, label.caption, label.narrow]);
      if (/^\d+$/.test(label.caption)) element.setAttribute('aria-hidden', 'true');
      windowElement.appendChild(element);
    }
    const fields = new Map(layout.fields.map((f) => [f.name, f]));
    const buttons = new Map(layout.buttons.map((b) => [b.name, b]));
    // In keyboard order: the page's own order is the designed one.
    tabOrder = layout.tabOrder;
    for (const name of layout.tabOrder) {
      let element;
      let inForm = false;
      if (fields.has(name)) {
        element = document.createElement('input');
        element.type = 'text';
        element.inputMode = 'decimal';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.className = 'field';
        if (name === layout.oemField) element.maxLength = layout.oemLimit;
        place(element, fields.get(name).box);
        placeInColumn(element, narrowCell(name));
        tagRow(element, rowOfField(name));
        element.addEventListener('input', () => typed(name, element));
        element.enterKeyHint = 'next';
        element.addEventListener('keydown', (event) => enterPressed(name, event));
        element.addEventListener('paste', (event) => pasted(name, element, event));
        inForm = true;
      } else if (buttons.has(name)) {
        const b = buttons.get(name);
        element = document.createElement('button');
        element.type = 'button';
        element.className = 'button';
        element.dataset.font = String(layout.font);
        element.textContent = b.caption;
        place(element, b.box);
        element.style.gridRow = '46';
        element.style.gridColumn = String({ bbRun: 2, bbRun2: 3, Button1: 4 }[name]);
        element.addEventListener('click', () => pressed(name));
      } else if (name === 'Memo1') {
        element = document.createElement('textarea');
        element.className = 'memo';
        element.value = layout.memo.lines.join('\n');
        element.setAttribute('aria-label', layout.memo.lines.slice(0, 2).join(' ').trim());
        place(element, layout.memo.box);
        element.style.gridRow = '48';
        element.style.gridColumn = '1 / -1';
      } else {
        continue;
      }
      element.id = name;
      element.addEventListener('focus', () => lab.focus(name));
      windowElement.appendChild(inForm ? alone(element) : element);
      elements.set(name, element);
    }
    for (const message of layout.messages) {
      const element = captioned('p', 'message', message);
      element.setAttribute('role', 'status');
      element.style.gridRow = message.name === 'lbOutPut' ? '44' : '45';
      element.style.gridColumn = '1 / -1';
      windowElement.appendChild(element);
      elements.set(message.name, element);
    }
  }

  // Without Tahoma the browser's sans serif is wider: as the desktop window
  // does, the whole window's font shrinks until every caption fits its box.
  function fitFont(layout) {
    const family = getComputedStyle(document.documentElement).fontFamily;
    const context = document.createElement('canvas').getContext('2d');
    const captions = layout.labels.concat(layout.messages)
      .map((l) => [l.caption, l.font, l.box[2]])
      .concat(layout.buttons.map((b) => [b.caption, layout.font, b.box[2] - 8]));
    let scale = 1;
    for (const [caption, pixels, width] of captions) {
      context.font = `${pixels}px ${family}`;
      const needed = context.measureText(caption).width;
      if (needed > width) scale = Math.min(scale, width / needed);
    }
    scale = Math.max(0.6, Math.floor(scale * 20) / 20);
    for (const element of windowElement.querySelectorAll('[data-font]'))
      element.style.fontSize = (Number(element.dataset.font) * scale) + 'px';
    windowElement.style.setProperty('--font-scale', String(scale));
  }

  let lab = null;
  let core = null;

  // The page's own texts from the core's catalogue, in the language chosen.
  function translate() {
    for (const element of document.querySelectorAll('[data-text]')) {
      const said = core.text(element.dataset.text);
      if (said) element.textContent = said;
    }
    for (const element of document.querySelectorAll('[data-text-label]')) {
      const said = core.text(element.dataset.textLabel);
      if (said) element.setAttribute('aria-label', said);
    }
  }

  // Shows what the core holds: texts, flags, names, and the focus where
  // it moved; then the analysis.
  function render(moveFocus) {
    renderWindow(moveFocus);
    refreshAnalysis();
  }

  // Only what changed since the last time: the core keeps what it told.
  function renderWindow(moveFocus) {
    const state = JSON.parse(lab.changes());
    for (const [name, spoken] of Object.entries(state.names || {})) {
      const element = elements.get(name);
      if (element && element.getAttribute('aria-label') !== spoken) element.setAttribute('aria-label', spoken);
    }
    for (const [name, control] of Object.entries(state.controls)) {
      const element = elements.get(name);
      if (!element) continue;
      if ('visible' in control) {
        if (element.hidden !== !control.visible) element.hidden = !control.visible;
        continue;
      }
      if (element.disabled !== !control.enabled) element.disabled = !control.enabled;
      if (element.tagName === 'INPUT') {
        if (element.value !== control.text) element.value = control.text;
      }
    }
    if (moveFocus && state.focus && elements.has(state.focus) && document.activeElement !== elements.get(state.focus))
      elements.get(state.focus).focus();
  }

  function showError(error) {
    errorBox.dataset.errorClass = error.class;
    errorMessage.textContent = error.box;
    errorBox.showModal();
    document.getElementById('errorOk').focus();
  }

  function after(answerText, moveFocus) {
    const answer = JSON.parse(answerText);
    render(moveFocus);
    if (answer.error) showError(answer.error);
    remember();
  }

  // A keystroke changes the window at once, as the handlers leave it, and
  // the analysis at the next frame: redrawn inside the input event, the
  // panel would make the browser lay the page out twice.
  let pendingFrame = 0;
  function typed(name, element) {
    const answer = JSON.parse(lab.type(name, element.value));
    unkept = true;  // kept even when the tab goes before the frame
    renderWindow(false);
    if (answer.error) showError(answer.error);
    if (pendingFrame) return;
    pendingFrame = requestAnimationFrame(() => {
      pendingFrame = 0;
      refreshAnalysis();
      remember();
    });
  }

  // Enter in a field does nothing, as in the designed window; on a phone's
  // one column, whose keyboard offers "next", it goes on to the next field
  // that can be typed into.
  const phoneLayout = window.matchMedia('(max-width: 899px)');
  function enterPressed(name, event) {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    if (!phoneLayout.matches) return;
    const order = tabOrder.filter((n) => elements.get(n) && elements.get(n).tagName === 'INPUT');
    for (let i = order.indexOf(name) + 1; i < order.length; ++i) {
      const next = elements.get(order[i]);
      if (!next.disabled) {
        next.focus();
        return;
      }
    }
  }

  function pressed(name) {
    after(lab.press(name), true);
  }

  // A block of several cells is typed cell by cell, as the desktop does; one
  // line is an ordinary paste.
  function pasted(name, element, event) {
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    const answer = JSON.parse(lab.paste(name, text));
    if (answer.kind === 'ordinary') return;
    event.preventDefault();
    render(true);
    if (answer.kind === 'refused' && answer.refusal) showError({ class: 'EConvertError', box: answer.refusal });
    remember();
  }

  document.getElementById('errorOk').addEventListener('click', () => errorBox.close());

  // Files: a readings file opened from the picker or dropped on the page,
  // saved as a download in the same dialect, written by the core.
  // A file opened (its bytes, or the text of a session kept); `quietly` for
  // the tab's own session brought back, whose warnings the student has seen
  // when it was opened; `resuming` for a session, its cycle as far as it
  // had gone.
  function openText(bytes, quietly, resuming) {
    const answer = JSON.parse(resuming ? lab.resume(bytes) : lab.open(bytes));
    showHeader();
    render(true);
    if (answer.error) showError({ class: 'EReadError', box: answer.error });
    else if (answer.warnings.length && !quietly) showError({ class: 'warning', box: answer.warnings.join('\n') });
    remember();
  }
  // The file's bytes as they are: the core tells UTF-8, UTF-16 and
  // Windows-1251 apart, as the desktop's reader does.
  function openFile(file) {
    if (!replacingAllowed()) return;
    file.arrayBuffer().then((buffer) => openText(new Uint8Array(buffer)));
  }
  // As the desktop asks before a file replaces what the window holds.
  function replacingAllowed() {
    return !lab.holdsText() || window.confirm(core.text('askReplaceTyped'));
  }
  const fileInput = document.getElementById('fileInput');
  document.getElementById('open').addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    if (fileInput.files.length) openFile(fileInput.files[0]);
    fileInput.value = '';
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length) openFile(event.dataTransfer.files[0]);
  });
  document.getElementById('save').addEventListener('click', () => {
    const saved = JSON.parse(lab.save());
    if (saved.error) {
      showError({ class: 'EWriteError', box: saved.error });
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([saved.bytes], { type: 'text/csv;charset=utf-8' }));
    link.download = lab.saveName();
    document.body.appendChild(link);
    link.click();
    link.remove();
  });
  document.getElementById('recompute').addEventListener('click', () => {
    const cleared = lab.recompute();
    render(true);
    if (cleared) showError({ class: 'information', box: cleared });
    remember();
  });
  document.getElementById('print').addEventListener('click', () => monteCarloHere().then(() => window.print()));
  // The browser's own print too shows what the screen does: the Monte
  // Carlo run here first, where no finished run stands for the work.
  window.addEventListener('beforeprint', () => {
    if (lab) lab.finishMonteCarlo();
    fillPrintedReport();
  });
  document.getElementById('copy').addEventListener('click', () => {
    lab.finishMonteCarlo();  // the results as the screen shows them
    const tsv = lab.resultsTsv();
    const html = lab.resultsHtml();
    if (navigator.clipboard && window.ClipboardItem) {
      navigator.clipboard.write([new ClipboardItem({
        'text/plain': new Blob([tsv], { type: 'text/plain' }),
        'text/html': new Blob([html], { type: 'text/html' }),
      })]).catch(() => navigator.clipboard.writeText(tsv));
    }
  });
  const languageChoice = document.getElementById('language');
  languageChoice.addEventListener('change', () => {
    try { localStorage.setItem('rasthet-eds-language', languageChoice.value); } catch (e) { /* the URL says it */ }
    const url = new URL(location.href);
    url.searchParams.set('lang', languageChoice.value);
    location.replace(url.toString());
  });
  errorBox.addEventListener('close', () => render(true));

  // The analysis panel: the plot, the results, the readings in the fit,
  // the meters and the notes, as the core's view of the lab work says them
  // (calc/lab_view), in the page's language; the Monte Carlo's view when its
  // worker brings it.
  const svgNS = 'http://www.w3.org/2000/svg';

  function buildPanel() {
    const boxes = document.getElementById('readingsInFit');
    for (let row = 1; row <= 7; ++row) {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.id = 'include-' + row;
      box.addEventListener('change', () => {
        lab.setIncluded(row, box.checked);
        refreshAnalysis();
        remember();
      });
      label.appendChild(box);
      label.appendChild(document.createTextNode(' ' + row));
      boxes.appendChild(label);
    }
    const headerFields = ['headerStudent', 'headerGroup', 'headerWork', 'headerDate'];
    for (const id of headerFields) {
      document.getElementById(id).addEventListener('input', () => {
        lab.setHeader(...headerFields.map((f) => document.getElementById(f).value));
        showHeaderText();
        remember();
      });
    }
    const meters = document.getElementById('meters');
    for (const [meter, title] of [['V', core.text('voltmeter')], ['A', core.text('ammeter')]]) {
      const group = document.createElement('div');
      group.className = 'meter';
      const kind = document.createElement('select');
      kind.id = `meter${meter}-kind`;
      kind.setAttribute('aria-label', core.text('pageMeterKind').replace('{1}', title));
      const kinds = JSON.parse(core.PageLab.meterKinds()).map((k) => [k.code, k.name]);
      for (const [value, text] of [['', core.text('meterUnset')]].concat(kinds)) {
        const option = document.createElement('option');
        option.value = value;
        option.textContent = text;
        kind.appendChild(option);
      }
      const caption = document.createElement('span');
      caption.textContent = title;
      group.appendChild(caption);
      group.appendChild(kind);
      for (const [part, spoken, shown] of [['a', core.text('pageMeterFirst'), core.text('pageMeterFirstCaption')],
        ['b', core.text('pageMeterSecond'), core.text('pageMeterSecondCaption')]]) {
        // Each field with its caption on the screen, and its full name spoken.
        const label = document.createElement('label');
        label.className = 'meter-field';
        const caption = document.createElement('span');
        caption.textContent = shown;
        const field = document.createElement('input');
        field.type = 'text';
        field.inputMode = 'decimal';
        field.id = `meter${meter}-${part}`;
        field.setAttribute('aria-label', spoken.replace('{1}', title));
        field.addEventListener('input', metersChanged);
        label.appendChild(caption);
        label.appendChild(field);
        group.appendChild(label);
      }
      kind.addEventListener('change', metersChanged);
      meters.appendChild(group);
    }
  }

  // Whose work it is as the core keeps it (one line each), written only
  // where a field differs: the caret of the field typed in stays.
  function showHeaderText() {
    const header = JSON.parse(lab.header());
    for (const [id, text] of [['headerStudent', header.student], ['headerGroup', header.group],
      ['headerWork', header.work], ['headerDate', header.date]]) {
      const field = document.getElementById(id);
      if (field.value !== text) field.value = text;
    }
  }

  // What the core holds of whose work it is and of the meters, after a file.
  function showHeader() {
    showHeaderText();
    const meters = JSON.parse(lab.meters());
    for (const meter of ['V', 'A']) {
      document.getElementById(`meter${meter}-kind`).value = meters[meter].kind;
      document.getElementById(`meter${meter}-a`).value = meters[meter].a;
      document.getElementById(`meter${meter}-b`).value = meters[meter].b;
    }
  }

  function metersChanged() {
    const value = (id) => document.getElementById(id).value;
    lab.setMeters(value('meterV-kind'), value('meterV-a'), value('meterV-b'),
      value('meterA-kind'), value('meterA-a'), value('meterA-b'));
    refreshAnalysis();
    remember();
  }

  // A text written only where it changes, into the text node it has: a
  // node replaced, even by the same text, is made and laid out anew.
  function say(element, text) {
    const node = element.firstChild;
    if (node && node === element.lastChild && node.nodeType === Node.TEXT_NODE) {
      if (node.data !== text) node.data = text;
    } else if (element.textContent !== text) {
      element.textContent = text;
    }
  }

  // The element's first `count` children of `tag`, made or removed to fit.
  function children(parent, count, tag) {
    while (parent.childElementCount > count) parent.lastElementChild.remove();
    while (parent.childElementCount < count) parent.appendChild(document.createElement(tag));
    return Array.from(parent.children);
  }

  // The results table as the view has it: its columns, and a row of cells
  // for each quantity, the name a row heading; the number behind a result
  // in data-value, for a sort or a test.
  function showResults(results) {
    const table = document.getElementById('results');
    const heads = children(table.tHead.rows[0], results.columns.length, 'th');
    heads.forEach((head, j) => { head.scope = 'col'; say(head, results.columns[j]); });
    const scroll = document.getElementById('resultsScroll');
    const count = String(results.rows.length || 6);
    if (scroll.style.getPropertyValue('--result-rows') !== count) scroll.style.setProperty('--result-rows', count);
    const rows = children(table.tBodies[0], results.rows.length, 'tr');
    rows.forEach((tr, i) => {
      const row = results.rows[i];
      const cells = Array.from(tr.children);
      if (cells.length !== row.cells.length || !cells.length || cells[0].tagName !== 'TH') {
        tr.replaceChildren(...row.cells.map((_, j) => document.createElement(j === 0 ? 'th' : 'td')));
        tr.firstElementChild.scope = 'row';
      }
      Array.from(tr.children).forEach((cell, j) => {
        if (cell.dataset.quantity !== row.code) cell.dataset.quantity = row.code;
        if (cell.dataset.column !== String(j)) cell.dataset.column = String(j);
        say(cell, row.cells[j]);
      });
      const value = row.value === null || row.value === undefined ? '' : String(row.value);
      if (tr.dataset.value !== value) tr.dataset.value = value;
    });
  }

  function showLine(id, text) {
    const element = document.getElementById(id);
    say(element, text);
    element.hidden = !text;
  }

  // Everything of the view but the plot.
  function showView(view) {
    showRowsInUse(view.inUse);
    showResults(view.results);
    const notes = document.getElementById('notes');
    children(notes, view.notes.length, 'li').forEach((item, j) => {
      if (item.dataset.note !== view.notes[j].code) item.dataset.note = view.notes[j].code;
      say(item, view.notes[j].text);
    });
    showLine('meterReasons', [view.meters.V.line, view.meters.A.line].filter(Boolean).join('\n'));
    showLine('stalePairs', view.stalePairs);
    say(document.getElementById('monteCarloStatus'), view.monteCarlo);
    for (let row = 1; row <= 7; ++row) {
      const box = document.getElementById('include-' + row);
      const reading = view.readings.rows.find((r) => r.row === row);
      box.disabled = !reading || !reading.readable;
      box.checked = reading ? reading.included : false;
    }
    const commands = view.commands;
    for (const [id, on] of [['copy', commands.copy], ['print', commands.print], ['save', commands.save],
      ['recompute', commands.recompute]]) {
      const button = document.getElementById(id);
      if (button.disabled !== !on) button.disabled = !on;
    }
  }

  let separator = ',';
  let shownPlot = '';
  let monteCarloJob = 0;
  let monteCarloStart = 0;
  const typingPause = 150;
  let worker = null;

  function language() {
    return languageChoice.value;
  }

  let shownView = null;  // this core's view, shown last

  function refreshAnalysis() {
    const view = JSON.parse(lab.view(language()));
    shownView = view;
    showView(view);
    const plotText = lab.plot();
    if (plotText !== shownPlot) {
      shownPlot = plotText;
      drawPlot(JSON.parse(plotText));
    }
    const status = document.getElementById('monteCarloStatus');
    status.removeAttribute('data-done');
    monteCarloJob += 1;
    clearTimeout(monteCarloStart);
    if (lab.monteCarloCurrent() || !worker || !view.fitted) return;
    // While the user types, the run waits for a pause: its worker would
    // otherwise take the processor the typing needs.  The worker takes the
    // work as this core holds it, and answers with its view.
    const id = monteCarloJob;
    monteCarloStart = setTimeout(() => {
      worker.postMessage({ id, separator, state: lab.workState(), language: language() });
    }, typingPause);
  }

  // The worker's view brings what the Monte Carlo decides (the results,
  // their notes and its own line) where the work is still the one it ran;
  // the rest (the pairs, the meters, the commands) is of the work as this
  // core holds it, which the worker does not.
  function monteCarloDone(event) {
    if (event.data.id !== monteCarloJob || !shownView) return;
    const run = JSON.parse(event.data.view);
    showView(Object.assign({}, shownView, { results: run.results, notes: run.notes, monteCarlo: run.monteCarlo }));
    document.getElementById('monteCarloStatus').dataset.done = String(event.data.id);
  }

  // The plot in data units from the core, mapped to the picture.  Its
  // parts are made once, each in a group of its own so that they paint in
  // the same order; a keystroke changes only the attributes that moved.
  const plotWidth = 360, plotHeight = 240, plotLeft = 44, plotRight = 22, plotTop = 8, plotBottom = 40;
  let plotGroups = null;

  function svgElement(name, attributes, parent) {
    const e = document.createElementNS(svgNS, name);
    for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
    if (parent) parent.appendChild(e);
    return e;
  }

  function setAttributes(e, attributes, text) {
    for (const [k, v] of Object.entries(attributes)) {
      const value = String(v);
      if (e.getAttribute(k) !== value) e.setAttribute(k, value);
    }
    if (text !== undefined) say(e, text);
  }

  // The group's first `count` children, made or removed to fit.
  function pool(group, count, name) {
    while (group.childElementCount > count) group.lastElementChild.remove();
    while (group.childElementCount < count) svgElement(name, {}, group);
    return Array.from(group.children);
  }

  function drawPlot(p) {
    const svg = document.getElementById('plot');
    if (!plotGroups) {
      svgElement('rect', { x: 0.5, y: 0.5, width: plotWidth - 1, height: plotHeight - 1, class: 'plot-frame' }, svg);
      plotGroups = {};
      for (const name of ['grid', 'ticks', 'titles', 'band', 'line', 'points', 'marks', 'text'])
        plotGroups[name] = svgElement('g', {}, svg);
    }
    const g = plotGroups;
    const placed = !p.notPlaced;
    const fitted = placed && p.hasFit;
    const x = (I) => plotLeft + (I - p.I.min) / (p.I.max - p.I.min) * (plotWidth - plotLeft - plotRight);
    const y = (U) => plotHeight - plotBottom - (U - p.U.min) / (p.U.max - p.U.min) * (plotHeight - plotTop - plotBottom);
    // The grid in one path; each tick's label a text of its own.
    const [grid] = pool(g.grid, placed ? 1 : 0, 'path');
    if (grid) {
      const d = p.I.ticks.map(([value]) => `M${x(value)} ${plotTop}V${plotHeight - plotBottom}`)
        .concat(p.U.ticks.map(([value]) => `M${plotLeft} ${y(value)}H${plotWidth - plotRight}`));
      setAttributes(grid, { d: d.join(''), class: 'plot-grid' });
    }
    const ticks = placed ? p.I.ticks.map(([value, label]) =>
      [{ x: x(value), y: plotHeight - plotBottom + 14, 'text-anchor': 'middle' }, label])
      .concat(p.U.ticks.map(([value, label]) => [{ x: plotLeft - 4, y: y(value) + 4, 'text-anchor': 'end' }, label])) : [];
    pool(g.ticks, ticks.length, 'text').forEach((e, i) =>
      setAttributes(e, Object.assign({ class: 'plot-tick' }, ticks[i][0]), ticks[i][1]));
    // The axes' names, as the desktop's plot has them.
    const titles = placed ? [[{ x: plotLeft + 4, y: plotTop + 12, 'text-anchor': 'start' }, p.titles.U],
      [{ x: (plotLeft + plotWidth - plotRight) / 2, y: plotHeight - 4, 'text-anchor': 'middle' }, p.titles.I]] : [];
    pool(g.titles, titles.length, 'text').forEach((e, i) =>
      setAttributes(e, Object.assign({ class: 'plot-title' }, titles[i][0]), titles[i][1]));
    const [band] = pool(g.band, fitted && p.band.length ? 1 : 0, 'polygon');
    if (band) {
      const upper = p.band.map((b) => `${x(b[0])},${y(b[2])}`);
      const lower = p.band.slice().reverse().map((b) => `${x(b[0])},${y(b[1])}`);
      setAttributes(band, { points: upper.concat(lower).join(' '), class: 'plot-band' });
    }
    const [line] = pool(g.line, fitted ? 1 : 0, 'line');
    if (line) {
      setAttributes(line, { x1: x(0), y1: y(p.E), x2: x(p.lineToI), y2: y(p.E - p.r * p.lineToI), class: 'plot-line' });
    }
    const points = placed ? p.points : [];
    pool(g.points, points.length, 'circle').forEach((e, i) => setAttributes(e, {
      cx: x(points[i].I), cy: y(points[i].U), r: 3,
      class: 'point' + (points[i].included ? '' : ' left-out') + (points[i].suspect ? ' suspect' : ''),
    }));
    // E where the line meets the U axis, Isc where it meets the I axis.
    const marks = [];
    if (fitted) {
      const e = [x(0), y(p.E)];
      marks.push(['path', { d: `M${e[0]} ${e[1]}l6 -3v6z`, class: 'plot-mark' }],
        ['text', { x: e[0] + 8, y: e[1] + 12, class: 'plot-mark-text' }, 'E']);
      if (p.Isc !== null) {
        const i = [x(p.Isc), y(0)];
        marks.push(['path', { d: `M${i[0]} ${i[1]}l-3 -6h6z`, class: 'plot-mark' }],
          ['text', { x: i[0] - 4, y: i[1] - 8, 'text-anchor': 'end', class: 'plot-mark-text' }, p.titles.Isc]);
      }
    }
    if (g.marks.childElementCount !== marks.length ||
      Array.from(g.marks.children).some((e, i) => e.tagName !== marks[i][0])) {
      g.marks.replaceChildren(...marks.map(([name]) => svgElement(name, {})));
    }
    Array.from(g.marks.children).forEach((e, i) => setAttributes(e, marks[i][1], marks[i][2]));
    const said = p.notPlaced ? [{ x: 10, y: 20 }, p.notPlaced]
      : p.noLine ? [{ x: plotLeft + 6, y: plotTop + 14 }, p.noLine] : null;
    const [text] = pool(g.text, said ? 1 : 0, 'text');
    if (text) setAttributes(text, Object.assign({ class: 'plot-text' }, said[0]), said[1]);
  }

  // Print ("печать / PDF"): the desktop's report, section by section, as
  // the core writes it, under each page's foot; its plot is the page's own.
  const printedReport = document.getElementById('printedReport');
  // The page's feet as a constructed style sheet, not an inline style: the
  // page's Content-Security-Policy may leave those out.
  const printedPageStyle = new CSSStyleSheet();
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, printedPageStyle];
  const cssString = (text) => '"' + text.replace(/["\\]/g, (c) => '\\' + c).replace(/\n/g, '\\A ') + '"';

  function fillPrintedReport() {
    if (!lab) return;  // the core still loading: the page prints as it is
    const printed = JSON.parse(lab.printed());
    printedReport.replaceChildren(...printed.sections.map((section) => {
      const element = document.createElement('section');
      if (section.heading) {
        const heading = document.createElement('h2');
        heading.textContent = section.heading;
        element.appendChild(heading);
      }
      if (section.plot) {
        const plot = document.getElementById('plot').cloneNode(true);
        plot.removeAttribute('id');
        plot.setAttribute('class', 'printed-plot');
        element.appendChild(plot);
      } else {
        // The core's HTML, every text in it escaped.
        element.insertAdjacentHTML('beforeend', section.body);
      }
      return element;
    }));
    const [before, between, after] = printed.pageOf.map(cssString);
    printedPageStyle.replaceSync(`@page { @bottom-left { content: ${cssString(printed.whose)}; } ` +
      `@bottom-right { content: ${before} counter(page) ${between} counter(pages) ${after}; } }`);
  }

  // As the desktop's PDF does, "печать / PDF" waits for the Monte Carlo:
  // run on this core a block per task where no finished run stands for the
  // readings as they are.  The browser's own print takes what is known.
  function monteCarloHere() {
    return new Promise((done) => {
      if (!lab.fitted() || lab.monteCarloCurrent()) {
        done();
        return;
      }
      lab.startMonteCarlo();
      const step = () => (lab.stepMonteCarlo() ? setTimeout(step, 0) : done());
      step();
    });
  }

  // The tab's last session (sessions.js): written at a pause in the typing,
  // and at once when the tab is hidden or left, a keystroke of the last
  // frame included; nothing until a reading is typed, so that the session
  // kept before stays.
  let rememberLater = 0;
  let unkept = false;  // a change not yet written
  const storageState = document.getElementById('storageState');
  function sayStorage(problem) {
    const text = problem === 'full' ? core.text('pageStorageFull')
      : problem === 'unavailable' ? core.text('pageStorageUnavailable') : '';
    say(storageState, text);
    storageState.hidden = !text;
  }
  function rememberNow() {
    clearTimeout(rememberLater);
    rememberLater = 0;
    if (!unkept || !lab) return;
    const bytes = lab.sessionToKeep();
    const problem = bytes ? PageSessions.write(bytes) : null;
    unkept = problem === 'pending';
    sayStorage(problem === 'pending' ? null : problem);
  }
  function remember() {
    unkept = true;
    clearTimeout(rememberLater);
    rememberLater = setTimeout(rememberNow, typingPause);
  }
  window.addEventListener('pagehide', rememberNow);
  // Leaving loses nothing the storage keeps: only where it keeps nothing
  // does the page ask first.
  window.addEventListener('beforeunload', (event) => {
    rememberNow();
    if (storageState.hidden || !lab || !lab.sessionToKeep()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  // The page's own shortcut leaves the browser's alone: Alt+R, not Ctrl+R
  // (a reload), runs "пересчитать".
  document.addEventListener('keydown', (event) => {
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyR') {
      event.preventDefault();
      const recompute = document.getElementById('recompute');
      if (!recompute.disabled) recompute.click();
    }
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') rememberNow();
  });

  // The sessions other tabs and visits left, newest first, until one is
  // opened: this tab then goes on in it, where no open tab holds it.
  const resumeOffer = document.getElementById('resumeOffer');
  const resumeChoice = document.getElementById('resumeChoice');
  let offered = [];
  function offer(sessions) {
    offered = sessions.filter((s) => lab.keptSessionText(s.bytes, s.time));
    resumeChoice.replaceChildren(...offered.map((s) => {
      const option = document.createElement('option');
      option.value = s.id;
      const text = lab.keptSessionText(s.bytes, s.time);
      option.textContent = s.held ? core.text('keptOtherTab').replace('{1}', text) : text;
      return option;
    }));
    resumeOffer.hidden = offered.length === 0;
  }
  async function resumeChosen() {
    const session = offered.find((s) => s.id === resumeChoice.value);
    if (!session) return;
    if (!replacingAllowed()) return;
    rememberNow();
    if (!session.held) await PageSessions.takeOver(session.id);
    openText(session.bytes, false, true);
    offer(await PageSessions.others());
  }
  document.getElementById('resume').addEventListener('click', resumeChosen);

  // The tab's own session is back at once after a reload, a language
  // switch or an update; the others are offered.
  async function startSessions() {
    const where = await PageSessions.start();
    if (!where.storage) sayStorage('unavailable');
    if (where.own && !lab.sessionToKeep()) openText(where.own.bytes, true, true);
    else if (where.own) where.others.unshift(PageSessions.setAside(where.own));
    offer(where.others);
    rememberNow();
    document.documentElement.setAttribute('data-sessions', '');
  }

  // A new version, cached whole by the worker (sw.js), is offered in a
  // line; "обновить" writes the session, lets the new worker take every
  // file at once, and the page loads again, in the same tab's session.
  const updateOffer = document.getElementById('updateOffer');
  let updating = false;
  function offerUpdate(waiting) {
    updateOffer.hidden = false;
    document.getElementById('update').onclick = () => {
      rememberNow();
      updating = true;
      waiting.postMessage('update');
    };
  }
  function watchForNewVersions() {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (updating) location.reload();
    });
    navigator.serviceWorker.register('sw.js').then((registration) => {
      const installed = (worker) => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate(worker);
      };
      if (registration.waiting) installed(registration.waiting);
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        if (worker) worker.addEventListener('statechange', () => installed(worker));
      });
    }).catch(() => { /* the page works online all the same */ });
  }

  createCore().then((loaded) => {
    core = loaded;
    let language = params.get('lang');
    try { language = language || localStorage.getItem('rasthet-eds-language'); } catch (e) { /* blocked */ }
    language = language || 'ru';
    core.setLanguage(language);
    languageChoice.value = language === 'en' ? 'en' : 'ru';
    document.documentElement.lang = languageChoice.value;
    translate();
    document.getElementById('recompute').title = core.text('commandRecomputeTip') + ' (Alt+R)';
    separator = decimalSeparator();
    lab = new core.PageLab(separator);
    buildPanel();
    if (window.Worker) {
      worker = new Worker('worker.js');
      worker.onmessage = monteCarloDone;
    }
    const layout = JSON.parse(core.PageLab.layout());
    build(layout);
    fitFont(layout);
    showCaptionsFor(phoneLayout.matches);
    phoneLayout.addEventListener('change', () => showCaptionsFor(phoneLayout.matches));
    render(false);
    startSessions();
    document.documentElement.setAttribute('data-ready', '');
    performance.mark('ready');
    if ('serviceWorker' in navigator && location.protocol !== 'file:') watchForNewVersions();
    window.page = { core, lab, render };
  });
})();
