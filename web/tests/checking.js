// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests share: a check that says itself and is counted,
// typing into a field as a user does, over what it holds, and the run of a
// test's main.
'use strict';

const failures = [];

function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (!condition) failures.push(what);
}

async function typeInto(page, name, text) {
  await page.focus('#' + name);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace');
  for (const ch of Array.from(text)) await page.keyboard.sendCharacter(ch);
}

// Runs a test's main: its status (or 1 for an error it throws) ends Node.
function run(main) {
  main().then((status) => process.exit(status), (error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = { failures, check, typeInto, run };
