// SPDX-License-Identifier: GPL-3.0-or-later
// The designed window, built from the core's layout: each control in its
// box, and on a narrow screen in one column of the rows in use.  It shows
// what the core's state says and keeps none of its own.

const windowElement = document.getElementById('window');
const elements = new Map();
// Enter in a field does nothing, as in the designed window; on a phone's
// one column, whose keyboard offers "next", it goes on to the next field
// that can be typed into.
export const phoneLayout = window.matchMedia('(max-width: 899px)');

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
export function showCaptionsFor(narrow) {
  for (const [element, caption, broken] of narrowCaptions) element.textContent = narrow ? broken : caption;
}

// On a narrow screen, only the rows the count uses and those that hold
// text: "Пуск" stays near the last reading.  The designed window shows
// every row, so a wide screen only keeps what the view said, for the
// moment the screen turns narrow (`inUse` none: the rows as said last).
let rowsInUse = null;
export function showRowsInUse(inUse) {
  if (inUse) rowsInUse = inUse;
  if (!rowsInUse || !phoneLayout.matches) return;
  const rows = new Map();  // "kind:row" → whether a field of it holds text
  for (const element of windowElement.querySelectorAll('input[data-row]')) {
    const key = element.dataset.rowKind + ':' + element.dataset.row;
    rows.set(key, rows.get(key) || element.value !== '');
  }
  for (const element of windowElement.querySelectorAll('[data-row]')) {
    const row = Number(element.dataset.row);
    const used = row <= (element.dataset.rowKind === 'pair' ? rowsInUse.pairs : rowsInUse.readings) ||
      rows.get(element.dataset.rowKind + ':' + element.dataset.row);
    element.classList.toggle('row-unused', !used);
  }
}

export function build(layout, on) {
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
      element.addEventListener('input', () => on.typed(name, element));
      element.enterKeyHint = 'next';
      element.addEventListener('keydown', (event) => enterPressed(name, event));
      element.addEventListener('paste', (event) => on.pasted(name, element, event));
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
      element.addEventListener('click', () => on.pressed(name));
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
    element.addEventListener('focus', () => on.focused(name));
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
export function fitFont(layout) {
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

// Only what changed since the last time (`state`, the core's changes): the
// core keeps what it told.
export function renderWindow(state, moveFocus) {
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
