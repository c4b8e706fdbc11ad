// SPDX-License-Identifier: GPL-3.0-or-later
// page_update.js BUILD_WEB: a school's server serves one build of the page,
// then the next.  For each way a static host may send its files (only
// Last-Modified, as `make web-serve` does; files of different ages; a day's
// max-age), the page of the first build, reloaded after the second is in
// place, says that a new version is there and goes on whole in the first;
// "обновить" brings every file of the second at once, with the tab's
// session as it was typed; the next reload stays there.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, openPage } = require('./browser');
const { failures, check, typeInto, run } = require('./checking');

const types = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// A static server of whichever folder `root.folder` names now, with the
// headers of `policy`, answering If-Modified-Since as static hosts do.
function serve(root, policy) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root.folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root.folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const modified = fs.statSync(file).mtime;
    modified.setMilliseconds(0);
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Last-Modified': modified.toUTCString(), Date: new Date().toUTCString() };
    if (policy === 'max-age') headers['Cache-Control'] = 'max-age=86400';
    const since = request.headers['if-modified-since'];
    if (since && new Date(since) >= modified) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    response.writeHead(200, headers);
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => { server.closeAllConnections(); return new Promise((done) => server.close(done)); },
  })));
}

// The second build: the first with a mark in its page, script and style,
// its worker stamped again from the source.
function secondBuild(first, folder) {
  fs.cpSync(first, folder, { recursive: true });
  const mark = (name, text) => fs.appendFileSync(path.join(folder, name), text);
  mark('index.html', '<!-- build B -->\n');
  mark('app.js', '// build B\n');
  mark('style.css', '/* build B */\n');
  fs.copyFileSync(path.join(__dirname, '..', 'sw.js'), path.join(folder, 'sw.js'));
  execFileSync('python3', [path.join(__dirname, '..', 'stamp_service_worker.py'), folder]);
}

// The files' times as the host gives them: the second build an hour newer
// than the first; with `ages`, each build's page far older than its other
// files (a page a year old is cached for weeks by the heuristic of 10 % of
// its age, its script a few seconds).
function age(folder, policy, newer) {
  const now = Date.now() / 1000 - (newer ? 0 : 3600);
  for (const name of fs.readdirSync(folder)) {
    const seconds = policy === 'ages' ? (name === 'index.html' ? 365 * 86400 : 60) : 60;
    fs.utimesSync(path.join(folder, name), now - seconds, now - seconds);
  }
}

// Which build each of the page's three marked files is, as the page has it.
function builds(page) {
  return page.evaluate(async () => {
    const has = async (name, mark) => ((await (await fetch(name)).text()).includes(mark) ? 'B' : 'A');
    // The mark follows </html>: a comment of the document itself.
    const page = Array.from(document.childNodes).some((n) => n.nodeType === Node.COMMENT_NODE && n.data.includes('build B'));
    return [page ? 'B' : 'A',
      await has('app.js', '// build B'), await has('style.css', '/* build B */')].join('');
  });
}

async function ready(page) {
  await page.waitForSelector('html[data-ready][data-sessions]', { timeout: 20000 });
}

async function updateUnder(browser, policy, first, second) {
  const root = { folder: first };
  age(first, policy, false);
  age(second, policy, true);
  const server = await serve(root, policy);
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, server.url + '?separator=,');
    await ready(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => Boolean(navigator.serviceWorker.controller));
    for (const [name, text] of [['edInput1', '2'], ['edInput2', '1,45'], ['edInput3', '1,35'], ['edInput9', '0,10'],
      ['edInput10', '0,20']]) await typeInto(page, name, text);
    root.folder = second;
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    await page.waitForSelector('#updateOffer:not([hidden])', { timeout: 30000 }).catch(() => null);
    const offered = await page.$eval('#updateOffer', (e) => !e.hidden && e.textContent.replace(/\s+/g, ' ').trim());
    check(offered === 'доступна новая версия — обновить', `${policy}: the new version is offered: ${offered}`);
    check(await builds(page) === 'AAA', `${policy}: until then the page is the first build whole`);
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#update')]);
    await ready(page);
    check(await builds(page) === 'BBB', `${policy}: "обновить" brings every file of the second build: ${await builds(page)}`);
    const values = await page.evaluate(() => ['edInput2', 'edInput10'].map((n) => document.getElementById(n).value));
    check(JSON.stringify(values) === '["1,45","0,20"]', `${policy}: the tab's session comes back: ${values}`);
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    check(await builds(page) === 'BBB' && await page.$eval('#updateOffer', (e) => e.hidden),
      `${policy}: the next reload stays on it, with nothing offered`);
  } finally {
    await context.close();
    await server.close();
  }
}

async function main() {
  const built = path.resolve(process.argv[2]);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'page-update-'));
  const first = path.join(work, 'A');
  const second = path.join(work, 'B');
  fs.cpSync(built, first, { recursive: true });
  secondBuild(first, second);
  const browser = await launch();
  try {
    for (const policy of ['last-modified', 'ages', 'max-age']) await updateUnder(browser, policy, first, second);
  } finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  return failures.length ? 1 : 0;
}

run(main);
