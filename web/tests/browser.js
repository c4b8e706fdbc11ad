// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Chromium, headless, driven by puppeteer-core, over the page
// served from a folder on 127.0.0.1.
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const types = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// A static server of `folder` on a free port; close() stops it.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => {
      server.closeAllConnections();
      return new Promise((done) => server.close(done));
    } });
  }));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

// Headless, with nothing of its own on the network; without the sandbox
// only as root, where Chromium will not start with it.
function launch(extraArgs) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--lang=ru-RU'].concat(extraArgs || []);
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(require('os').tmpdir(), 'page-test-')) });
}

// `options.bypassPolicy` for a page a test puts a script of its own into
// (axe-core), which the page's Content-Security-Policy would refuse.
async function openPage(browser, url, viewport, options) {
  const page = await browser.newPage();
  await page.setViewport(viewport || { width: 1280, height: 900 });
  if (options && options.bypassPolicy) await page.setBypassCSP(true);
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  // What the page's Content-Security-Policy refused, as the page saw it.
  await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation', (event) => {
    window.refusedByPolicy = (window.refusedByPolicy || []).concat(`${event.violatedDirective} ${event.blockedURI}`);
  }));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('html[data-ready]', { timeout: 20000 });
  page.pageErrors = errors;
  return page;
}

module.exports = { serve, launch, openPage };
