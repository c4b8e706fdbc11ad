// SPDX-License-Identifier: GPL-3.0-or-later
// The Monte Carlo on a core of its own, a block at a time: between blocks
// the worker reads its messages, and a newer analysis ends the older run.
// It takes the work as the page's core holds it, and answers with the view
// of it in the page's language.
import createCore from './core.js';

let newest = 0;
const ready = createCore();

self.onmessage = (event) => {
  const job = event.data;
  newest = job.id;
  ready.then((core) => {
    if (job.id !== newest) return;
    const lab = new core.PageLab(job.separator);
    if (!lab.takeWorkState(job.state)) {
      lab.delete();
      return;
    }
    lab.startMonteCarlo();
    const step = () => {
      if (job.id !== newest) {
        lab.delete();
        return;
      }
      if (lab.stepMonteCarlo()) {
        setTimeout(step, 0);
        return;
      }
      self.postMessage({ id: job.id, view: lab.view(job.language) });
      lab.delete();
    };
    step();
  });
};
