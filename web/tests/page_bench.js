// SPDX-License-Identifier: GPL-3.0-or-later
// page_bench.js BUILD_WEB [RUNS]: what a user of the page waits for, in
// headless Chromium on 127.0.0.1: the first load until the window can be
// used (no cache, no service worker yet), and a keystroke into the first U
// field with seven readings and the analysis panel, beside the same keys
// into a page of one field (frames unthrottled) and into the page itself
// with its script taken out; and the page's files gzip-compressed.  A
// benchmark: it prints, it never fails.
'use strict';

const fs = require('fs');
const path = require('path');
const os = require('os');
const zlib = require('zlib');
const { serve, launch } = require('./browser');

// Keystrokes into `field`, a digit and a backspace in turn: the wall clock
// from the key's time stamp until a message posted in the next frame is
// taken (after its style, layout and paint); and from a trace, the renderer
// main thread's path from the keydown's dispatch to the end of the frame
// that follows, and its work in that time.  Headless Chromium schedules its
// frames on a timer, so the wall clock holds a wait that is not the page's.
async function keystrokes(page, field) {
  await page.focus(field);
  await page.evaluate((name) => {
    window.keyWaits = [];
    const channel = new MessageChannel();
    let start = 0;
    channel.port1.onmessage = () => window.keyWaits.push(performance.now() - start);
    document.querySelector(name).addEventListener('keydown', (event) => {
      start = event.timeStamp;
      requestAnimationFrame(() => channel.port2.postMessage(0));
    }, true);
  }, field);
  const trace = path.join(os.tmpdir(), `page-bench-${process.pid}.json`);
  await page.tracing.start({ path: trace, categories: ['toplevel', 'devtools.timeline', 'cc'] });
  for (let i = 0; i < 120; ++i) {
    await page.keyboard.press(i % 2 === 0 ? 'Digit5' : 'Backspace');
    await new Promise((r) => setTimeout(r, 40));
  }
  await page.tracing.stop();
  const events = JSON.parse(fs.readFileSync(trace, 'utf8')).traceEvents;
  fs.unlinkSync(trace);
  const keydowns = events.filter((e) => e.name === 'EventDispatch' && e.args.data && e.args.data.type === 'keydown');
  const main = (e) => e.pid === keydowns[0].pid && e.tid === keydowns[0].tid;
  const frames = events.filter((e) => main(e) && e.name === 'ProxyMain::BeginMainFrame').sort((a, b) => a.ts - b.ts);
  const tasks = events.filter((e) => main(e) && e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask');
  const paths = [];
  const busy = [];
  for (const key of keydowns) {
    const frame = frames.find((f) => f.ts > key.ts);
    if (!frame) continue;
    const end = frame.ts + frame.dur;
    paths.push((end - key.ts) / 1000);
    busy.push(tasks.filter((t) => t.ts + t.dur > key.ts && t.ts < end)
      .reduce((sum, t) => sum + Math.min(end, t.ts + t.dur) - Math.max(key.ts, t.ts), 0) / 1000);
  }
  return { paths, busy, waits: await page.evaluate(() => window.keyWaits) };
}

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
  const typed = await keystrokes(page, '#edInput2');
  // A floor of its own: this page as it now stands, with no script, so that
  // a key changes only the field it is typed into: what the browser alone
  // pays for the designed window and the panel.
  const css = fs.readFileSync(path.join(folder, 'style.css'), 'utf8');
  const still = await page.evaluate(() => {
    for (const script of document.querySelectorAll('script')) script.remove();
    for (const input of document.querySelectorAll('input')) input.setAttribute('value', input.value);
    return document.documentElement.outerHTML;
  });
  const stillPage = await browser.newPage();
  await stillPage.setViewport({ width: 1280, height: 900 });
  await stillPage.setContent(still.replace(/<link[^>]*rel="stylesheet"[^>]*>/, () => `<style>${css}</style>`));
  const scriptless = await keystrokes(stillPage, '#edInput2');
  // The floor: a page of one field, in the same browser and run.
  const floorPage = await browser.newPage();
  await floorPage.setContent('<!doctype html><html lang="ru"><title>floor</title><input id="field">');
  const floor = await keystrokes(floorPage, '#field');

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
  const report = (what, page, one) => console.log(`${what}: median ${median(page).toFixed(2)} ms, ` +
    `p95 ${percentile(page, 0.95).toFixed(2)} ms; one-field page ${median(one).toFixed(2)} ms, ` +
    `p95 ${percentile(one, 0.95).toFixed(2)} ms; ratio ${(median(page) / median(one)).toFixed(2)}`);
  console.log('a keystroke into U1 with 7 readings, a voltmeter and the analysis open:');
  report('  its main-thread path, keydown to the end of the frame that shows it', typed.paths, floor.paths);
  report('  the main thread\'s work for it', typed.busy, floor.busy);
  report('  wall clock until that frame is painted', typed.waits, floor.waits);
  report('  the same page standing still, with no script: its main-thread path', scriptless.paths, floor.paths);
  console.log(`the page's files: ${plain} bytes, ${gzipped} gzip-compressed`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
