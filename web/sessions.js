// SPDX-License-Identifier: GPL-3.0-or-later
// The page's last sessions in the browser's storage, one for each tab, so
// that no tab's keystroke replaces another's work: the tab's id in
// sessionStorage (kept across a reload, a language switch and an update),
// each session under a key of its own in localStorage, and at most eight,
// the oldest that no open tab holds dropped.  An open tab holds its id with
// a Web Lock, so that a duplicated tab, whose sessionStorage is a copy,
// takes a new id instead of sharing its original's; where there are no
// Web Locks (a page served over plain HTTP), tabs answer for their ids on
// a BroadcastChannel.  Storage that is full, blocked or throws is said, and
// the page works on without it.
export const PageSessions = (() => {
  const prefix = 'rasthet-eds-session:';
  const tabKey = 'rasthet-eds-tab';
  const most = 8;
  // A reloaded tab's lock may still be going with its old document: how
  // long to wait for it before taking the tab for a copy of another.
  const lockWait = 2000;
  const answerWait = 150;

  // A store, or null where the browser refuses it (site data blocked,
  // storage disabled): even reading `window.localStorage` may throw.
  function store(name) {
    try {
      const s = window[name];
      const probe = prefix + 'probe';
      s.setItem(probe, '1');
      s.removeItem(probe);
      return s;
    } catch (e) {
      return null;
    }
  }
  const local = store('localStorage');
  const perTab = store('sessionStorage');

  function newId() {
    const bytes = new Uint8Array(8);
    crypto.getRandomValues(bytes);
    return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // Every session kept: [{id, time, bytes}], the newest first.
  function all() {
    if (!local) return [];
    const kept = [];
    try {
      for (let i = 0; i < local.length; ++i) {
        const key = local.key(i);
        if (!key || !key.startsWith(prefix) || key === prefix + 'probe') continue;
        try {
          const value = JSON.parse(local.getItem(key));
          if (value && typeof value.bytes === 'string' && typeof value.time === 'number')
            kept.push({ id: key.slice(prefix.length), time: value.time, bytes: value.bytes });
        } catch (e) { /* not one of ours: left alone */ }
      }
    } catch (e) {
      return [];
    }
    return kept.sort((a, b) => b.time - a.time);
  }

  // The one session the page kept before tabs had their own.
  function takeInTheSingleSession() {
    const single = 'rasthet-eds-session';
    try {
      const bytes = local && local.getItem(single);
      if (bytes === null || !local) return;
      local.setItem(prefix + newId(), JSON.stringify({ time: Date.now(), bytes }));
      local.removeItem(single);
    } catch (e) { /* left where it is */ }
  }

  // Who else holds an id.  Tabs answer for their own on the channel; Web
  // Locks, where there are any, say it of tabs that cannot answer now.
  const channel = window.BroadcastChannel ? new BroadcastChannel('rasthet-eds-tabs') : null;
  let ownId = null;
  const releases = new Map();  // id → releases the lock this tab holds on it
  if (channel) {
    channel.onmessage = (event) => {
      const asked = event.data && event.data.ask;
      if (asked && ownId && (asked === '*' || asked === ownId)) channel.postMessage({ holds: ownId });
    };
  }

  // The ids that answered within a moment: '*' asks every tab.
  function answers(asked) {
    if (!channel) return Promise.resolve(new Set());
    return new Promise((resolve) => {
      const heard = new Set();
      const listener = new BroadcastChannel('rasthet-eds-tabs');
      listener.onmessage = (event) => { if (event.data && event.data.holds) heard.add(event.data.holds); };
      listener.postMessage({ ask: asked });
      setTimeout(() => { listener.close(); resolve(heard); }, answerWait);
    });
  }

  // The ids open tabs hold, this one's among them: from the locks where
  // there are any, else from the tabs' answers.
  async function heldIds() {
    if (navigator.locks && navigator.locks.query) {
      try {
        const state = await navigator.locks.query();
        const held = new Set(ownId ? [ownId] : []);
        for (const lock of state.held || [])
          if (lock.name && lock.name.startsWith(prefix)) held.add(lock.name.slice(prefix.length));
        return held;
      } catch (e) { /* the answers, then */ }
    }
    const held = await answers('*');
    if (ownId) held.add(ownId);
    return held;
  }

  // Holds `id`'s lock for as long as the tab is open (or until it moves to
  // another session): true once held, false where another tab holds it
  // after `wait` ms.  Without Web Locks: true unless a tab answers for it.
  function hold(id, wait) {
    if (!navigator.locks) return answers(id).then((heard) => !heard.has(id));
    return new Promise((resolve) => {
      const options = wait ? { signal: AbortSignal.timeout(wait) } : { ifAvailable: true };
      navigator.locks.request(prefix + id, options, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise((release) => releases.set(id, release));
      }).catch(() => resolve(false));
    });
  }

  function release(id) {
    const done = releases.get(id);
    releases.delete(id);
    if (done) done();
  }

  // This tab's id: the one sessionStorage kept, unless another tab holds it
  // (this tab is its duplicate); then a new one.
  async function claim() {
    let id = null;
    try { id = perTab && perTab.getItem(tabKey); } catch (e) { id = null; }
    if (id) {
      let held = await hold(id, 0);
      if (!held && navigator.locks) {
        // A tab that answers is open; none answering, it is this tab's old
        // document, whose lock is about to go.
        const heard = await answers(id);
        held = !heard.has(id) && await hold(id, lockWait);
      }
      if (!held) id = null;
    }
    if (!id) {
      id = newId();
      await hold(id, 0);
    }
    ownId = id;
    try { if (perTab) perTab.setItem(tabKey, id); } catch (e) { /* the id lasts as long as the page */ }
    return id;
  }

  // Drops the oldest sessions beyond eight that no open tab holds.
  function prune(held) {
    const kept = all();
    let left = kept.length;
    for (let i = kept.length - 1; i >= 0 && left > most; --i) {
      if (held.has(kept[i].id)) continue;
      try { local.removeItem(prefix + kept[i].id); } catch (e) { return; }
      --left;
    }
  }

  let held = new Set();

  return {
    // Where the tab stands: its own session (kept before a reload) and the
    // others, newest first, each marked where another open tab holds it;
    // and whether the storage can be used.
    async start() {
      takeInTheSingleSession();
      await claim();
      held = await heldIds();
      prune(held);
      const kept = all();
      return {
        storage: Boolean(local),
        own: kept.find((s) => s.id === ownId) || null,
        others: kept.filter((s) => s.id !== ownId).map((s) => Object.assign({ held: held.has(s.id) }, s)),
      };
    },

    // The tab's session written now: null once written, 'pending' while the
    // tab's id is still being decided, else why not ('unavailable' or
    // 'full').
    write(bytes) {
      if (!local) return 'unavailable';
      if (!ownId) return 'pending';
      try {
        local.setItem(prefix + ownId, JSON.stringify({ time: Date.now(), bytes }));
      } catch (e) {
        return e && e.name === 'QuotaExceededError' ? 'full' : 'unavailable';
      }
      prune(held);
      return null;
    },

    // The tab goes on in the session `id` left behind: its id and lock
    // become this tab's, and the tab's own earlier session stays offered.
    // False where another tab has it open: then the tab opens it as a copy.
    async takeOver(id) {
      if (!await hold(id, 0)) return false;
      if (ownId && ownId !== id) release(ownId);
      ownId = id;
      try { if (perTab) perTab.setItem(tabKey, id); } catch (e) { /* as above */ }
      return true;
    },

    // The tab's own earlier session moved to an id of its own, where the
    // tab was typed into before it came back: offered, not written over.
    setAside(session) {
      const moved = { id: newId(), time: session.time, bytes: session.bytes, held: false };
      try {
        local.setItem(prefix + moved.id, JSON.stringify({ time: moved.time, bytes: moved.bytes }));
      } catch (e) { /* offered all the same, until this tab writes its own */ }
      return moved;
    },

    // The others as they stand now, for the list.
    async others() {
      held = await heldIds();
      return all().filter((s) => s.id !== ownId).map((s) => Object.assign({ held: held.has(s.id) }, s));
    },
  };
})();
