// SPDX-License-Identifier: GPL-3.0-or-later
// view_states.js BUILD_WEB CALC_SCRIPT STATE...: each state of a lab work
// (tests/view_states/*.txt, calc-script scripts that end with `view LANG`)
// typed into the page key by key, its buttons clicked, its meters set, in
// the language of the view; once its Monte Carlo has come, what the page
// shows (the results cell by cell, the notes, the meters' lines, the stale
// pairs' line, the Monte Carlo's line and which commands can be used) must
// be calc-script's view of the same state.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { serve, launch, openPage } = require('./browser');
const { typeInto, run } = require('./checking');
const { words } = require('./script_lines');

// The state's lines in the page.
async function replay(page, lines) {
  for (const line of lines) {
    const [command, ...rest] = words(line);
    const w = rest.map((word) => word.text);
    if (command.text === 'type') {
      if (await page.$eval('#' + w[0], (e) => !e.disabled)) await typeInto(page, w[0], w[1]);
    } else if (command.text === 'click') {
      await page.click('#' + w[0]);
      if (await page.$eval('#errorBox', (e) => e.open)) await page.click('#errorOk');
    } else if (command.text === 'meter') {
      await page.select(`#meter${w[0]}-kind`, w[1]);
      await typeInto(page, `meter${w[0]}-a`, w[2]);
      await typeInto(page, `meter${w[0]}-b`, w[3]);
    } else if (command.text === 'recompute') {
      await page.click('#recompute');
      if (await page.$eval('#errorBox', (e) => e.open)) await page.click('#errorOk');
    } else if (command.text === 'exclude') {
      await page.click('#include-' + w[0]);
    }
  }
}

// What the page shows of the view.
function shown(page) {
  return page.evaluate(() => {
    const text = (id) => { const e = document.getElementById(id); return e.hidden ? '' : e.textContent; };
    const enabled = (id) => !document.getElementById(id).disabled;
    return {
      columns: Array.from(document.querySelectorAll('#results thead th'), (th) => th.textContent),
      rows: Array.from(document.querySelectorAll('#results tbody tr'),
        (tr) => Array.from(tr.children, (cell) => cell.textContent)),
      notes: Array.from(document.querySelectorAll('#notes li'), (li) => li.textContent),
      meters: text('meterReasons'),
      stalePairs: text('stalePairs'),
      monteCarlo: document.getElementById('monteCarloStatus').textContent,
      commands: { copy: enabled('copy'), print: enabled('print'), save: enabled('save'),
        recompute: enabled('recompute') },
    };
  });
}

function expectedOf(view) {
  return {
    columns: view.fitted ? view.results.columns : [],
    rows: view.results.rows.map((r) => r.cells),
    notes: view.notes.map((n) => n.text),
    meters: [view.meters.V.line, view.meters.A.line].filter(Boolean).join('\n'),
    stalePairs: view.stalePairs,
    monteCarlo: view.monteCarlo,
    commands: { copy: view.commands.copy, print: view.commands.print, save: view.commands.save,
      recompute: view.commands.recompute },
  };
}

async function main() {
  const [folder, calcScript, ...states] = process.argv.slice(2);
  const server = await serve(path.resolve(folder));
  const browser = await launch();
  let failed = 0;
  try {
    for (const state of states) {
      const lines = fs.readFileSync(state, 'utf8').split('\n').filter((l) => l.trim() && !l.startsWith('#'));
      const viewLine = execFileSync(calcScript, [state], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } })
        .split('\n').find((l) => l.startsWith('view '));
      const view = JSON.parse(viewLine.slice('view '.length));
      const separator = words(lines.find((l) => l.startsWith('separator ')))[1].text;
      const page = await openPage(browser, `${server.url}?separator=${encodeURIComponent(separator)}&lang=${view.language}`);
      // Columns are shown without a fit too; the view has them only with one.
      await replay(page, lines);
      if (view.fitted)
        await page.waitForFunction(() => document.getElementById('monteCarloStatus').dataset.done !== undefined,
          { timeout: 120000 });
      const actual = await shown(page);
      if (!view.fitted) actual.columns = [];
      const expected = expectedOf(view);
      const differences = Object.keys(expected).filter((k) => JSON.stringify(actual[k]) !== JSON.stringify(expected[k]));
      if (page.pageErrors.length) differences.push('page errors: ' + page.pageErrors.join('; '));
      if (differences.length) {
        failed += 1;
        console.log(`FAIL ${path.basename(state)}:`);
        for (const k of differences)
          console.log(`  ${k}: page ${JSON.stringify(actual[k])}\n  ${' '.repeat(k.length)}  view ${JSON.stringify(expected[k])}`);
      } else {
        console.log(`ok   ${path.basename(state)}: the page shows calc-script's view`);
      }
      await page.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  return failed ? 1 : 0;
}

run(main);
