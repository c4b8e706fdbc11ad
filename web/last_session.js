// SPDX-License-Identifier: GPL-3.0-or-later
// The tab's last session (sessions.js): written at a pause in the typing,
// and at once when the tab is hidden or left, a keystroke of the last frame
// included; nothing until a reading is typed, so that the session kept
// before stays.  The sessions other tabs and visits left are offered,
// newest first.
import { say } from './dom.js';
import { typingPause } from './monte_carlo.js';
import { PageSessions } from './sessions.js';

const storageState = document.getElementById('storageState');
const resumeOffer = document.getElementById('resumeOffer');
const resumeChoice = document.getElementById('resumeChoice');
let page = null;  // { core, lab, openText(bytes, quietly, resuming), replacingAllowed() }
let rememberLater = 0;
let unkept = false;  // a change not yet written
let offered = [];

function sayStorage(problem) {
  const text = problem === 'full' ? page.core.text('pageStorageFull')
    : problem === 'unavailable' ? page.core.text('pageStorageUnavailable') : '';
  say(storageState, text);
  storageState.hidden = !text;
}

export function rememberNow() {
  clearTimeout(rememberLater);
  rememberLater = 0;
  if (!unkept || !page) return;
  const bytes = page.lab.sessionToKeep();
  const problem = bytes ? PageSessions.write(bytes) : null;
  unkept = problem === 'pending';
  sayStorage(problem === 'pending' ? null : problem);
}

// A change the session does not hold yet: kept even where the tab goes
// before the next pause.
export function changedNow() {
  unkept = true;
}

export function remember() {
  unkept = true;
  clearTimeout(rememberLater);
  rememberLater = setTimeout(rememberNow, typingPause);
}

window.addEventListener('pagehide', rememberNow);
// Leaving loses nothing the storage keeps: only where it keeps nothing
// does the page ask first.
window.addEventListener('beforeunload', (event) => {
  rememberNow();
  if (storageState.hidden || !page || !page.lab.sessionToKeep()) return;
  event.preventDefault();
  event.returnValue = '';
});
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') rememberNow();
});

// The others, until one is opened: this tab then goes on in it, where no
// open tab holds it.
function offer(sessions) {
  offered = sessions.filter((s) => page.lab.keptSessionText(s.bytes, s.time));
  resumeChoice.replaceChildren(...offered.map((s) => {
    const option = document.createElement('option');
    option.value = s.id;
    const text = page.lab.keptSessionText(s.bytes, s.time);
    option.textContent = s.held ? page.core.text('keptOtherTab').replace('{1}', text) : text;
    return option;
  }));
  resumeOffer.hidden = offered.length === 0;
}

async function resumeChosen() {
  const session = offered.find((s) => s.id === resumeChoice.value);
  if (!session) return;
  if (!page.replacingAllowed()) return;
  rememberNow();
  if (!session.held) await PageSessions.takeOver(session.id);
  page.openText(session.bytes, false, true);
  offer(await PageSessions.others());
}
document.getElementById('resume').addEventListener('click', resumeChosen);

// The tab's own session is back at once after a reload, a language switch
// or an update; the others are offered.
export async function startSessions(thePage) {
  page = thePage;
  const where = await PageSessions.start();
  if (!where.storage) sayStorage('unavailable');
  if (where.own && !page.lab.sessionToKeep()) page.openText(where.own.bytes, true, true);
  else if (where.own) where.others.unshift(PageSessions.setAside(where.own));
  offer(where.others);
  rememberNow();
  document.documentElement.setAttribute('data-sessions', '');
}
