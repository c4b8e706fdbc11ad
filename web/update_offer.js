// SPDX-License-Identifier: GPL-3.0-or-later
// A new version, cached whole by the worker (sw.js), is offered in a line;
// "обновить" writes the session (`beforeUpdate`), lets the new worker take
// every file at once, and the page loads again, in the same tab's session.

let updating = false;

function offerUpdate(waiting, beforeUpdate) {
  document.getElementById('updateOffer').hidden = false;
  document.getElementById('update').onclick = () => {
    beforeUpdate();
    updating = true;
    waiting.postMessage('update');
  };
}

export function watchForNewVersions(beforeUpdate) {
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (updating) location.reload();
  });
  navigator.serviceWorker.register('sw.js').then((registration) => {
    const installed = (worker) => {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate(worker, beforeUpdate);
    };
    if (registration.waiting) installed(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      if (worker) worker.addEventListener('statechange', () => installed(worker));
    });
  }).catch(() => { /* the page works online all the same */ });
}
