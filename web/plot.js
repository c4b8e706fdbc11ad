// SPDX-License-Identifier: GPL-3.0-or-later
// The plot (calc/plot's model, in data units) as an SVG picture.
import { say } from './dom.js';

const svgNS = 'http://www.w3.org/2000/svg';

// The plot in data units from the core, mapped to the picture.  Its
// parts are made once, each in a group of its own so that they paint in
// the same order; a keystroke changes only the attributes that moved.
const plotWidth = 360, plotHeight = 240, plotLeft = 44, plotRight = 22, plotTop = 8, plotBottom = 40;
let plotGroups = null;

function svgElement(name, attributes, parent) {
  const e = document.createElementNS(svgNS, name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
  if (parent) parent.appendChild(e);
  return e;
}

function setAttributes(e, attributes, text) {
  for (const [k, v] of Object.entries(attributes)) {
    const value = String(v);
    if (e.getAttribute(k) !== value) e.setAttribute(k, value);
  }
  if (text !== undefined) say(e, text);
}

// The group's first `count` children, made or removed to fit.
function pool(group, count, name) {
  while (group.childElementCount > count) group.lastElementChild.remove();
  while (group.childElementCount < count) svgElement(name, {}, group);
  return Array.from(group.children);
}

export function drawPlot(p) {
  const svg = document.getElementById('plot');
  if (!plotGroups) {
    svgElement('rect', { x: 0.5, y: 0.5, width: plotWidth - 1, height: plotHeight - 1, class: 'plot-frame' }, svg);
    plotGroups = {};
    for (const name of ['grid', 'ticks', 'titles', 'band', 'line', 'points', 'marks', 'text'])
      plotGroups[name] = svgElement('g', {}, svg);
  }
  const g = plotGroups;
  const placed = !p.notPlaced;
  const fitted = placed && p.hasFit;
  const x = (I) => plotLeft + (I - p.I.min) / (p.I.max - p.I.min) * (plotWidth - plotLeft - plotRight);
  const y = (U) => plotHeight - plotBottom - (U - p.U.min) / (p.U.max - p.U.min) * (plotHeight - plotTop - plotBottom);
  // The grid in one path; each tick's label a text of its own.
  const [grid] = pool(g.grid, placed ? 1 : 0, 'path');
  if (grid) {
    const d = p.I.ticks.map(([value]) => `M${x(value)} ${plotTop}V${plotHeight - plotBottom}`)
      .concat(p.U.ticks.map(([value]) => `M${plotLeft} ${y(value)}H${plotWidth - plotRight}`));
    setAttributes(grid, { d: d.join(''), class: 'plot-grid' });
  }
  const ticks = placed ? p.I.ticks.map(([value, label]) =>
    [{ x: x(value), y: plotHeight - plotBottom + 14, 'text-anchor': 'middle' }, label])
    .concat(p.U.ticks.map(([value, label]) => [{ x: plotLeft - 4, y: y(value) + 4, 'text-anchor': 'end' }, label])) : [];
  pool(g.ticks, ticks.length, 'text').forEach((e, i) =>
    setAttributes(e, Object.assign({ class: 'plot-tick' }, ticks[i][0]), ticks[i][1]));
  // The axes' names, as the desktop's plot has them.
  const titles = placed ? [[{ x: plotLeft + 4, y: plotTop + 12, 'text-anchor': 'start' }, p.titles.U],
    [{ x: (plotLeft + plotWidth - plotRight) / 2, y: plotHeight - 4, 'text-anchor': 'middle' }, p.titles.I]] : [];
  pool(g.titles, titles.length, 'text').forEach((e, i) =>
    setAttributes(e, Object.assign({ class: 'plot-title' }, titles[i][0]), titles[i][1]));
  const [band] = pool(g.band, fitted && p.band.length ? 1 : 0, 'polygon');
  if (band) {
    const upper = p.band.map((b) => `${x(b[0])},${y(b[2])}`);
    const lower = p.band.slice().reverse().map((b) => `${x(b[0])},${y(b[1])}`);
    setAttributes(band, { points: upper.concat(lower).join(' '), class: 'plot-band' });
  }
  const [line] = pool(g.line, fitted ? 1 : 0, 'line');
  if (line) {
    setAttributes(line, { x1: x(0), y1: y(p.E), x2: x(p.lineToI), y2: y(p.E - p.r * p.lineToI), class: 'plot-line' });
  }
  const points = placed ? p.points : [];
  pool(g.points, points.length, 'circle').forEach((e, i) => setAttributes(e, {
    cx: x(points[i].I), cy: y(points[i].U), r: 3,
    class: 'point' + (points[i].included ? '' : ' left-out') + (points[i].suspect ? ' suspect' : ''),
  }));
  // E where the line meets the U axis, Isc where it meets the I axis.
  const marks = [];
  if (fitted) {
    const e = [x(0), y(p.E)];
    marks.push(['path', { d: `M${e[0]} ${e[1]}l6 -3v6z`, class: 'plot-mark' }],
      ['text', { x: e[0] + 8, y: e[1] + 12, class: 'plot-mark-text' }, 'E']);
    if (p.Isc !== null) {
      const i = [x(p.Isc), y(0)];
      marks.push(['path', { d: `M${i[0]} ${i[1]}l-3 -6h6z`, class: 'plot-mark' }],
        ['text', { x: i[0] - 4, y: i[1] - 8, 'text-anchor': 'end', class: 'plot-mark-text' }, p.titles.Isc]);
    }
  }
  if (g.marks.childElementCount !== marks.length ||
    Array.from(g.marks.children).some((e, i) => e.tagName !== marks[i][0])) {
    g.marks.replaceChildren(...marks.map(([name]) => svgElement(name, {})));
  }
  Array.from(g.marks.children).forEach((e, i) => setAttributes(e, marks[i][1], marks[i][2]));
  const said = p.notPlaced ? [{ x: 10, y: 20 }, p.notPlaced]
    : p.noLine ? [{ x: plotLeft + 6, y: plotTop + 14 }, p.noLine] : null;
  const [text] = pool(g.text, said ? 1 : 0, 'text');
  if (text) setAttributes(text, Object.assign({ class: 'plot-text' }, said[0]), said[1]);
}
