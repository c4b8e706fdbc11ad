// SPDX-License-Identifier: GPL-3.0-or-later
// The Monte Carlo of the work as this core holds it: on a worker of its own
// (worker.js) after a pause in the typing, whose view brings what the run
// decides; or here, a block per task, where the page must wait for it.
import { showView } from './analysis_panel.js';

// While the user types, the run waits for a pause: its worker would
// otherwise take the processor the typing needs.
export const typingPause = 150;

let worker = null;
let job = 0;
let start = 0;
let shownView = null;  // this core's view, shown last

// The worker's view brings what the Monte Carlo decides (the results,
// their notes and its own line) where the work is still the one it ran;
// the rest (the pairs, the meters, the commands) is of the work as this
// core holds it, which the worker does not.
function done(event) {
  if (event.data.id !== job || !shownView) return;
  const run = JSON.parse(event.data.view);
  showView(Object.assign({}, shownView, { results: run.results, notes: run.notes, monteCarlo: run.monteCarlo }));
  document.getElementById('monteCarloStatus').dataset.done = String(event.data.id);
}

export function startWorker() {
  if (!window.Worker) return;
  worker = new Worker('worker.js', { type: 'module' });
  worker.onmessage = done;
}

// `view` was shown for the work as it stands: a run under way is of the
// work before, and a new one starts at the next pause where the view has a
// line and no finished run stands for it.  The worker takes the work as
// this core holds it, and answers with its view in `language`.
export function monteCarloAfter(lab, view, separator, language) {
  shownView = view;
  document.getElementById('monteCarloStatus').removeAttribute('data-done');
  job += 1;
  clearTimeout(start);
  if (lab.monteCarloCurrent() || !worker || !view.fitted) return;
  const id = job;
  start = setTimeout(() => {
    worker.postMessage({ id, separator, state: lab.workState(), language });
  }, typingPause);
}

// As the desktop's PDF does, "печать / PDF" waits for the Monte Carlo:
// run on this core a block per task where no finished run stands for the
// readings as they are.  The browser's own print takes what is known.
export function monteCarloHere(lab) {
  return new Promise((finished) => {
    if (!lab.fitted() || lab.monteCarloCurrent()) {
      finished();
      return;
    }
    lab.startMonteCarlo();
    const step = () => (lab.stepMonteCarlo() ? setTimeout(step, 0) : finished());
    step();
  });
}
