// SPDX-License-Identifier: GPL-3.0-or-later
// page_checks.js BUILD_WEB CALC_SCRIPT: the page in Chromium beyond the
// window's scenarios: the error box, a pasted block, a file opened and
// saved, the print, a phone's screen, the WCAG 2 A and AA rules of axe-core in both
// layouts, and a reload with the server gone (the last sessions are
// page_sessions.js's).
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, openPage } = require('./browser');
const { failures, check, typeInto, run } = require('./checking');

const readings = [['edInput1', '3'], ['edInput2', '1,45'], ['edInput3', '1,35'], ['edInput4', '1,25'],
  ['edInput9', '0,10'], ['edInput10', '0,20'], ['edInput11', '0,30']];

// The designed window's captions, instructions and places, as the core's
// layout has them.
async function designedWindow(page) {
  const shown = await page.evaluate(() => {
    const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return [r.width, r.height]; };
    const origin = document.getElementById('window').getBoundingClientRect();
    const at = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return [r.left - origin.left, r.top - origin.top]; };
    return {
      captions: ['Label1', 'Label10', 'Label17', 'Label24', 'bbRun', 'bbRun2', 'Button1'].map((id) => document.getElementById(id).textContent),
      memo: document.getElementById('Memo1').value.split('\n').length,
      count: [at('edInput1'), box('edInput1')],
      run: [at('bbRun'), box('bbRun')],
      size: box('window'),
    };
  });
  check(JSON.stringify(shown.captions) === JSON.stringify(['число измерений', 'результаты  расчетов',
    'ток короткого замыкания (А)', '1', 'Пуск', 'Далее', 'очистить']), `the window's captions: ${shown.captions.join(' | ')}`);
  check(shown.memo === 18, 'the instructions have their 18 lines');
  check(JSON.stringify(shown.count) === '[[51,34],[33,21]]' && JSON.stringify(shown.run) === '[[325,544],[57,25]]' &&
    JSON.stringify(shown.size) === '[792,616]', `the designed places and sizes: ${JSON.stringify(shown)}`);
}

async function errorBox(page) {
  await typeInto(page, 'edInput1', 'abc');
  await page.click('#bbRun');
  const shown = await page.evaluate(() => {
    const box = document.getElementById('errorBox');
    return { open: box.open, kind: box.dataset.errorClass, message: box.querySelector('[data-message]').textContent,
      focused: document.activeElement.id };
  });
  check(shown.open && shown.kind === 'EConvertError', 'an error opens the modal box with its class');
  check(shown.message === "'abc' is not a valid integer value.", 'the box says what the desktop box says');
  check(shown.focused === 'errorOk', 'OK has the focus');
  await page.keyboard.press('Enter');
  const after = await page.evaluate(() => ({ open: document.getElementById('errorBox').open,
    focused: document.activeElement.id }));
  check(!after.open && after.focused === 'bbRun', 'Enter on OK closes it; the focus is back on "Пуск"');
  for (const [name, text] of readings) await typeInto(page, name, text);
  await page.click('#bbRun');
  const emf = await page.$eval('#edOutput1', (e) => e.value);
  check(emf === '1,55', 'the page goes on: "Пуск" computes after the box');
  const focus = await page.evaluate(() => document.activeElement.id);
  check(focus === 'edOutput22', 'after "Пуск" the focus is in the first chosen EMF cell');
}

async function pasteBlock(page) {
  await typeInto(page, 'edInput1', '2');
  await page.focus('#edInput2');
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', '1,45\t0,10\r\n1,35\t0,20\r\n');
    document.getElementById('edInput2').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data,
      bubbles: true, cancelable: true }));
  });
  const values = await page.evaluate(() => ['edInput2', 'edInput3', 'edInput9', 'edInput10']
    .map((n) => document.getElementById(n).value));
  check(JSON.stringify(values) === JSON.stringify(['1,45', '1,35', '0,10', '0,20']),
    'a two-column block pasted into U of row 1 fills both columns');
}

// "копировать" puts the results on the clipboard as the desktop does, as
// text for a spreadsheet and as HTML.
async function copied(browser, url) {
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await openPage(browser, url + '?separator=,');
  for (const [name, text] of readings) await typeInto(page, name, text);
  await page.click('#copy');
  // The write is a promise the click does not wait for: read until it is there.
  const clipboard = await page.evaluate(async () => {
    for (let i = 0; i < 100; ++i) {
      const items = await navigator.clipboard.read();
      if (items.length && items[0].types.includes('text/plain') && items[0].types.includes('text/html'))
        return { text: await (await items[0].getType('text/plain')).text(),
          html: await (await items[0].getType('text/html')).text() };
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    return { text: '', html: '' };
  });
  check(clipboard.text.includes('1,550 ± 0,012') && clipboard.text.includes('\t'),
    'the results go to the clipboard tab-separated');
  check(clipboard.html.includes('<table') && clipboard.html.includes('1,550'), 'and as an HTML table');
  await page.close();
}

// A readings file dropped on the page opens as one chosen does.
async function dropped(page, calcScript) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-drop-'));
  const script = path.join(folder, 'script.txt');
  const saved = path.join(folder, 'r.csv');
  fs.writeFileSync(script, 'separator ,\n' + readings.map(([n, t]) => `type ${n} "${t}"`).join('\n') +
    `\nsave ${saved}\n`);
  execFileSync(calcScript, [script], { env: { ...process.env, LC_ALL: 'C' } });
  const bytes = fs.readFileSync(saved).toString('base64');
  fs.rmSync(folder, { recursive: true, force: true });
  const drop = () => page.evaluate((base64) => {
    const data = new DataTransfer();
    const raw = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    data.items.add(new File([raw], 'r.csv', { type: 'text/csv' }));
    document.getElementById('window').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true,
      cancelable: true }));
  }, bytes);
  // Over what the window holds it asks first, as the desktop does.
  await typeInto(page, 'edInput2', '9,99');
  let asked = '';
  page.once('dialog', (dialog) => { asked = dialog.message(); dialog.dismiss(); });
  await drop();
  await new Promise((resolve) => setTimeout(resolve, 200));
  check(asked.startsWith('Заменить то, что введено') && await page.$eval('#edInput2', (e) => e.value) === '9,99',
    `a file dropped over typed readings asks first, and "Отмена" keeps them: ${asked}`);
  page.once('dialog', (dialog) => dialog.accept());
  await drop();
  await page.waitForFunction(() => document.getElementById('edInput2').value === '1,45');
  check(await page.$eval('#edInput1', (e) => e.value) === '3', 'a readings file dropped on the page opens');
}

async function filesOpenedAndSaved(page, calcScript) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-files-'));
  const script = path.join(folder, 'script.txt');
  const saved = path.join(folder, 'calc-script.csv');
  fs.writeFileSync(script, 'separator ,\n' + readings.map(([n, t]) => `type ${n} "${t}"`).join('\n') +
    `\nmeter V class "1,5" "3"\nheader "Иванова А." "Ф-101" "ЭДС" "2026-12-25"\nsave ${saved}\n`);
  execFileSync(calcScript, [script], { env: { ...process.env, LC_ALL: 'C' } });
  const chooser = page.waitForFileChooser();
  await page.click('#open');
  await (await chooser).accept([saved]);
  await page.waitForFunction(() => document.getElementById('edInput4').value === '1,25');
  const count = await page.$eval('#edInput1', (e) => e.value);
  check(count === '3', 'a readings file saved by calc-script opens into the page');
  const parts = await page.evaluate(() => ['headerStudent', 'headerGroup', 'meterV-kind', 'meterV-a', 'meterV-b']
    .map((id) => document.getElementById(id).value));
  check(JSON.stringify(parts) === JSON.stringify(['Иванова А.', 'Ф-101', 'class', '1,5', '3']),
    `with whose work it is and its meters: ${parts.join(' | ')}`);
  const client = await page.target().createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  await page.click('#save');
  // Named from the header, as the desktop names it.
  const downloaded = path.join(folder, 'Иванова_Ф-101_ЭДС.csv');
  for (let i = 0; i < 100 && !fs.existsSync(downloaded); ++i) await new Promise((r) => setTimeout(r, 50));
  check(fs.existsSync(downloaded) && fs.readFileSync(downloaded).equals(fs.readFileSync(saved)),
    `the page saves the same bytes as calc-script, named from the header: ${fs.readdirSync(folder).join(' ')}`);
  fs.rmSync(folder, { recursive: true, force: true });
}

// A file as Excel saves it on a Russian Windows, in Windows-1251 or in
// UTF-16: the page hands its bytes to the core, which reads whose work it
// is and says which encoding the file was in.
async function otherEncodings(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-encodings-'));
  const replace = (dialog) => dialog.accept();  // each over the one before
  page.on('dialog', replace);
  const text = 'U;I\r\n1,45;0,10\r\n1,35;0,20\r\n\r\nстудент;Ёлкина Щ.\r\nгруппа;ФИ-21\r\n';
  const windows1251 = Buffer.from(Array.from(text, (c) => {
    const code = c.codePointAt(0);
    if (code < 0x80) return code;
    if (code === 0x401) return 0xA8;
    return code - 0x410 + 0xC0;  // А..я
  }));
  const utf16 = Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from(text, 'utf16le')]);
  for (const [name, bytes] of [['Windows-1251', windows1251], ['UTF-16', utf16]]) {
    const file = path.join(folder, name + '.csv');
    fs.writeFileSync(file, bytes);
    const chooser = page.waitForFileChooser();
    await page.click('#open');
    await (await chooser).accept([file]);
    await page.waitForFunction(() => document.getElementById('errorBox').open);
    const shown = await page.evaluate(() => ({ student: document.getElementById('headerStudent').value,
      box: document.querySelector('#errorBox [data-message]').textContent, U2: document.getElementById('edInput3').value }));
    check(shown.student === 'Ёлкина Щ.' && shown.U2 === '1,35' && shown.box.includes('прочитан в кодировке ' + name),
      `a file in ${name} opens, its header read, and says so: ${JSON.stringify(shown)}`);
    await page.click('#errorOk');
  }
  // A text that is no readings is refused, naming its line, and what the
  // page holds stays.
  const notReadings = path.join(folder, 'notes.csv');
  fs.writeFileSync(notReadings, 'hello;world\n1;2;3\n');
  const chooser = page.waitForFileChooser();
  await page.click('#open');
  await (await chooser).accept([notReadings]);
  await page.waitForFunction(() => document.getElementById('errorBox').open);
  const refused = await page.evaluate(() => [document.querySelector('#errorBox [data-message]').textContent,
    document.getElementById('edInput3').value]);
  check(refused[0].startsWith('строка 1: это не показания') && refused[1] === '1,35',
    `a file of no readings is refused at its line, the readings kept: ${refused.join(' | ')}`);
  await page.click('#errorOk');
  page.off('dialog', replace);
  fs.rmSync(folder, { recursive: true, force: true });
}

// The panel's numbers against calc-script's analysis of the same session,
// the Monte Carlo's ends included, with a class voltmeter and a digital
// ammeter set through the panel and a reading left out.
async function analysisPanel(page, calcScript) {
  const seven = [['edInput1', '5'], ['edInput2', '1,45'], ['edInput3', '1,35'], ['edInput4', '1,26'],
    ['edInput5', '1,14'], ['edInput6', '1,05'], ['edInput9', '0,10'], ['edInput10', '0,20'], ['edInput11', '0,30'],
    ['edInput12', '0,40'], ['edInput13', '0,50']];
  for (const [name, text] of seven) await typeInto(page, name, text);
  await page.select('#meterV-kind', 'class');
  await typeInto(page, 'meterV-a', '1,5');
  await typeInto(page, 'meterV-b', '3');
  await page.select('#meterA-kind', 'digital');
  await typeInto(page, 'meterA-a', '0,5');
  await typeInto(page, 'meterA-b', '2');
  await page.click('#include-3');
  await page.waitForFunction(() => document.getElementById('monteCarloStatus').dataset.done !== undefined,
    { timeout: 60000 });
  // The table as the page shows it, row by row, cell by cell.
  const shown = await page.evaluate(() => Array.from(document.querySelectorAll('#results tbody tr'))
    .map((tr) => Array.from(tr.children).map((cell) => cell.textContent)));

  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-analysis-'));
  const script = path.join(folder, 'script.txt');
  fs.writeFileSync(script, 'separator ,\n' + seven.map(([n, t]) => `type ${n} "${t}"`).join('\n') +
    '\nmeter V class "1,5" "3"\nmeter A digital "0,5" "2"\nexclude 3\nview ru\n');
  const line = execFileSync(calcScript, [script], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } })
    .split('\n').find((l) => l.startsWith('view '));
  fs.rmSync(folder, { recursive: true, force: true });
  const expected = JSON.parse(line.slice('view '.length));
  const rows = expected.results.rows.map((r) => r.cells);
  check(JSON.stringify(shown) === JSON.stringify(rows),
    `the analysis panel's cells are calc-script's view, the Monte Carlo's included: ${JSON.stringify(shown)}`);
  const notes = await page.evaluate(() => Array.from(document.querySelectorAll('#notes li'), (n) => n.textContent));
  check(JSON.stringify(notes) === JSON.stringify(expected.notes.map((n) => n.text)),
    `its notes are calc-script's: ${notes.join(' | ')}`);
}

// "печать / PDF": the desktop report's sections in its order on A4 pages,
// each page's foot saying whose report it is and which page of how many,
// the results as calc-script gives them once the Monte Carlo is in.
async function printed(page) {
  const expected = await page.evaluate(() => ['E', 'r'].map((q) =>
    document.querySelector(`td[data-quantity="${q}"][data-column="1"]`).textContent));
  await typeInto(page, 'headerStudent', 'Иванова А.');
  await typeInto(page, 'headerGroup', 'Ф-101');
  // Headless Chromium cannot show its print dialog: the page's call is kept.
  await page.evaluate(() => { window.print = () => { window.printAsked = true; }; });
  await page.click('#print');
  await page.waitForFunction(() => window.printAsked, { timeout: 60000 });
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-print-'));
  const pdf = path.join(folder, 'report.pdf');
  await page.pdf({ path: pdf, format: 'A4' });
  const pages = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\f')
    .filter((text) => text.trim());
  fs.rmSync(folder, { recursive: true, force: true });
  const text = pages.join('\n');
  const headings = ['Расчеты ЭДС и внутреннего сопротивления', 'Показания приборов', 'Приборы', 'Результаты',
    'График', 'Пары измерений и выбранные близкие значения', 'Метод'];
  let at = 0;
  const order = headings.map((h) => (at = text.indexOf(h, at)));
  check(order.every((i) => i >= 0), `the print has the report's sections in order: ${order.join(' ')}`);
  const feet = pages.map((p, i) => p.includes('Иванова А., Ф-101') && p.includes(`стр. ${i + 1} из ${pages.length}`));
  check(pages.length >= 2 && feet.every(Boolean), `each of its ${pages.length} pages says whose it is and which page`);
  check(expected.every((t) => t && text.includes(t)), `its results are the panel's: ${expected.join(', ')}`);
  check(!text.includes('…'), 'the print waited for the Monte Carlo');
}

async function phone(browser, url) {
  const page = await openPage(browser, url + '?separator=,', { width: 390, height: 844, isMobile: true,
    hasTouch: true });
  const layout = await page.evaluate(() => {
    const controls = Array.from(document.querySelectorAll('#window input, #window button, #window textarea'));
    return {
      scrollWidth: document.documentElement.scrollWidth,
      width: window.innerWidth,
      hidden: controls.filter((e) => e.getClientRects().length === 0).map((e) => e.id),
      outside: controls.filter((e) => { const r = e.getBoundingClientRect(); return r.left < 0 || r.right > innerWidth; })
        .map((e) => e.id),
      decimal: controls.filter((e) => e.tagName === 'INPUT').every((e) => e.inputMode === 'decimal'),
      // The count's caption and field on one row, the readings as a table.
      countRow: (() => { const a = document.getElementById('Label1').getBoundingClientRect();
        const b = document.getElementById('edInput1').getBoundingClientRect(); return a.bottom > b.top && a.top < b.bottom; })(),
      readingRows: (() => { const u = document.getElementById('edInput3').getBoundingClientRect();
        const i = document.getElementById('edInput10').getBoundingClientRect(); return Math.abs(u.top - i.top) < 1 && u.right <= i.left; })(),
      caption: document.getElementById('Label1').textContent,
      count: controls.length,
    };
  });
  check(layout.count === 113, 'the phone has all 109 fields, 3 buttons and the instructions');
  check(layout.hidden.length === 0, 'no control is hidden on a phone: ' + layout.hidden.join(' '));
  check(layout.outside.length === 0 && layout.scrollWidth <= layout.width,
    'nothing overflows a 390 px screen horizontally: ' + layout.outside.join(' '));
  check(layout.decimal, 'every field asks for the number keyboard');
  check(layout.countRow && layout.readingRows && layout.caption === 'число измерений',
    'one column: the count beside its caption, U and I of a row side by side');
  for (const [name, text] of readings) await typeInto(page, name, text);
  await page.click('#bbRun');
  check(await page.$eval('#edOutput44', (e) => e.value) === '1', 'a phone computes as the desktop does');
  await page.close();
}

// A phone's and a tablet's one column, measured once three readings are
// typed: captions as large as the fields, buttons and boxes of 44 px, every
// other target at least 24 px, each of the panel's fields under a caption
// one sees, the plot with its axes' names, "Пуск" within a screen of the
// last reading (the pairs the count does not use left out), and a caption
// that must break breaking at its soft hyphens; at 1280 px the results
// table whole.
async function layouts(browser, url) {
  for (const [width, height] of [[390, 844], [768, 1024]]) {
    const page = await openPage(browser, url + '?separator=,', { width, height, isMobile: true, hasTouch: true });
    for (const [name, text] of readings) await typeInto(page, name, text);
    const m = await page.evaluate(() => {
      const visible = (e) => e.getClientRects().length > 0;
      const all = (selector) => Array.from(document.querySelectorAll(selector)).filter(visible);
      const box = (e) => e.getBoundingClientRect();
      const size = (e) => parseFloat(getComputedStyle(e).fontSize);
      const captions = all('#window .label, #window .message, #window .memo, #analysis .meter-field span, #notes li');
      return {
        smallCaptions: captions.filter((e) => size(e) < 14).map((e) => e.id || e.textContent.slice(0, 20)),
        smallButtons: all('#window .button, #commands button, #analysis input[type="checkbox"]')
          .filter((e) => box(e).height < 44 || box(e).width < 44).map((e) => e.id),
        smallTargets: all('#window input, #analysis input, select').filter((e) => box(e).height < 24).map((e) => e.id),
        uncaptioned: all('#analysis input[type="text"], #analysis input[type="date"]').filter((e) => {
          const label = e.closest('label');
          return !label || !Array.from(label.children).some((c) => c !== e && visible(c) && c.textContent.trim());
        }).map((e) => e.id),
        plot: [box(document.getElementById('plot')).height,
          Array.from(document.querySelectorAll('#plot .plot-title'), (t) => t.textContent).join(' | ')],
        fromLastReadingToRun: box(document.getElementById('bbRun')).top - box(document.getElementById('edInput11')).bottom,
        unusedPairsShown: all('#edOutput5, #edOutput21').length,
        heading: [document.getElementById('Label12').textContent.includes('\u00AD'),
          getComputedStyle(document.getElementById('Label12')).overflowWrap],
        overflow: document.documentElement.scrollWidth - window.innerWidth,
      };
    });
    const at = `${width}×${height}`;
    check(m.smallCaptions.length === 0, `${at}: every caption of at least 14 px: ${m.smallCaptions.join(' ')}`);
    check(m.smallButtons.length === 0, `${at}: buttons and boxes of 44 px: ${m.smallButtons.join(' ')}`);
    check(m.smallTargets.length === 0, `${at}: every field and list of 24 px at least: ${m.smallTargets.join(' ')}`);
    check(m.uncaptioned.length === 0, `${at}: every field of the panel under a caption: ${m.uncaptioned.join(' ')}`);
    check(m.plot[0] > 100 && m.plot[1] === 'U, В | I, А', `${at}: the plot, ${Math.round(m.plot[0])} px, ${m.plot[1]}`);
    check(m.fromLastReadingToRun < height && m.unusedPairsShown === 0,
      `${at}: "Пуск" ${Math.round(m.fromLastReadingToRun)} px below the last reading, the unused pairs left out`);
    check(m.heading[0] && m.heading[1] === 'normal', `${at}: a long caption breaks at its soft hyphens only`);
    check(m.overflow <= 0, `${at}: nothing wider than the screen (${m.overflow} px)`);
    await page.close();
  }
  const page = await openPage(browser, url + '?separator=,', { width: 1280, height: 1024 });
  for (const [name, text] of readings) await typeInto(page, name, text);
  const table = await page.$eval('#resultsScroll', (e) => [e.scrollWidth, e.clientWidth]);
  check(table[0] <= table[1], `1280 px: the results table whole (${table[0]} ≤ ${table[1]} px)`);
  // Typed wide, then narrowed (a window made smaller, a tablet turned):
  // the rows the count does not use are left out there too.
  await page.setViewport({ width: 390, height: 844 });
  // The media query's change is told in the next rendering step, before
  // its animation frames.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const narrowed = await page.evaluate(() => [
    document.querySelectorAll('#edOutput5.row-unused, #edOutput21.row-unused').length,
    document.querySelectorAll('#edInput2.row-unused, #edOutput3.row-unused').length]);
  check(narrowed[0] === 2 && narrowed[1] === 0, `narrowed to 390 px: the unused pairs left out, the used kept (${narrowed})`);
  await page.close();
}

// The keys of the page: Enter in a field does nothing at the designed
// window's widths and goes to the next field on a phone's; Alt+R runs
// "пересчитать" and Ctrl+R is left to the browser; the focus ring is 2 px.
async function keys(browser, url) {
  for (const [width, name, next] of [[1280, 'the designed window', 'edInput2'], [390, 'a phone', 'edInput3']]) {
    const page = await openPage(browser, url + '?separator=,', { width, height: 844 });
    await typeInto(page, 'edInput1', '3');
    await typeInto(page, 'edInput2', '1,45');
    await page.keyboard.press('Enter');
    const focused = await page.evaluate(() => [document.activeElement.id, document.getElementById('edInput2').value]);
    check(focused[0] === next && focused[1] === '1,45', `Enter on ${name}: the focus on ${focused[0]}`);
    if (width === 1280) {
      const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineWidth);
      check(ring === '2px', `a focus ring of 2 px: ${ring}`);
      for (const [n, t] of readings) await typeInto(page, n, t);
      await page.click('#bbRun');
      await typeInto(page, 'edOutput22', '1,55');
      await page.click('#bbRun2');
      await typeInto(page, 'edInput3', '1,36');
      const before = await page.$eval('#edOutput1', (e) => e.value);
      // "пересчитать" can be used once the view has seen the correction.
      await page.waitForFunction(() => !document.getElementById('recompute').disabled);
      await page.keyboard.down('Alt');
      await page.keyboard.press('KeyR');
      await page.keyboard.up('Alt');
      if (await page.$eval('#errorBox', (e) => e.open)) await page.click('#errorOk');
      const after = await page.$eval('#edOutput1', (e) => e.value);
      check(before !== after && await page.$eval('#recompute', (e) => e.disabled),
        `Alt+R runs "пересчитать": pair 1–2 ${before} → ${after}`);
      const title = await page.$eval('#recompute', (e) => e.title);
      check(title.endsWith('(Alt+R)'), `its title names the key: ${title}`);
      const reloadKept = await page.evaluate(() => {
        const event = new KeyboardEvent('keydown', { key: 'r', code: 'KeyR', ctrlKey: true, bubbles: true,
          cancelable: true });
        document.dispatchEvent(event);
        return !event.defaultPrevented;
      });
      check(reloadKept, 'Ctrl+R is the browser\'s reload, not taken by the page');
    }
    await page.close();
  }
}

// The page's Content-Security-Policy holds: nothing the page did was
// refused by it, and a script put into the page inline does not run (the
// check runs through DevTools, which the policy lets evaluate, so it adds
// a script element as an attacker's text would).
async function underItsPolicy(page) {
  const refused = await page.evaluate(() => window.refusedByPolicy || []);
  check(refused.length === 0, `nothing the page does is refused by its policy: ${refused.join('; ')}`);
  const injected = await page.evaluate(() => new Promise((resolve) => {
    const script = document.createElement('script');
    script.textContent = 'window.injectedRan = true';
    document.head.appendChild(script);
    setTimeout(() => resolve([window.injectedRan === true, (window.refusedByPolicy || []).join('; ')]), 100);
  }));
  check(!injected[0] && injected[1].startsWith('script-src'), `an inline script is refused: ${injected}`);
}

async function accessibility(browser, url, axeSource) {
  for (const [width, height, name] of [[1280, 900, 'the designed window'], [390, 844, 'one column']]) {
    const page = await openPage(browser, url + '?separator=,', { width, height }, { bypassPolicy: true });
    for (const [field, text] of readings) await typeInto(page, field, text);
    await page.click('#bbRun');
    await page.addScriptTag({ content: axeSource });
    const result = await page.evaluate(() => window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa'] }));
    const found = result.violations.map((v) => `${v.id} (${v.nodes.length}: ${v.nodes[0].target.join(' ')})`);
    check(found.length === 0, `axe-core, WCAG 2 A and AA, ${name}: ${found.join('; ') || 'no violation'}`);
    await page.close();
  }
}

async function offline(browser, folder) {
  const server = await serve(folder);
  const page = await openPage(browser, server.url + '?separator=,');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('html[data-ready]');
  const controlled = await page.evaluate(() => Boolean(navigator.serviceWorker.controller));
  await server.close();
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('html[data-ready]', { timeout: 20000 });
  for (const [name, text] of readings) await typeInto(page, name, text);
  await page.click('#bbRun');
  const emf = await page.$eval('#edOutput1', (e) => e.value);
  check(controlled && emf === '1,55', 'with the server stopped the page reloads and computes');
  await page.close();
}

async function main() {
  const [folder, calcScript] = process.argv.slice(2).map((p) => path.resolve(p));
  const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const server = await serve(folder);
  const browser = await launch();
  try {
    let page = await openPage(browser, server.url + '?separator=,');
    await designedWindow(page);
    await errorBox(page);
    await page.close();
    page = await openPage(browser, server.url + '?separator=,');
    await pasteBlock(page);
    await page.close();
    page = await openPage(browser, server.url + '?separator=,');
    await filesOpenedAndSaved(page, calcScript);
    await dropped(page, calcScript);
    await otherEncodings(page);
    check(page.pageErrors.length === 0, 'no script error: ' + page.pageErrors.join('; '));
    await page.close();
    page = await openPage(browser, server.url + '?separator=,');
    await analysisPanel(page, calcScript);
    await printed(page);
    await underItsPolicy(page);
    await page.close();
    page = await openPage(browser, server.url + '?separator=.&lang=en');
    const english = await page.evaluate(() => [document.getElementById('copy').textContent,
      document.getElementById('analysisTitle').textContent, document.documentElement.lang,
      document.getElementById('edInput2').getAttribute('aria-label')]);
    check(JSON.stringify(english) === JSON.stringify(['copy', 'analysis', 'en', 'U, row 1']),
      `?lang=en gives the core's English texts: ${english.join(' | ')}`);
    await page.close();
    await copied(browser, server.url);
    await keys(browser, server.url);
    await layouts(browser, server.url);
    await phone(browser, server.url);
    await accessibility(browser, server.url, axeSource);
    await offline(browser, folder);
  } finally {
    await browser.close();
    await server.close();
  }
  return failures.length ? 1 : 0;
}

run(main);
