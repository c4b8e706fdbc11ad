// SPDX-License-Identifier: GPL-3.0-or-later
// page_bench.js BUILD_WEB [RUNS]: what a user of the page waits for, in
// headless Chromium on 127.0.0.1: the first load until the window can be
// used (no cache, no service worker yet), and a keystroke into the first U
// field with seven readings and the analysis panel until the next frame
// begins (frames unthrottled, so that the wait is the page's own); and the
// page's files gzip-compressed.  A benchmark: it prints, it never fails.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch } = require('./browser');

const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
const percentile = (v, p) => v.slice().sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * p))];

async function main() {
  const folder = path.resolve(process.argv[2]);
  const runs = Number(process.argv[3] || 15);
  const server = await serve(folder);
  const browser = await launch(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  const loads = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.goto(server.url + '?separator=,', { waitUntil: 'load' });
    await page.waitForSelector('html[data-ready]');
    loads.push(await page.evaluate(() => performance.getEntriesByName('ready')[0].startTime));
    await context.close();
  }

  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(server.url + '?separator=,', { waitUntil: 'load' });
  await page.waitForSelector('html[data-ready]');
  const readings = [['edInput1', '7'], ['edInput2', '1,45'], ['edInput3', '1,35'], ['edInput4', '1,26'],
    ['edInput5', '1,14'], ['edInput6', '1,05'], ['edInput7', '0,95'], ['edInput8', '0,86'], ['edInput9', '0,10'],
    ['edInput10', '0,20'], ['edInput11', '0,30'], ['edInput12', '0,40'], ['edInput13', '0,50'],
    ['edInput14', '0,60'], ['edInput15', '0,70']];
  for (const [name, text] of readings) {
    await page.focus('#' + name);
    await page.keyboard.type(text);
  }
  await page.select('#meterV-kind', 'class');
  await page.focus('#meterV-a');
  await page.keyboard.type('1,5');
  await page.focus('#meterV-b');
  await page.keyboard.type('3');
  await page.focus('#edInput2');
  await page.evaluate(() => {
    window.keyWaits = [];
    document.getElementById('edInput2').addEventListener('keydown', (event) => {
      const start = event.timeStamp;
      requestAnimationFrame(() => window.keyWaits.push(performance.now() - start));
    }, true);
  });
  for (let i = 0; i < 200; ++i) {
    await page.keyboard.press(i % 2 === 0 ? 'Digit5' : 'Backspace');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
  }
  const waits = await page.evaluate(() => window.keyWaits);

  // The renderer's main thread: how long it works for each keystroke, its
  // handlers, the core, the layout and the paint together.
  const trace = path.join(require('os').tmpdir(), `page-bench-${process.pid}.json`);
  const keys = 60;
  await page.tracing.start({ path: trace, categories: ['toplevel', 'devtools.timeline'] });
  for (let i = 0; i < keys; ++i) {
    await page.keyboard.press(i % 2 === 0 ? 'Digit5' : 'Backspace');
    await new Promise((r) => setTimeout(r, 60));
  }
  await page.tracing.stop();
  const events = JSON.parse(fs.readFileSync(trace, 'utf8')).traceEvents;
  fs.unlinkSync(trace);
  let busiest = 0;
  for (const thread of events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain')) {
    const busy = events.filter((e) => e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask' &&
      e.pid === thread.pid && e.tid === thread.tid).reduce((sum, e) => sum + e.dur, 0);
    busiest = Math.max(busiest, busy);
  }
  const perKey = busiest / 1000 / keys;

  let gzipped = 0;
  let plain = 0;
  for (const file of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, file));
    plain += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  await browser.close();
  await server.close();
  console.log(`first load until the window can be used: median ${median(loads).toFixed(1)} ms of ${runs} ` +
    `(largest ${Math.max(...loads).toFixed(1)})`);
  console.log(`keystroke until the next frame, 7 readings, analysis open: median ${median(waits).toFixed(2)} ms, ` +
    `p95 ${percentile(waits, 0.95).toFixed(2)} ms (${waits.length} keys)`);
  console.log(`the renderer's main thread per keystroke: ${perKey.toFixed(2)} ms (${keys} keys, input dispatch included)`);
  console.log(`the page's files: ${plain} bytes, ${gzipped} gzip-compressed`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
