// SPDX-License-Identifier: GPL-3.0-or-later
// Print ("печать / PDF"): the desktop's report, section by section, as
// the core writes it, under each page's foot; its plot is the page's own.
const printedReport = document.getElementById('printedReport');
// The page's feet as a constructed style sheet, not an inline style: the
// page's Content-Security-Policy may leave those out.
const printedPageStyle = new CSSStyleSheet();
document.adoptedStyleSheets = [...document.adoptedStyleSheets, printedPageStyle];
const cssString = (text) => '"' + text.replace(/["\\]/g, (c) => '\\' + c).replace(/\n/g, '\\A ') + '"';

export function fillPrintedReport(lab) {
  const printed = JSON.parse(lab.printed());
  printedReport.replaceChildren(...printed.sections.map((section) => {
    const element = document.createElement('section');
    if (section.heading) {
      const heading = document.createElement('h2');
      heading.textContent = section.heading;
      element.appendChild(heading);
    }
    if (section.plot) {
      const plot = document.getElementById('plot').cloneNode(true);
      plot.removeAttribute('id');
      plot.setAttribute('class', 'printed-plot');
      element.appendChild(plot);
    } else {
      // The core's HTML, every text in it escaped.
      element.insertAdjacentHTML('beforeend', section.body);
    }
    return element;
  }));
  const [before, between, after] = printed.pageOf.map(cssString);
  printedPageStyle.replaceSync(`@page { @bottom-left { content: ${cssString(printed.whose)}; } ` +
    `@bottom-right { content: ${before} counter(page) ${between} counter(pages) ${after}; } }`);
}
