// tabs.js: one game per browser at a time. Each tab (or the installed app)
// that plays holds the lock "quibbex-game" (Web Locks) for as long as it
// plays, so no two games ever hold a table read at their start and save it
// over each other's times. A second tab waits and says so; "Play here" asks
// the playing one to store its best times and let go, and this tab then
// starts with the table as stored. A waiting tab also starts on its own once
// the other closes.

export const qbxTabs = (() => {
  const kLock = 'quibbex-game';
  const kSayWaitingAfterMs = 400;   // a reload's old page lets go in this time
  const me = Math.random().toString(36).slice(2);
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('quibbex-tabs') : null;
  let page = null;        // { start(), waiting(), leave() -> Promise }
  let release = null;     // while this tab holds the game: lets it go
  let queued = null;      // while this tab waits: its request's AbortController
  let sayTimer = 0;

  function request() {
    queued = new AbortController();
    clearTimeout(sayTimer);
    sayTimer = setTimeout(() => page.waiting(), kSayWaitingAfterMs);
    navigator.locks.request(kLock, { signal: queued.signal }, () => {
      queued = null;
      clearTimeout(sayTimer);
      page.start();
      return new Promise((resolve) => { release = resolve; });
    }).catch((error) => { if (error.name !== 'AbortError') console.warn('No lock for the game:', error); });
  }

  if (channel) {
    channel.onmessage = async ({ data }) => {
      if (!data || data.type !== 'play-here' || data.by === me) return;
      if (release) {
        // Store first, then let go: the other tab reads the table after that.
        const letGo = release;
        release = null;
        await page.leave();
        letGo();
        request();
      } else if (queued) {
        // Let the tab that asked go first.
        queued.abort();
        queued = null;
        setTimeout(request, 0);
      }
    };
  }

  return {
    // Plays in this tab as soon as no other tab plays.
    play(handlers) {
      page = handlers;
      if (!navigator.locks || !channel) { page.start(); return; }
      request();
    },
    // "Play here": the tab that plays stops, this one starts.
    playHere() {
      if (channel && !release) channel.postMessage({ type: 'play-here', by: me });
    },
  };
})();
