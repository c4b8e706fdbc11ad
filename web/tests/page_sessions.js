// SPDX-License-Identifier: GPL-3.0-or-later
// page_sessions.js BUILD_WEB: the page's last sessions in Chromium, one per
// tab: a reload and a language switch bring the tab's own back at once; the
// next visit, after the first tab was closed, left or its renderer killed,
// leaves that session alone however it is typed into and offers it; two
// tabs and a duplicated one never write over each other; at most eight are
// kept; storage that is blocked or full is said and the page works on.
'use strict';

const path = require('path');
const { serve, launch, openPage } = require('./browser');
const { failures, check, typeInto, run } = require('./checking');

const three = [['edInput1', '3'], ['edInput2', '1,45'], ['edInput3', '1,35'], ['edInput4', '1,25'],
  ['edInput9', '0,10'], ['edInput10', '0,20'], ['edInput11', '0,30']];
const two = [['edInput1', '2'], ['edInput2', '2,45'], ['edInput3', '2,35'], ['edInput9', '0,11'],
  ['edInput10', '0,21']];

async function typeAll(page, readings) {
  for (const [name, text] of readings) await typeInto(page, name, text);
}

async function settled(page) {
  await page.waitForSelector('html[data-ready][data-sessions]', { timeout: 20000 });
}

async function open(browser, url, viewport) {
  const page = await openPage(browser, url, viewport);
  await settled(page);
  return page;
}

// The page's sessions as the storage holds them: {id: bytes}.
function stored(page) {
  return page.evaluate(() => {
    const kept = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith('rasthet-eds-session:')) kept[key.slice(20)] = JSON.parse(localStorage.getItem(key)).bytes;
    }
    return kept;
  });
}

function values(page, names) {
  return page.evaluate((n) => n.map((name) => document.getElementById(name).value), names);
}

function offer(page) {
  return page.evaluate(() => ({
    shown: !document.getElementById('resumeOffer').hidden,
    choices: Array.from(document.querySelectorAll('#resumeChoice option'), (o) => o.textContent),
  }));
}

async function until(what, test) {
  for (let i = 0; i < 200; ++i) {
    if (await test()) return true;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  console.log(`(waited in vain for ${what})`);
  return false;
}

// A reload, and a language switch, bring the tab's own session back at
// once: no offer to click, and nothing else offered.
async function reloadAndLanguage(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await open(context, url);
  await typeAll(page, three);
  await page.reload({ waitUntil: 'load' });
  await settled(page);
  check(JSON.stringify(await values(page, ['edInput1', 'edInput4', 'edInput11'])) === '["3","1,25","0,30"]',
    'a reload brings the tab\'s own session back at once');
  check(!(await offer(page)).shown, 'and offers nothing else');
  await typeInto(page, 'edInput3', '1,36');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.select('#language', 'en')]);
  await settled(page);
  check(JSON.stringify(await values(page, ['edInput1', 'edInput3'])) === '["3","1,36"]',
    'a language switch keeps the session, the last key included');
  // The cycle as far as it had gone: "Пуск", the chosen values, "Далее".
  await page.click('#bbRun');
  await typeInto(page, 'edOutput22', await page.$eval('#edOutput1', (e) => e.value));
  await typeInto(page, 'edOutput65', await page.$eval('#edOutput44', (e) => e.value));
  await page.click('#bbRun2');
  const cycle = ['edOutput1', 'edOutput22', 'edOutput65', 'edOutput43', 'edOutput86', 'edOutput87', 'edOutput88'];
  const before = await values(page, cycle);
  await page.reload({ waitUntil: 'load' });
  await settled(page);
  const after = await values(page, cycle);
  check(JSON.stringify(after) === JSON.stringify(before) && before[3] !== '' &&
    await page.$eval('#bbRun', (e) => e.disabled),
    `a reload brings back the pairs, the chosen values and "Далее": ${after.join(' ')}`);
  await context.close();
}

// The first visit ends; the next visit (a new tab, so a new session) types
// a count into its empty rows: the first's session stays as it was, is
// offered with its time and first readings, and comes back into the tab,
// which then goes on in it.
async function nextVisit(browser, url, ending) {
  const context = await browser.createBrowserContext();
  let first = await open(context, url);
  await typeAll(first, three);
  const watcher = await open(context, url);  // a tab open all along, to read the storage
  await until('the first session kept', async () => Object.values(await stored(watcher)).some(
    (bytes) => bytes.includes('1,25;0,30')));
  if (ending === 'closed') await first.close({ runBeforeUnload: true });
  else if (ending === 'left') await first.goto('about:blank');
  else await first.goto('chrome://crash').catch(() => { /* the renderer is gone */ });
  first = null;
  await watcher.close();
  const before = await (async () => {
    const probe = await open(context, url);
    const kept = await stored(probe);
    await probe.close();
    return kept;
  })();
  const next = await open(context, url);
  await typeInto(next, 'edInput1', '7');
  await new Promise((resolve) => setTimeout(resolve, 400));  // past the pause a session waits for
  const after = await stored(next);
  const unchanged = Object.entries(before).every(([id, bytes]) => after[id] === bytes);
  check(unchanged, `${ending}: the next visit's count leaves the first visit's session as it was`);
  const offered = await offer(next);
  const line = offered.choices.find((c) => c.includes('показаний: 3 — 1,45 В, 0,10 А; 1,35 В, 0,20 А; …'));
  check(offered.shown && line !== undefined, `${ending}: it is offered with its first readings: ${offered.choices}`);
  await next.select('#resumeChoice', await next.evaluate((text) => Array.from(
    document.querySelectorAll('#resumeChoice option')).find((o) => o.textContent === text).value, line));
  next.once('dialog', (dialog) => dialog.accept());  // the count typed is replaced
  await next.click('#resume');
  await until('the session opened', async () => (await values(next, ['edInput4']))[0] === '1,25');
  check(JSON.stringify(await values(next, ['edInput1', 'edInput4', 'edInput11'])) === '["3","1,25","0,30"]',
    `${ending}: "продолжить прошлую работу" brings it back`);
  check(!(await offer(next)).choices.some((c) => c.includes('1,45 В')),
    `${ending}: the tab goes on in it, no longer offered as left behind`);
  await typeInto(next, 'edInput4', '1,26');
  await until('the change kept', async () => Object.values(await stored(next)).some((b) => b.includes('1,26;0,30')));
  const kept = await stored(next);
  check(Object.keys(kept).length === Object.keys(before).length,
    `${ending}: its change goes to that session, not to a new one (${Object.keys(kept).length} kept)`);
  await context.close();
}

// Two tabs at once: each keeps its own, a keystroke in one changes nothing
// of the other's, and closing a tab writes its last key.  A duplicated tab
// (its sessionStorage a copy of the first's) takes an id of its own.
async function twoTabs(browser, url) {
  const context = await browser.createBrowserContext();
  const a = await open(context, url);
  await typeAll(a, three);
  const b = await open(context, url);
  await typeAll(b, two);
  await until('both kept', async () => Object.values(await stored(b)).length === 2);
  let kept = Object.values(await stored(b));
  check(kept.some((x) => x.includes('1,25;0,30')) && kept.some((x) => x.includes('2,35;0,21')),
    'two tabs keep two sessions');
  await typeInto(a, 'edInput4', '1,27');
  await a.close({ runBeforeUnload: true });
  // The closed tab's storage reaches the others a moment later.
  await until('the closed tab\'s last key', async () => Object.values(await stored(b)).some((x) => x.includes('1,27')));
  kept = Object.values(await stored(b));
  check(kept.some((x) => x.includes('1,27;0,30')) && kept.some((x) => x.includes('2,35;0,21')),
    'closing a tab writes its last key, the other tab\'s session untouched');

  const tabId = await b.evaluate(() => sessionStorage.getItem('rasthet-eds-tab'));
  const copy = await context.newPage();
  await copy.evaluateOnNewDocument((id) => sessionStorage.setItem('rasthet-eds-tab', id), tabId);
  await copy.goto(url, { waitUntil: 'load' });
  await settled(copy);
  const copyId = await copy.evaluate(() => sessionStorage.getItem('rasthet-eds-tab'));
  check(copyId && copyId !== tabId, 'a duplicated tab takes an id of its own');
  check(JSON.stringify(await values(copy, ['edInput1'])) === '[""]', 'and does not take the other tab\'s work');
  check((await offer(copy)).choices.some((c) => c.includes('2,45 В') && c.includes('(открыты в другой вкладке)')),
    'it offers the open tab\'s session, marked as open in another tab');
  await typeInto(copy, 'edInput1', '2');
  await typeInto(copy, 'edInput2', '3,45');
  await until('the copy kept', async () => Object.values(await stored(b)).some((x) => x.includes('3,45')));
  kept = await stored(b);
  check(kept[tabId] && kept[tabId].includes('2,35;0,21'), 'its keys leave the open tab\'s session alone');
  await context.close();
}

// Nine sessions left behind: the next visit keeps eight, the oldest dropped.
async function atMostEight(browser, url) {
  const context = await browser.createBrowserContext();
  const first = await open(context, url);
  await first.evaluate(() => {
    for (let i = 1; i <= 9; ++i)
      localStorage.setItem('rasthet-eds-session:old' + i, JSON.stringify({ time: 1000 * i,
        bytes: `U;I\r\n1,4${i};0,10\r\n1,30;0,20\r\n` }));
  });
  await first.close();
  // On a phone, where the offer's long lines must not widen the page.
  const next = await open(context, url, { width: 390, height: 844, isMobile: true, hasTouch: true });
  const widths = await next.evaluate(() => [document.documentElement.scrollWidth, screen.width]);
  check(widths[0] <= widths[1], `the offer fits a phone's width: ${widths.join(' ≤ ')}`);
  const kept = Object.keys(await stored(next)).sort();
  check(JSON.stringify(kept) === JSON.stringify(['old2', 'old3', 'old4', 'old5', 'old6', 'old7', 'old8', 'old9']),
    `at most eight sessions, the oldest dropped: ${kept.join(' ')}`);
  check((await offer(next)).choices[0].includes('1,49 В'), 'the newest offered first');
  await context.close();
}

// Storage blocked (reading it throws) or full: said in a line, and the page
// computes all the same; once a write goes through, the line goes.
async function storageProblems(browser, url) {
  const context = await browser.createBrowserContext();
  const blocked = await context.newPage();
  await blocked.evaluateOnNewDocument(() => {
    for (const name of ['localStorage', 'sessionStorage'])
      Object.defineProperty(window, name, { get() { throw new DOMException('blocked', 'SecurityError'); } });
  });
  await blocked.goto(url, { waitUntil: 'load' });
  await settled(blocked);
  await typeAll(blocked, three);
  await blocked.click('#bbRun');
  const line = await blocked.$eval('#storageState', (e) => (e.hidden ? '' : e.textContent));
  check(line === 'сеанс не сохраняется: хранилище браузера недоступно', `blocked storage is said: "${line}"`);
  check((await values(blocked, ['edOutput1']))[0] === '1,55', 'and the page computes all the same');
  // Leaving would lose what no storage keeps: the page asks first.
  let asked = '';
  blocked.once('dialog', (dialog) => { asked = dialog.type(); dialog.dismiss(); });
  await blocked.close({ runBeforeUnload: true });
  await until('the question before leaving', async () => asked !== '');
  check(asked === 'beforeunload', `leaving with readings no storage keeps asks first: ${asked}`);

  const full = await context.newPage();
  await full.evaluateOnNewDocument(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.storageFull && key.startsWith('rasthet-eds-session:'))
        throw new DOMException('full', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  await full.goto(url, { waitUntil: 'load' });
  await settled(full);
  await full.evaluate(() => { window.storageFull = true; });
  await typeAll(full, three);
  const said = () => full.$eval('#storageState', (e) => (e.hidden ? '' : e.textContent));
  await until('the full storage said', async () => (await said()) !== '');
  check(await said() === 'сеанс не сохраняется: хранилище браузера заполнено', 'full storage is said');
  await full.evaluate(() => { window.storageFull = false; });
  await typeInto(full, 'edInput4', '1,26');
  await until('the line gone', async () => (await said()) === '');
  check(await said() === '', 'and no longer once the session is written');
  // With the session kept, leaving asks nothing.
  let question = '';
  full.once('dialog', (dialog) => { question = dialog.type(); dialog.accept(); });
  await full.close({ runBeforeUnload: true });
  await new Promise((resolve) => setTimeout(resolve, 300));
  check(question === '', `leaving with the session kept asks nothing: ${question}`);
  await context.close();
}

async function main() {
  const folder = path.resolve(process.argv[2]);
  const server = await serve(folder);
  const browser = await launch();
  const url = server.url + '?separator=,';
  try {
    await reloadAndLanguage(browser, url);
    for (const ending of ['closed', 'left', 'killed']) await nextVisit(browser, url, ending);
    await twoTabs(browser, url);
    await atMostEight(browser, url);
    await storageProblems(browser, url);
  } finally {
    await browser.close();
    await server.close();
  }
  return failures.length ? 1 : 0;
}

run(main);
