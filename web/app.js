// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the designed window built from the core's layout, each control
// bound to the core's handlers, and the analysis panel beside it.  It keeps
// no state of its own: after every event it shows what the core's view of
// the lab work says.
import { buildPanel, showHeader, showView } from './analysis_panel.js';
import { chosenLanguage, decimalSeparator, loadCore, switchLanguage } from './core_loading.js';
import { build, fitFont, phoneLayout, renderWindow, showCaptionsFor, showRowsInUse } from './designed_window.js';
import { download, watchFiles } from './files.js';
import { changedNow, remember, rememberNow, startSessions } from './last_session.js';
import { monteCarloAfter, monteCarloHere, startWorker } from './monte_carlo.js';
import { drawPlot } from './plot.js';
import { fillPrintedReport } from './printed_report.js';
import { watchForNewVersions } from './update_offer.js';

const errorBox = document.getElementById('errorBox');
const errorMessage = errorBox.querySelector('[data-message]');
const languageChoice = document.getElementById('language');
const language = chosenLanguage();
const separator = decimalSeparator();
let core = null;
let lab = null;
let shownPlot = '';
let pendingFrame = 0;

// The page's own texts from the core's catalogue, in the language chosen.
function translate() {
  for (const element of document.querySelectorAll('[data-text]')) {
    const said = core.text(element.dataset.text);
    if (said) element.textContent = said;
  }
  for (const element of document.querySelectorAll('[data-text-label]')) {
    const said = core.text(element.dataset.textLabel);
    if (said) element.setAttribute('aria-label', said);
  }
}

// The analysis as the core's view says it, the plot where it moved, and
// the Monte Carlo of the work as it now stands.
function refreshAnalysis() {
  const view = JSON.parse(lab.view(language));
  showView(view);
  const plotText = lab.plot();
  if (plotText !== shownPlot) {
    shownPlot = plotText;
    drawPlot(JSON.parse(plotText));
  }
  monteCarloAfter(lab, view, separator, language);
}

// Shows what the core holds: texts, flags, names, and the focus where it
// moved; then the analysis.
function render(moveFocus) {
  renderWindow(JSON.parse(lab.changes()), moveFocus);
  refreshAnalysis();
}

function showError(error) {
  errorBox.dataset.errorClass = error.class;
  errorMessage.textContent = error.box;
  errorBox.showModal();
  document.getElementById('errorOk').focus();
}

function after(answerText, moveFocus) {
  const answer = JSON.parse(answerText);
  render(moveFocus);
  if (answer.error) showError(answer.error);
  remember();
}

// A keystroke changes the window at once, as the handlers leave it, and
// the analysis at the next frame: redrawn inside the input event, the
// panel would make the browser lay the page out twice.
function typed(name, element) {
  const answer = JSON.parse(lab.type(name, element.value));
  changedNow();
  renderWindow(JSON.parse(lab.changes()), false);
  if (answer.error) showError(answer.error);
  if (pendingFrame) return;
  pendingFrame = requestAnimationFrame(() => {
    pendingFrame = 0;
    refreshAnalysis();
    remember();
  });
}

// A block of several cells is typed cell by cell, as the desktop does; one
// line is an ordinary paste.
function pasted(name, element, event) {
  const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
  const answer = JSON.parse(lab.paste(name, text));
  if (answer.kind === 'ordinary') return;
  event.preventDefault();
  render(true);
  if (answer.kind === 'refused' && answer.refusal) showError({ class: 'EConvertError', box: answer.refusal });
  remember();
}

// A file opened (its bytes, or the text of a session kept); `quietly` for
// the tab's own session brought back, whose warnings the student has seen
// when it was opened; `resuming` for a session, its cycle as far as it had
// gone.
function openText(bytes, quietly, resuming) {
  const answer = JSON.parse(resuming ? lab.resume(bytes) : lab.open(bytes));
  showHeader(lab);
  render(true);
  if (answer.error) showError({ class: 'EReadError', box: answer.error });
  else if (answer.warnings.length && !quietly) showError({ class: 'warning', box: answer.warnings.join('\n') });
  remember();
}

// As the desktop asks before a file replaces what the window holds.
function replacingAllowed() {
  return !lab.holdsText() || window.confirm(core.text('askReplaceTyped'));
}

function save() {
  const saved = JSON.parse(lab.save());
  if (saved.error) showError({ class: 'EWriteError', box: saved.error });
  else download(saved.bytes, lab.saveName());
}

function recompute() {
  const cleared = lab.recompute();
  render(true);
  if (cleared) showError({ class: 'information', box: cleared });
  remember();
}

function copy() {
  lab.finishMonteCarlo();  // the results as the screen shows them
  const tsv = lab.resultsTsv();
  const html = lab.resultsHtml();
  if (navigator.clipboard && window.ClipboardItem) {
    navigator.clipboard.write([new ClipboardItem({
      'text/plain': new Blob([tsv], { type: 'text/plain' }),
      'text/html': new Blob([html], { type: 'text/html' }),
    })]).catch(() => navigator.clipboard.writeText(tsv));
  }
}

function bindCommands() {
  document.getElementById('errorOk').addEventListener('click', () => errorBox.close());
  errorBox.addEventListener('close', () => render(true));
  watchFiles(openText, replacingAllowed);
  document.getElementById('save').addEventListener('click', save);
  document.getElementById('recompute').addEventListener('click', recompute);
  document.getElementById('print').addEventListener('click', () => monteCarloHere(lab).then(() => window.print()));
  // The browser's own print too shows what the screen does: the Monte
  // Carlo run here first, where no finished run stands for the work.
  window.addEventListener('beforeprint', () => {
    lab.finishMonteCarlo();
    fillPrintedReport(lab);
  });
  document.getElementById('copy').addEventListener('click', copy);
  languageChoice.addEventListener('change', () => switchLanguage(languageChoice.value));
  // The page's own shortcut leaves the browser's alone: Alt+R, not Ctrl+R
  // (a reload), runs "пересчитать".
  document.addEventListener('keydown', (event) => {
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyR') {
      event.preventDefault();
      const button = document.getElementById('recompute');
      if (!button.disabled) button.click();
    }
  });
}

core = await loadCore(language);
languageChoice.value = language;
document.documentElement.lang = language;
translate();
document.getElementById('recompute').title = core.text('commandRecomputeTip') + ' (Alt+R)';
lab = new core.PageLab(separator);
buildPanel(core, lab, (analysisToo) => {
  if (analysisToo) refreshAnalysis();
  remember();
});
startWorker();
const layout = JSON.parse(core.PageLab.layout());
build(layout, { typed, pasted, pressed: (name) => after(lab.press(name), true), focused: (name) => lab.focus(name) });
fitFont(layout);
showCaptionsFor(phoneLayout.matches);
phoneLayout.addEventListener('change', () => {
  showCaptionsFor(phoneLayout.matches);
  showRowsInUse(null);
});
bindCommands();
render(false);
startSessions({ core, lab, openText, replacingAllowed });
document.documentElement.setAttribute('data-ready', '');
performance.mark('ready');
if ('serviceWorker' in navigator && location.protocol !== 'file:') watchForNewVersions(rememberNow);
window.page = { core, lab, render };
