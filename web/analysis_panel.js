// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis panel: the results, the readings in the fit, whose work it
// is, the meters and the notes, as the core's view of the lab work says
// them (calc/lab_view), in the page's language.
import { children, say, showLine } from './dom.js';
import { showRowsInUse } from './designed_window.js';

// Its controls, each telling the core of a change; `changed(analysis)`
// then, true where the analysis changes with it.
export function buildPanel(core, lab, changed) {
  const boxes = document.getElementById('readingsInFit');
  for (let row = 1; row <= 7; ++row) {
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = 'include-' + row;
    box.addEventListener('change', () => {
      lab.setIncluded(row, box.checked);
      changed(true);
    });
    label.appendChild(box);
    label.appendChild(document.createTextNode(' ' + row));
    boxes.appendChild(label);
  }
  const headerFields = ['headerStudent', 'headerGroup', 'headerWork', 'headerDate'];
  for (const id of headerFields) {
    document.getElementById(id).addEventListener('input', () => {
      lab.setHeader(...headerFields.map((f) => document.getElementById(f).value));
      showHeaderText(lab);
      changed(false);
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
      field.addEventListener('input', () => metersChanged(lab, changed));
      label.appendChild(caption);
      label.appendChild(field);
      group.appendChild(label);
    }
    kind.addEventListener('change', () => metersChanged(lab, changed));
    meters.appendChild(group);
  }
}

// Whose work it is as the core keeps it (one line each), written only
// where a field differs: the caret of the field typed in stays.
function showHeaderText(lab) {
  const header = JSON.parse(lab.header());
  for (const [id, text] of [['headerStudent', header.student], ['headerGroup', header.group],
    ['headerWork', header.work], ['headerDate', header.date]]) {
    const field = document.getElementById(id);
    if (field.value !== text) field.value = text;
  }
}

// What the core holds of whose work it is and of the meters, after a file.
export function showHeader(lab) {
  showHeaderText(lab);
  const meters = JSON.parse(lab.meters());
  for (const meter of ['V', 'A']) {
    document.getElementById(`meter${meter}-kind`).value = meters[meter].kind;
    document.getElementById(`meter${meter}-a`).value = meters[meter].a;
    document.getElementById(`meter${meter}-b`).value = meters[meter].b;
  }
}

function metersChanged(lab, changed) {
  const value = (id) => document.getElementById(id).value;
  lab.setMeters(value('meterV-kind'), value('meterV-a'), value('meterV-b'),
    value('meterA-kind'), value('meterA-a'), value('meterA-b'));
  changed(true);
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

// Everything of the view but the plot.
export function showView(view) {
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
