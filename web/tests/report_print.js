// SPDX-License-Identifier: GPL-3.0-or-later
// report_print.js REPORT_TOOL: the teacher's HTML summary printed by
// headless Chromium: each group starts an A4 landscape page with its counts,
// medians and two charts, its table after them; the page loads nothing.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch } = require('./browser');
const { failures, check, run } = require('./checking');

async function main() {
  const tool = process.argv[2];
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'report-print-'));
  const files = [];
  // Groups small enough for a page each: the count of pages tells where
  // each starts.
  const groups = [['ФИ-21', 4], ['ФИ-22', 3]];
  for (const [group, count] of groups) {
    for (let k = 0; k < count; ++k) {
      const file = path.join(folder, `${group}-${k}.csv`);
      fs.writeFileSync(file, `U;I\n1,4${k};0,10\n1,3${k};0,20\n1,2${k};0,30\n\nстудент;Студент ${group} ${k}\n` +
        `группа;${group}\n`);
      files.push(file);
    }
  }
  const html = path.join(folder, 'group.html');
  try {
    execFileSync(tool, ['--format', 'html', '-o', html].concat(files));
  } catch (error) {
    check(error.status === 0, `the report's status ${error.status}`);
  }
  const text = fs.readFileSync(html, 'utf8');
  check(!/\s(src|href)=/.test(text), 'the page loads nothing');
  check((text.match(/<svg /g) || []).length === 4, 'two charts a group');
  const browser = await launch();
  const page = await browser.newPage();
  await page.goto('file://' + html, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  const shown = await page.evaluate(() => ({
    groups: Array.from(document.querySelectorAll('section.group h2'), (h) => h.textContent),
    rows: Array.from(document.querySelectorAll('section.group'), (s) => s.querySelectorAll('tbody tr').length),
    marks: Array.from(document.querySelectorAll('svg'), (s) => s.querySelectorAll('circle').length),
  }));
  check(JSON.stringify(shown.groups) === '["ФИ-21","ФИ-22"]', `the groups: ${shown.groups}`);
  check(JSON.stringify(shown.rows) === '[4,3]', `a row a work: ${shown.rows}`);
  check(JSON.stringify(shown.marks) === '[4,4,3,3]', `a mark a work in each chart: ${shown.marks}`);
  const pdf = Buffer.from(await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  await browser.close();
  const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  check(pages === groups.length, `a page a group: ${pages} pages for ${groups.length} groups`);
  const box = /\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]/.exec(pdf.toString('latin1'));
  check(box && Number(box[1]) > Number(box[2]) && Math.abs(Number(box[1]) - 842) < 2,
    `A4 landscape: ${box && box.slice(1).join(' × ')}`);
  fs.rmSync(folder, { recursive: true, force: true });
  return failures.length ? 1 : 0;
}

run(main);
