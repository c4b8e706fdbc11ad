// SPDX-License-Identifier: GPL-3.0-or-later
// window_scenarios.js BUILD_WEB CALC_SCRIPT SCENARIO...: each scenario that
// touches only the window, typed into the page key by key in Chromium, its
// buttons clicked, its error boxes closed with OK; what it prints of the
// fields, the focus and the errors must be what calc-script prints of the
// same session typed key by key (every prefix of each text, in turn).
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { serve, launch, openPage } = require('./browser');
const { quote, parse } = require('./script_lines');

const windowCommands = new Set(['separator', 'reset', 'type', 'click', 'print', 'focus', 'state']);

function commandsOf(file) {
  return fs.readFileSync(file, 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map(parse);
}

function touchesOnlyTheWindow(commands) {
  return commands.every((c) => c && windowCommands.has(c.command));
}

// The same session for calc-script, each text typed a character at a time.
function keyByKey(commands) {
  const lines = [];
  for (const c of commands) {
    if (c.command !== 'type') {
      lines.push([c.command, ...(c.words || [])].join(' '));
      continue;
    }
    const characters = Array.from(c.text);
    if (characters.length === 0) lines.push(`type ${c.name} ""`);
    for (let i = 1; i <= characters.length; ++i)
      lines.push(`type ${c.name} ${JSON.stringify(characters.slice(0, i).join(''))}`);
  }
  return lines.join('\n') + '\n';
}

// What the page prints, as calc-script would.
async function replay(browser, url, commands, firstSeparator) {
  let separator = firstSeparator;
  let page = await openPage(browser, `${url}?separator=${encodeURIComponent(separator)}`);
  const out = [];
  const describe = (name) => page.evaluate((n) => {
    const e = document.getElementById(n);
    if (e.classList.contains('message')) return `${n} ${e.hidden ? 'hidden' : 'visible'}`;
    if (e.tagName === 'BUTTON') return `${n} ${e.disabled ? 'disabled' : 'enabled'}`;
    return JSON.stringify([n, e.value, e.disabled]);
  }, name);
  const printControl = async (name) => {
    const d = await describe(name);
    if (!d.startsWith('[')) return d;
    const [n, value, disabled] = JSON.parse(d);
    return `${n} ${quote(value)} ${disabled ? 'disabled' : 'enabled'}`;
  };
  const printFocus = async () => {
    const focused = await page.evaluate(() => (document.activeElement && document.activeElement.id) || 'none');
    return `focus ${focused === 'Memo1' || focused === '' ? 'none' : focused}`;
  };
  for (const c of commands) {
    if (c.command === 'reset' || c.command === 'separator') {
      // Either starts afresh, as calc-script does.
      if (c.command === 'separator') separator = c.words[0];
      await page.close();
      page = await openPage(browser, `${url}?separator=${encodeURIComponent(separator)}`);
    } else if (c.command === 'type') {
      const enabled = await page.$eval('#' + c.name, (e) => !e.disabled);
      if (!enabled) continue;
      await page.focus('#' + c.name);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyA');
      await page.keyboard.up('Control');
      if (c.text === '') await page.keyboard.press('Backspace');
      else for (const ch of Array.from(c.text)) await page.keyboard.sendCharacter(ch);
    } else if (c.command === 'click') {
      await page.click('#' + c.words[0]);
      const error = await page.evaluate(() => {
        const box = document.getElementById('errorBox');
        return box.open ? [box.dataset.errorClass, box.querySelector('[data-message]').textContent] : null;
      });
      if (error) {
        out.push(`error ${error[0]} ${quote(error[1])}`);
        await page.click('#errorOk');
      }
    } else if (c.command === 'print') {
      for (const name of c.words) out.push(await printControl(name));
    } else if (c.command === 'focus') {
      out.push(await printFocus());
    } else if (c.command === 'state') {
      const names = await page.evaluate(() => Object.keys(JSON.parse(window.page.lab.state()).controls));
      for (const name of names) out.push(await printControl(name));
      out.push(await printFocus());
    }
  }
  if (page.pageErrors.length) out.push(...page.pageErrors.map((e) => 'page error ' + e));
  await page.close();
  return out;
}

const printed = /^(ed\w+ "|lb\w+ (visible|hidden)$|bbRun2? (en|dis)abled$|Button1 (en|dis)abled$|focus |error )/;

async function main() {
  const [folder, calcScript, ...scenarios] = process.argv.slice(2);
  const server = await serve(path.resolve(folder));
  const browser = await launch();
  let failed = 0;
  let replayed = 0;
  try {
    for (const scenario of scenarios) {
      const commands = commandsOf(scenario);
      if (!touchesOnlyTheWindow(commands)) continue;
      const separatorCommand = commands.find((c) => c.command === 'separator');
      const separator = separatorCommand ? separatorCommand.words[0] : '.';
      const script = keyByKey(commands);
      const scriptFile = path.join(require('os').tmpdir(), `key-by-key-${process.pid}.txt`);
      fs.writeFileSync(scriptFile, script);
      const expected = execFileSync(calcScript, [scriptFile], { encoding: 'utf8',
        env: { ...process.env, LC_ALL: 'C' } }).split('\n').filter((line) => printed.test(line));
      fs.unlinkSync(scriptFile);
      const actual = await replay(browser, server.url, commands, separator);
      replayed += 1;
      const length = Math.max(expected.length, actual.length);
      const differences = [];
      for (let i = 0; i < length; ++i)
        if (expected[i] !== actual[i]) differences.push(`  line ${i + 1}: expected ${expected[i]}, page ${actual[i]}`);
      if (differences.length) {
        failed += 1;
        console.log(`${path.basename(scenario)}: ${differences.length} differences`);
        console.log(differences.slice(0, 10).join('\n'));
      } else {
        console.log(`${path.basename(scenario)}: ${actual.length} lines the same`);
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }
  if (replayed === 0) {
    console.log('no scenario replayed');
    return 1;
  }
  return failed ? 1 : 0;
}

main().then((status) => process.exit(status), (error) => {
  console.error(error);
  process.exit(1);
});
